/*
 * Shows a text in a read-only, unwrapped view that SetText replaces as a whole; closing only hides
 * the window, so it can be shown again with its text.
 */
#include "ics/CIcsListWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quendric {

CIcsListWindow::CIcsListWindow(QWidget* parent) : QDialog(parent), m_text(new QPlainTextEdit) {
    setWindowTitle(QStringLiteral("ICS List"));
    setModal(false);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* label = new QLabel(QStringLiteral("Transcript"));
    label->setBuddy(m_text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(560, 420);
}

void CIcsListWindow::SetText(const QString& text) { m_text->setPlainText(text); }

// Line ends come back as LF, even where SetText was given CR LF.
QString CIcsListWindow::Text() const { return m_text->toPlainText(); }

}  // namespace quendric
