/*
 * Collects text for two read-only transcripts and turns button presses into signals. Appended text
 * is split into lines and held in a waiting list per transcript, and a zero-interval timer moves
 * both lists into the text widgets together. The text getters flush these lists first, so copying
 * and the list window also include lines the timer has not yet shown. Nothing here writes to a
 * connection: a pressed command leaves as sendRequested and reaches the upper transcript only if
 * the receiver appends it.
 */
#include "ics/CIcsConsole.h"

#include "ics/CIcsListWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>

namespace quendric {

namespace {

// The command holds its own CR LF, because the click handler emits it unchanged.
struct CommandButton {
    const char* text;
    const char* command;
};

// The buttons that send a fixed command, in the order they are laid out.
constexpr CommandButton kCommandButtons[] = {
    {"Style12", "set style 12\r\n"}, {"Shout 0", "shout 0\r\n"}, {"Shout 1", "shout 1\r\n"},
    {"Draw", "draw\r\n"},            {"Resign", "resign\r\n"},   {"Players", "players\r\n"},
    {"Who", "who\r\n"},              {"Help", "help\r\n"},       {"Abort", "abort\r\n"},
    {"Seek", "seek 1\r\n"},          {"Sought", "sought\r\n"},   {"Games", "games\r\n"},
    {"Accept", "accept\r\n"},        {"Open", "open\r\n"},
};

QPlainTextEdit* NewTranscript() {
    auto* edit = new QPlainTextEdit;
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Without wrapping, one block is one line, so Qt drops the oldest lines itself once the limit
    // is passed.
    edit->setMaximumBlockCount(CIcsConsole::kTranscriptLines);
    return edit;
}

// The lines of text, which may hold several (a final line end is not an extra line), added to
// those waiting; of those only the newest kTranscriptLines can ever be shown.
void AddLines(QStringList& waiting, const QString& text) {
    QString body = text;
    // Just one final line end goes: "a\n\n" still gives "a" and an empty line. The CR of a final
    // CR LF is removed by the next step.
    if (body.endsWith(QLatin1Char('\n'))) body.chop(1);
    body.remove(QLatin1Char('\r'));
    // Empty text still adds one empty line, as split returns a single empty element for it.
    waiting.append(body.split(QLatin1Char('\n')));
    // With 4990 lines waiting and 20 added, the 10 oldest are removed.
    if (waiting.size() > CIcsConsole::kTranscriptLines) waiting.remove(0, waiting.size() - CIcsConsole::kTranscriptLines);
}

// Joins the whole batch into one append, so that layout and scrolling happen once however many
// lines wait. With nothing waiting it returns before scrolling, so a mere read of the text does
// not move the view.
void ShowLines(QPlainTextEdit* edit, QStringList& waiting) {
    if (waiting.isEmpty()) return;
    edit->appendPlainText(waiting.join(QLatin1Char('\n')));
    waiting.clear();
    // The maximum has to be read after the append, which is what raises it.
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
}

// Turns "a\nb" into "a\r\nb\r\n". The empty document is tested first because splitting empty text
// gives one empty line, which would come back as a lone CR LF.
QString LinesWithCrLf(const QPlainTextEdit* edit) {
    if (edit->document()->isEmpty()) return {};
    QString out;
    for (const QString& line : edit->toPlainText().split(QLatin1Char('\n'))) out += line + QStringLiteral("\r\n");
    return out;
}

QLabel* LabelFor(const QString& text, QWidget* field) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    return label;
}

}  // namespace

// The field widgets are created without a parent; the layouts hand them to the dialog or its
// boxes, which then own them. They must exist before BuildInputs and BuildButtons run.
CIcsConsole::CIcsConsole(QWidget* parent)
    : QDialog(parent),
      m_upper(NewTranscript()),
      m_lower(NewTranscript()),
      m_command(new QLineEdit),
      m_gameNumber(new QLineEdit),
      m_seek(new QLineEdit),
      m_loginName(new QLineEdit),
      m_expand(new QCheckBox(QStringLiteral("Expand Style12"))) {
    m_showTimer.setSingleShot(true);
    // Zero means the timeout comes when control is back in the event loop, so all text appended
    // within one turn shares one flush.
    m_showTimer.setInterval(0);
    connect(&m_showTimer, &QTimer::timeout, this, &CIcsConsole::ShowWaitingLines);
    setWindowTitle(QStringLiteral("Internet Chess Server Monitor Window"));
    setModal(false);
    m_seek->setReadOnly(true);
    m_loginName->setReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelFor(QStringLiteral("Sent and board updates"), m_upper));
    layout->addWidget(m_upper, 1);
    layout->addWidget(LabelFor(QStringLiteral("Server output"), m_lower));
    // The lower transcript gets two parts of the spare height for each part of the upper one.
    layout->addWidget(m_lower, 2);
    layout->addWidget(BuildInputs());
    layout->addWidget(BuildButtons());
    resize(640, 560);
}

QWidget* CIcsConsole::BuildInputs() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);

    QPushButton* go = AddButton(QStringLiteral("Go!"));
    // Enter in an input field presses this button, the dialog's default one.
    go->setDefault(true);
    // The field is read at the moment of the click and is not cleared. An empty field sends a bare
    // CR LF.
    connect(go, &QPushButton::clicked, this, [this] { emit sendRequested(m_command->text() + QStringLiteral("\r\n")); });
    QPushButton* play = AddButton(QStringLiteral("Play"));
    // The number goes out as typed, unchecked: "12" becomes "play 12\r\n".
    connect(play, &QPushButton::clicked, this,
            [this] { emit sendRequested(QStringLiteral("play ") + m_gameNumber->text() + QStringLiteral("\r\n")); });

    grid->addWidget(LabelFor(QStringLiteral("Command"), m_command), 0, 0);
    grid->addWidget(m_command, 0, 1);
    grid->addWidget(go, 0, 2);
    grid->addWidget(LabelFor(QStringLiteral("Game number"), m_gameNumber), 1, 0);
    grid->addWidget(m_gameNumber, 1, 1);
    grid->addWidget(play, 1, 2);
    grid->addWidget(LabelFor(QStringLiteral("Last seek"), m_seek), 2, 0);
    grid->addWidget(m_seek, 2, 1);
    grid->addWidget(m_expand, 2, 2);
    grid->addWidget(LabelFor(QStringLiteral("Logged in as"), m_loginName), 3, 0);
    grid->addWidget(m_loginName, 3, 1);
    return box;
}

QWidget* CIcsConsole::BuildButtons() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    constexpr int kColumns = 6;
    int n = 0;
    // Fills the grid row by row. The fixed commands take places 0 to 13, so "Quit" with n = 14
    // lands in row 2, column 2 (14 / 6 and 14 % 6).
    auto place = [&](QPushButton* button) {
        grid->addWidget(button, n / kColumns, n % kColumns);
        ++n;
    };
    for (const CommandButton& b : kCommandButtons) {
        QPushButton* button = AddButton(QString::fromLatin1(b.text));
        const QString command = QString::fromLatin1(b.command);
        // The command is captured by value, since the local string is gone when the click comes.
        connect(button, &QPushButton::clicked, this, [this, command] { emit sendRequested(command); });
        place(button);
    }
    QPushButton* quit = AddButton(QStringLiteral("Quit"));
    connect(quit, &QPushButton::clicked, this, &CIcsConsole::quitRequested);
    place(quit);
    QPushButton* copy = AddButton(QStringLiteral("Copy"));
    connect(copy, &QPushButton::clicked, this, &CIcsConsole::CopyTranscripts);
    place(copy);
    QPushButton* clear = AddButton(QStringLiteral("Clear"));
    connect(clear, &QPushButton::clicked, this, &CIcsConsole::ClearTranscripts);
    place(clear);
    QPushButton* view = AddButton(QStringLiteral("View"));
    connect(view, &QPushButton::clicked, this, &CIcsConsole::ShowListWindow);
    place(view);
    QPushButton* exit = AddButton(QStringLiteral("Exit"));
    // Only hides the window: the transcripts stay and go on collecting text.
    connect(exit, &QPushButton::clicked, this, &QWidget::hide);
    place(exit);
    return box;
}

// Push buttons in a QDialog are auto-default unless told otherwise, and one with the focus would
// then take Enter away from "Go!".
QPushButton* CIcsConsole::AddButton(const QString& text) {
    auto* button = new QPushButton(text);
    button->setAutoDefault(false);
    return button;
}

void CIcsConsole::AppendUpper(const QString& text) {
    AddLines(m_waitingUpper, text);
    // A running timer is left alone; it will show these lines as well.
    if (!m_showTimer.isActive()) m_showTimer.start();
}

void CIcsConsole::AppendLower(const QString& text) {
    AddLines(m_waitingLower, text);
    if (!m_showTimer.isActive()) m_showTimer.start();
}

// Const so that the const getters can flush, which is why the waiting lists are mutable. If a
// getter has already emptied them, the later timeout finds nothing to do.
void CIcsConsole::ShowWaitingLines() const {
    ShowLines(m_upper, m_waitingUpper);
    ShowLines(m_lower, m_waitingLower);
}

QString CIcsConsole::UpperText() const {
    ShowWaitingLines();
    return LinesWithCrLf(m_upper);
}

QString CIcsConsole::LowerText() const {
    ShowWaitingLines();
    return LinesWithCrLf(m_lower);
}

// The waiting lines must go too, or the timer would bring back text from before the clear.
void CIcsConsole::ClearTranscripts() {
    m_waitingUpper.clear();
    m_waitingLower.clear();
    m_upper->clear();
    m_lower->clear();
}

void CIcsConsole::CopyTranscripts() { QApplication::clipboard()->setText(UpperText() + LowerText()); }

// The list window shows a snapshot: lines that arrive later appear there only when this runs
// again.
void CIcsConsole::ShowListWindow() {
    // Created on first use and then reused. The QPointer turns null if the window is destroyed, so
    // a new one would be made.
    if (m_list.isNull()) m_list = new CIcsListWindow(this);
    // Each transcript already ends in CR LF, so the extra one makes a blank line between them.
    m_list->SetText(UpperText() + QStringLiteral("\r\n") + LowerText());
    m_list->show();
    m_list->raise();
}

// Null until ShowListWindow has run for the first time.
CIcsListWindow* CIcsConsole::ListWindow() const { return m_list; }

bool CIcsConsole::ExpandStyle12() const { return m_expand->isChecked(); }
void CIcsConsole::SetSeekDescription(const QString& text) { m_seek->setText(text); }
void CIcsConsole::SetGameNumber(const QString& text) { m_gameNumber->setText(text); }
void CIcsConsole::SetLoginName(const QString& name) { m_loginName->setText(name); }
QString CIcsConsole::CommandText() const { return m_command->text(); }
QString CIcsConsole::GameNumberText() const { return m_gameNumber->text(); }
QString CIcsConsole::SeekDescription() const { return m_seek->text(); }
QString CIcsConsole::LoginName() const { return m_loginName->text(); }

// The search has to go below direct children, as the buttons sit in boxes inside the dialog. The
// text must match exactly, including case and the mark in "Go!".
QPushButton* CIcsConsole::Button(const QString& text) const {
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

void CIcsConsole::keyPressEvent(QKeyEvent* event) {
    // QDialog would close the window on Escape, so the key is taken before the base class sees it.
    // Other keys, Enter among them, must still reach it.
    if (event->key() == Qt::Key_Escape) {
        ShowListWindow();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace quendric
