/*
 * Shows the seeks as rows and turns a press of "Play" into playRequested with the selected seek's
 * number. Fill builds the rows and m_numbers in step, so that a row index finds its number; a
 * change to one must be made to the other.
 */
#include "ics/CSeekListWindow.h"

#include "ics/SeekList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quendric {

CSeekListWindow::CSeekListWindow(QWidget* parent)
    : QDialog(parent), m_list(new QListWidget), m_play(new QPushButton(QStringLiteral("Play"))) {
    setWindowTitle(QStringLiteral("Seek List"));
    setModal(false);
    auto* label = new QLabel(QStringLiteral("Seeks"));
    label->setBuddy(m_list);
    auto* exit = new QPushButton(QStringLiteral("Exit"));
    m_play->setAutoDefault(false);
    exit->setAutoDefault(false);
    connect(m_play, &QPushButton::clicked, this, &CSeekListWindow::Play);
    connect(exit, &QPushButton::clicked, this, &QWidget::hide);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_play);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(360, 420);
}

// Starts from empty each time, so a selection does not survive a refill.
void CSeekListWindow::Fill(const SeekList& seeks) {
    m_list->clear();
    m_numbers.clear();
    for (std::size_t i = 0; i < seeks.Size(); ++i) {
        const SeekEntry& e = seeks.At(i);
        m_list->addItem(QString::fromLatin1(e.description.data(), static_cast<int>(e.description.size())) + QLatin1Char(' ') + QString::number(e.number));
        m_numbers.push_back(e.number);
    }
}

void CSeekListWindow::Play() {
    const int row = m_list->currentRow();
    // The current row is -1 when there is none, and it can remain after its item was deselected,
    // so the selection is checked as well.
    if (row < 0 || row >= static_cast<int>(m_numbers.size()) || m_list->selectedItems().isEmpty()) return;
    emit playRequested(m_numbers[static_cast<std::size_t>(row)]);
}

}  // namespace quendric
