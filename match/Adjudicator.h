#pragma once
// Ends a game before the rules do, from the scores the engines send: a draw when both sides
// have called the game level for long enough, a win when the loser (and, two-sided, the winner
// too) has seen it lost for long enough, and a draw after the most moves allowed.
#include "match/MatchGameRecord.h"
#include "match/MatchOptions.h"

#include <optional>

namespace quendric {

// An engine's score of its own move, from its own side; a mate counts as a huge score.
struct MoverScore {
    int centipawns = 0;
};
constexpr int kMateCentipawns = 100000;

class Adjudicator {
public:
    Adjudicator(std::optional<DrawAdjudication> draw, std::optional<ResignAdjudication> resign, int maxMoves)
        : m_draw(draw), m_resign(resign), m_maxMoves(maxMoves) {}

    // After each move of the game: who moved, the full move number of that move, the plies
    // played so far, and its score when the engine sent one.
    std::optional<GameEndText> AfterMove(Color mover, int fullMoveNumber, int pliesPlayed, std::optional<MoverScore> score);

private:
    std::optional<DrawAdjudication> m_draw;
    std::optional<ResignAdjudication> m_resign;
    int m_maxMoves = 0;
    int m_drawPlies = 0;        // plies in a row with a level score
    int m_losing[2] = {0, 0};   // moves in a row a side saw itself lost
    int m_winning[2] = {0, 0};  // moves in a row a side saw itself winning
};

}  // namespace quendric
