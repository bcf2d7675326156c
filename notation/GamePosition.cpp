#include "notation/GamePosition.h"

#include "notation/FenPosition.h"
#include "notation/MoveWriter.h"
#include "notation/PositionFen.h"

#include <utility>

namespace quendric {

namespace {

// What the FEN reader takes as a counter: at most six digits, from low.
bool IsReadableCounter(int value, int low) { return value >= low && value <= 999999; }

}  // namespace

Position PositionAsSetUp(const ChessGame& game) {
    const int played = game.HistoryIndex() + 1;
    const bool blackToMove = (game.StartColor() == kBlack) != (played % 2 == 1);
    Position pos = game.Pieces();
    pos.SetSideToMove(blackToMove ? Color::Black : Color::White);
    SetStandingCastling(pos, GameCastlingRights(game));
    SetPassedEnPassant(pos, GameEnPassantSquare(game));
    pos.SetHalfmoveClock(GameHalfmoveClock(game));
    pos.SetFullmoveNumber(FullmoveNumber(game, played));
    return pos;
}

std::optional<Position> CurrentPosition(const ChessGame& game, std::string* problem) {
    // Built from the fields the FEN writer writes, put in as its reader puts them, without the
    // text in between: engines ask for this position several times a move.
    const int played = game.HistoryIndex() + 1;
    const bool blackStarts = game.StartColor() == kBlack;
    const bool blackToMove = blackStarts != (played % 2 == 1);
    const int halfmove = GameHalfmoveClock(game);
    const int fullmove = FullmoveNumber(game, played);
    if (!IsReadableCounter(halfmove, 0) || !IsReadableCounter(fullmove, 1)) {
        // Counters no FEN can hold: the reader gives its reason for the line the game writes.
        char side = blackToMove ? 'b' : 'w';
        return ReadFen(WritePosition(game, PositionFormat::Fen, side, false, false), problem);
    }
    Position pos = PositionAsSetUp(game);
    std::string why = pos.Problem();
    if (!why.empty()) {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    }
    return pos;
}

}  // namespace quendric
