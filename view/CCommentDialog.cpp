/*
 * Lets the user edit a comment in a plain text field and holds OK back while the text is too long.
 * The constructor fills the field, and both the length check and the caller read it through
 * Comment(), so the limit applies to the converted text.
 */
#include "view/CCommentDialog.h"

#include "view/DialogText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quendric {

CCommentDialog::CCommentDialog(const std::string& comment, quendric::GamePromptsPort& prompts, QWidget* parent)
    : QDialog(parent), m_edit(new QPlainTextEdit), m_prompts(prompts) {
    setWindowTitle(QStringLiteral("Comment"));
    m_edit->setPlainText(dialog_text::ToField(comment));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCommentDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter comment")));
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

std::string CCommentDialog::Comment() const { return dialog_text::FromField(m_edit->toPlainText()); }

void CCommentDialog::accept() {
    // Line breaks count twice: 1023 letters and one break make 1025 and are refused, while exactly
    // 1024 pass.
    if (Comment().size() > static_cast<std::size_t>(kMaxCharacters)) {
        m_prompts.MessageBox("Please enter no more than " + std::to_string(kMaxCharacters) + " characters.");
        return;
    }
    QDialog::accept();
}

}  // namespace quendric
