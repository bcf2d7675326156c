// The rules of moving: legality of one piece's move and attacks on the king. Every question here
// only asks: what a probe tries on the board is put back, and no flag of the game changes.
//
// Where the rules of chess apply (checking on, a board they can play from), Position answers.
// The game's own rules remain for what they accept beyond those: moves with checking off, and
// boards made by hand that Position would refuse.
#include "core/ChessGame.h"

#include <cstdlib>

namespace quendric {

namespace bb = bitboards;

namespace {

bool OnBoard(int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8; }

// This is the letter of the king that pieces of the given colour attack: Black's pieces look for
// 'K', and any other colour value looks for 'k'.
std::int32_t OpposingKing(int color) { return color == kBlack ? 'K' : 'k'; }

Color ToColor(int color) { return color == kWhite ? Color::White : Color::Black; }

}  // namespace

// Tests the move from the currently chosen origin square by the way the piece moves. Neither a
// target of the mover's own colour nor a king left in check is ruled out here; MarkTargets filters
// the colour itself, and the BoardMove overload tests both.
bool ChessGame::IsLegalMove(int tr, int tc) {
    return ClassifyMove(m_nFromRow, m_nFromCol, tr, tc) != MoveKind::Illegal;
}

bool ChessGame::IsLegalMove(const BoardMove& move) {
    if (!move.IsOnBoard()) return false;
    const BoardSquare from = SquareAt(move.fromRow, move.fromCol);
    const BoardSquare to = SquareAt(move.toRow, move.toCol);
    if (!from.IsOccupied() || from.m_nColor == to.m_nColor) return false;
    if (!MightReach(move.fromRow, move.fromCol, move.toRow, move.toCol)) return false;
    if (const std::optional<MoveKind> kind = KindByPosition(move.fromRow, move.fromCol, move.toRow, move.toCol))
        return *kind != MoveKind::Illegal;
    const MoveKind kind = ClassifyMove(move.fromRow, move.fromCol, move.toRow, move.toCol);
    return kind != MoveKind::Illegal && LeavesKingSafe(move.fromRow, move.fromCol, move.toRow, move.toCol, kind);
}

bool ChessGame::MightReach(int fr, int fc, int tr, int tc) const {
    const Square from = SquareOf(fr, fc);
    const PieceType type = m_board.At(from).type();
    // A pawn's step aside may be en passant and a king's two-file step castling: those are
    // left to the full answer.
    if ((type == PieceType::Pawn && fc != tc) || (type == PieceType::King && std::abs(tc - fc) == 2)) return true;
    return (m_board.PseudoTargets(from) & bb::Bit(SquareOf(tr, tc).index())) != 0;
}

std::optional<Position> ChessGame::PositionForMover(int moverColor) const {
    Position pos = m_board;
    const bool white = moverColor == kWhite;
    pos.SetSideToMove(ToColor(moverColor));
    std::uint8_t rights = 0;
    if (!m_moved.whiteKing && !m_moved.whiteRookH) rights |= kWhiteShort;
    if (!m_moved.whiteKing && !m_moved.whiteRookA) rights |= kWhiteLong;
    if (!m_moved.blackKing && !m_moved.blackRookH) rights |= kBlackShort;
    if (!m_moved.blackKing && !m_moved.blackRookA) rights |= kBlackLong;
    pos.SetCastling(rights);
    // En passant only right after the other side's pawn has stepped two squares; never at the
    // start of the history, whatever a set-up position said.
    if (m_nHistoryIndex >= 0) {
        const MoveRecord& last = Record(m_nHistoryIndex);
        const bool passed = white ? (last.moved.letter == 'p' && last.fromRow == 1 && last.toRow == 3)
                                  : (last.moved.letter == 'P' && last.fromRow == 6 && last.toRow == 4);
        if (passed) {
            // A pawn that went sideways too (checking was off), or a board changed since (a
            // piece set behind the pawn), is the game's own rules' case.
            const Square behind = SquareOf(white ? 2 : 5, last.fromCol);
            const Piece pawn(white ? Color::Black : Color::White, PieceType::Pawn);
            if (last.fromCol != last.toCol || m_board.At(SquareOf(last.toRow, last.toCol)) != pawn ||
                !m_board.At(behind).IsNone())
                return std::nullopt;
            pos.SetEnPassant(behind);
        }
    }
    if (!pos.Problem().empty()) return std::nullopt;
    return pos;
}

std::optional<MoveKind> ChessGame::KindByPosition(int fr, int fc, int tr, int tc) const {
    if (!m_bCheckLegal || !OnBoard(fr, fc) || !OnBoard(tr, tc)) return std::nullopt;
    const Piece piece = m_board.At(SquareOf(fr, fc));
    if (piece.IsNone()) return std::nullopt;
    // A king stepping two files castles by the game's rules from any square of its back rows;
    // Position knows castling from the king's home square only.
    const bool castlingShape = piece.type() == PieceType::King && tr == fr && std::abs(tc - fc) == 2;
    const Square home = piece.color() == Color::White ? Square::At(4, 0) : Square::At(4, 7);
    if (castlingShape && SquareOf(fr, fc) != home) return std::nullopt;
    const std::optional<Position> pos = PositionForMover(piece.color() == Color::White ? kWhite : kBlack);
    if (!pos) return std::nullopt;
    const bool promotes = piece.type() == PieceType::Pawn && (tr == 0 || tr == 7);
    const Move move(SquareOf(fr, fc), SquareOf(tr, tc), promotes ? PieceType::Queen : PieceType::None);
    if (!pos->IsLegal(move)) return MoveKind::Illegal;
    if (pos->IsCastling(move)) return MoveKind::Castling;
    return pos->IsEnPassantCapture(move) ? MoveKind::EnPassant : MoveKind::Normal;
}

// Judges only the shape of the move and the squares it crosses, and names the special kinds that
// need more than one piece changed. It does not compare the colours of the two squares, so callers
// that care must do so.
MoveKind ChessGame::ClassifyMove(int fr, int fc, int tr, int tc) {
    if (!OnBoard(fr, fc) || !OnBoard(tr, tc)) return MoveKind::Illegal;
    // A king is never captured, whichever side it belongs to.
    if (SquareAt(tr, tc).m_nType == kKing) return MoveKind::Illegal;
    const BoardSquare from = SquareAt(fr, fc);
    const auto legalIf = [](bool ok) { return ok ? MoveKind::Normal : MoveKind::Illegal; };
    switch (from.m_nType) {
        case kPawn: return ClassifyPawnMove(from, fr, fc, tr, tc);
        case kRook: return legalIf(IsStraightPathClear(fr, fc, tr, tc));
        case kKnight: {
            const int dr = std::abs(tr - fr);
            const int dc = std::abs(tc - fc);
            return legalIf((dr == 2 && dc == 1) || (dr == 1 && dc == 2));
        }
        case kBishop: return legalIf(IsDiagonalMoveLegal(fr, fc, tr, tc));
        case kQueen:
            return legalIf(IsStraightPathClear(fr, fc, tr, tc) || IsDiagonalMoveLegal(fr, fc, tr, tc));
        case kKing: return ClassifyKingMove(from, fr, fc, tr, tc);
        // An empty origin counts as Normal, so a caller has to make sure a piece stands there; the
        // BoardMove overload and FindRival both do so first.
        case kNoPiece: return MoveKind::Normal;
        default: return MoveKind::Illegal;
    }
}

// Row 0 is Black's back row, so White steps towards lower rows and Black towards higher ones. A
// White pawn on row 6 may go to row 5, or to row 4 if both squares are empty.
MoveKind ChessGame::ClassifyPawnMove(const BoardSquare& from, int fr, int fc, int tr, int tc) const {
    const bool white = from.m_nColor == kWhite;
    const int step = white ? -1 : 1;
    const BoardSquare to = SquareAt(tr, tc);
    if (tc == fc && tr == fr + step) return to.IsOccupied() ? MoveKind::Illegal : MoveKind::Normal;
    if (std::abs(tc - fc) == 1 && tr == fr + step) {
        if (to.IsOccupied()) return MoveKind::Normal;
        // A negative index means there is no last move, hence nothing to take en passant and no
        // record to read.
        if (m_nHistoryIndex < 0) return MoveKind::Illegal;
        const MoveRecord& last = Record(m_nHistoryIndex);
        // The last move must be an enemy pawn's double step that ended on this pawn's row. For a
        // White pawn on (3, 4) and a target of (2, 3), the record must show 'p' going from row 1
        // to row 3 in column 3.
        const bool passed = white ? (last.moved.letter == 'p' && last.fromRow == 1 && last.toRow == 3 && fr == 3)
                                  : (last.moved.letter == 'P' && last.fromRow == 6 && last.toRow == 4 && fr == 4);
        return passed && last.fromCol == tc ? MoveKind::EnPassant : MoveKind::Illegal;
    }
    const int startRow = white ? 6 : 1;
    if (tc == fc && fr == startRow && tr == fr + 2 * step && !to.IsOccupied() &&
        !SquareAt(fr + step, fc).IsOccupied())
        return MoveKind::Normal;
    return MoveKind::Illegal;
}

// Only the squares strictly between the two ends are looked at; what stands on the target is left
// to the caller. From (7, 0) to (4, 0) the loop reads rows 6 and 5.
bool ChessGame::IsStraightPathClear(int fr, int fc, int tr, int tc) const {
    if ((fr != tr) == (fc != tc)) return false;  // not on one line, or no move at all
    // Each difference of comparisons is the sign of the distance: -1, 0 or 1.
    const int dr = (tr > fr) - (tr < fr);
    const int dc = (tc > fc) - (tc < fc);
    for (int r = fr + dr, c = fc + dc; r != tr || c != tc; r += dr, c += dc)
        if (SquareAt(r, c).IsOccupied()) return false;
    return true;
}

bool ChessGame::IsDiagonalMoveLegal(int fr, int fc, int tr, int tc) const {
    // Equal distances of zero would pass the diagonal test, so staying on the same square is
    // refused separately. After this, row and column reach the target together, which is why the
    // loop can watch the row alone.
    if (std::abs(tr - fr) != std::abs(tc - fc) || tr == fr) return false;
    const int dr = tr > fr ? 1 : -1;
    const int dc = tc > fc ? 1 : -1;
    for (int r = fr + dr, c = fc + dc; r != tr; r += dr, c += dc)
        if (SquareAt(r, c).IsOccupied()) return false;
    return true;
}

// A single step is checked here only against the enemy king; attacks by other pieces are left to
// LeavesKingSafe. Castling tests its own attacked squares, trying the king on the board, so this
// method cannot be const.
MoveKind ChessGame::ClassifyKingMove(const BoardSquare& from, int fr, int fc, int tr, int tc) {
    const int dr = std::abs(tr - fr);
    const int dc = std::abs(tc - fc);
    if (dr <= 1 && dc <= 1 && (dr | dc) != 0) {
        const std::int32_t enemyKing = OpposingKing(from.m_nColor);
        // IsAttackedBy does not look for kings, so the squares around the target are searched for
        // the enemy king here.
        for (int r = tr - 1; r <= tr + 1; ++r)
            for (int c = tc - 1; c <= tc + 1; ++c)
                if (OnBoard(r, c) && SquareAt(r, c).m_nLetter == enemyKing) return MoveKind::Illegal;
        return MoveKind::Normal;
    }
    if (tr == fr && (fr == 0 || fr == 7) && (tc == fc + 2 || tc == fc - 2) && IsCastlingLegal(from, fr, fc, tc))
        return MoveKind::Castling;
    return MoveKind::Illegal;
}

// The side follows from the direction of the king's two steps. With the king in column 4, the rook
// is expected in column 7 on the king side and in column 0 on the queen side.
bool ChessGame::IsCastlingLegal(const BoardSquare& from, int fr, int fc, int tc) {
    const bool white = from.m_nColor == kWhite;
    const bool kingSide = tc == fc + 2;
    const bool rookMoved = white ? (kingSide ? m_moved.whiteRookH : m_moved.whiteRookA)
                                 : (kingSide ? m_moved.blackRookH : m_moved.blackRookA);
    const bool kingMoved = white ? m_moved.whiteKing : m_moved.blackKing;
    const int dir = kingSide ? 1 : -1;
    const int rookCol = kingSide ? fc + 3 : fc - 4;
    // The king's column is not assumed to be 4, so the rook's column can fall outside the board: a
    // king in column 6 going to the higher side gives 9.
    if (rookMoved || kingMoved || !OnBoard(fr, rookCol)) return false;
    // Every square up to the rook must be empty, including the one beside the queen-side rook that
    // the king never crosses.
    for (int c = fc + dir; c != rookCol; c += dir)
        if (SquareAt(fr, c).IsOccupied()) return false;
    // Only the king's own rook may castle with it.
    const BoardSquare rook = SquareAt(fr, rookCol);
    if (rook.m_nType != kRook || rook.m_nColor != from.m_nColor) return false;
    // A king in check may not castle, nor pass through an attacked square.
    if (!IsKingSafe(fr, fc)) return false;
    return IsKingSafeWithKingOn(fr, fc, fr, fc + dir) && IsKingSafeWithKingOn(fr, fc, fr, fc + 2 * dir);
}

// The king's old square is emptied during the trial, so that it does not shield the new square
// from a rook, bishop or queen behind it. IsKingSafe takes the colour from the piece on (r, c), so
// it has to run while the king stands there.
bool ChessGame::IsKingSafeWithKingOn(int fr, int fc, int r, int c) {
    const PieceCode king = SquareAt(fr, fc).GetPiece();
    const PieceCode was = SquareAt(r, c).GetPiece();
    PutOn(r, c, king);
    PutOn(fr, fc, kEmptyPiece);
    const bool safe = IsKingSafe(r, c);
    PutOn(fr, fc, king);
    PutOn(r, c, was);
    return safe;
}

// Plays the move on the board, asks about the mover's king, and puts everything back. The kind
// must come from ClassifyMove on the same position, since the en passant pawn is found through the
// last record: it stands where that move ended, not on the target square.
bool ChessGame::LeavesKingSafe(int fr, int fc, int tr, int tc, MoveKind kind) {
    const PieceCode moved = SquareAt(fr, fc).GetPiece();
    const PieceCode captured = SquareAt(tr, tc).GetPiece();
    const bool enPassant = kind == MoveKind::EnPassant;
    const int passedRow = enPassant ? Record(m_nHistoryIndex).toRow : -1;
    const int passedCol = enPassant ? Record(m_nHistoryIndex).toCol : -1;
    const PieceCode passed = enPassant ? SquareAt(passedRow, passedCol).GetPiece() : kEmptyPiece;
    if (enPassant) PutOn(passedRow, passedCol, kEmptyPiece);
    PutOn(tr, tc, moved);
    PutOn(fr, fc, kEmptyPiece);
    const bool safe = IsKingSafe(tr, tc);
    PutOn(fr, fc, moved);
    PutOn(tr, tc, captured);
    if (enPassant) PutOn(passedRow, passedCol, passed);
    return safe;
}

// Must be given the square the piece left, not the one it reached. The flags are only ever raised
// here, so a king or rook that returns home does not regain its right to castle.
void ChessGame::NoteMovedPieces(const PieceCode& moved, int fr, int fc, MoveKind kind) {
    if (kind == MoveKind::EnPassant) m_enPassant = true;
    if (kind == MoveKind::Castling) m_castling = true;
    const bool white = moved.color == kWhite;
    // The parenthesised choice yields the field itself, which is then assigned.
    if (moved.type == kKing) (white ? m_moved.whiteKing : m_moved.blackKing) = true;
    // Only a rook leaving its own home corner takes a castling right away.
    if (moved.type == kRook && fr == (white ? 7 : 0)) {
        if (fc == 0) (white ? m_moved.whiteRookA : m_moved.blackRookA) = true;
        if (fc == 7) (white ? m_moved.whiteRookH : m_moved.blackRookH) = true;
    }
}

bool ChessGame::KingAttackedBy(int color) const {
    if (color != kWhite && color != kBlack) return false;
    // A king attacks nothing here: two kings side by side are no check.
    const Color by = ToColor(color);
    const bb::Bitboard notKings = ~m_board.Pieces(by, PieceType::King);
    for (bb::Bitboard kings = m_board.Pieces(~by, PieceType::King); kings;)
        if (m_board.AttackersOf(Square(bb::PopLsb(kings)), by) & notKings) return true;
    return false;
}

bool ChessGame::IsKingSafe(int r, int c) const {
    // With the check rule switched off every position passes, which also lifts the ban on castling
    // out of or through check.
    if (!m_bCheckLegal) return true;
    // The king of the piece on (r, c) must not be attacked by the other side; an empty square
    // asks it of both kings.
    const int color = SquareAt(r, c).m_nColor;
    if (color == kWhite) return !KingAttackedBy(kBlack);
    if (color == kBlack) return !KingAttackedBy(kWhite);
    return !KingAttackedBy(kWhite) && !KingAttackedBy(kBlack);
}

// Does not consult m_bCheckLegal, so check is still detected when IsKingSafe is switched off.
bool ChessGame::GivesCheck(int color) const { return KingAttackedBy(color); }

void ChessGame::FindRival(int tr, int tc) {
    if (!m_bCheckLegal) return;
    const int fr = m_nFromRow;
    const int fc = m_nFromCol;
    const Square from = SquareOf(fr, fc);
    const Piece piece = m_board.At(from);
    if (piece.IsNone()) return;
    // The other pieces of the same kind, row by row from rank 8 as the board is read; the first
    // that may move there by the rules of its kind (pinned or not) is the rival.
    const bb::Bitboard others = m_board.Pieces(piece.color(), piece.type()) & ~bb::Bit(from.index());
    for (int rank = 7; rank >= 0; --rank) {
        for (bb::Bitboard row = others & bb::RankMask(rank); row;) {
            const Square at(bb::PopLsb(row));
            const int r = 7 - at.rank();
            const int c = at.file();
            if (!MightReach(r, c, tr, tc) || ClassifyMove(r, c, tr, tc) == MoveKind::Illegal) continue;
            (r != fr && c == fc ? m_needRank : m_needFile) = true;
            return;
        }
    }
}

// Rebuilds the set of target squares as one bit per square, numbered r * 8 + c, so (4, 3) is bit
// 35. Switching off, or having no origin chosen, leaves the set empty.
void ChessGame::MarkTargets(bool on) {
    m_targets = 0;
    if (!on) return;
    if (m_nFromRow < 0 || m_nFromCol < 0) return;
    const int color = SquareAt(m_nFromRow, m_nFromCol).m_nColor;
    std::uint64_t marks = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (SquareAt(r, c).m_nColor != color && IsLegalMove(r, c)) marks |= std::uint64_t{1} << (r * 8 + c);
    m_targets = marks;
}

}  // namespace quendric
