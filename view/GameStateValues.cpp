/*
 * Copies the moved flags of kings and rooks and the side to move out of a game, and writes the
 * flags back.
 */
#include "view/GameStateValues.h"

namespace quendric {

GameStateValues GameStateValues::FromGame(const ChessGame& game) {
    GameStateValues values;
    const HomeMoves moved = game.MovedHomePieces();
    values.whiteKingMoved = moved.whiteKing;
    values.whiteRookAMoved = moved.whiteRookA;
    values.whiteRookHMoved = moved.whiteRookH;
    values.blackKingMoved = moved.blackKing;
    values.blackRookAMoved = moved.blackRookA;
    values.blackRookHMoved = moved.blackRookH;
    values.whiteToMove = game.TurnColor() == kWhite;
    return values;
}

// whiteToMove is not passed on here.
void GameStateValues::ApplyTo(ChessGame& game) const {
    // The values are matched by position, so their order must follow the fields of HomeMoves.
    game.SetMovedHomePieces(HomeMoves{whiteKingMoved, whiteRookAMoved, whiteRookHMoved, blackKingMoved,
                                      blackRookAMoved, blackRookHMoved});
}

}  // namespace quendric
