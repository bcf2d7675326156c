#pragma once

#include "core/PieceCode.h"
#include "view/BoardStyle.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

namespace quendric {

// The two panels beside the board in the extended view: the players' names over the move
// list, and the lost pieces.
class SidePanelRenderer {
public:
    // How big a panel is drawn: its size in pixels, the scale of its texts and pieces (1 at the
    // first size of the view) and the device pixels a pixel of the screen it goes to.
    struct Size {
        QSize pixels;
        qreal scale = 1;
        qreal ratio = 1;
    };

    static QImage Header(const QString& whiteName, const QString& blackName, const Size& size);
    // White's pieces fill grid rows 0 and 1 and Black's rows 2 and 3; the other way round on a
    // turned board.
    static QImage LostPieces(const std::vector<PieceCode>& lost, bool flipped, const BoardStyle& style,
                             const Size& size);
};

}  // namespace quendric
