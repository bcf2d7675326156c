#pragma once

// The 960 start positions of Chess960 by their standard numbers (518 is the standard start),
// and one drawn at random.

#include <optional>
#include <random>
#include <string>

#include "core/Position.h"

namespace quendric {

constexpr int kChess960Count = 960;
constexpr int kChess960StandardNumber = 518;

// White's back rank of a start position from a..h ("RNBQKBNR" for 518); "" outside 0..959.
std::string Chess960BackRank(int number);

// The start position of a number, Chess960 castling with all four rights; nothing outside
// 0..959.
std::optional<Position> Chess960Start(int number);

// The number of a start position (pieces, rights, White to move, no move made), or nothing.
std::optional<int> Chess960Number(const Position& pos);

// A number from 0 to 959, each as likely; a seeded generator gives the same series again.
int RandomChess960Number(std::mt19937_64& random);
int RandomChess960Number();

}  // namespace quendric
