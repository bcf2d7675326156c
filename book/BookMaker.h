#pragma once

// Makes a Polyglot opening book from games: for each position reached in the first plies of the
// games, the moves played there, weighted by how they went for the side that played them.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Position.h"

namespace quendric {

struct BookLimits {
    // Positions after this many plies of a game are not counted.
    int maxPly = 1024;
    // A move played in fewer games than this is left out.
    int minGames = 3;
};

struct BookEntry {
    std::uint64_t key = 0;
    std::uint16_t move = 0;  // as the book format writes it
    std::uint16_t weight = 0;
};

class BookMaker {
public:
    explicit BookMaker(BookLimits limits) : m_limits(limits) {}

    // Counts the moves of one game's PGN text (tags and moves). False, with the reason in
    // *problem, when the game has no moves or a move that is not legal where it stands; the
    // moves before that one still count.
    bool AddGame(const std::string& pgnGame, std::string* problem = nullptr);

    // The entries that pass the limits, sorted by key, then heaviest first; a move's weight is
    // two for each win and one for each draw or unfinished game of the side that played it.
    // Moves that never scored are left out.
    std::vector<BookEntry> Entries() const;

    // Writes Entries() as a book file; false with the reason in *error.
    bool Write(const std::string& path, std::string* error) const;

private:
    struct Counts {
        std::uint32_t games = 0;
        std::uint32_t score = 0;  // 2 a win, 1 a draw
        std::uint32_t order = 0;  // first seen, so that equal weights keep the order of the games
    };
    struct KeyHash {
        std::size_t operator()(const std::pair<std::uint64_t, std::uint16_t>& k) const {
            return static_cast<std::size_t>(k.first ^ (std::uint64_t{k.second} * 0x9E3779B97F4A7C15ULL));
        }
    };
    void Count(const Position& pos, Move move, int score);

    BookLimits m_limits;
    std::unordered_map<std::pair<std::uint64_t, std::uint16_t>, Counts, KeyHash> m_counts;
};

// `quendric --make-book GAMES BOOK`: reads the PGN collection GAMES and writes the book BOOK,
// with a line of counts on out and the reasons for games left out on err. 0 when a book was
// written from at least one game.
int RunMakeBookCommandLine(const std::string& games, const std::string& book, BookLimits limits,
                           std::ostream& out, std::ostream& err);

}  // namespace quendric
