// HandlePeerEvent for each record type, with scripted answers and recording ports.
#include "net/PeerRecords.h"
#include "tests/net/NetFakes.h"

#include <gtest/gtest.h>

#include <climits>

namespace quendric::test {
namespace {

// Feeds finished records to a NetSide and looks at what they change: the game, the display, the
// prompts, the clocks, the engines and the files, most of them recording fakes. Receive hands over
// one record, and what the side sends back lands in the frames of the RecordingChannel, read
// through Sent(). SetUp links that channel as the peer, marks it connected and names the local
// player Ann, so replies carry that name while requests come from Bob or Srv. A local move is sent
// to the peer too, so tests clear Sent() before checking the reaction to a record.
class PeerEventHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        side.links.SetPeer(&peer);
        side.hooks.peerConnected = true;
        side.game.SetLocalPlayerName("Ann");
    }
    // Returned by reference, so that a test can clear the frames between steps.
    std::vector<PeerRecord>& Sent() { return peer.frames; }

    NetSide side;
    // 55 is the id the channel starts with; a handshake replaces it, and the "fine" test compares
    // against it.
    RecordingChannel peer{55};
};

TEST_F(PeerEventHandlerTest, MoveFromTurnedBoardIsMirrored) {
    // The sender's board is turned, so both coordinates count from the other end: row 6, column 4
    // becomes 7-6=1, 7-4=3, and 4, 4 becomes 3, 3. On this side that is the black pawn going from
    // d7 to d5.
    ASSERT_TRUE(side.Receive(MakeMoveEvent(true, 6, 4, 4, 4)));
    EXPECT_EQ(side.game.At(1, 3).m_nLetter, kEmptyLetter);
    EXPECT_EQ(side.game.At(3, 3).m_nLetter, 'p');
    // A peer's move gives the turn to this side, and it is not sent back.
    EXPECT_TRUE(side.game.MayMove());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PeerEventHandlerTest, PromotionUsesThePieceOfTheRecord) {
    // The board is emptied down to two kings and a white pawn on a7 (row 1, column 0), one step
    // from promotion.
    side.game.ResetBoard();
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) side.game.PutPiece(r, c, kEmptyPiece);
    side.game.PutPiece(7, 4, PieceCode{'K', kWhite, kKing});
    side.game.PutPiece(0, 7, PieceCode{'k', kBlack, kKing});
    side.game.PutPiece(1, 0, PieceCode{'P', kWhite, kPawn});
    // A knight rather than a queen, so that a handler which ignored the record and took a default
    // queen would be noticed.
    ASSERT_TRUE(side.Receive(MakePieceMoveEvent(kPromotionMove, false, 1, 0, 0, 0, PieceCode{'N', kWhite, kKnight})));
    EXPECT_EQ(side.game.At(0, 0).GetPiece(), (PieceCode{'N', kWhite, kKnight}));
    // The peer has already chosen, so the local user must not be asked for a piece.
    EXPECT_EQ(side.prompts.pickDialogs, 0);
}

TEST_F(PeerEventHandlerTest, RefusedMoveLeavesNoMarksBehind) {
    // A promotion record for a move the rules refuse: the next local move still reaches the peer.
    ASSERT_TRUE(side.Receive(MakePieceMoveEvent(kPromotionMove, false, 6, 4, 3, 4, PieceCode{'Q', kWhite, kQueen})));
    // Row 6 to row 3 is e2 to e5, three squares for a pawn. The record is well formed, so Receive
    // still returns true, but no move is recorded: -1 stands for the position before the first
    // move.
    EXPECT_EQ(side.game.HistoryIndex(), -1);
    ASSERT_EQ(side.Move("e2", "e4"), 0);
    // A mark left over from the refused promotion could make this move look like the peer's own
    // and keep it from being sent; one frame shows that it went out.
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(PeerEventHandlerTest, PlacementKeepsTheTurn) {
    // The turn is taken away first. A received move would give it back, as in the mirrored move
    // above, while a placement, with the same square as start and target, must leave it alone.
    side.game.SetMayMove(false);
    ASSERT_TRUE(side.Receive(MakePieceMoveEvent(kPlacement, false, 4, 4, 4, 4, PieceCode{'q', kBlack, kQueen})));
    EXPECT_EQ(side.game.At(4, 4).m_nLetter, 'q');
    EXPECT_FALSE(side.game.MayMove());
    EXPECT_EQ(side.prompts.pickDialogs, 0);
}

TEST_F(PeerEventHandlerTest, ClearBoardOnlyWhileEditing) {
    // The record is accepted as well formed in both cases; only the editing flag decides whether
    // the board is emptied.
    side.game.SetEditing(false);
    const std::string before = side.Board();
    ASSERT_TRUE(side.Receive(MakeBareEvent(EventClearBoard)));
    EXPECT_EQ(side.Board(), before);
    side.game.SetEditing(true);
    ASSERT_EQ(side.Move("e2", "e4"), 0);
    // The local e4 was itself sent to the peer and must not be mistaken for an answer to the next
    // record.
    Sent().clear();
    ASSERT_TRUE(side.Receive(MakeBareEvent(EventClearBoard)));
    EXPECT_EQ(side.Board(), std::string(64, '.'));
    EXPECT_TRUE(Sent().empty()) << "nothing goes back to the peer";
    // As the local Empty: the records stay and can be redone onto the empty board.
    EXPECT_EQ(side.game.HistoryIndex(), -1);
    // Index -1 with a last move of 0 means that e4 is still recorded but not applied. Code that
    // clears the board must move the index back without dropping the records.
    EXPECT_EQ(side.game.LastMoveIndex(), 0);
    // Redoing puts the pawn on e4 even though e2 is empty by now, so the step works from the
    // record and not from what stands on the board.
    side.game.StepForward(false);
    EXPECT_EQ(side.LetterAt("e4"), 'P');
}

TEST_F(PeerEventHandlerTest, RequestsAreAskedAndAnswered) {
    struct Case {
        PeerRecord request;
        Answer answer;
        std::string question;
        PeerRecord reply;
    };
    // Questions name the one who asks, Bob. The draw replies carry the local name, Ann, while the
    // editing and replay replies are the type byte alone.
    const Case cases[] = {
        {MakeNameEvent(EventDrawOffer, "Bob"), Answer::Yes, "Bob requested for draw, Accept",
         MakeNameEvent(EventDrawAccepted, "Ann")},
        {MakeNameEvent(EventDrawOffer, "Bob"), Answer::No, "Bob requested for draw, Accept",
         MakeNameEvent(EventDrawRejected, "Ann")},
        {MakeNameEvent(EventEditRequest, "Bob"), Answer::Yes, "Bob  Requested for Manual editing. Accept?",
         MakeBareEvent(EventEditAccepted)},
        {MakeNameEvent(EventEditRequest, "Bob"), Answer::No, "Bob  Requested for Manual editing. Accept?",
         MakeBareEvent(EventEditRejected)},
        {MakeNameEvent(EventReplayRequest, "Bob"), Answer::Yes, "Bob  Requested for Replay, Accept?",
         MakeBareEvent(EventReplayAccepted)},
        {MakeNameEvent(EventReplayRequest, "Bob"), Answer::No, "Bob  Requested for Replay, Accept?",
         MakeBareEvent(EventReplayRejected)},
    };
    for (const Case& c : cases) {
        // One side serves all the rows, so frames and questions of the previous row must go before
        // the exact comparisons below.
        Sent().clear();
        side.prompts.questions.clear();
        side.prompts.answers = {c.answer};
        ASSERT_TRUE(side.Receive(c.request));
        EXPECT_EQ(side.prompts.questions, std::vector<std::string>{c.question});
        EXPECT_EQ(Sent(), std::vector<PeerRecord>{c.reply});
    }
    // The table includes a Yes to editing and a Yes to a replay, yet neither is on at the end:
    // agreeing sends the reply and does not leave this side in that state. The replay starts on
    // the side that receives the acceptance, as a later test shows.
    EXPECT_FALSE(side.replay.state.running);
    EXPECT_FALSE(side.game.IsEditing());
}

TEST_F(PeerEventHandlerTest, NoticesSetTheStateAndShowTheirText) {
    struct Case {
        PeerRecord record;
        std::string message;
    };
    // The notice that the demo is over appends this tag to its text, hence "Result-1/2-1/2" in the
    // last row.
    side.files.tags[GameTag::Result] = "1/2-1/2";
    const Case cases[] = {
        {MakeBareEvent(EventRejected), "server not accepted"},
        {MakeNameEvent(EventDrawRejected, "Bob"), "Bob rejected for draw"},
        {MakeNameEvent(EventEditOff, "Bob"), "Manual editing disabled!"},
        {MakeBareEvent(EventEditAccepted), "Manual editing request accepted!"},
        {MakeLegalCheckEvent(false, "Bob"), "Disabled checking valid move"},
        {MakeBareEvent(EventEditRejected), "Manual editing request rejected!"},
        {MakeByteEvent(EventTurn, 0), "Player turn changed!"},
        {MakeBareEvent(EventReplayRejected), "Replay request rejected!"},
        {MakeBareEvent(EventReplayOver), "Demo stopped/over: Result-1/2-1/2"},
    };
    for (const Case& c : cases) {
        side.prompts.messages.clear();
        ASSERT_TRUE(side.Receive(c.record));
        EXPECT_EQ(side.prompts.messages, std::vector<std::string>{c.message});
    }
    // These read the state left by the whole table, so the order of its rows matters: the refusal
    // of editing comes after its acceptance, and the turn record carries 0, which takes the move
    // away.
    EXPECT_FALSE(side.game.ChecksLegalMoves());
    EXPECT_FALSE(side.game.IsEditing());
    EXPECT_FALSE(side.game.MayMove());
}

TEST_F(PeerEventHandlerTest, HandshakeAsBlackTurnsTheBoard) {
    // The colour in the record is the server's. White there means that this side plays Black,
    // waits for the first move and sees the board turned.
    ASSERT_TRUE(side.Receive(MakeAcceptedEvent(kWhite, 4242, "Srv")));
    EXPECT_EQ(side.prompts.LastStatus(1), "BLACK");
    EXPECT_EQ(side.game.TurnColor(), kBlack);
    EXPECT_TRUE(side.display.IsBoardTurned());
    EXPECT_EQ(side.game.At(0, 4).m_nLetter, 'k');  // e8 stays where it is: only the drawing turns
    EXPECT_FALSE(side.game.MayMove());
    EXPECT_EQ(side.files.tags[GameTag::Black], "Ann");
    EXPECT_EQ(side.files.tags[GameTag::White], "Srv");
    // The id given by the server is stored twice, as this side's own id and on the channel to the
    // server.
    EXPECT_EQ(side.links.m_nMyId, 4242);
    EXPECT_EQ(peer.id, 4242);
    // The handshake is answered with the local name, which the server has no other way to learn
    // from this exchange.
    EXPECT_EQ(Sent(), std::vector<PeerRecord>{MakeNameEvent(EventPlayerName, "Ann")});
    EXPECT_EQ(side.clocks.connectionResets, 1);
    EXPECT_EQ(side.prompts.messages, std::vector<std::string>{"Srv Accepted for playing chess with WhiteSide"});
}

TEST_F(PeerEventHandlerTest, HandshakeAsWhiteAndWithAnUnknownColour) {
    ASSERT_TRUE(side.Receive(MakeAcceptedEvent(kBlack, 7, "Srv")));
    EXPECT_EQ(side.prompts.LastStatus(1), "WHITE");
    EXPECT_EQ(side.game.TurnColor(), kWhite);
    EXPECT_FALSE(side.display.IsBoardTurned());
    EXPECT_TRUE(side.game.MayMove());
    EXPECT_EQ(side.files.tags[GameTag::White], "Ann");
    EXPECT_EQ(side.prompts.messages.back(), "Srv Accepted for playing chess with BlackSide");

    NetSide other;
    RecordingChannel link(3);
    other.links.SetPeer(&link);
    // Set beforehand, so that finding it off afterwards shows that the handshake stopped the
    // replay.
    other.replay.state.running = true;
    // Colour 9 is neither side. The id 77 is not taken over, the channel keeps 3, and no names,
    // status or board direction are set.
    ASSERT_TRUE(other.Receive(MakeAcceptedEvent(9, 77, "Srv")));
    EXPECT_EQ(link.id, 3);
    EXPECT_FALSE(other.display.IsBoardTurned());
    EXPECT_EQ(other.game.TurnColor(), kWhite);
    EXPECT_EQ(other.prompts.LastStatus(1), "") << "no side was set up";
    EXPECT_TRUE(other.files.tags[GameTag::White].empty());
    // The common steps still run.
    EXPECT_EQ(other.clocks.connectionResets, 1);
    EXPECT_FALSE(other.game.IsEditing());
    EXPECT_FALSE(other.replay.state.running);
    // The local name is still sent, as after a handshake with a known colour.
    EXPECT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(other.prompts.messages.back(), "Srv Accepted for playing chess with BlackSide");
}

TEST_F(PeerEventHandlerTest, HandshakeOnATurnedBoardKeepsTheFlagAndTheSquaresTogether) {
    for (const int serverColor : {kWhite, kBlack}) {
        NetSide other;
        RecordingChannel link(3);
        other.links.SetPeer(&link);
        other.hooks.peerConnected = true;
        // The board starts out turned. A handshake as Black must leave it so and one as White must
        // turn it back; a handler that simply toggled would fail both.
        other.display.TurnBoard(!other.display.IsBoardTurned());
        ASSERT_TRUE(other.Receive(MakeAcceptedEvent(serverColor, 8, "Srv")));
        const bool black = serverColor == kWhite;
        EXPECT_EQ(other.display.IsBoardTurned(), black) << serverColor;
        // Squares are looked up by name, so e1 and d8 must hold their own pieces whichever way the
        // board is drawn. If the flag changed without the squares agreeing, these letters would
        // come from the wrong end.
        EXPECT_EQ(other.LetterAt("e1"), 'K') << serverColor;
        EXPECT_EQ(other.LetterAt("d8"), 'q') << serverColor;
        // As Black this side may not move right after the handshake, so the turn is granted here
        // to try a real move in both cases.
        other.game.SetMayMove(true);
        EXPECT_EQ(black ? other.Move("e7", "e5") : other.Move("e2", "e4"), 0) << serverColor;
    }
}

TEST_F(PeerEventHandlerTest, ObserverHandshakeAndItsGame) {
    ASSERT_TRUE(side.Receive(MakeObserverAcceptedEvent(31, "Srv")));
    EXPECT_TRUE(side.links.IsObserving());
    EXPECT_EQ(peer.id, 31);
    EXPECT_EQ(side.prompts.messages.back(), "Srv Accepted you as observer");
    // The observer answers by joining with the id it has just been given, 31.
    EXPECT_EQ(Sent(), std::vector<PeerRecord>{MakeIdEvent(EventObserverJoin, 31)});
    // Game text is addressed by id. The one for 32 is well formed, so Receive returns true, but
    // nothing is read; the one for 31 reaches the files port.
    ASSERT_TRUE(side.Receive(MakeObserverGameEvent(32, "other game")));
    EXPECT_TRUE(side.files.pgnsRead.empty());
    ASSERT_TRUE(side.Receive(MakeObserverGameEvent(31, "1. e4 *")));
    EXPECT_EQ(side.files.pgnsRead, std::vector<std::string>{"1. e4 *"});
    // No question for an observer when the players start again.
    side.prompts.messages.clear();
    ASSERT_TRUE(side.Receive(MakeBareEvent(EventNewGame)));
    EXPECT_TRUE(side.prompts.messages.empty());
}

TEST_F(PeerEventHandlerTest, AreYouOkIsAnsweredAndFineShownForOwnIdOnly) {
    // The id of the question is echoed in the answer, even when it is not the id of the channel.
    ASSERT_TRUE(side.Receive(MakeIdEvent(EventAreYouOk, 9)));
    EXPECT_EQ(Sent(), std::vector<PeerRecord>{MakeIdEvent(EventFine, 9)});
    // 9 is not the channel's id, so this answer belongs to someone else and stays silent; 55 is,
    // and brings up the message.
    ASSERT_TRUE(side.Receive(MakeIdEvent(EventFine, 9)));
    EXPECT_TRUE(side.prompts.messages.empty());
    ASSERT_TRUE(side.Receive(MakeIdEvent(EventFine, 55)));
    EXPECT_EQ(side.prompts.messages, std::vector<std::string>{"Yes. I am fine!"});
}

TEST_F(PeerEventHandlerTest, ResignAndDrawEndTheGameOnBothSides) {
    ASSERT_EQ(side.Move("e2", "e4"), 0);
    Sent().clear();
    side.prompts.answers = {Answer::No};  // the save question of New game
    // A resignation runs New game on this side as well: the save question is answered, the history
    // is emptied and the peer is told with a bare new-game record.
    ASSERT_TRUE(side.Receive(MakeNameEvent(EventResign, "Bob")));
    EXPECT_EQ(side.prompts.messages.front(), "Bob resigned from the game");
    EXPECT_EQ(side.game.HistoryIndex(), -1);
    EXPECT_EQ(Sent(), std::vector<PeerRecord>{MakeBareEvent(EventNewGame)});
    // The engines port receives the record itself, unchanged, so that an engine can learn of the
    // resignation.
    EXPECT_EQ(side.engines.passed.back(), MakeNameEvent(EventResign, "Bob"));
    EXPECT_GE(side.clocks.zeroed, 1);

    side.prompts.messages.clear();
    // Now the peer starts the new game, and a player is told so. For an observer the same record
    // shows no message, as checked above.
    ASSERT_TRUE(side.Receive(MakeBareEvent(EventNewGame)));
    EXPECT_EQ(side.prompts.messages, std::vector<std::string>{"Your opponent has requested for new game"});
    EXPECT_EQ(side.engines.passed.back(), MakeBareEvent(EventNewGame));
}

TEST_F(PeerEventHandlerTest, HistoryRecordsMirrorNavigation) {
    // With no peer connected, this side can play the moves of both colours. The three moves get
    // the indices 0, 1 and 2.
    side.hooks.peerConnected = false;
    for (auto [from, to] : {std::pair{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}}) ASSERT_EQ(side.Move(from, to), 0);
    const std::string end = side.Board();
    side.hooks.peerConnected = true;
    Sent().clear();
    // The walk through the history is -1 after First, 0 after one redo, the final board after
    // Last, and 1 after one undo.
    ASSERT_TRUE(side.Receive(MakeByteEvent(EventFirstMove, 0)));
    EXPECT_EQ(side.game.HistoryIndex(), -1);
    ASSERT_TRUE(side.Receive(MakeByteEvent(EventRedo, 1)));
    EXPECT_EQ(side.game.HistoryIndex(), 0);
    ASSERT_TRUE(side.Receive(MakeByteEvent(EventLastMove, 0)));
    EXPECT_EQ(side.Board(), end);
    ASSERT_TRUE(side.Receive(MakeByteEvent(EventUndo, 1)));
    EXPECT_EQ(side.game.HistoryIndex(), 1);
    // The record counts moves, the index counts from 0: going to move 1 leaves one move applied,
    // index 0, and the replay step becomes 1.
    ASSERT_TRUE(side.Receive(MakeGoToMoveEvent(1)));
    EXPECT_EQ(side.game.HistoryIndex(), 0);
    EXPECT_EQ(side.replay.state.step, 1);
    // A huge number only goes as far as the recorded moves.
    ASSERT_TRUE(side.Receive(MakeGoToMoveEvent(INT_MAX)));
    EXPECT_EQ(side.Board(), end);
    // A negative number ends at the start position, so both ends are clamped instead of refused.
    ASSERT_TRUE(side.Receive(MakeGoToMoveEvent(-5)));
    EXPECT_EQ(side.game.HistoryIndex(), -1);
    // Navigation that came from the peer must not be sent back, or the two sides would keep
    // driving each other.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PeerEventHandlerTest, PositionAndGameRecordsReachTheirPorts) {
    GameTags tags;
    tags[GameTag::White] = "W";
    ASSERT_TRUE(side.Receive(MakeGameInfoEvent(tags)));
    EXPECT_TRUE(side.files.tags == tags);
    ASSERT_TRUE(side.Receive(MakeFenEvent("8/8/8/8/8/8/8/K6k w - - 0 1")));
    EXPECT_EQ(side.files.fens, std::vector<std::string>{"8/8/8/8/8/8/8/K6k w - - 0 1"});

    // Turned first, to show that a received position also brings the board back to its normal
    // direction.
    side.display.TurnBoard(!side.display.IsBoardTurned());
    ASSERT_TRUE(side.Receive(MakeSetPositionEvent({{7, 0, PieceCode{'K', kWhite, kKing}}, {0, 7, PieceCode{'k', kBlack, kKing}}})));
    EXPECT_FALSE(side.display.IsBoardTurned());
    // Row 0 comes first: seven empty squares and k on h8, 48 empty squares, then K on a1, which
    // makes 64.
    EXPECT_EQ(side.Board(), "......." "k" + std::string(48, '.') + "K.......");

    // With engines on both sides the line goes to each of them, White first. With one flag set the
    // expected list would not show this.
    side.engines.whiteIsEngine = true;
    side.engines.blackIsEngine = true;
    ASSERT_TRUE(side.Receive(MakeByteEvent(EventPause, 0)));
    ASSERT_TRUE(side.Receive(MakeEngineLineEvent("result 1-0")));
    ASSERT_TRUE(side.Receive(MakeByteEvent(EventPause, 1)));
    // The value is passed on as a flag, 0 as false and 1 as true; the engine line in between adds
    // no entry.
    EXPECT_EQ(side.clocks.pauses, (std::vector<bool>{false, true}));
    const std::vector<std::pair<int, std::string>> lines = {{kWhite, "result 1-0"}, {kBlack, "result 1-0"}};
    EXPECT_EQ(side.engines.lines, lines);
}

TEST_F(PeerEventHandlerTest, ReplayAcceptedStartsFromTheFirstMove) {
    side.hooks.peerConnected = false;
    ASSERT_EQ(side.Move("e2", "e4"), 0);
    side.hooks.peerConnected = true;
    Sent().clear();
    // Switched on so that the check below shows that starting a replay ends editing.
    side.game.SetEditing(true);
    ASSERT_TRUE(side.Receive(MakeBareEvent(EventReplayAccepted)));
    EXPECT_TRUE(side.replay.state.running);
    EXPECT_FALSE(side.game.IsEditing());
    EXPECT_EQ(side.game.HistoryIndex(), -1);
    EXPECT_EQ(side.replay.timerStarts, 1);
    // The peer is sent back to the first move too, so that both boards start the replay from the
    // same position.
    EXPECT_EQ(Sent(), std::vector<PeerRecord>{MakeByteEvent(EventFirstMove, 0)});
}

TEST_F(PeerEventHandlerTest, MalformedRecordsChangeNothing) {
    // One move is played first, so that a changed board or history would be noticeable.
    ASSERT_EQ(side.Move("e2", "e4"), 0);
    Sent().clear();
    const std::string board = side.Board();
    // The rows fail in different ways: nothing at all, a move cut short, squares off the board,
    // missing numbers, names without their ending zero, a length of 200 with one byte behind it,
    // and a count of 3 with too few bytes for one piece.
    const PeerRecord malformed[] = {
        PeerRecord{},
        PeerRecord{0, 0, 6, 4, 4}, PeerRecord{0, 0, 9, 9, 9, 9, 0},
        PeerRecord{EventUndo}, PeerRecord{EventGoToMove, 1, 0},
        PeerRecord{EventResign, 'B', 'o', 'b'}, PeerRecord{EventAccepted, 2, 1, 0, 0, 0, 'S'},
        PeerRecord{EventGameInfo, 200, 'x'}, PeerRecord{EventSetPosition, 3, 0, 0, 0, 1, 1},
        PeerRecord{EventObserverGame, 1, 0, 0}, PeerRecord{EventAreYouOk, 1},
    };
    for (const PeerRecord& record : malformed) {
        // Called directly to see the refusal as false, with the length of the record as the only
        // bound on what may be read.
        EXPECT_FALSE(side.handler.HandlePeerEvent(record.data(), static_cast<int>(record.size()), 0));
    }
    EXPECT_EQ(side.Board(), board);
    EXPECT_EQ(side.game.HistoryIndex(), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(side.prompts.messages.empty());
    EXPECT_TRUE(side.prompts.questions.empty());
    // Even the received-data notice is left out, which an unknown but well-formed type does
    // trigger in the next test.
    EXPECT_EQ(side.notices.notifications, 0);
}

TEST_F(PeerEventHandlerTest, ChatAndServerTextGoToTheirWindows) {
    ASSERT_TRUE(side.Receive(MakeChatEvent("Bob: hi")));
    EXPECT_EQ(side.notices.chat, std::vector<std::string>{"Bob: hi"});
    const std::string text = "fics% ";
    // The last argument, 1 here and 0 for records, marks plain server text. The bytes go to the
    // window as they are, with the trailing space, and the first letter is not taken for a record
    // type.
    side.handler.HandlePeerEvent(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()), 1);
    EXPECT_EQ(side.notices.icsTexts, std::vector<std::string>{"fics% "});
    EXPECT_EQ(side.notices.notifications, 2);
    // Types nobody sends are ignored, with the received-data notice all the same.
    ASSERT_TRUE(side.Receive(PeerRecord{9, 1, 2}));
    EXPECT_EQ(side.notices.notifications, 3);
}

}  // namespace
}  // namespace quendric::test
