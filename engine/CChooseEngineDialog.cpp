/*
 * Offers a list of engine names and two ways on: a listed engine or another file. Load, activating
 * an item and the other-file button each store their answer before calling accept(), so the caller
 * reads it once exec() has returned. Cancel only rejects.
 */
#include "engine/CChooseEngineDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quendric {

CChooseEngineDialog::CChooseEngineDialog(const QStringList& names, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget), m_load(new QPushButton(tr("&Load"))),
      m_other(new QPushButton(tr("&Other file..."))) {
    setWindowTitle(tr("Load engine"));
    auto* label = new QLabel(tr("&Engines:"));
    label->setBuddy(m_list);
    m_list->addItems(names);
    m_list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    // The box's accepted signal stays unconnected: Load's own click handler decides whether the
    // dialog closes.
    buttons->addButton(m_load, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_other, QDialogButtonBox::ActionRole);
    m_load->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    connect(m_load, &QPushButton::clicked, this, [this] {
        m_chosen = m_list->currentRow();
        // Without a current row, as in an empty list, currentRow() is -1 and the dialog stays
        // open.
        if (m_chosen >= 0) accept();
    });
    connect(m_list, &QListWidget::itemActivated, this, [this] {
        m_chosen = m_list->currentRow();
        accept();
    });
    connect(m_other, &QPushButton::clicked, this, [this] {
        m_otherFile = true;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

}  // namespace quendric
