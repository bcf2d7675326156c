#pragma once

#include "core/ChessGame.h"

namespace quendric {

// The values of the Game State dialog. Only the six moved flags are taken back on OK; the side
// to move and the castling status are shown for information.
struct GameStateValues {
    bool whiteKingMoved = false;
    bool whiteRookAMoved = false;
    bool whiteRookHMoved = false;
    bool blackKingMoved = false;
    bool blackRookAMoved = false;
    bool blackRookHMoved = false;
    bool whiteToMove = true;

    static GameStateValues FromGame(const ChessGame& game);
    void ApplyTo(ChessGame& game) const;
    // A side may still castle on a wing while neither its king nor that wing's rook has moved.
    bool WhiteLongCastling() const { return !whiteKingMoved && !whiteRookAMoved; }
    bool WhiteShortCastling() const { return !whiteKingMoved && !whiteRookHMoved; }
    bool BlackLongCastling() const { return !blackKingMoved && !blackRookAMoved; }
    bool BlackShortCastling() const { return !blackKingMoved && !blackRookHMoved; }
};

}  // namespace quendric
