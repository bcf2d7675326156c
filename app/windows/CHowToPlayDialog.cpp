/*
 * Shows the text of HowToPlayText in a read-only box above an OK button that closes the dialog.
 */
#include "app/windows/CHowToPlayDialog.h"

#include "app/windows/HowToPlayText.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quendric {

CHowToPlayDialog::CHowToPlayDialog(QWidget* parent) : QDialog(parent), text(new QPlainTextEdit) {
    setWindowTitle(QStringLiteral("How to play"));
    text->setReadOnly(true);
    text->setPlainText(HowToPlayText());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    // The layout belongs to the dialog, so adding the box makes the dialog its owner.
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(640, 480);
}

}  // namespace quendric
