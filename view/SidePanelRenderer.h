#pragma once

#include "core/PieceCode.h"
#include "view/BoardStyle.h"

#include <QImage>
#include <QString>

#include <vector>

namespace quendric {

// The two panels beside the board in the extended view: the players' names over the move
// list, and the lost pieces.
class SidePanelRenderer {
public:
    static constexpr int kPanelWidth = 220;
    static constexpr int kHeaderHeight = 77;
    static constexpr int kLostPiecesHeight = 175;

    static QImage Header(const QString& whiteName, const QString& blackName);
    // White's pieces fill grid rows 0 and 1 and Black's rows 2 and 3; the other way round on a
    // turned board.
    static QImage LostPieces(const std::vector<PieceCode>& lost, bool flipped, const BoardStyle& style);
};

}  // namespace quendric
