// The chess clock option: the clock itself, the end of a game on time, and the clock in the view.
#include "clock/ChessClock.h"
#include "notation/GameEndJudge.h"
#include "tests/view/ViewHarness.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Tests the chess clock at three levels: the clock alone, a game told that a side's time is up,
// and a view with the option switched on. No test waits for real time. The clock alone gets the
// current time in milliseconds with each call, and the view reads a wall clock that Pass moves by
// hand before it ticks. A game in the view starts paused, so PauseClockCommand has to set it going
// before time passed there costs anybody anything.
constexpr ChessClock::Side W = ChessClock::kWhiteSide;
constexpr ChessClock::Side B = ChessClock::kBlackSide;

// Fractions are cut, never rounded up: 9999 ms reads 9.9 and 61500 ms reads 0:1:1. Hours, minutes
// and seconds have no leading zeros, a negative time reads as zero, and hours run on past a day,
// so 90000000 ms is 25:0:0.
TEST(ChessClock, TextShowsTenthsOnlyUnderTenSeconds) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0:0:0.0"},       {99, "0:0:0.0"},     {9999, "0:0:9.9"},        {10000, "0:0:10"},
        {61500, "0:1:1"},     {300000, "0:5:0"},   {3725000, "1:2:5"},       {-5, "0:0:0.0"},
        {90000000, "25:0:0"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(ChessClock::Text(ms), text) << ms;
}

// Each control through a few moves: White thinks 10 s a move, Black 20 s.
TEST(ChessClock, EachControlGivesTimeAfterAMoveAsItsRuleSays) {
    struct Case {
        const char* name;
        TimeControl control;
        // White's and Black's time after each of their first three moves, and White's moves to go.
        std::int64_t white[3];
        std::int64_t black[3];
        // Stays 0 for a control without periods, where there is no move count to reach.
        int whiteToGo[3];
    };
    // Worked for White in the first case: 60000 - 10000 leaves 50000 with one move to go; the
    // second move leaves 40000, and the finished period adds 60000 to make 100000 and sets the
    // count back to 2. With 5 s a move as well, that second move gives 55000 - 10000 + 5000 +
    // 60000 = 110000. Time for every move is not saved up: it is 30000 again whatever was used.
    const Case cases[] = {
        {"2 moves in 1 minute, then 1 minute more", TimeControl::Classical(2, 60000, 0),
         {50000, 100000, 90000}, {40000, 80000, 60000}, {1, 2, 1}},
        {"the whole game in 1 minute", TimeControl::Classical(0, 60000, 0),
         {50000, 40000, 30000}, {40000, 20000, 0}, {0, 0, 0}},
        {"1 minute and 5 s a move", TimeControl::Classical(0, 60000, 5000),
         {55000, 50000, 45000}, {45000, 30000, 15000}, {0, 0, 0}},
        // Periods and an increment together, as a match plays "2/60+5".
        {"2 moves in 1 minute and 5 s a move", TimeControl::Classical(2, 60000, 5000),
         {55000, 110000, 105000}, {45000, 90000, 75000}, {1, 2, 1}},
        {"30 s for every move", TimeControl::EveryMove(30000),
         {30000, 30000, 30000}, {30000, 30000, 30000}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ChessClock clock;
        clock.SetControl(c.control);
        clock.Reset();
        // Not zero, so that time counted from 0 instead of from Run would show: White would have
        // 45000 after the first move, not 50000.
        std::int64_t now = 5000;
        for (int move = 0; move < 3; ++move) {
            clock.Run(W, now);
            now += 10000;
            clock.CompleteMove(W, now);
            // Read at the very moment the move was completed, so no later thinking time can be in
            // the figure.
            EXPECT_EQ(clock.RemainingMs(W, now), c.white[move]) << c.name << ", move " << move + 1;
            EXPECT_EQ(clock.MovesToGo(W), c.whiteToGo[move]) << c.name << ", move " << move + 1;
            clock.Run(B, now);
            now += 20000;
            clock.CompleteMove(B, now);
            EXPECT_EQ(clock.RemainingMs(B, now), c.black[move]) << c.name << ", move " << move + 1;
        }
    }
}

TEST(ChessClock, OnlyTheRunningSideLosesTimeAndItFlagsAtZero) {
    ChessClock clock;
    clock.SetControl(TimeControl::Classical(40, 1000, 0));
    clock.Reset();
    clock.Run(W, 0);
    EXPECT_EQ(clock.Flagged(999), ChessClock::kNeither);
    EXPECT_EQ(clock.RemainingMs(W, 400), 600);
    EXPECT_EQ(clock.RemainingMs(B, 400), 1000);
    clock.Run(ChessClock::kNeither, 400);  // paused: nothing runs
    // The 89600 ms between the pause at 400 and this reading are charged to nobody.
    EXPECT_EQ(clock.RemainingMs(W, 90000), 600);
    EXPECT_EQ(clock.Flagged(90000), ChessClock::kNeither);
    clock.Run(W, 90000);
    // White went on at 90000 with 600 ms left, so the flag falls at exactly 90600: reaching zero
    // is enough, while 1 ms left at 999 was not.
    EXPECT_EQ(clock.Flagged(90600), W);
    EXPECT_EQ(clock.RemainingMs(W, 99000), 0) << "never below zero";
    EXPECT_EQ(clock.RemainingMs(B, 99000), 1000);
    // A clock set back charges nothing.
    clock.Reset();
    clock.Run(B, 5000);
    // The reading is 1000 ms before the start; plain subtraction would have raised the time to
    // 2000.
    EXPECT_EQ(clock.RemainingMs(B, 4000), 1000);
}

TEST(ChessClock, TimeUpIsALossOrADrawWhenTheOtherSideCannotMate) {
    struct Case {
        const char* placement;
        int flagged;
        const char* result;
        const char* message;
    };
    // What counts is the material of the side that still has time. A lone knight cannot mate a
    // bare king, hence the draw, but it can once Black has a pawn that may block its own king, so
    // the fourth case is a win for White. A bare king never wins, even when the side with the
    // queen runs out of time.
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/4KN2", kBlack, "1/2-1/2", "Black's time is up, but White cannot mate: draw"},
        {"4k3/8/8/8/8/8/8/4KN2", kWhite, "1/2-1/2", "White's time is up, but Black cannot mate: draw"},
        {"4k3/4p3/8/8/8/8/8/4KN2", kWhite, "0-1", "White's time is up: Black wins"},
        {"4k3/4p3/8/8/8/8/8/4KN2", kBlack, "1-0", "Black's time is up: White wins"},
        {"3qk3/8/8/8/8/8/8/4K3", kBlack, "1/2-1/2", "Black's time is up, but White cannot mate: draw"},
        {"3qk3/8/8/8/8/8/8/4K3", kWhite, "0-1", "White's time is up: Black wins"},
    };
    for (const Case& c : cases) {
        TestGame t;
        t.UseGameEndRules();
        t.SetPosition(c.placement, c.flagged, "-");
        // Takes the side that lost on time, not the winner.
        t.game.EndOnTime(c.flagged);
        // Asserted, not expected, because the next line reads through End().
        ASSERT_TRUE(t.game.IsOver()) << c.placement;
        EXPECT_EQ(t.game.End()->result, c.result) << c.placement;
        EXPECT_EQ(t.prompts.messages.back(), c.message) << c.placement;
        ASSERT_FALSE(t.events.events.empty());
        EXPECT_TRUE(std::holds_alternative<GameEndEvent>(t.events.events.back())) << "engines hear of the end";
    }
}

// The view with the chess clock on, under a clock the test moves.
struct ChessClockView {
    // The control is chosen before the option is switched on; the first view test then reads 0:5:0
    // from the pane without any tick between.
    explicit ChessClockView(const TimeControl& control) {
        Clock().SetClockControl(control);
        Clock().SetChessClock(true);
    }
    GameClock& Clock() { return h.view.Clock(); }
    // The wall clock moves before the tick, so the tick already works with the new time. However
    // long the step, it is one tick.
    void Pass(std::int64_t ms) {
        h.wall.Pass(ms);
        Clock().FineTick();
    }
    // Plays straight into the game, without the mouse, and hands back the result of PlayMove: 0
    // when the move was made, something else when it was refused.
    int Move(const std::string& from, const std::string& to) {
        int fr, fc, tr, tc;
        SquareOf(from, fr, fc);
        SquareOf(to, tr, tc);
        return h.Game().PlayMove(BoardMove{fr, fc, tr, tc, kNoPiece}, Origin::Local);
    }
    std::string Shown(int pane) { return h.prompts.LastStatus(pane); }

    ViewHarness h{false};
};

TEST(ChessClockInTheView, OnlyTheSideToMoveRunsAndNothingRunsWhilePaused) {
    ChessClockView v(TimeControl::Classical(0, 5 * 60000, 2000));
    EXPECT_EQ(v.Shown(GameClock::kWhiteClockPane), "0:5:0");
    v.Pass(5000);
    EXPECT_EQ(v.Clock().RemainingMs(kWhite), 300000) << "the game starts paused";

    v.h.view.PauseClockCommand();
    v.Pass(3000);
    EXPECT_EQ(v.Shown(GameClock::kWhiteClockPane), "0:4:57");
    EXPECT_EQ(v.Shown(GameClock::kBlackClockPane), "0:5:0");
    ASSERT_EQ(v.Move("e2", "e4"), 0);
    // 300000 - 3000 for the thinking + 2000 for the move.
    EXPECT_EQ(v.Clock().RemainingMs(kWhite), 299000) << "the increment after the move";
    v.Pass(4000);
    EXPECT_EQ(v.Clock().RemainingMs(kWhite), 299000);
    EXPECT_EQ(v.Clock().RemainingMs(kBlack), 296000);

    v.h.view.PauseClockCommand();
    v.Pass(60000);
    EXPECT_EQ(v.Clock().RemainingMs(kBlack), 296000);
    // The old clocks' one-second timers show nothing over the chess clock.
    v.h.prompts.statuses.clear();
    v.Clock().ElapsedTick();
    v.Clock().CountdownTick();
    // The list was emptied just before the two ticks, so whatever is in it came from them. Lines
    // for pane 0 are allowed; a line for another pane would overwrite a chess clock.
    for (const StatusLine& line : v.h.prompts.statuses) EXPECT_EQ(line.pane, 0) << line.text;
}

TEST(ChessClockInTheView, TheSideWhoseTimeRunsOutLosesAndTheOtherClockStoodStill) {
    ChessClockView v(TimeControl::Classical(40, 60000, 0));
    v.h.view.PauseClockCommand();
    v.Pass(1500);
    ASSERT_EQ(v.Move("e2", "e4"), 0);
    v.Pass(9950);
    // 50050 ms are left, shown in whole seconds since that is not under ten.
    EXPECT_EQ(v.Shown(GameClock::kBlackClockPane), "0:0:50");
    v.Pass(50000);
    // The remaining 50 ms are less than a tenth, so the pane reads zero before the flag has
    // fallen.
    EXPECT_EQ(v.Shown(GameClock::kBlackClockPane), "0:0:0.0");
    EXPECT_FALSE(v.h.Game().IsOver()) << "50 ms are left";
    v.Pass(100);
    EXPECT_EQ(v.Shown(GameClock::kBlackClockPane), "0:0:0.0");
    ASSERT_TRUE(v.h.Game().IsOver());
    EXPECT_EQ(v.h.Game().End()->result, "1-0");
    EXPECT_EQ(v.h.prompts.messages.back(), "Black's time is up: White wins");
    EXPECT_EQ(v.Clock().RemainingMs(kWhite), 58500) << "White's clock stood still";
    EXPECT_TRUE(v.Clock().IsPaused()) << "paused as at any end";
    // Nothing runs after the end, and the flag falls once.
    const std::size_t shown = v.h.prompts.messages.size();
    v.Pass(5000);
    EXPECT_EQ(v.Clock().RemainingMs(kWhite), 58500);
    EXPECT_EQ(v.h.prompts.messages.size(), shown);
    EXPECT_NE(v.Move("e7", "e5"), 0) << "no move after the end";
}

// Undo after a flag reopens the game with the flagged side's time as it was at the undone move,
// and the game goes on with both clocks.
TEST(ChessClockInTheView, UndoAfterAFlagGivesTheFlaggedSideItsTimeBackAndTheGameGoesOn) {
    ChessClockView v(TimeControl::Classical(40, 60000, 0));
    v.h.view.PauseClockCommand();
    v.Pass(1500);
    ASSERT_EQ(v.Move("e2", "e4"), 0);
    v.Pass(10000);
    ASSERT_EQ(v.Move("e7", "e5"), 0);
    v.Pass(2000);
    ASSERT_EQ(v.Move("g1", "f3"), 0);
    v.Pass(50000);
    ASSERT_TRUE(v.h.Game().IsOver());
    ASSERT_EQ(v.h.Game().End()->result, "1-0");

    v.h.view.UndoCommand();
    EXPECT_FALSE(v.h.Game().IsOver());
    EXPECT_EQ(v.h.Game().TurnColor(), kWhite);
    EXPECT_EQ(v.Clock().RemainingMs(kBlack), 50000) << "Black's time when Nf3 was played";
    // White's 2 seconds for Nf3 are not given back: 60000 - 1500 - 2000 = 56500.
    EXPECT_EQ(v.Clock().RemainingMs(kWhite), 56500) << "White's clock stood still while Black's ran out";
    EXPECT_FALSE(v.Clock().IsPaused()) << "the clocks run again as before the end";

    v.Pass(3000);
    EXPECT_EQ(v.Clock().RemainingMs(kWhite), 53500);
    ASSERT_EQ(v.Move("b1", "c3"), 0);
    v.Pass(1000);
    EXPECT_FALSE(v.h.Game().IsOver()) << "Black does not lose again at once";
    EXPECT_EQ(v.Clock().RemainingMs(kBlack), 49000);
    EXPECT_EQ(v.Shown(GameClock::kBlackClockPane), "0:0:49");
    ASSERT_EQ(v.Move("b8", "c6"), 0);
    EXPECT_EQ(v.Clock().RemainingMs(kWhite), 53500);

    // A second flag, and an Undo after it, work the same way.
    v.Pass(53500);
    ASSERT_TRUE(v.h.Game().IsOver());
    EXPECT_EQ(v.h.Game().End()->result, "0-1");
    v.h.view.UndoCommand();
    EXPECT_FALSE(v.h.Game().IsOver());
    // The undone move is Black's Nc6, so White gets back what it had when that move was played.
    EXPECT_EQ(v.Clock().RemainingMs(kWhite), 53500);
}

// An Undo with no move to take back leaves the flagged game as it ended.
TEST(ChessClockInTheView, UndoAtTheStartAfterAFlagChangesNothing) {
    // White is to move and has one second, so the flag falls before there is any move in the game.
    ChessClockView v(TimeControl::Classical(40, 1000, 0));
    v.h.view.PauseClockCommand();
    v.Pass(1000);
    ASSERT_TRUE(v.h.Game().IsOver());
    v.h.view.UndoCommand();
    EXPECT_TRUE(v.h.Game().IsOver());
    EXPECT_EQ(v.Clock().RemainingMs(kWhite), 0);
}

}  // namespace
}  // namespace quendric::test
