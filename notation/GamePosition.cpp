#include "notation/GamePosition.h"

#include "notation/FenPosition.h"
#include "notation/MoveWriter.h"
#include "notation/PositionFen.h"

#include <utility>

namespace quendric {

namespace {

// What the FEN reader takes as a counter: at most six digits, from low.
bool IsReadableCounter(int value, int low) { return value >= low && value <= 999999; }

PieceType TypeOfCode(int code) {
    switch (code) {
    case kQueen: return PieceType::Queen;
    case kRook: return PieceType::Rook;
    case kBishop: return PieceType::Bishop;
    case kKnight: return PieceType::Knight;
    default: return PieceType::None;
    }
}

int CodeOfType(PieceType type) {
    switch (type) {
    case PieceType::Queen: return kQueen;
    case PieceType::Rook: return kRook;
    case PieceType::Bishop: return kBishop;
    case PieceType::Knight: return kKnight;
    default: return kNoPiece;
    }
}

}  // namespace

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
    Position pos = game.Pieces();
    pos.SetSideToMove(blackToMove ? Color::Black : Color::White);
    SetStandingCastling(pos, GameCastlingRights(game));
    SetPassedEnPassant(pos, GameEnPassantSquare(game));
    pos.SetHalfmoveClock(halfmove);
    pos.SetFullmoveNumber(fullmove);
    std::string why = pos.Problem();
    if (!why.empty()) {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    }
    return pos;
}

Move ToMove(const BoardMove& move) {
    return Move(Square::At(move.fromCol, 7 - move.fromRow), Square::At(move.toCol, 7 - move.toRow),
                TypeOfCode(move.promotion));
}

BoardMove ToBoardMove(Move move) {
    BoardMove out;
    out.fromRow = 7 - move.from().rank();
    out.fromCol = move.from().file();
    out.toRow = 7 - move.to().rank();
    out.toCol = move.to().file();
    out.promotion = CodeOfType(move.promotion());
    return out;
}

}  // namespace quendric
