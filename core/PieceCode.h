#pragma once

#include "core/ChessValues.h"

#include <array>
#include <cstdint>

namespace quendric {

// Piece type codes. Rook is 2 and knight 3: the order is part of the wire format.
enum PieceTypeCode : int {
    kNoPiece = 0,
    kPawn = 1,
    kRook = 2,
    kKnight = 3,
    kBishop = 4,
    kQueen = 5,
    kKing = 6,
};

// Colour codes, used alike for pieces, turns, engine sides and records.
enum PieceColor : int {
    kNoColor = 0,
    kBlack = 1,
    kWhite = 2,
};

constexpr std::int32_t kEmptyLetter = -1;
constexpr std::int32_t kNothingChosen = -2;

// A piece as every square and record carries it: the FEN letter, colour and type.
struct PieceCode {
    std::int32_t letter = kEmptyLetter;
    int color = kNoColor;
    int type = kNoPiece;

    bool IsEmpty() const { return letter <= 0; }
    bool operator==(const PieceCode& o) const {
        return letter == o.letter && color == o.color && type == o.type;
    }
    bool operator!=(const PieceCode& o) const { return !(*this == o); }
};

constexpr PieceCode kEmptyPiece{};

inline int OtherColor(int color) { return color == kWhite ? kBlack : kWhite; }

// The piece for a FEN letter (PNBRQK upper case White, lower case Black); empty otherwise.
PieceCode PieceFromLetter(int letter);

// The piece of a type code and colour code; empty for anything else.
PieceCode PieceOfType(int type, int color);

// The same piece as a typed Piece, and back; anything that is not a piece is none / empty.
Piece ToPiece(const PieceCode& piece);
PieceCode ToPieceCode(Piece piece);

// The upper-case SAN letter of a type ('R','N','B','Q','K'), or 0 for a pawn and anything else.
char SanLetterOfType(int type);

}  // namespace quendric
