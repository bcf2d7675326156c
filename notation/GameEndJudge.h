#pragma once

#include "core/ChessGame.h"
#include "core/GamePorts.h"
#include "core/Position.h"
#include "notation/GameEndRules.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quendric {

// Decides whether a move ended the game by the rules of JudgeByRules, worded for the window. It
// keeps the key of every position the game reached by a move, by its number in the history, so
// that Undo and Redo keep the count of repetitions right.
class GameEndJudge : public GameEndJudgePort {
public:
    // Mate only: the other rules are left out (reading and converting files, where they would
    // cost a position per move and end nothing).
    enum class Rules { All, MateOnly };
    explicit GameEndJudge(Rules rules = Rules::All) : m_rules(rules) {}

    void NotePosition(const ChessGame& game) override;
    std::optional<GameEnd> Judge(const ChessGame& game, bool givesCheck) override;
    // A draw when the side with time left has no mating material, else a loss.
    GameEnd TimeUp(const ChessGame& game, int flaggedColor) override;

private:
    // Keeps key as the position number's, forgetting the positions after it (another line).
    void Keep(std::size_t number, std::uint64_t key);

    Rules m_rules;
    // The key of position n (0 the start, n after the n-th half-move); 0 where not known.
    std::vector<std::uint64_t> m_keys;
};

}  // namespace quendric
