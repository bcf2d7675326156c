/*
 * Collects a block of text, typed, pasted or loaded through the fileText callback, and returns it
 * through Data(). The content isn't checked here, so OK accepts an empty field as well.
 */
#include "view/CEnterPgnDataDialog.h"

#include "view/DialogText.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quendric {

CEnterPgnDataDialog::CEnterPgnDataDialog(std::function<bool(std::string&)> fileText, QWidget* parent)
    : QDialog(parent), m_fileText(std::move(fileText)), m_edit(new QPlainTextEdit) {
    setWindowTitle(QStringLiteral("Enter PGN data"));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setMinimumSize(420, 300);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    // ActionRole keeps the dialog open: the button box emits neither accepted nor rejected for it,
    // so the click needs its own connection to OnOpen.
    m_openButton = buttons->addButton(QStringLiteral("Open"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_openButton, &QPushButton::clicked, this, &CEnterPgnDataDialog::OnOpen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

std::string CEnterPgnDataDialog::Data() const { return dialog_text::FromField(m_edit->toPlainText()); }

void CEnterPgnDataDialog::OnOpen() {
    std::string text;
    // A loaded text replaces the whole field; on false, or with no callback set, what the user
    // typed stays.
    if (m_fileText && m_fileText(text)) m_edit->setPlainText(dialog_text::ToField(text));
}

}  // namespace quendric
