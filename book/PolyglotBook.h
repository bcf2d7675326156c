#pragma once

// Polyglot opening books (.bin): 16-byte entries sorted by position key, each a key, a move, a
// weight and a learning field, all big-endian. The file is searched where it lies, never read
// whole, so a large book opens at once.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/Position.h"

namespace quendric {

// The position's key as the book format computes it, from the pieces up. The en passant file
// counts only when a pawn of the side to move stands beside the pawn that has just moved.
std::uint64_t PolyglotKey(const Position& pos);

// A move as the book format writes it: to square in bits 0-5, from square in bits 6-11,
// promotion (1 knight .. 4 queen) in bits 12-14; castling as the king taking its own rook.
std::uint16_t EncodePolyglotMove(const Position& pos, Move move);
// The legal move of the position a book move names, or the null move.
Move DecodePolyglotMove(const Position& pos, std::uint16_t bookMove);

struct BookMove {
    Move move;
    std::uint16_t weight = 0;
    // The share of the weights of the position's legal book moves, 0..100.
    double percent = 0.0;
};

class PolyglotBook {
public:
    static constexpr std::uint64_t kEntrySize = 16;

    // False with Error() set when the file is missing, unreadable or holds no whole entry. A
    // size that is not a multiple of 16 opens with Warning() set; the whole entries are used.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file.is_open(); }
    const std::string& Error() const { return m_error; }
    const std::string& Warning() const { return m_warning; }
    std::uint64_t EntryCount() const { return m_entryCount; }

    // The book's legal moves for the position, heaviest first (the book's order among equals).
    // Entries whose move is not legal there are left out. Empty when the position is not in the
    // book or the file cannot be read any more.
    std::vector<BookMove> Probe(const Position& pos);

private:
    struct Entry {
        std::uint64_t key = 0;
        std::uint16_t move = 0;
        std::uint16_t weight = 0;
    };
    bool ReadEntry(std::uint64_t index, Entry& entry);

    std::ifstream m_file;
    std::uint64_t m_entryCount = 0;
    std::string m_path;
    std::string m_error;
    std::string m_warning;
};

}  // namespace quendric
