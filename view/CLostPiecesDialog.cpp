/*
 * Shows the lost pieces of both sides as two blocks of picture slots. The constructor makes the
 * labels once, and SetLostPieces then refills all of them from a new list. The letters are kept
 * beside the labels, slot by slot, and SlotLetter answers from them.
 */
#include "view/CLostPiecesDialog.h"

#include "view/PiecePictures.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace quendric {

namespace {

constexpr int kSlotSize = quendric::PiecePictures::kPictureSize;

QGridLayout* SlotRows(std::vector<QLabel*>& cells) {
    auto* grid = new QGridLayout;
    // Eight slots to a row: slot 10 goes to row 1, column 2.
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) grid->addWidget(cells[static_cast<std::size_t>(i)], i / 8, i % 8);
    return grid;
}

}  // namespace

CLostPiecesDialog::CLostPiecesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Lost Pieces"));
    for (int i = 0; i < kSlotsPerSide; ++i) {
        m_whiteSlots.push_back(MakeSlot());
        m_blackSlots.push_back(MakeSlot());
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("White side")));
    layout->addLayout(SlotRows(m_whiteSlots));
    layout->addWidget(new QLabel(QStringLiteral("Black side")));
    layout->addLayout(SlotRows(m_blackSlots));
    layout->addWidget(buttons);
    // Gives both letter lists their full length, so every slot has a letter before a caller
    // supplies any pieces.
    SetLostPieces({});
}

QLabel* CLostPiecesDialog::MakeSlot() {
    auto* slot = new QLabel;
    // The fixed size keeps the grid in shape while slots are empty.
    slot->setFixedSize(kSlotSize, kSlotSize);
    slot->setFrameShape(QFrame::Panel);
    slot->setFrameShadow(QFrame::Sunken);
    return slot;
}

// The list replaces the former one rather than adding to it. Each side fills its slots from the
// front in list order; pieces beyond kSlotsPerSide are dropped, as are those of neither color.
void CLostPiecesDialog::SetLostPieces(const std::vector<quendric::PieceCode>& lost) {
    m_whiteLetters.assign(kSlotsPerSide, quendric::kEmptyLetter);
    m_blackLetters.assign(kSlotsPerSide, quendric::kEmptyLetter);
    std::size_t white = 0;
    std::size_t black = 0;
    for (const quendric::PieceCode& piece : lost) {
        if (piece.color == quendric::kWhite && white < m_whiteLetters.size()) m_whiteLetters[white++] = piece.letter;
        if (piece.color == quendric::kBlack && black < m_blackLetters.size()) m_blackLetters[black++] = piece.letter;
    }
    // Needs at least as many letters as cells, which the two assign calls above ensure.
    const auto show = [](std::vector<QLabel*>& cells, const std::vector<int>& letters) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const bool filled = quendric::PiecePictures::HasPicture(letters[i]);
            // The enabled state follows the picture, so a slot emptied by a shorter list is
            // disabled and cleared again.
            cells[i]->setEnabled(filled);
            if (filled)
                cells[i]->setPixmap(QPixmap::fromImage(
                    quendric::PiecePictures::Instance().OnBackground(letters[i], kSlotSize, Qt::white)));
            else
                cells[i]->clear();
        }
    };
    show(m_whiteSlots, m_whiteLetters);
    show(m_blackSlots, m_blackLetters);
}

// Any color other than kWhite reads the black side, and a slot out of range gives kEmptyLetter.
int CLostPiecesDialog::SlotLetter(int color, int slot) const {
    const std::vector<int>& letters = color == quendric::kWhite ? m_whiteLetters : m_blackLetters;
    if (slot < 0 || slot >= static_cast<int>(letters.size())) return quendric::kEmptyLetter;
    return letters[static_cast<std::size_t>(slot)];
}

}  // namespace quendric
