// The replay driven by a timer the test fires: the moves one per tick, the end with its
// message, Pause and Stop, the refusals, and the request to a peer.
#include "games/GameReplay.h"
#include "tests/support/TestPorts.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace quendric::test {
namespace {

// Drives a replay by hand: a started replay asks the dialog fake for seconds and hands the period
// to the timer fake, and a test then calls Tick itself for each period that would have passed. The
// timer fake only records, so the board stands still between the calls a test makes. Outcomes are
// read from the timer's flag and periods, the replay's State, the board placement, the prompt
// messages and the records sent to the peer. Editing has to be off before a start, or the replay
// is refused with a message.
class TestReplayTimer : public ReplayTimerPort {
public:
    void StartTicks(int ms) override {
        periods.push_back(ms);
        running = true;
    }
    void StopTicks() override { running = false; }
    // One entry per start, kept after StopTicks, so an empty list proves the timer was never
    // started.
    std::vector<int> periods;
    bool running = false;
};

class ScriptedIntervalDialog : public ReplayIntervalDialogPort {
public:
    // Counts the call even when the answer is No, and then leaves seconds untouched.
    bool AskReplayInterval(int& seconds) override {
        ++shown;
        if (answers.empty()) return false;
        seconds = answers.front();
        answers.pop_front();
        return true;
    }
    std::deque<int> answers;  // "No" when empty
    int shown = 0;
};

const char kEditingInProgress[] = "Manual editing is in progress, disable manual editing to activate this feature";
const char kStart[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
const char kAfterE4[] = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";
const char kAfterE5[] = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR";
const char kAfterNf3[] = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R";

// A game of e4 e5 Nf3 with its Result tag, manual editing off, the replay on test ports.
struct ReplayGame : TestGame {
    ReplayGame() : replay(game, prompts, events, tags, timer, dialog) {
        hooks.replayer = &replay;
        PlayAll(*this, {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}});
        tags[GameTag::Result] = "1-0";
        game.SetEditing(false);
        // Cleared last, so that nothing recorded during the setup can be mistaken for a record of
        // the replay.
        events.records.clear();
    }
    // Starts a replay at the given interval.
    void Start(int seconds) {
        // Replaces the queue rather than adding to it, so an answer left over from a refused start
        // is dropped.
        dialog.answers = {seconds};
        replay.StartCommand();
    }
    std::vector<int> Types() const {
        std::vector<int> types;
        // An empty record becomes -1, since it has no first element to read.
        for (const PeerRecord& r : events.records) types.push_back(r.empty() ? -1 : r[0]);
        return types;
    }

    GameTags tags;
    TestReplayTimer timer;
    ScriptedIntervalDialog dialog;
    // Declared last: members are built in declaration order, so the tags, timer and dialog handed
    // to it already exist, and they outlive it.
    GameReplay replay;
};

TEST(Replay, ThreeMovesTakeThreeTicksAndTheFourthEndsWithTheResult) {
    ReplayGame t;
    t.Start(1);
    EXPECT_EQ(t.timer.periods, std::vector<int>{1000});
    EXPECT_TRUE(t.replay.State().running);
    // Starting goes back to the initial position by itself; the first move waits for the first
    // tick.
    EXPECT_EQ(t.Placement(), kStart);
    EXPECT_EQ(t.Types(), std::vector<int>{EventFirstMove});

    const char* const positions[] = {kAfterE4, kAfterE5, kAfterNf3};
    for (int step = 1; step <= 3; ++step) {
        t.replay.Tick();
        EXPECT_EQ(t.Placement(), positions[step - 1]) << "tick " << step;
        EXPECT_EQ(t.replay.State().step, step);
        EXPECT_EQ(t.events.records.back(), (PeerRecord{EventRedo, 1}));
        EXPECT_TRUE(t.prompts.messages.empty());
    }
    EXPECT_TRUE(t.timer.running);
    // With three moves played, this tick finds none left: it stops the timer and resets step to 0,
    // but the board stays at the last move.
    t.replay.Tick();
    EXPECT_FALSE(t.timer.running);
    EXPECT_FALSE(t.replay.State().running);
    EXPECT_EQ(t.replay.State().step, 0);
    EXPECT_EQ(t.events.records.back(), PeerRecord{EventReplayOver});
    EXPECT_EQ(t.prompts.messages, std::vector<std::string>{"Demo over: Result-1-0"});
    EXPECT_EQ(t.Placement(), kAfterNf3);
}

TEST(Replay, TheIntervalSetsThePeriodAndAnEmptyGameEndsAtTheFirstTick) {
    TestGame empty;
    empty.game.SetEditing(false);
    GameTags tags;
    TestReplayTimer timer;
    ScriptedIntervalDialog dialog;
    dialog.answers = {20};
    GameReplay replay(empty.game, empty.prompts, empty.events, tags, timer, dialog);
    replay.StartCommand();
    EXPECT_EQ(timer.periods, std::vector<int>{20000});
    replay.Tick();
    EXPECT_FALSE(timer.running);
    // No Result tag was set, so the message ends at the hyphen.
    EXPECT_EQ(empty.prompts.messages, std::vector<std::string>{"Demo over: Result-"});
}

TEST(Replay, PauseHoldsTheMovesAndUnpausingGoesOnFromTheSameMove) {
    ReplayGame t;
    t.Start(1);
    t.replay.Tick();
    t.replay.PauseCommand();
    EXPECT_TRUE(t.replay.State().paused);
    // Five ticks would be enough to play the two remaining moves and end the replay if the pause
    // did not hold.
    for (int i = 0; i < 5; ++i) t.replay.Tick();
    EXPECT_EQ(t.Placement(), kAfterE4);
    EXPECT_TRUE(t.timer.running) << "the timer keeps running while paused";
    EXPECT_TRUE(t.prompts.messages.empty());
    t.replay.PauseCommand();
    t.replay.Tick();
    EXPECT_EQ(t.Placement(), kAfterE5);
    EXPECT_EQ(t.replay.State().step, 2);
}

TEST(Replay, StopEndsAtTheNextTickAndAPausedReplayOnlyAfterThePauseIsLifted) {
    ReplayGame t;
    t.Start(1);
    t.replay.Tick();
    t.replay.StopCommand();
    EXPECT_TRUE(t.timer.running);
    EXPECT_TRUE(t.prompts.messages.empty()) << "not at once";
    t.replay.Tick();
    EXPECT_FALSE(t.timer.running);
    EXPECT_EQ(t.Placement(), kAfterE4) << "no further move";
    EXPECT_EQ(t.prompts.messages, std::vector<std::string>{"Demo over: Result-1-0"});

    // A pause outranks a stop: the tick while paused ends nothing, yet the stop is remembered and
    // takes effect at the first tick after unpausing.
    ReplayGame p;
    p.Start(1);
    p.replay.PauseCommand();
    p.replay.StopCommand();
    p.replay.Tick();
    EXPECT_TRUE(p.timer.running);
    EXPECT_TRUE(p.prompts.messages.empty());
    p.replay.PauseCommand();
    p.replay.Tick();
    EXPECT_FALSE(p.timer.running);
    EXPECT_EQ(p.prompts.messages.size(), 1u);
}

TEST(Replay, RefusedWhileEditingIgnoredWhileRunningAndCancelledByNo) {
    ReplayGame t;
    t.game.SetEditing(true);
    t.Start(1);
    // The editing check comes before the question, so the dialog is never shown.
    EXPECT_EQ(t.dialog.shown, 0);
    EXPECT_EQ(t.prompts.messages, std::vector<std::string>{kEditingInProgress});
    EXPECT_FALSE(t.replay.State().running);

    t.game.SetEditing(false);
    // The refused start never took its answer, so the 1 is still queued and would be read as a
    // Yes.
    t.dialog.answers.clear();
    t.replay.StartCommand();  // the dialog answers No
    EXPECT_EQ(t.dialog.shown, 1);
    EXPECT_FALSE(t.replay.State().running);
    EXPECT_TRUE(t.timer.periods.empty());
    EXPECT_EQ(t.Placement(), kAfterNf3);

    t.Start(2);
    t.Start(5);
    // The two showings are the No above and the 2 seconds; the 5 is never asked for.
    EXPECT_EQ(t.dialog.shown, 2) << "a second Start while running asks nothing";
    EXPECT_EQ(t.timer.periods, std::vector<int>{2000});
}

TEST(Replay, UnpausingWhileEditingIsRefusedButPausingIsNot) {
    ReplayGame t;
    t.game.SetEditing(true);
    t.replay.PauseCommand();
    EXPECT_TRUE(t.replay.State().paused) << "pausing needs no replay and no editing check";
    t.replay.PauseCommand();
    EXPECT_TRUE(t.replay.State().paused);
    EXPECT_EQ(t.prompts.messages, std::vector<std::string>{kEditingInProgress});
    t.game.SetEditing(false);
    t.replay.PauseCommand();
    EXPECT_FALSE(t.replay.State().paused);
}

TEST(Replay, WithAPeerStartOnlyAsksAndTheAnswerStartsTheTimerWithTheEnteredInterval) {
    ReplayGame t;
    t.hooks.peerConnected = true;
    t.game.SetLocalPlayerName("Ann");
    t.Start(3);
    ASSERT_EQ(t.events.records.size(), 1u);
    // The request carries the player's name character by character, closed by a 0.
    EXPECT_EQ(t.events.records[0], (PeerRecord{EventReplayRequest, 'A', 'n', 'n', 0}));
    EXPECT_FALSE(t.replay.State().running);
    EXPECT_TRUE(t.timer.periods.empty());
    EXPECT_EQ(t.Placement(), kAfterNf3);

    // Stands in for the peer's consent; the 3 seconds entered before the request were kept and
    // give 3000 ms.
    t.replay.StartTimer();
    EXPECT_EQ(t.timer.periods, std::vector<int>{3000});
}

}  // namespace
}  // namespace quendric::test
