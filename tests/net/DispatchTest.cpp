// Where a game event goes (the chess server, the peer, the observers, the engines) by its origin,
// and ForwardToObservers' routing, with recording connections.
#include "net/PeerRecords.h"
#include "net/PeerConnections.h"
#include "tests/net/NetFakes.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// A side with one opponent and two observers, all recording channels. Their numbers 100, 201 and
// 202 let a test see whom an id in a record refers to. The peer is declared connected by hand, as
// there is no real connection here.
class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        side.links.SetPeer(&opponent);
        side.links.AddObserver(&observer1);
        side.links.AddObserver(&observer2);
        side.hooks.peerConnected = true;
    }

    NetSide side;
    RecordingChannel opponent{100};
    RecordingChannel observer1{201};
    RecordingChannel observer2{202};
};

TEST_F(DispatchTest, LocalMoveGoesToPeerObserversAndEnginesOnce) {
    ASSERT_EQ(side.Move("e2", "e4"), 0);
    // Rows count down from rank 8 and columns up from a: e2 is row 6, column 4 and e4 is row 4,
    // column 4. The flag false stands for a board that isn't turned.
    const PeerRecord move = MakeMoveEvent(false, 6, 4, 4, 4);
    EXPECT_EQ(opponent.frames, std::vector<PeerRecord>{move});
    EXPECT_EQ(observer1.frames, std::vector<PeerRecord>{move});
    EXPECT_EQ(observer2.frames, std::vector<PeerRecord>{move});
    EXPECT_EQ(side.engines.passed, std::vector<PeerRecord>{move});
    EXPECT_EQ(side.engines.origins, std::vector<Origin>{Origin::Local});
    // With a peer connection step 1 marks the echo and shows the text in the console.
    EXPECT_TRUE(side.game.IcsEchoPending());
    EXPECT_EQ(side.notices.console, std::vector<std::string>{"e4\r\n"});
}

TEST_F(DispatchTest, ReceivedMoveIsAppliedForwardedOnceAndNeverSentBack) {
    // On a turned board row r, column c means 7-r, 7-c: 1,3 becomes 6,4 (e2) and 3,3 becomes 4,4
    // (e4).
    const PeerRecord received = MakeMoveEvent(true, 1, 3, 3, 3);  // e2-e4 on a turned board
    ASSERT_TRUE(side.Receive(received));
    // Row 4 starts at character 4 x 8 = 32 of the board text, so this is rank 4.
    EXPECT_EQ(side.Board().substr(32, 8), "....P...");
    EXPECT_TRUE(opponent.frames.empty());
    EXPECT_EQ(observer1.frames, std::vector<PeerRecord>{received});
    EXPECT_EQ(observer2.frames, std::vector<PeerRecord>{received});
    ASSERT_EQ(side.engines.passed.size(), 1u);
    EXPECT_EQ(side.engines.passed[0][0], EventMove);
    EXPECT_EQ(side.engines.origins[0], Origin::Peer);
    EXPECT_EQ(side.notices.notifications, 1);

    // The next local record reaches the opponent again, also after a promotion or a placement.
    side.commands.SendChat("hi");
    // The chat is the one frame here; had the move been sent back, there would be two.
    EXPECT_EQ(opponent.frames.size(), 1u);
    side.game.SetEditing(true);
    // A placement names the same square, 3,3 (d5), as both from and to, and carries the piece.
    ASSERT_TRUE(side.Receive(MakePieceMoveEvent(kPlacement, false, 3, 3, 3, 3, PieceCode{'Q', kWhite, kQueen})));
    EXPECT_EQ(side.game.At(3, 3).GetPiece().letter, 'Q');
    EXPECT_EQ(opponent.frames.size(), 1u);
    side.commands.SendChat("again");
    EXPECT_EQ(opponent.frames.size(), 2u);
}

TEST_F(DispatchTest, ForwardingFollowsTheTypeList) {
    struct Case {
        PeerRecord record;
        bool forwarded;
    };
    const Case cases[] = {
        {MakeChatEvent("a: x"), true},           {MakeByteEvent(EventUndo, 1), true},
        {MakeByteEvent(EventRedo, 1), true},     {MakeByteEvent(EventFirstMove, 0), true},
        {MakeByteEvent(EventLastMove, 0), true}, {MakeBareEvent(EventNewGame), true},
        {MakeGoToMoveEvent(3), true},            {MakeGameInfoEvent(GameTags{}), true},
        {MakeFenEvent("8/8/8/8/8/8/8/8 w - - 0 1"), true},
        {MakeByteEvent(EventReplayPosition, 1), true},
        {MakeNameEvent(EventDrawOffer, "a"), false}, {MakeNameEvent(EventResign, "a"), false},
        {MakeByteEvent(EventPause, 1), false},       {MakeNameEvent(EventEditRequest, "a"), false},
        {MakeByteEvent(EventTurn, 1), false},        {MakeIdEvent(EventFine, 1), false},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the size below is the count for that record alone.
        observer1.frames.clear();
        side.links.ForwardToObservers(c.record.data(), static_cast<int>(c.record.size()));
        EXPECT_EQ(observer1.frames.size(), c.forwarded ? 1u : 0u) << "type " << int(c.record[0]);
    }
}

TEST_F(DispatchTest, ObserverLineGoesToEveryoneButItsWriter) {
    // 202 is observer2's number, by which its own line is kept from going back to it.
    const PeerRecord line = MakeObserverChatEvent(202, "Obs: hello");
    ASSERT_TRUE(side.Receive(line));
    EXPECT_EQ(side.notices.chat, std::vector<std::string>{"Obs: hello"});
    EXPECT_EQ(opponent.frames, std::vector<PeerRecord>{line});
    EXPECT_EQ(observer1.frames, std::vector<PeerRecord>{line});
    EXPECT_TRUE(observer2.frames.empty());
}

TEST_F(DispatchTest, ObserverGameGoesToAllObservers) {
    side.files.pgnToWrite = "1. e4 ";
    // The join asks for the game text. The answer goes to both observers but carries 202, so a
    // receiver can tell whom it is for.
    ASSERT_TRUE(side.Receive(MakeIdEvent(EventObserverJoin, 202)));
    const PeerRecord game = MakeObserverGameEvent(202, "1. e4 *\r\n\r\n");
    EXPECT_EQ(observer1.frames, std::vector<PeerRecord>{game});
    EXPECT_EQ(observer2.frames, std::vector<PeerRecord>{game});
    EXPECT_TRUE(opponent.frames.empty());
}

TEST_F(DispatchTest, ObserverBoardIsItsOwn) {
    // As an observer, this side has the server it watches as its peer. The move and the undo stay
    // on its own board, while the chat, the question and the join still go out, which makes three
    // frames.
    side.links.SetObserving(true);
    side.links.SetIcs(nullptr);
    ASSERT_EQ(side.Move("e2", "e4"), 0);
    side.game.UndoCommand();
    EXPECT_TRUE(opponent.frames.empty());
    side.commands.SendChat("hi");
    side.commands.AreYouOkCommand();
    side.events.Dispatch(ObserverJoinEvent{100}, Origin::Local);
    ASSERT_EQ(opponent.frames.size(), 3u);
    EXPECT_EQ(opponent.frames[0][0], EventObserverChat);
    EXPECT_EQ(opponent.frames[1], MakeIdEvent(EventAreYouOk, 100));
    EXPECT_EQ(opponent.frames[2][0], EventObserverJoin);
}

// No peer is connected here, so the chess server is the one receiver outside the program. It gets
// a move as text, not as a record.
TEST(DispatchIcs, MoveTextGoesToTheServerButNotBackToIt) {
    NetSide side;
    RecordingChannel ics;
    side.links.SetIcs(&ics);
    ASSERT_EQ(side.Move("e2", "e4"), 0);
    EXPECT_EQ(ics.texts, std::vector<std::string>{"e4\r\n"});
    EXPECT_TRUE(ics.frames.empty());
    EXPECT_TRUE(side.game.IcsEchoPending());

    // The server's own move (e7-e5) is not sent back to it.
    ASSERT_EQ(side.game.PlayMove(BoardMove{1, 4, 3, 4, kNoPiece}, Origin::ChessServer), 0);
    EXPECT_EQ(ics.texts.size(), 1u);
    // The engines get the server's move once, knowing where it came from.
    EXPECT_EQ(side.engines.passed.size(), 2u);
    EXPECT_EQ(side.engines.origins.back(), Origin::ChessServer);
    // And the next local move reaches the server again.
    ASSERT_EQ(side.Move("g1", "f3"), 0);
    EXPECT_EQ(ics.texts.size(), 2u);
}

}  // namespace
}  // namespace quendric::test
