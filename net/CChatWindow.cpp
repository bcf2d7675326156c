/*
 * Shows the chat transcript and passes typed text to the callback given at construction. The
 * window does not add sent text to the transcript itself: lines appear only through AppendLine.
 * Both text boxes are bounded, the transcript by its block count and the input by LimitInput,
 * which runs on each change of its text.
 */
#include "net/CChatWindow.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quendric {

CChatWindow::CChatWindow(std::function<void(const std::string&)> onSend, QWidget* parent)
    : QDialog(parent), m_onSend(std::move(onSend)) {
    setWindowTitle("Chat");
    setModal(false);
    m_transcript = new QPlainTextEdit(this);
    m_transcript->setReadOnly(true);
    // Once the limit is passed, Qt drops blocks from the top, so the oldest lines go first.
    m_transcript->setMaximumBlockCount(kTranscriptLines);
    m_input = new QPlainTextEdit(this);
    m_input->setMaximumHeight(60);
    m_sendButton = new QPushButton("Send", this);
    m_sendButton->setDefault(true);
    m_closeButton = new QPushButton("Close", this);
    connect(m_sendButton, &QPushButton::clicked, this, &CChatWindow::OnSend);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_input, &QPlainTextEdit::textChanged, this, &CChatWindow::LimitInput);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_sendButton);
    buttons->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_transcript);
    layout->addWidget(m_input);
    layout->addLayout(buttons);
}

void CChatWindow::AppendLine(const std::string& line) {
    m_transcript->appendPlainText(QString::fromStdString(line));
    m_transcript->verticalScrollBar()->setValue(m_transcript->verticalScrollBar()->maximum());
}

QString CChatWindow::Transcript() const { return m_transcript->toPlainText(); }

void CChatWindow::OnSend() {
    const std::string input = m_input->toPlainText().toStdString();
    // The text is copied out before the box is emptied, and the box is already empty when the
    // callback runs.
    m_input->clear();
    if (m_onSend) m_onSend(input);
}

void CChatWindow::LimitInput() {
    const QString text = m_input->toPlainText();
    // Also ends the recursion: setPlainText below emits textChanged and calls this method again,
    // and the cut text then passes this test.
    if (text.size() <= kMaxInput) return;
    m_input->setPlainText(text.left(kMaxInput));
    // setPlainText puts the cursor at the start; without this, further typing would go in front of
    // the text.
    m_input->moveCursor(QTextCursor::End);
}

}  // namespace quendric
