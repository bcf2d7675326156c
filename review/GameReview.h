#pragma once

// The review of a game from an engine's figures: each move's evaluation, the inaccuracies,
// mistakes and blunders with the better move, and a summary per side. It runs no engine: the
// figures come in, the judgement comes out.

#include <optional>
#include <string>
#include <vector>

#include "core/Position.h"
#include "review/MoveJudgement.h"
#include "review/ReviewScore.h"

namespace quendric {

// What an engine (or the endgame tables) said about one position.
struct PositionAnalysis {
    EngineScore score;       // White's point of view
    Move best;               // none when the engine gave no move
    std::vector<Move> line;  // its principal variation, normally starting with best
};

struct ReviewOptions {
    int firstPly = 0;  // the first move judged, counted from 0 at the game's first move
    bool white = true;
    bool black = true;
    int variationPlies = 6;  // how much of the better line goes into the game
};

struct ReviewRequest {
    Position start;
    std::vector<Move> moves;
    // One per position, moves.size() + 1 of them (the start first); a missing one ends the
    // review there. A checkmate or stalemate after the last move needs none.
    std::vector<std::optional<PositionAnalysis>> analyses;
    std::vector<bool> book;  // per move; moves past its end are not book moves
    ReviewOptions options;
};

struct MoveReview {
    int ply = 0;
    Move move;
    Color mover = Color::White;
    EngineScore scoreAfter;
    bool book = false;
    bool judged = false;  // the move's side was asked and it is no book move
    std::optional<MoveVerdict> verdict;
    std::vector<Move> betterLine;  // for mistakes and blunders: the engine's move and its line
    std::string betterSan;         // the SAN of the engine's move, when it is named
    std::string remark;            // "Mistake. Nf3 was best.", "Book.", or empty
    std::optional<double> accuracy;
};

struct SideSummary {
    int inaccuracies = 0;
    int mistakes = 0;
    int blunders = 0;
    std::optional<int> averageCentipawnLoss;
    std::optional<double> accuracy;
};

struct GameReview {
    std::vector<MoveReview> moves;  // the moves reviewed, in game order
    SideSummary white;
    SideSummary black;
    // The ply the review could not go past (a missing figure or an unplayable move), or -1 when
    // it reached the end.
    int stoppedAtPly = -1;
};

GameReview ReviewGame(const ReviewRequest& request);

}  // namespace quendric
