// Kept apart from TestPorts.cpp, which the fuzz target builds without GoogleTest.
#include "tests/support/TestPorts.h"

#include "notation/FenPosition.h"
#include "notation/MoveTextPlayer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quendric::test {

// ASSERT_EQ returns from this function only, so at the first refused move the rest of the list is
// not played, but the calling test runs on.
void PlayAll(TestGame& t, const MoveList& moves) {
    for (const auto& m : moves) ASSERT_EQ(t.Move(m.first, m.second), 0) << m.first << "-" << m.second;
}

std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool PlaySanLine(TestGame& t, const std::string& fen, const std::string& moves) {
    t.UseGameEndRules();
    if (!fen.empty()) {
        // An empty fen skips this reset: play goes on from the board t holds, in a fresh TestGame
        // the initial position.
        t.game.ResetBoard();
        ReadFenPosition(t.game, fen);
    }
    for (const std::string& m : SplitWords(moves))
        if (!PlayMoveText(t.game, m, t.game.TurnColor() == kWhite ? kWhite : kBlack)) return false;
    return true;
}

}  // namespace quendric::test
