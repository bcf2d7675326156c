#pragma once

// Exact position search over the index: the pieces, the side to move, the castling rights and
// the en passant square where a pawn can take there (as the Polyglot key counts it). Main lines
// come from the index on both cores; variations, when asked, are replayed from the database.
// Keys are compared on 48 bits: a false match is about one in 3·10^14 positions.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Position.h"
#include "database/GameDatabase.h"
#include "database/PositionIndex.h"

namespace quendric {

struct SearchControl {
    // Seen every few thousand games: set, the search ends with what it found.
    const std::atomic<bool>* cancel = nullptr;
    // The share of the games looked at, 0 to 1, from the thread that called the search.
    std::function<void(double)> progress;
    int threads = 2;
};

struct PositionMatch {
    std::int64_t gameId = 0;
    int ply = 0;  // plies from the game's start to the position
    std::optional<Move> next;  // the move played from it, none at the game's end
    bool inVariation = false;
};

struct PositionSearchResult {
    std::vector<PositionMatch> matches;  // one per game (its first), by game id
    bool cancelled = false;
};

struct PositionQuery {
    Position position = Position::Start();
    bool inVariations = false;
    // Only the games whose id is set here; every game when empty.
    std::vector<bool> allowed;
};

// db's games (or the allowed ones) that reach query.position.
PositionSearchResult SearchPosition(const GameDatabase& db, const PositionIndex& index, const PositionQuery& query,
                                    const SearchControl& control = {});

// One row of the opening explorer: a move from the position and how its games went.
struct ExplorerMove {
    Move move;
    std::string san;
    std::int64_t games = 0, whiteWins = 0, draws = 0, blackWins = 0;
    int averageElo = 0;  // of the players whose Elo is known; 0 when none is
    int firstYear = 0, lastYear = 0;  // 0 when no game has a year
};

struct ExplorerTable {
    std::vector<ExplorerMove> moves;  // most games first, then by SAN
    std::int64_t games = 0;  // the games reaching the position, those that end there too
    bool cancelled = false;
};

// The explorer's table for the main lines of the games that reach query.position.
ExplorerTable ExplorePosition(const PositionIndex& index, const PositionQuery& query, const SearchControl& control = {});

}  // namespace quendric
