/*
 * Replays no moves: it reads the captures from the records up to the current index, so taking a
 * move back shortens the list.
 */
#include "core/LostPieces.h"

namespace quendric {

std::vector<PieceCode> LostPieces(const ChessGame& game) {
    std::vector<PieceCode> lost;
    for (int i = 0; i <= game.HistoryIndex(); ++i) {
        const MoveRecord& rec = game.Record(i);
        if (rec.Has(kFlagEnPassant)) {
            lost.push_back(rec.moved.color == kWhite ? PieceCode{'p', kBlack, kPawn} : PieceCode{'P', kWhite, kPawn});
        } else if (rec.Has(kFlagPromotion)) {
            if (rec.promotionCapture.letter > 0) lost.push_back(rec.promotionCapture);
        } else if (rec.destination.letter > 0) {
            // A manual placement over a piece counts too, since its record keeps the replaced
            // piece here.
            lost.push_back(rec.destination);
        }
    }
    return lost;
}

}  // namespace quendric
