#include "view/CGoToGameDialog.h"

#include "view/DialogMessage.h"
#include "view/DialogText.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <utility>

namespace quendric {

using quendric::CollectionCursor;

CGoToGameDialog::CGoToGameDialog(std::function<std::string(int)> entryText, int count, int currentIndex, QWidget* parent)
    : QDialog(parent),
      m_entryText(std::move(entryText)),
      m_cursor(count, currentIndex),
      m_entry(new QPlainTextEdit),
      m_first(new QPushButton(QStringLiteral("<<"))),
      m_prev(new QPushButton(QStringLiteral("<"))),
      m_next(new QPushButton(QStringLiteral(">"))),
      m_last(new QPushButton(QStringLiteral(">>"))),
      m_number(new QLineEdit),
      m_countLabel(new QLabel(QStringLiteral("of %1").arg(m_cursor.Count()))),
      m_go(new QPushButton(QStringLiteral("Go"))),
      m_ok(new QPushButton(QStringLiteral("OK"))),
      m_cancel(new QPushButton(QStringLiteral("Cancel"))) {
    setWindowTitle(QStringLiteral("Go to PGN game"));
    // The text comes from a file: plain text only, never markup.
    m_entry->setReadOnly(true);
    m_entry->setMinimumSize(460, 320);
    auto* gameLabel = new QLabel(QStringLiteral("Game"));
    gameLabel->setBuddy(m_number);
    m_number->setMaximumWidth(80);
    m_number->installEventFilter(this);
    m_ok->setDefault(true);
    // With no entry there is nothing to confirm.
    m_ok->setEnabled(m_cursor.Count() > 0);

    connect(m_first, &QPushButton::clicked, this, [this] { Step(&CollectionCursor::First); });
    connect(m_prev, &QPushButton::clicked, this, [this] { Step(&CollectionCursor::Prev); });
    connect(m_next, &QPushButton::clicked, this, [this] { Step(&CollectionCursor::Next); });
    connect(m_last, &QPushButton::clicked, this, [this] { Step(&CollectionCursor::Last); });
    connect(m_go, &QPushButton::clicked, this, &CGoToGameDialog::OnGo);
    connect(m_ok, &QPushButton::clicked, this, &CGoToGameDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    AddStepKeys();

    auto* steps = new QHBoxLayout;
    for (QPushButton* button : {m_first, m_prev, m_next, m_last}) steps->addWidget(button);
    steps->addStretch();
    steps->addWidget(gameLabel);
    steps->addWidget(m_number);
    steps->addWidget(m_countLabel);
    steps->addWidget(m_go);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(m_ok);
    closing->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_entry);
    layout->addLayout(steps);
    layout->addLayout(closing);

    // The keys step through the entries at once; the number field gets the focus only when
    // the user wants to type.
    m_entry->setFocus();
    ShowEntry();
}

// Home, End, Left and Right step anywhere in the dialog (the entry text and the buttons
// included) except in the number field, which keeps them for moving its cursor: a field the
// user types in behaves as every other one. The field claims these keys before a shortcut
// sees them, so no exception is needed here.
void CGoToGameDialog::AddStepKeys() {
    const std::pair<Qt::Key, void (CollectionCursor::*)()> keys[] = {
        {Qt::Key_Home, &CollectionCursor::First},
        {Qt::Key_End, &CollectionCursor::Last},
        {Qt::Key_Left, &CollectionCursor::Prev},
        {Qt::Key_Right, &CollectionCursor::Next},
    };
    for (const auto& [key, step] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { Step(step); });
    }
}

bool CGoToGameDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_number && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnGo();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CGoToGameDialog::Step(void (CollectionCursor::*step)()) {
    (m_cursor.*step)();
    ShowEntry();
}

void CGoToGameDialog::OnGo() {
    bool isNumber = false;
    const long long number = m_number->text().trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        ShowDialogMessage(m_prompts, this, "Please enter an integer.");
        m_number->setFocus();
        m_number->selectAll();
        return;
    }
    if (m_cursor.GoToNumber(number)) ShowEntry();
}

void CGoToGameDialog::ShowEntry() {
    const int index = m_cursor.Index();
    if (index < 0) {
        m_entry->clear();
        m_number->clear();
        return;
    }
    m_entry->setPlainText(m_entryText ? dialog_text::ShownGameText(m_entryText(index)) : QString());
    m_number->setText(QString::number(index + 1));
}

void CGoToGameDialog::accept() {
    m_chosen = m_cursor.Index();
    QDialog::accept();
}

}  // namespace quendric
