#pragma once

// The compact bytes of a game's moves as the database keeps them. A move is one byte: its place
// among the legal moves of its position, sorted by their bits so that the code does not depend
// on the order a move generator happens to give. A game with nothing but a main line is those
// bytes and its result; any other game (variations, comments, glyphs, marks, null moves) is its
// whole tree, node by node in preorder, each with its texts and the number of its children.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Position.h"
#include "notation/MoveTree.h"

namespace quendric {

using GameBytes = std::vector<std::uint8_t>;

struct LinePositions;

// The tree's moves, variations, comments, glyphs, marks and result; with mainLine, also the
// Polyglot keys of its main line's positions and the codes of the moves played from them.
GameBytes EncodeMoveTree(const MoveTree& tree, LinePositions* mainLine = nullptr);

// The tree that EncodeMoveTree wrote from start; none when the bytes are not such a tree (a
// damaged database): a code past the legal moves, a length past the end, bytes left over.
std::optional<MoveTree> DecodeMoveTree(const Position& start, const std::uint8_t* bytes, std::size_t size);

// The positions of a main line with their next-move codes (255 after the last move and before
// a null move), for the position index.
struct LinePositions {
    std::vector<std::uint64_t> keys;
    std::vector<std::uint8_t> nextMoves;
    void Add(const Position& pos, std::uint8_t next) {
        keys.push_back(pos.Key());
        nextMoves.push_back(next);
    }
};
// Main lines are indexed up to this many positions.
constexpr std::size_t kMaxLinePositions = 65535;
constexpr std::uint8_t kNoNextMove = 255;

// The positions of the main line of tree.
LinePositions TreeMainLinePositions(const MoveTree& tree);

// Whether the bytes hold a whole tree rather than a bare main line.
bool HoldsWholeTree(const GameBytes& bytes);

// "*", "1-0", "0-1", "1/2-1/2" as 0..3; -1 for anything else.
int ResultCodeOf(const std::string& result);
const char* ResultText(int code);

// Appends n as 7-bit groups, low first, the high bit set on all but the last.
void AppendVarint(GameBytes& out, std::uint64_t n);

// Reads bytes written by the Append functions of this file, never past their end.
class ByteReader {
public:
    ByteReader(const std::uint8_t* bytes, std::size_t size) : m_at(bytes), m_end(bytes + size) {}
    bool Done() const { return m_at == m_end; }
    bool Failed() const { return m_failed; }
    std::uint8_t Byte();
    std::uint64_t Varint();
    std::string Text();

private:
    const std::uint8_t* m_at;
    const std::uint8_t* m_end;
    bool m_failed = false;
};

void AppendText(GameBytes& out, const std::string& text);

// The byte that codes move on pos: its place in SortedLegalMoves; -1 when it is not legal.
int MoveCodeOf(const Position& pos, Move move);

// The legal move that code names on pos; the null move when there is none.
Move MoveOfCode(const Position& pos, std::uint8_t code);

// The legal moves of pos sorted by their bits: the table a move byte indexes.
MoveList SortedLegalMoves(const Position& pos);

}  // namespace quendric
