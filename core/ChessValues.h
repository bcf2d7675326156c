#pragma once

// The small typed values a position is made of: colours, piece types, pieces, squares and moves.
// The numbers the peer records and the files carry (Black=1, White=2, the piece codes) belong to
// the code that encodes and decodes those records, not to these types.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quendric {

enum class Color : std::uint8_t { White = 0, Black = 1 };

// The other colour: ~Color::White is Color::Black.
constexpr Color operator~(Color c) { return c == Color::White ? Color::Black : Color::White; }

// 0 for White, 1 for Black, for tables indexed by colour.
constexpr int ColorIndex(Color c) { return static_cast<int>(c); }

enum class PieceType : std::uint8_t { None = 0, Pawn, Knight, Bishop, Rook, Queen, King };

constexpr int kPieceTypeCount = 7;  // None included, so a type indexes a table directly

constexpr int TypeIndex(PieceType t) { return static_cast<int>(t); }

// The upper-case letter of a type as FEN and SAN write it ('P','N','B','R','Q','K'); 0 for None.
constexpr char TypeLetter(PieceType t) {
    constexpr char kLetters[] = {0, 'P', 'N', 'B', 'R', 'Q', 'K'};
    return kLetters[TypeIndex(t)];
}

// The type of an upper- or lower-case letter; None for anything else.
constexpr PieceType TypeFromLetter(char letter) {
    switch (letter) {
    case 'P': case 'p': return PieceType::Pawn;
    case 'N': case 'n': return PieceType::Knight;
    case 'B': case 'b': return PieceType::Bishop;
    case 'R': case 'r': return PieceType::Rook;
    case 'Q': case 'q': return PieceType::Queen;
    case 'K': case 'k': return PieceType::King;
    default: return PieceType::None;
    }
}

// A coloured piece, or none. One byte: the type in the low bits, Black in bit 3.
class Piece {
public:
    constexpr Piece() = default;
    constexpr Piece(Color color, PieceType type)
        : code_(type == PieceType::None
                    ? 0
                    : static_cast<std::uint8_t>(TypeIndex(type) | (ColorIndex(color) << 3))) {}

    static constexpr Piece None() { return Piece(); }

    constexpr bool IsNone() const { return code_ == 0; }
    constexpr PieceType type() const { return static_cast<PieceType>(code_ & 7); }
    constexpr Color color() const { return (code_ & 8) ? Color::Black : Color::White; }

    // The FEN letter: upper case for White, lower case for Black; 0 for none.
    constexpr char Letter() const {
        const char upper = TypeLetter(type());
        return (upper != 0 && color() == Color::Black) ? static_cast<char>(upper + ('a' - 'A'))
                                                       : upper;
    }
    // The piece of a FEN letter; none for anything else.
    static constexpr Piece FromLetter(char letter) {
        const PieceType t = TypeFromLetter(letter);
        return Piece(letter >= 'a' ? Color::Black : Color::White, t);
    }

    constexpr std::uint8_t code() const { return code_; }
    constexpr bool operator==(Piece o) const { return code_ == o.code_; }
    constexpr bool operator!=(Piece o) const { return code_ != o.code_; }

private:
    std::uint8_t code_ = 0;
};

// A square of the board: a1 is 0, h1 is 7, a8 is 56, h8 is 63.
// A default square is None (64), which is not on the board.
class Square {
public:
    constexpr Square() = default;
    constexpr explicit Square(int index) : index_(static_cast<std::uint8_t>(index)) {}

    static constexpr Square None() { return Square(); }
    // file 0..7 is a..h, rank 0..7 is 1..8.
    static constexpr Square At(int file, int rank) { return Square(rank * 8 + file); }

    constexpr int index() const { return index_; }
    constexpr int file() const { return index_ & 7; }
    constexpr int rank() const { return index_ >> 3; }
    constexpr bool IsValid() const { return index_ < 64; }

    // "e4"; "-" for None.
    std::string Name() const {
        if (!IsValid()) return "-";
        return std::string{static_cast<char>('a' + file()), static_cast<char>('1' + rank())};
    }
    // The square a name like "e4" names; nothing for anything else.
    static std::optional<Square> Parse(std::string_view name) {
        if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8')
            return std::nullopt;
        return At(name[0] - 'a', name[1] - '1');
    }

    constexpr bool operator==(Square o) const { return index_ == o.index_; }
    constexpr bool operator!=(Square o) const { return index_ != o.index_; }
    constexpr bool operator<(Square o) const { return index_ < o.index_; }

private:
    std::uint8_t index_ = 64;
};

// A move as a 16-bit value: from and to squares and the piece a pawn promotes to. Castling is
// the king's move (e1g1). The null value (a1a1) is never a legal move.
class Move {
public:
    constexpr Move() = default;
    constexpr Move(Square from, Square to, PieceType promotion = PieceType::None)
        : bits_(static_cast<std::uint16_t>(from.index() | (to.index() << 6) |
                                           (TypeIndex(promotion) << 12))) {}

    static constexpr Move Null() { return Move(); }
    static constexpr Move FromBits(std::uint16_t bits) {
        Move m;
        m.bits_ = bits;
        return m;
    }

    constexpr Square from() const { return Square(bits_ & 63); }
    constexpr Square to() const { return Square((bits_ >> 6) & 63); }
    constexpr PieceType promotion() const { return static_cast<PieceType>((bits_ >> 12) & 7); }
    constexpr bool IsNull() const { return bits_ == 0; }
    constexpr std::uint16_t bits() const { return bits_; }

    constexpr bool operator==(Move o) const { return bits_ == o.bits_; }
    constexpr bool operator!=(Move o) const { return bits_ != o.bits_; }
    constexpr bool operator<(Move o) const { return bits_ < o.bits_; }

private:
    std::uint16_t bits_ = 0;
};

}  // namespace quendric

template <>
struct std::hash<quendric::Move> {
    std::size_t operator()(quendric::Move m) const noexcept { return m.bits(); }
};

template <>
struct std::hash<quendric::Square> {
    std::size_t operator()(quendric::Square s) const noexcept {
        return static_cast<std::size_t>(s.index());
    }
};
