// The two clock displays and Pause clock, with a time of day the test controls.
#include "clock/GameClock.h"
#include "tests/view/ViewHarness.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Checks what GameClock shows, records and sends, mostly without a window. ClockFixture joins a
// GameClock to a test game, a wall clock moved by hand and an engine port that keeps the lines
// written to it. Each call of Second moves the time on and fires both timer callbacks, and the
// tests then read the status texts by pane, the records for the peer and the engine lines. Time
// control mode 3 selects the elapsed display unless an ICS login is set, and the countdown runs
// otherwise. The clock starts paused, so the first PauseClockCommand in a test starts it.
class RecordingEngines : public NullEnginePort {
public:
    bool IsWinBoard2Side(int color) const override { return color == kWhite ? whiteIsWinBoard2 : blackIsWinBoard2; }
    void WriteLine(int color, const std::string& line) override { lines.push_back({color, line}); }

    // Looked up on each query, so a test can move the engine to the other side between two pauses.
    bool whiteIsWinBoard2 = false;
    bool blackIsWinBoard2 = false;
    std::vector<std::pair<int, std::string>> lines;
};

struct ClockFixture {
    // Reset comes last so that it takes the start time from the fake wall clock and not from the
    // real one.
    ClockFixture() : clock(t.game, t.prompts, t.events) {
        clock.SetWallClock(&wall);
        clock.SetEnginePort(&engines);
        clock.Reset();
    }
    // One second passes and both timers fire, as the window's timers do.
    void Second() {
        // Here the wall clock is moved in whole seconds. It moves before the ticks, which would
        // otherwise still see the old time.
        ++wall.now;
        clock.ElapsedTick();
        clock.CountdownTick();
    }
    // The texts shown in a pane, in order.
    std::vector<std::string> Shown(int pane) const {
        std::vector<std::string> texts;
        for (const StatusLine& line : t.prompts.statuses)
            if (line.pane == pane) texts.push_back(line.text);
        return texts;
    }

    TestGame t;
    FakeWallClock wall;
    RecordingEngines engines;
    // Members are built in order of declaration, and clock takes t's parts in its constructor, so
    // t has to stay above it.
    GameClock clock;
};

// The argument is in seconds. The text wraps after a day, so 86400 + 61 reads 0:1:1, unlike the
// chess clock's text, and a negative count reads as zero.
TEST(Clock, ClockTextHasNoLeadingZeros) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0:0:0"}, {59, "0:0:59"}, {60, "0:1:0"}, {3725, "1:2:5"}, {86400 + 61, "0:1:1"}, {-5, "0:0:0"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameClock::ClockText(seconds), text) << seconds;
}

TEST(Clock, TheCountdownRunsDownFromFiveMinutesAndStopsAtZero) {
    ClockFixture f;
    // Drops the texts shown by Reset, so that the counts below cover the ticks alone.
    f.t.prompts.statuses.clear();
    f.Second();
    f.Second();
    EXPECT_EQ(f.Shown(3), (std::vector<std::string>{"0:4:59", "0:4:58"}));
    EXPECT_EQ(f.Shown(5), (std::vector<std::string>{"0:4:59", "0:4:58"})) << "both run, paused or not";
    for (int i = 0; i < 400; ++i) f.Second();
    EXPECT_EQ(f.Shown(3).back(), "0:0:0");
    // 402 seconds have passed, but the texts run only from 299 down to 0, which makes 300.
    EXPECT_EQ(f.Shown(3).size(), 300u) << "nothing is shown once a clock has run out";
    EXPECT_TRUE(f.t.prompts.messages.empty());
    EXPECT_TRUE(f.t.events.records.empty()) << "no flag falls";
}

TEST(Clock, TheElapsedDisplayCountsOnlyTheSideToMoveAndNotThePause) {
    ClockFixture f;
    f.clock.m_nTimeControlMode = 3;
    // Resets once more so that the clock starts afresh under mode 3.
    f.clock.Reset();
    f.t.prompts.statuses.clear();
    f.Second();
    EXPECT_TRUE(f.Shown(3).empty()) << "paused at the start";
    EXPECT_EQ(f.clock.m_nPausedSeconds, 1);

    f.clock.PauseClockCommand();
    for (int i = 0; i < 3; ++i) f.Second();
    // Four seconds have passed since the reset, but the first fell in the pause and is not
    // White's.
    EXPECT_EQ(f.Shown(3).back(), "0:0:3");
    EXPECT_TRUE(f.Shown(5).empty()) << "only the side to move's pane advances";
    ASSERT_EQ(f.t.Move("e2", "e4"), 0);
    f.Second();
    f.Second();
    EXPECT_EQ(f.Shown(5).back(), "0:0:2");

    f.clock.PauseClockCommand();
    for (int i = 0; i < 10; ++i) f.Second();
    f.clock.PauseClockCommand();
    f.Second();
    EXPECT_EQ(f.Shown(5).back(), "0:0:3") << "the ten paused seconds count for nobody";
    ASSERT_EQ(f.t.Move("e7", "e5"), 0);
    f.Second();
    // White's count goes on from the 3 seconds of the first move, leaving out Black's time and the
    // pause.
    EXPECT_EQ(f.Shown(3).back(), "0:0:4");
}

TEST(Clock, TheElapsedDisplayShowsTheLastMoveAgainEverySecondTick) {
    ClockFixture f;
    f.clock.m_nTimeControlMode = 3;
    f.clock.PauseClockCommand();
    ASSERT_EQ(f.t.Move("g1", "f3"), 0);
    // Overwrites the move text, so finding it again proves that a tick wrote it. Three ticks
    // contain a second one wherever the count starts.
    f.t.prompts.ShowStatus(0, "something else", false);
    f.Second();
    f.Second();
    f.Second();
    EXPECT_EQ(f.t.prompts.LastStatus(0), "MOVE: Nf3");
}

TEST(Clock, WithAPeerTheMayMoveFlagSaysWhoseClockRuns) {
    ClockFixture f;
    f.clock.m_nTimeControlMode = 3;
    f.clock.PauseClockCommand();
    // With a peer the turn colour is the local player's, so the side to move has to be worked out
    // from it together with the may-move flag.
    f.t.hooks.peerConnected = true;
    f.t.game.SetTurnColor(kBlack);  // the local player has Black
    f.t.game.SetMayMove(false);     // White, the peer, is to move
    f.t.prompts.statuses.clear();
    f.Second();
    EXPECT_EQ(f.Shown(3).size(), 1u);
    EXPECT_TRUE(f.Shown(5).empty());
}

// The login outweighs mode 3, which alone stops the countdown. Mode 2 runs it without a login.
TEST(Clock, AnIcsLoginKeepsTheCountdownWhateverTheMode) {
    ClockFixture f;
    f.clock.m_nTimeControlMode = 3;
    EXPECT_FALSE(f.clock.CountdownRuns());
    f.clock.m_bIcsLoggedIn = true;
    EXPECT_TRUE(f.clock.CountdownRuns());
    f.clock.m_bIcsLoggedIn = false;
    f.clock.m_nTimeControlMode = 2;
    EXPECT_TRUE(f.clock.CountdownRuns());
}

TEST(Clock, PauseClockTellsTheWinBoard2EngineAndThePeer) {
    ClockFixture f;
    f.engines.whiteIsWinBoard2 = true;
    f.clock.PauseClockCommand();
    EXPECT_FALSE(f.clock.IsPaused());
    EXPECT_EQ(f.t.prompts.LastStatus(0), "Game started!");
    EXPECT_TRUE(f.t.prompts.statuses.back().log);
    // The record's value is the new state: 0 for running, 1 for paused.
    EXPECT_EQ(f.t.events.records.back(), (PeerRecord{EventPause, 0}));
    ASSERT_EQ(f.t.Move("e2", "e4"), 0);
    f.clock.PauseClockCommand();
    EXPECT_EQ(f.t.prompts.LastStatus(0), "Game paused!");
    EXPECT_EQ(f.t.events.records.back(), (PeerRecord{EventPause, 1}));
    ASSERT_EQ(f.engines.lines.size(), 1u) << "no pause before the second half-move";
    EXPECT_EQ(f.engines.lines[0], std::make_pair(int(kWhite), std::string("resume")));

    f.clock.PauseClockCommand();
    ASSERT_EQ(f.t.Move("e7", "e5"), 0);
    // The engine changes sides while the clock runs, so the next pause, now after two half-moves,
    // has to go to Black.
    f.engines.whiteIsWinBoard2 = false;
    f.engines.blackIsWinBoard2 = true;
    f.clock.PauseClockCommand();
    EXPECT_EQ(f.engines.lines.back(), std::make_pair(int(kBlack), std::string("pause")));
}

TEST(Clock, APauseFromThePeerTellsTheEngineButIsNotLoggedOrSentBack) {
    ClockFixture f;
    f.engines.blackIsWinBoard2 = true;
    // The first argument is the new state, and the second, false here, marks a change that came
    // from the peer.
    f.clock.SetPaused(false, false);
    EXPECT_FALSE(f.clock.IsPaused());
    EXPECT_EQ(f.t.prompts.LastStatus(0), "Game started!");
    EXPECT_FALSE(f.t.prompts.statuses.back().log);
    EXPECT_TRUE(f.t.events.records.empty());
    f.clock.SetPaused(true, false);
    EXPECT_TRUE(f.clock.IsPaused());
    const std::vector<std::pair<int, std::string>> lines = {{kBlack, "resume"}};
    EXPECT_EQ(f.engines.lines, lines) << "no pause before the second half-move";
}

TEST(Clock, TheViewRunsBothTimersFromTheFirstResetAndNewGameZeroesTheClocks) {
    ViewHarness h(false);
    EXPECT_TRUE(h.view.ElapsedTimer().isActive());
    EXPECT_TRUE(h.view.CountdownTimer().isActive());
    EXPECT_EQ(h.view.ElapsedTimer().interval(), 1000);
    EXPECT_EQ(h.view.Clock().m_nWhiteSeconds, 300);
    EXPECT_EQ(h.view.Clock().m_tGameStart, h.wall.now);
    // The panes start at zero although the countdown already stands at 300 seconds.
    EXPECT_EQ(h.prompts.LastStatus(3), "0:0:0");
    EXPECT_TRUE(h.view.Clock().IsPaused()) << "the game starts paused";

    // Moves the time and dirties the paused seconds, so that values left over from the first reset
    // would fail the checks.
    h.wall.now += 100;
    h.view.Clock().m_nPausedSeconds = 7;
    h.view.NewGameCommand();
    EXPECT_EQ(h.view.Clock().m_tGameStart, h.wall.now);
    EXPECT_EQ(h.view.Clock().m_nPausedSeconds, 0);
    EXPECT_EQ(h.events.records.back(), (PeerRecord{EventNewGame}));
}

}  // namespace
}  // namespace quendric::test
