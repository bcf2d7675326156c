/*
 * Counts, move by move, how long the scores have stayed level or decisive, and ends the game once
 * a count reaches its limit. AfterMove has to be called for each move in order, since the counters
 * carry over between calls.
 */
#include "match/Adjudicator.h"

#include <cstdlib>

namespace quendric {

std::optional<GameEndText> Adjudicator::AfterMove(Color mover, int fullMoveNumber, int pliesPlayed,
                                                  std::optional<MoverScore> score) {
    const int side = ColorIndex(mover);
    if (m_draw) {
        const bool level = score && fullMoveNumber >= m_draw->moveNumber && std::abs(score->centipawns) <= m_draw->score;
        // A missing score or one outside the margin starts the count again; a moveCount of 8 needs
        // 16 level plies in a row.
        m_drawPlies = level ? m_drawPlies + 1 : 0;
        if (m_drawPlies >= 2 * m_draw->moveCount) return GameEndText{GameOutcome::Draw, "Draw by adjudication", "adjudication"};
    }
    if (m_resign) {
        // Only the mover's counters change, so the opponent's run survives this move. With a limit
        // of 500, -500 already counts as losing.
        m_losing[side] = score && score->centipawns <= -m_resign->score ? m_losing[side] + 1 : 0;
        m_winning[side] = score && score->centipawns >= m_resign->score ? m_winning[side] + 1 : 0;
        for (const Color loser : {mover, ~mover}) {
            const int l = ColorIndex(loser);
            const int w = ColorIndex(~loser);
            const bool lost = m_losing[l] >= m_resign->moveCount &&
                              (!m_resign->twoSided || m_winning[w] >= m_resign->moveCount);
            if (lost) {
                const Color winner = ~loser;
                return GameEndText{winner == Color::White ? GameOutcome::WhiteWins : GameOutcome::BlackWins,
                                   std::string(ColorName(winner)) + " wins by adjudication", "adjudication"};
            }
        }
    }
    // The limit is in full moves: 100 allows 200 plies, and 0 turns it off.
    if (m_maxMoves > 0 && pliesPlayed >= 2 * m_maxMoves)
        return GameEndText{GameOutcome::Draw, "Draw by adjudication: move limit", "adjudication"};
    return std::nullopt;
}

}  // namespace quendric
