/*
 * Converts between the game's row and column moves and the Move type, mapping promotion codes both
 * ways. Rows count down from rank 8 and ranks count up from 0, so 7 minus one gives the other: row
 * 6 is rank index 1.
 */
#include "core/BoardMove.h"

namespace quendric {

namespace {

PieceType TypeOfCode(int code) {
    switch (code) {
    case kQueen: return PieceType::Queen;
    case kRook: return PieceType::Rook;
    case kBishop: return PieceType::Bishop;
    case kKnight: return PieceType::Knight;
    // Any other code, kNoPiece included, becomes no promotion.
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
