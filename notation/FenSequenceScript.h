#pragma once

#include "notation/GameLoadScript.h"

#include <array>
#include <cstddef>
#include <deque>
#include <string>

namespace quendric {

// The moves between consecutive position lines of a text (PlayFenSequence): each line's first
// field is expanded into 64 cells, and the move is found by comparing a line with the one before.
// The first line is never set up: the moves are played from the position on the board.
class FenSequenceScript : public GameLoadScript {
public:
    // Lines beyond this many are not read; enough for the position list of a long game.
    static constexpr int kMaxLines = 1000;
    static constexpr std::size_t kMaxField = 255;

    explicit FenSequenceScript(std::string text) : m_text(std::move(text)) {}
    bool Next(GameLoadStep& step) override;

    // Cell values: a character, or one of these.
    static constexpr int kUnset = -2;
    static constexpr int kBlank = -1;
    using Grid = std::array<int, 64>;
    static Grid Expand(const std::string& field);
    // The move from grid before to grid after, in normal coordinates; false when none is found.
    static bool FindMove(const Grid& before, const Grid& after, GameLoadStep& step);

private:
    bool ReadField(std::string& field);

    std::string m_text;
    std::size_t m_pos = 0;
    int m_lines = 0;
    bool m_havePrevious = false;
    Grid m_previous{};
    std::deque<GameLoadStep> m_pending;
};

}  // namespace quendric
