#pragma once
// The rules that end a game by the position on the board, shared by the window and --match;
// each of them words the end its own way.
#include "core/Position.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quendric {

// In the order they are judged: a mate on the hundredth half-move is a mate.
enum class RulesEnd { Checkmate, Stalemate, InsufficientMaterial, FiftyMoves, Repetition };

// The end the rules give `now`, the position after a move (or a start position). lineKeys: the
// repetition keys (Position::Key) of the line's positions, oldest first, the last one now's;
// 0 stands for a position not known. Only the positions since the last capture or pawn move
// count, as now's halfmove clock tells them.
std::optional<RulesEnd> JudgeByRules(const Position& now, const std::vector<std::uint64_t>& lineKeys);

// Whether color could ever mate on this board: not with a bare king, nor with a single knight or
// bishop against a bare king, nor when every other piece on the board is a bishop on squares of
// one colour.
bool HasMatingMaterial(const Position& position, Color color);

}  // namespace quendric
