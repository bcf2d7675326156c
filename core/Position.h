#pragma once

// A chess position as a small value: the pieces, the side to move, the castling rights, the en
// passant square, the move counters and the Polyglot key. It asks and plays moves; it never
// prompts, redraws or tells anyone. Copy it to look ahead.
//
// Castling has two forms. A standard position castles with the king's two-square move (e1g1),
// as every standard reader, writer, book and engine has it. A Chess960 position castles by the
// king moving onto its own rook (b1a1, e1h1): the rooks start on any file there, and the king
// may not move at all when it castles, so only the rook's square names the move.

#include <array>
#include <cstdint>
#include <string>

#include "core/Bitboards.h"
#include "core/ChessValues.h"

namespace quendric {

// Castling rights as bits.
enum CastlingRight : std::uint8_t {
    kWhiteShort = 1,
    kWhiteLong = 2,
    kBlackShort = 4,
    kBlackLong = 8,
    kAllCastling = 15,
};

// The index of a right's bit (0 White short .. 3 Black long), as the castling keys count them.
constexpr int CastlingIndex(CastlingRight right) { return __builtin_ctz(right); }

// The legal moves of a position. No position has more than 218, so a fixed array is enough.
class MoveList {
public:
    const Move* begin() const { return moves_.data(); }
    const Move* end() const { return moves_.data() + size_; }
    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Move operator[](int i) const { return moves_[i]; }
    bool Contains(Move m) const;
    void Add(Move m) { moves_[size_++] = m; }

private:
    std::array<Move, 256> moves_;
    int size_ = 0;
};

class Position {
public:
    // An empty board, White to move, no rights; fill it with Put and the setters, then ask
    // Problem() before asking for moves.
    Position();

    static Position Start();

    // Building a position (readers and editors); each keeps the key right.
    void Put(Square square, Piece piece);
    void Clear(Square square) { Put(square, Piece::None()); }
    void SetSideToMove(Color side);
    void SetCastling(std::uint8_t rights);
    // Chess960 castling (the king onto its own rook) instead of the king's two-square move.
    void SetChess960(bool on) { chess960_ = on; }
    // The square of the rook a right castles with; a1, h1, a8 and h8 unless set.
    void SetCastlingRook(CastlingRight right, Square rook);
    void SetEnPassant(Square square);
    void SetHalfmoveClock(int plies) { halfmove_ = plies; }
    void SetFullmoveNumber(int number) { fullmove_ = number; }

    // Why the position cannot be played from ("" when it can): kings missing or doubled, pawns
    // on the first or last rank, the side not to move in check.
    std::string Problem() const;

    Piece At(Square square) const { return board_[square.index()]; }
    Color SideToMove() const { return side_; }
    std::uint8_t Castling() const { return castling_; }
    bool IsChess960() const { return chess960_; }
    Square CastlingRook(CastlingRight right) const { return Square(castlingRook_[CastlingIndex(right)]); }
    // The square behind a pawn that has just moved two squares, or None.
    Square EnPassant() const { return epSquare_; }
    int HalfmoveClock() const { return halfmove_; }
    int FullmoveNumber() const { return fullmove_; }
    std::uint64_t Key() const { return key_ ^ EnPassantKeyPart(); }
    Square KingSquare(Color c) const;

    bitboards::Bitboard Pieces(Color c) const { return byColor_[ColorIndex(c)]; }
    bitboards::Bitboard Pieces(Color c, PieceType t) const {
        return byColor_[ColorIndex(c)] & byType_[TypeIndex(t)];
    }
    bitboards::Bitboard Occupied() const { return byColor_[0] | byColor_[1]; }

    // Asking. These need a playable position (Problem() is empty).
    MoveList LegalMoves() const;
    // The legal moves that end on one square (what a SAN reader looks for).
    MoveList LegalMovesTo(Square to) const;
    bool IsLegal(Move m) const;
    bool InCheck() const;
    bool IsCheckmate() const;
    bool IsStalemate() const;
    // Neither side can mate by any series of legal moves: bare kings, a single minor piece,
    // or bishops all on squares of one colour.
    bool IsInsufficientMaterial() const;
    // Whether a piece of colour `by` attacks the square.
    bool IsAttacked(Square square, Color by) const;
    // The pieces of colour `by` that attack the square. Unlike the questions above, this one
    // needs no playable position: a board being edited may be asked it too.
    bitboards::Bitboard AttackersOf(Square square, Color by) const;
    // The squares the piece on `from` reaches by the way it moves, whoever is to move and its
    // own king's safety aside; no castling, no en passant. Any board may be asked.
    bitboards::Bitboard PseudoTargets(Square from) const;

    // Playing. The move must be legal; ask IsLegal first when it comes from outside.
    void Play(Move m);
    // The piece a move takes (a pawn for en passant), or none.
    Piece Captured(Move m) const;
    // A castling move in this position's form: the king two squares (standard) or the king onto
    // its own rook (Chess960).
    bool IsCastling(Move m) const {
        const Piece piece = board_[m.from().index()];
        if (piece.type() != PieceType::King) return false;
        if (!chess960_) return m.to().index() - m.from().index() == 2 || m.from().index() - m.to().index() == 2;
        return board_[m.to().index()] == Piece(piece.color(), PieceType::Rook);
    }
    // Where a castling move puts the king and the rook (g1 and f1, c1 and d1, ...).
    Square CastlingKingTarget(Move castling) const;
    Square CastlingRookTarget(Move castling) const;
    bool IsEnPassantCapture(Move m) const;

    bool operator==(const Position& o) const;
    bool operator!=(const Position& o) const { return !(*this == o); }

    // Leaf count of the legal move tree to the given depth.
    std::uint64_t Perft(int depth) const;

private:
    // The legal moves whose target square is in `only`.
    MoveList Generate(bitboards::Bitboard only) const;
    bitboards::Bitboard AttackersTo(int square, bitboards::Bitboard occupied) const;
    bitboards::Bitboard Checkers() const;
    std::uint64_t EnPassantKeyPart() const;
    void MovePiece(int from, int to);
    void RemovePiece(int square);
    void AddPiece(int square, Piece piece);
    void AddChess960Castling(MoveList& list, int king, bitboards::Bitboard only) const;
    // Play for a Chess960 position, kept out of line: standard positions never come here.
    [[gnu::noinline]] void PlayChess960(Move m);
    std::uint8_t Chess960RightsKept(int from, int to) const;

    bitboards::Bitboard byType_[kPieceTypeCount] = {};
    bitboards::Bitboard byColor_[2] = {};
    std::array<Piece, 64> board_{};
    Color side_ = Color::White;
    std::uint8_t castling_ = 0;
    bool chess960_ = false;
    std::array<std::uint8_t, 4> castlingRook_{7, 0, 63, 56};  // by CastlingIndex
    Square epSquare_;
    int halfmove_ = 0;
    int fullmove_ = 1;
    std::uint64_t key_ = 0;  // without the en passant part, which depends on the pawns around
};

}  // namespace quendric
