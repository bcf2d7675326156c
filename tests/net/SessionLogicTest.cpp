// The toss, connection ids, status lines, the "Server Info" checks, the chat and game commands,
// and the release of a connection's owner after its running calls, without sockets.
#include "net/HandlerDepth.h"
#include "net/PeerRecords.h"
#include "net/SessionRules.h"
#include "net/TossGenerator.h"
#include "tests/net/NetFakes.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// The sequence belongs to the generator object: six draws from one do not move another on, so a
// fresh generator starts again at 41. Equal runs therefore give equal colours, and a change to the
// formula or its seed breaks the list.
TEST(Toss, OneRunGivesBlackBlackWhiteWhiteBlackWhite) {
    TossGenerator generator;
    std::vector<int> colors;
    for (int i = 0; i < 6; ++i) colors.push_back(TossColor(generator.Next()));
    EXPECT_EQ(colors, (std::vector<int>{kBlack, kBlack, kWhite, kWhite, kBlack, kWhite}));
    TossGenerator fresh;
    EXPECT_EQ(fresh.Next(), 41);
    // Draws and discards the second value, so that the next check meets the third, 6334, which
    // gave the first White in the list above.
    fresh.Next();
    EXPECT_EQ(fresh.Next(), 6334);
}

TEST(Toss, OnlyTheFirstTossCountsAndFixesTheChoice) {
    TossGenerator generator;
    AcceptChoice choice;
    // White stands until something is chosen or tossed.
    EXPECT_EQ(choice.Color(), kWhite);
    choice.Choose(kBlack);
    EXPECT_EQ(choice.Color(), kBlack);
    EXPECT_TRUE(choice.Toss(generator));  // 41: Black
    EXPECT_FALSE(choice.Toss(generator));
    // After a toss, Choose is ignored: White is asked for here and the colour stays the Black that
    // 41 gave.
    choice.Choose(kWhite);
    EXPECT_EQ(choice.Color(), kBlack);
    // The refused second toss drew nothing: the next dialog's toss is the run's second value.
    AcceptChoice next;
    // Had the refused toss drawn a value, this one would get the third, 6334, and come out White
    // instead of Black.
    next.Toss(generator);
    EXPECT_EQ(next.Color(), kBlack);
    AcceptChoice third;
    third.Toss(generator);
    EXPECT_EQ(third.Color(), kWhite);
}

// An id is the requested number, or the next one up that no linked connection holds. With 1000
// held by the opponent, 999 is kept and 1000 becomes 1001; once an observer holds 1001 as well,
// 1000 becomes 1002.
TEST(ConnectionIds, SameSecondStillGivesDistinctIds) {
    PeerConnections links;
    RecordingChannel opponent(1000), first(1001);
    links.SetPeer(&opponent);
    EXPECT_EQ(NewConnectionId(999, links), 999);
    EXPECT_EQ(NewConnectionId(1000, links), 1001);
    // The channel numbered 1001 counts as taken from here on; while it was outside the links, 1001
    // could still be handed out.
    links.AddObserver(&first);
    EXPECT_EQ(NewConnectionId(1000, links), 1002);
}

// The server's second line leaves out the peer's port (40000), while the client's names the port
// it connected to.
TEST(SessionRules, ConnectionStatusLines) {
    using Lines = std::pair<std::string, std::string>;
    SessionState server{true, 55555, true, "10.0.0.2", 40000};
    EXPECT_EQ(ConnectionStatusLines(server), (Lines{"Running as Server, listening on 55555", "Connected from 10.0.0.2"}));
    server.hasPeer = false;
    EXPECT_EQ(ConnectionStatusLines(server), (Lines{"Running as Server, listening on 55555", "Not connected to client"}));
    const SessionState client{false, 0, true, "127.0.0.1", 55555};
    EXPECT_EQ(ConnectionStatusLines(client), (Lines{"Running as Client", "Connected to 127.0.0.1 on 55555"}));
    // With no role the second line is a single space, not an empty string.
    EXPECT_EQ(ConnectionStatusLines(SessionState{}), (Lines{"Not running as client/server", " "}));
}

// An empty result means the input is accepted. The limits are tested from both sides: 10
// characters pass and 11 do not, port 1 passes, 0 and 65536 are out of range, and "12x" gets the
// message for text that is not a number.
TEST(SessionRules, ServerInfoChecks) {
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"Ann", "55555"}, ""},
        {{"", "55555"}, "Enter name"},
        {{"abcdefghijk", "55555"}, "Please enter no more than 10 characters."},
        {{"abcdefghij", "1"}, ""},
        {{"Ann", "0"}, "Please enter an integer between 1 and 65535."},
        {{"Ann", "65536"}, "Please enter an integer between 1 and 65535."},
        {{"Ann", "12x"}, "Please enter an integer."},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(CheckServerInfo(input.first, input.second), expected) << input.first << " " << input.second;
}

TEST(SessionRules, SetUpLocalSideForBlackTurnsTheBoard) {
    NetSide side;
    side.game.SetLocalPlayerName("Srv");
    SetUpLocalSide(side.game, side.prompts, side.display, side.files, side.clocks, side.replay, kBlack);
    EXPECT_EQ(side.game.TurnColor(), kBlack);
    EXPECT_TRUE(side.display.IsBoardTurned());
    // TurnColor is Black, yet no move is allowed, since White begins.
    EXPECT_FALSE(side.game.MayMove());
    EXPECT_EQ(side.game.At(7, 0).m_nLetter, 'R');  // a1: the game's squares do not turn
    EXPECT_EQ(side.prompts.LastStatus(1), "BLACK");
    EXPECT_EQ(side.files.tags[GameTag::Black], "Srv");
    EXPECT_EQ(side.clocks.connectionResets, 1);
}

// All four pairs of earlier orientation and colour must end with the board turned for Black alone.
// A plain flip would fail for a board already turned when Black is set up, and for an unturned one
// when White is.
TEST(SessionRules, SetUpLocalSideTurnsTheBoardOnlyWhenItShowsTheOtherWay) {
    // 16 + 32 + 16 characters make the 64 squares, from the eighth rank down to the first.
    const std::string initial = "rnbqkbnrpppppppp" + std::string(32, '.') + "PPPPPPPPRNBQKBNR";
    for (const bool turnedBefore : {false, true}) {
        for (const int color : {kWhite, kBlack}) {
            NetSide side;
            if (turnedBefore) side.display.TurnBoard(!side.display.IsBoardTurned());
            SetUpLocalSide(side.game, side.prompts, side.display, side.files, side.clocks, side.replay, color);
            const std::string what = std::string(turnedBefore ? "turned, " : "") + (color == kWhite ? "White" : "Black");
            EXPECT_EQ(side.display.IsBoardTurned(), color == kBlack) << what;
            EXPECT_EQ(side.Board(), initial) << what;
            EXPECT_EQ(side.game.At(7, 4).m_nLetter, 'K') << what;  // e1, whichever way it is shown
        }
    }
}

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        side.links.SetPeer(&peer);
        side.hooks.peerConnected = true;
        side.game.SetLocalPlayerName("Ann");
    }
    NetSide side;
    RecordingChannel peer{12};
};

TEST_F(CommandsTest, ChatLineGoesOutAndIntoTheOwnTranscript) {
    side.commands.SendChat("hello");
    EXPECT_EQ(peer.frames, std::vector<PeerRecord>{MakeChatEvent("Ann: hello")});
    EXPECT_EQ(side.notices.chat, std::vector<std::string>{"Ann: hello"});
    // While observing, the same command sends another kind of record, which also carries 12, the
    // id the peer channel was built with.
    side.links.SetObserving(true);
    side.commands.SendChat("me too");
    EXPECT_EQ(peer.frames.back(), MakeObserverChatEvent(12, "Ann: me too"));
}

TEST_F(CommandsTest, SendMessageNeedsAConnection) {
    side.commands.SendMessageCommand();
    EXPECT_EQ(side.notices.chatShown, 1);
    side.links.SetPeer(nullptr);
    side.commands.SendMessageCommand();
    EXPECT_EQ(side.prompts.messages, std::vector<std::string>{"Not connected to network"});
}

TEST_F(CommandsTest, DrawResignAndAreYouOk) {
    side.prompts.answers = {Answer::No, Answer::Yes};
    side.commands.DrawCommand();
    EXPECT_TRUE(peer.frames.empty());
    side.commands.DrawCommand();
    EXPECT_EQ(peer.frames, std::vector<PeerRecord>{MakeNameEvent(EventDrawOffer, "Ann")});

    peer.frames.clear();
    ASSERT_EQ(side.Move("e2", "e4"), 0);
    // Clears what the move sent, so that the resignation's records can be compared as a whole
    // list.
    peer.frames.clear();
    side.engines.passed.clear();
    side.prompts.answers = {Answer::Yes, Answer::No};  // resign, then do not save
    side.commands.ResignCommand();
    EXPECT_EQ(side.prompts.questions.back(), "Do you want to save the playing game");
    // Order matters here: the opponent gets the resignation before the record that starts a new
    // game.
    EXPECT_EQ(peer.frames, (std::vector<PeerRecord>{MakeNameEvent(EventResign, "Ann"), MakeBareEvent(EventNewGame)}));
    EXPECT_EQ(side.game.HistoryIndex(), -1);
    // The engines hear of the resignation twice: through the dispatch and once more.
    EXPECT_EQ(side.engines.passed.front(), MakeNameEvent(EventResign, "Ann"));
    EXPECT_EQ(side.engines.passed.back(), MakeNameEvent(EventResign, "Ann"));

    peer.frames.clear();
    side.commands.AreYouOkCommand();
    EXPECT_EQ(peer.frames, std::vector<PeerRecord>{MakeIdEvent(EventAreYouOk, 12)});
}

TEST(HandlerDepth, ReleaseWaitsForTheOutermostRunningCallAndHappensOnce) {
    int released = 0;
    HandlerDepth depth([&] { ++released; });
    {
        // The scope counts as a running call until the closing brace, which is where the postponed
        // release has to happen.
        const HandlerDepth::Scope outer(depth);
        // A box opened by the outer call sees the connection close.
        depth.Counted([&] { depth.Release(); })();
        EXPECT_EQ(released, 0) << "the inner call has returned, the outer one has not";
        // A second request during the same outer call adds nothing: the count goes from 0 to 1 at
        // the brace, not to 2.
        depth.Release();
        EXPECT_TRUE(depth.IsRunning());
    }
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(depth.IsRunning());
    // Once released, neither another request nor another counted call that ends at depth zero may
    // run the callback again.
    depth.Release();
    depth.Counted([] {})();
    EXPECT_EQ(released, 1);

    HandlerDepth idle([&] { ++released; });
    idle.Release();
    EXPECT_EQ(released, 2) << "with no call running, at once";
}

}  // namespace
}  // namespace quendric::test
