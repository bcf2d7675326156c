// The replay in running windows: View > Replay with its menu states, the "Replay interval"
// dialog answered as a user does, the timer driving the moves to "Demo over", and the request
// to a peer over loopback TCP, accepted and rejected.
#include "app/GameFilesAdapter.h"
#include "app/GameSession.h"
#include "app/NetworkAdapter.h"
#include "app/ReplayAdapter.h"
#include "tests/app/NetWindow.h"
#include "tests/app/WindowDriver.h"
#include "view/CQuendricView.h"
#include "view/CReplayIntervalDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace quendric::test {
namespace {

// Drives replays through the menu and the interval dialog, then follows the board from the start
// position through e4, e5 and Nf3. One timed move shows that the window's timer works; after that
// the local tests call Tick themselves, which saves waiting and fixes the order of moves and
// commands. The peer tests join two windows of this process over loopback, where a replay begins
// only after the other side agrees, and there the server's timer plays the whole game. A replay
// needs manual editing switched off first.
const char kStart[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
const char kAfterE4[] = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";
const char kAfterE5[] = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR";
const char kAfterNf3[] = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R";

// Runs View > Replay > Start and types each value into the interval field in turn, clicking
// "Yes" after each; an empty value clicks "No" instead.
void StartReplay(Window& w, std::vector<std::string> values) {
    // The handler is set up before the command runs, because it has to be waiting when the dialog
    // opens. It takes its own copy of the values.
    const auto done = WhenDialogOpens<CReplayIntervalDialog>([values](CReplayIntervalDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Replay interval");
        EXPECT_EQ(d.IntervalEdit()->text().toStdString(), "1");
        // A refused value leaves the dialog open for the next one, so the last value has to be
        // valid or empty. With "0", "21", "x", "1" the first three are refused and the fourth
        // closes it.
        for (const std::string& value : values) {
            if (value.empty()) {
                d.NoButton()->click();
                return;
            }
            d.IntervalEdit()->setText(QString::fromStdString(value));
            d.YesButton()->click();
        }
    });
    w.Run("ReplayStart");
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(*done);
}

GameReplay& ReplayOf(Window& w) { return w.frame.Session().Replay().Replay(); }
const QTimer& TimerOf(Window& w) { return w.frame.Session().Replay().Timer(); }

// A window with e4 e5 Nf3 played by mouse, the result set, and manual editing switched off.
struct ThreeMoveWindow : Window {
    // The result is set after the moves so that the closing message reads "Result-1-0". Editing
    // stays as a fresh window has it, which is on, so tests that start a replay switch it off
    // themselves.
    ThreeMoveWindow() {
        Drag("e2", "e4");
        Drag("e7", "e5");
        Drag("g1", "f3");
        frame.Files().Tags()[GameTag::Result] = "1-0";
    }
};

TEST(ReplayWindow, ThreeMovesAtIntervalOneReachDemoOverWithPauseOnTheWay) {
    ThreeMoveWindow w;
    ASSERT_EQ(w.Placement(), kAfterNf3);
    EXPECT_TRUE(w.Enabled("ReplayStart"));
    EXPECT_FALSE(w.Checked("ReplayStart"));
    EXPECT_TRUE(w.Checked("ReplayStop"));

    w.Run("ReplayStart");  // manual editing is on in a fresh window
    EXPECT_TRUE(w.HasMessage("Manual editing is in progress, disable manual editing to activate this feature"));
    EXPECT_FALSE(TimerOf(w).isActive());

    w.Game().SetEditing(false);
    StartReplay(w, {"0", "21", "x", "1"});
    // One message for each refusal: 0 is below the range, 21 above it, and "x" is no number.
    EXPECT_EQ(std::count(w.prompts.messages.begin(), w.prompts.messages.end(),
                         "Please enter an integer between 1 and 20."),
              3);
    EXPECT_TRUE(TimerOf(w).isActive());
    EXPECT_EQ(TimerOf(w).interval(), 1000);
    // The board goes back to the start as soon as the dialog is accepted, before the first tick.
    EXPECT_EQ(w.Placement(), kStart);
    EXPECT_TRUE(w.Checked("ReplayStart"));
    EXPECT_FALSE(w.Checked("ReplayStop"));

    // The first move comes from the window's own timer; the rest the test drives.
    ASSERT_TRUE(WaitUntil([&w] { return w.Placement() == kAfterE4; }, 5000));
    w.Run("ReplayPause");
    EXPECT_TRUE(w.Checked("ReplayPause"));
    // A tick during the pause makes no move, even when called directly. The same menu command then
    // resumes the replay.
    ReplayOf(w).Tick();
    EXPECT_EQ(w.Placement(), kAfterE4);
    w.Run("ReplayPause");
    ReplayOf(w).Tick();
    EXPECT_EQ(w.Placement(), kAfterE5);
    ReplayOf(w).Tick();
    EXPECT_EQ(w.Placement(), kAfterNf3);
    // Playing the last move does not end the replay. One more tick has to find no move left, so
    // three moves take four ticks.
    EXPECT_FALSE(w.HasMessage("Demo over: Result-1-0"));
    ReplayOf(w).Tick();
    EXPECT_TRUE(w.HasMessage("Demo over: Result-1-0"));
    EXPECT_FALSE(TimerOf(w).isActive());
    EXPECT_FALSE(w.Checked("ReplayStart"));
    EXPECT_TRUE(w.Checked("ReplayStop"));
}

TEST(ReplayWindow, StopEndsAtTheNextTickAndNoCancelsTheStart) {
    ThreeMoveWindow w;
    w.Game().SetEditing(false);
    StartReplay(w, {""});
    EXPECT_FALSE(TimerOf(w).isActive());
    EXPECT_EQ(w.Placement(), kAfterNf3) << "No leaves the board alone";

    StartReplay(w, {"20"});
    // The longest interval, 20 seconds, also keeps the window's own timer from adding a move
    // between the steps below.
    EXPECT_EQ(TimerOf(w).interval(), 20000);
    ReplayOf(w).Tick();
    // Stop moves the menu mark at once, but the end is reported by the next tick, which plays
    // nothing: the board stays after e4, one move in.
    w.Run("ReplayStop");
    EXPECT_TRUE(w.Checked("ReplayStop"));
    EXPECT_FALSE(w.HasMessage("Demo over: Result-1-0"));
    ReplayOf(w).Tick();
    EXPECT_TRUE(w.HasMessage("Demo over: Result-1-0"));
    EXPECT_EQ(w.Placement(), kAfterE4);
    EXPECT_FALSE(TimerOf(w).isActive());
}

TEST(ReplayWindow, AnObserverHasNoReplay) {
    Window w;
    // The observer state is set directly, without a connection.
    w.frame.Session().Network().Links().SetObserving(true);
    for (const char* command : {"ReplayStart", "ReplayStop", "ReplayPause"}) EXPECT_FALSE(w.Enabled(command)) << command;
}

// Alice serves and plays White, Bob connects; e4 e5 Nf3 is played over the connection.
class ReplayWithPeer : public ::testing::Test {
protected:
    void SetUp() override {
        // Answers are queued before the commands that open the dialogs. Port 0 lets the system
        // pick a free port, which is read back below for the client, so parallel runs don't
        // collide.
        server.dialogs.infos.push_back(ServerInfo{"Alice", "", 0});
        server.dialogs.accepts.push_back(kWhite);
        server.Run("Server");
        ASSERT_TRUE(server.frame.Network().Session().IsListening());
        const quint16 port = server.frame.Network().Session().ListenSocket()->m_nPort;
        client.dialogs.infos.push_back(ServerInfo{"Bob", "127.0.0.1", port});
        client.Run("Client");
        ASSERT_TRUE(WaitUntil([this] { return client.HasMessage("Alice Accepted for playing chess with WhiteSide"); }));
        // Each side learns of the connection in its own time, so both are awaited before the first
        // move.
        ASSERT_TRUE(WaitUntil([this] { return server.frame.Files().Tags()[GameTag::Black] == "Bob"; }));
        Play(server, "e2", "e4", client);
        Play(client, "e7", "e5", server);
        Play(server, "g1", "f3", client);
        // Play only compares the two boards, which would also agree if a drag had been refused;
        // this checks that the moves were really made.
        ASSERT_EQ(server.Placement(), kAfterNf3);
        ASSERT_FALSE(server.Game().IsEditing()) << "a connected game starts with manual editing off";
    }

    void Play(NetWindow& mover, const std::string& from, const std::string& to, NetWindow& other) {
        mover.Drag(from, to);
        // The mover's board is read afresh at each poll. A failure here leaves only Play, but a
        // fatal failure during SetUp keeps the test body from running.
        ASSERT_TRUE(WaitUntil([&] { return other.Placement() == mover.Placement(); })) << from << to;
    }

    NetWindow server;
    NetWindow client;
};

TEST_F(ReplayWithPeer, AnAcceptedRequestReplaysOnBothBoards) {
    client.prompts.answers = {Answer::Yes};
    StartReplay(server, {"1"});
    // Checked before the next wait, while the request is still unanswered.
    EXPECT_FALSE(TimerOf(server).isActive()) << "nothing happens before the answer";
    EXPECT_EQ(server.Placement(), kAfterNf3);
    ASSERT_TRUE(WaitUntil([this] { return TimerOf(server).isActive(); }));
    EXPECT_EQ(client.prompts.questions.back(), "Alice  Requested for Replay, Accept?");
    EXPECT_EQ(TimerOf(server).interval(), 1000);
    EXPECT_TRUE(server.Game().Replay().running);
    EXPECT_TRUE(client.Game().Replay().running);
    EXPECT_EQ(server.Placement(), kStart);

    // The server's own timer plays the game out; every step reaches the client's board.
    ASSERT_TRUE(WaitUntil([this] { return client.Placement() == kStart; }));
    // The positions are awaited one after another; the one-second interval leaves time to see each
    // before the next move arrives.
    ASSERT_TRUE(WaitUntil([this] { return client.Placement() == kAfterE4; }));
    ASSERT_TRUE(WaitUntil([this] { return client.Placement() == kAfterE5; }));
    // No result is set by hand here, so the expected text is built from the tag the window holds.
    const std::string result = server.frame.Files().Tags()[GameTag::Result];
    ASSERT_TRUE(WaitUntil([&] { return server.HasMessage("Demo over: Result-" + result); }));
    EXPECT_FALSE(TimerOf(server).isActive());
    ASSERT_TRUE(WaitUntil([this] {
        return client.HasMessage("Demo stopped/over: Result-" + client.frame.Files().Tags()[GameTag::Result]);
    }));
    EXPECT_EQ(client.Placement(), kAfterNf3);
    EXPECT_FALSE(client.Game().Replay().running);
    EXPECT_FALSE(server.Game().Replay().running);
}

TEST_F(ReplayWithPeer, ARejectedRequestLeavesTheBoardsAlone) {
    client.prompts.answers = {Answer::No};
    StartReplay(server, {"1"});
    ASSERT_TRUE(WaitUntil([this] { return server.HasMessage("Replay request rejected!"); }));
    EXPECT_FALSE(TimerOf(server).isActive());
    EXPECT_FALSE(server.Game().Replay().running);
    EXPECT_FALSE(client.Game().Replay().running);
    // Gives late messages time to arrive, so that a replay started despite the refusal would show
    // on the boards.
    Settle();
    EXPECT_EQ(server.Placement(), kAfterNf3);
    EXPECT_EQ(client.Placement(), kAfterNf3);
}

}  // namespace
}  // namespace quendric::test
