#pragma once

#include "core/PieceCode.h"

#include <QDialog>

#include <vector>

class QLabel;

namespace quendric {

// "Lost Pieces": sixteen slots for each side, filled in the order the pieces were lost.
class CLostPiecesDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kSlotsPerSide = 16;

    explicit CLostPiecesDialog(QWidget* parent = nullptr);

    // Pieces beyond a side's sixteen slots are not shown (only promotions can get there).
    void SetLostPieces(const std::vector<quendric::PieceCode>& lost);
    // The letter shown in slot 0..15 of a side (2 White, 1 Black), kEmptyLetter when empty.
    int SlotLetter(int color, int slot) const;

private:
    QLabel* MakeSlot();

    std::vector<QLabel*> m_whiteSlots;
    std::vector<QLabel*> m_blackSlots;
    std::vector<int> m_whiteLetters;
    std::vector<int> m_blackLetters;
};

}  // namespace quendric
