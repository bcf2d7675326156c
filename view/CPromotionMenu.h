#pragma once

// The piece a pawn becomes, chosen over the promotion square: the mover's queen, rook, bishop and
// knight open there, queen first; a click chooses, Escape cancels.

#include "core/PieceCode.h"

#include <QMenu>

namespace quendric {

class CPromotionMenu : public QMenu {
    Q_OBJECT

public:
    CPromotionMenu(int moverColor, QWidget* parent = nullptr);

    // The piece chosen (its letter kNothingChosen when cancelled).
    PieceCode Choice() const { return m_choice; }
    // Opens at a point on the screen and waits for the choice.
    PieceCode ChooseAt(const QPoint& globalPoint);

private:
    PieceCode m_choice{kNothingChosen, kNoColor, kNoPiece};
};

}  // namespace quendric
