/*
 * Takes one line of text and hands it back unchecked: OK closes the dialog whatever was typed,
 * even nothing, so judging the move is left to the caller. Characters outside Latin-1 don't
 * survive the conversion in MoveText().
 */
#include "view/CEnterMoveDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quendric {

CEnterMoveDialog::CEnterMoveDialog(QWidget* parent) : QDialog(parent), m_edit(new QLineEdit) {
    setWindowTitle(QStringLiteral("Enter Move"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter Move")));
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

std::string CEnterMoveDialog::MoveText() const { return m_edit->text().toLatin1().toStdString(); }

}  // namespace quendric
