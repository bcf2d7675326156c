// The rules that end a game by its position, as the window and --match share them. The lines of
// moves that end games are played through both in the match tests; here are the parts of the
// rules that no line of legal moves can single out.
#include "notation/GameEndRules.h"
#include "notation/PositionFen.h"

#include <gtest/gtest.h>

#include <tuple>

namespace quendric::test {
namespace {

// Only positions since the last capture or pawn move count (the halfmove clock tells how far
// back that was), and a position not known (key 0) is none that repeats.
TEST(GameEndRules, RepetitionsAreCountedSinceTheLastIrreversibleMoveOfPositionsKnown) {
    struct Case {
        const char* name;
        int halfmoveClock;
        std::vector<std::uint64_t> keys;  // the last one the position judged
        bool repeated;
    };
    const Case cases[] = {
        {"three times within the clock", 4, {7, 1, 7, 2, 7}, true},
        {"the first time before the last capture", 3, {7, 1, 7, 2, 7}, false},
        {"a clock longer than the line", 40, {7, 1, 7, 2, 7}, true},
        {"positions not known", 4, {0, 1, 0, 2, 0}, false},
        {"no line", 4, {}, false},
    };
    for (const Case& c : cases) {
        Position now = Position::Start();
        now.SetHalfmoveClock(c.halfmoveClock);
        EXPECT_EQ(JudgeByRules(now, c.keys) == RulesEnd::Repetition, c.repeated) << c.name;
    }
}

// Who can still mate decides between a loss and a draw when the other side's time is up.
TEST(GameEndRules, MatingMaterial) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"bare king", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", false},
        {"king and knight against a bare king", "4k3/8/8/8/8/8/8/4KN2 w - - 0 1", false},
        {"king and bishop against a bare king", "4k3/8/8/8/8/8/8/4KB2 w - - 0 1", false},
        {"bishops on squares of both colours", "4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", true},
        {"a knight against a pawn (the pawn may block)", "4k3/4p3/8/8/8/8/8/4KN2 w - - 0 1", true},
        {"two knights", "4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", true},
        {"a pawn", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", true},
        {"a rook", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", true},
        {"a bare king against a queen", "3qk3/8/8/8/8/8/8/4K3 w - - 0 1", false},
    };
    for (const auto& [name, fen, white] : cases) {
        const std::optional<Position> position = ReadFen(fen);
        ASSERT_TRUE(position) << name;
        EXPECT_EQ(HasMatingMaterial(*position, Color::White), white) << name;
    }
    // Same-coloured bishops against a bare king: nobody can mate.
    EXPECT_FALSE(HasMatingMaterial(*ReadFen("4k3/8/8/8/8/8/8/4KB1B w - - 0 1"), Color::White));
}

}  // namespace
}  // namespace quendric::test
