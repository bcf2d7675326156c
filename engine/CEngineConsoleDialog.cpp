/*
 * Shows an engine's log in a window and lets the user send commands to the engine and clear, save
 * or copy the log. A timer calls Refresh, which compares the end of the engine's log with
 * m_shownEnd, the point the view has reached, and then either appends the new text or rebuilds the
 * view. Clear must move that point too, or the two would disagree. Save and Copy take the log from
 * the engine, not from the view.
 */
#include "engine/CEngineConsoleDialog.h"

#include "core/PieceCode.h"
#include "games/SafeFileWriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quendric {

namespace {

QString ToText(const std::string& log) {
    QString text = QString::fromUtf8(log.data(), static_cast<int>(log.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// The lines of the log that begin within its last size bytes.
std::string NewestLines(const std::string& log, std::size_t size) {
    if (log.size() <= size) return log;
    // Text starts after the first line break in the tail, so a line cut in two is not shown: for
    // "ab\ncd\nef" and size 4 the result is "ef". A tail without a break gives nothing.
    const std::size_t lineStart = log.find('\n', log.size() - size);
    return lineStart == std::string::npos ? std::string() : log.substr(lineStart + 1);
}

}  // namespace

CEngineConsoleDialog::CEngineConsoleDialog(int color, quendric::CEngineProcess& engine, quendric::GamePromptsPort& prompts,
                                     std::function<bool(std::string&)> chooseSaveFile, QWidget* parent)
    : QDialog(parent),
      m_engine(engine),
      m_prompts(prompts),
      m_chooseSaveFile(std::move(chooseSaveFile)),
      m_log(new QPlainTextEdit),
      m_command(new QLineEdit),
      m_timer(new QTimer(this)) {
    // The dialog deletes itself when closed, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    const std::string commandLine = engine.CommandLine();
    setWindowTitle(commandLine.empty()
                       ? QStringLiteral("Engine Log")
                       : QString::fromLatin1(color == quendric::kWhite ? "WHITE: " : "BLACK: ") +
                             QString::fromLocal8Bit(commandLine.c_str()));
    m_log->setReadOnly(true);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* commandLabel = new QLabel(QStringLiteral("Engine command"));
    commandLabel->setBuddy(m_command);
    auto* row = new QHBoxLayout;
    row->addWidget(commandLabel);
    row->addWidget(m_command);
    auto* buttons = new QHBoxLayout;
    // OK has no method of its own; the null pointer sends it to QDialog::accept in the loop.
    const std::pair<const char*, void (CEngineConsoleDialog::*)()> actions[] = {
        {"Send", &CEngineConsoleDialog::Send}, {"Clear", &CEngineConsoleDialog::Clear}, {"Save", &CEngineConsoleDialog::Save},
        {"Copy", &CEngineConsoleDialog::Copy}, {"OK", nullptr}};
    for (const auto& a : actions) {
        auto* button = new QPushButton(QString::fromLatin1(a.first));
        buttons->addWidget(button);
        if (a.second != nullptr) connect(button, &QPushButton::clicked, this, a.second);
        else connect(button, &QPushButton::clicked, this, &QDialog::accept);
        if (a.second == &CEngineConsoleDialog::Send) button->setDefault(true);
    }
    // Widgets made without a parent become children of the dialog once their layouts are added
    // here, which also lets Button find them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_log);
    layout->addLayout(row);
    layout->addLayout(buttons);
    resize(640, 480);
    connect(m_timer, &QTimer::timeout, this, &CEngineConsoleDialog::Refresh);
    m_timer->start(kRefreshMs);
    Refresh();
}

QPushButton* CEngineConsoleDialog::Button(const QString& text) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

void CEngineConsoleDialog::Refresh() {
    const std::string& log = m_engine.Log();
    const std::uint64_t end = m_engine.LogEnd();
    // Positions count on past the bytes still held: with end 5,000 and a log of 2,000 bytes, the
    // first held byte is at 3,000.
    const std::uint64_t start = end - log.size();
    if (end != m_shownEnd) {
        // Appending works only if the shown end still lies within the held log. With start 3,000,
        // a shown end of 4,500 continues from offset 1,500, but 2,500 would leave a gap, so the
        // view is rebuilt.
        const bool continues = m_shownEnd >= start && m_shownEnd < end && end - m_shownEnd < kShownBytes;
        // Appending may grow the view to about twice kShownBytes before it is cut back to the
        // newest lines, so the costly rebuild is not needed at each addition.
        if (continues && static_cast<std::size_t>(m_log->document()->characterCount()) + (end - m_shownEnd) <= 2 * kShownBytes) {
            // Only what was added goes in, at the end.
            QTextCursor cursor(m_log->document());
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(ToText(log.substr(static_cast<std::size_t>(m_shownEnd - start))));
        } else {
            m_log->setPlainText(ToText(NewestLines(log, kShownBytes)));
        }
        m_shownEnd = end;
    }
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}

void CEngineConsoleDialog::Send() {
    // The typed text stays in the box.
    m_engine.WriteLine(m_command->text().toStdString());
    // Shows what the log has gained at once, without waiting for the timer.
    Refresh();
}

void CEngineConsoleDialog::Clear() {
    m_engine.ClearLog();
    // Read after clearing, so the next Refresh sees no difference until the engine's log grows
    // again.
    m_shownEnd = m_engine.LogEnd();
    m_log->clear();
}

void CEngineConsoleDialog::Save() {
    std::string path;
    // Without a chooser, or when it returns false, nothing is written.
    if (!m_chooseSaveFile || !m_chooseSaveFile(path)) return;
    // The whole log is written with its bytes as they are, including "\r\n", not just the lines on
    // view.
    const quendric::FileWriteResult written = quendric::WriteFileSafely(path, m_engine.Log());
    if (!written) m_prompts.MessageBox(quendric::CouldNotSaveMessage(path, written));
}

void CEngineConsoleDialog::Copy() {
    // Copies the whole log too, but with line breaks changed by ToText.
    QGuiApplication::clipboard()->setText(ToText(m_engine.Log()));
}

}  // namespace quendric
