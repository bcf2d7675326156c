#include "view/GameStateValues.h"

namespace quendric {

GameStateValues GameStateValues::FromGame(const ChessGame& game) {
    GameStateValues values;
    values.whiteKingMoved = game.m_bWhiteKingMoved;
    values.whiteRookAMoved = game.m_bWhiteRookAMoved;
    values.whiteRookHMoved = game.m_bWhiteRookHMoved;
    values.blackKingMoved = game.m_bBlackKingMoved;
    values.blackRookAMoved = game.m_bBlackRookAMoved;
    values.blackRookHMoved = game.m_bBlackRookHMoved;
    values.whiteToMove = game.m_nTurnColor == kWhite;
    return values;
}

void GameStateValues::ApplyTo(ChessGame& game) const {
    game.m_bWhiteKingMoved = whiteKingMoved;
    game.m_bWhiteRookAMoved = whiteRookAMoved;
    game.m_bWhiteRookHMoved = whiteRookHMoved;
    game.m_bBlackKingMoved = blackKingMoved;
    game.m_bBlackRookAMoved = blackRookAMoved;
    game.m_bBlackRookHMoved = blackRookHMoved;
}

}  // namespace quendric
