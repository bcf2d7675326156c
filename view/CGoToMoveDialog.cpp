#include "view/CGoToMoveDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <utility>

namespace quendric {

CGoToMoveDialog::CGoToMoveDialog(const std::vector<std::string>& lines, std::function<void(int)> onSelect, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget), m_onSelect(std::move(onSelect)) {
    setWindowTitle(QStringLiteral("Go to move number"));
    for (const std::string& line : lines) m_list->addItem(QString::fromLatin1(line.c_str()));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only a click moves the game: the current row also changes when the list takes the focus
    // as the dialog opens, and that must leave the game where it is.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_list->row(item);
        if (row >= 0 && m_onSelect) m_onSelect(row);
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Move History")));
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

}  // namespace quendric
