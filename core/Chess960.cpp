#include "core/Chess960.h"

namespace quendric {

namespace {

// Where the two knights stand among the five squares left once the bishops and the queen
// are placed, by the knights' part of the number.
constexpr int kKnightPlaces[10][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2},
                                      {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};

// The n-th empty square of the rank, from a.
int NthEmpty(const std::string& rank, int n) {
    for (int file = 0; file < 8; ++file)
        if (rank[file] == ' ' && n-- == 0) return file;
    return -1;
}

}  // namespace

std::string Chess960BackRank(int number) {
    if (number < 0 || number >= kChess960Count) return "";
    std::string rank(8, ' ');
    rank[2 * (number % 4) + 1] = 'B';  // the bishop on a light square: b, d, f or h
    number /= 4;
    rank[2 * (number % 4)] = 'B';  // on a dark square: a, c, e or g
    number /= 4;
    rank[NthEmpty(rank, number % 6)] = 'Q';
    number /= 6;
    // The second knight's place counts the square the first one has just taken.
    const int first = NthEmpty(rank, kKnightPlaces[number][0]);
    const int second = NthEmpty(rank, kKnightPlaces[number][1]);
    rank[first] = rank[second] = 'N';
    // The king between the rooks, on the three squares left.
    for (char piece : {'R', 'K', 'R'}) rank[NthEmpty(rank, 0)] = piece;
    return rank;
}

std::optional<Position> Chess960Start(int number) {
    const std::string rank = Chess960BackRank(number);
    if (rank.empty()) return std::nullopt;
    Position pos;
    pos.SetChess960(true);
    for (int file = 0; file < 8; ++file) {
        const PieceType type = TypeFromLetter(rank[file]);
        pos.Put(Square::At(file, 0), Piece(Color::White, type));
        pos.Put(Square::At(file, 1), Piece(Color::White, PieceType::Pawn));
        pos.Put(Square::At(file, 6), Piece(Color::Black, PieceType::Pawn));
        pos.Put(Square::At(file, 7), Piece(Color::Black, type));
    }
    const int longRook = static_cast<int>(rank.find('R'));
    const int shortRook = static_cast<int>(rank.rfind('R'));
    pos.SetCastlingRook(kWhiteShort, Square::At(shortRook, 0));
    pos.SetCastlingRook(kWhiteLong, Square::At(longRook, 0));
    pos.SetCastlingRook(kBlackShort, Square::At(shortRook, 7));
    pos.SetCastlingRook(kBlackLong, Square::At(longRook, 7));
    pos.SetCastling(kAllCastling);
    return pos;
}

std::optional<int> Chess960Number(const Position& pos) {
    std::string rank(8, ' ');
    for (int file = 0; file < 8; ++file) rank[file] = TypeLetter(pos.At(Square::At(file, 0)).type());
    // Each number has its own back rank: the position is that number's if it is the same.
    for (int number = 0; number < kChess960Count; ++number) {
        if (Chess960BackRank(number) != rank) continue;
        const Position start = pos.IsChess960() ? *Chess960Start(number) : Position::Start();
        return start == pos ? std::optional<int>(number) : std::nullopt;
    }
    return std::nullopt;
}

int RandomChess960Number(std::mt19937_64& random) {
    return std::uniform_int_distribution<int>(0, kChess960Count - 1)(random);
}

int RandomChess960Number() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    return RandomChess960Number(random);
}

}  // namespace quendric
