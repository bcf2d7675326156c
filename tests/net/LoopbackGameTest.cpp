// Two real programs' network sides over loopback TCP, plus observers: a whole game, history
// navigation, manual editing, chat, the requests and their answers.
#include "net/PeerRecords.h"
#include "tests/net/LoopbackSide.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace quendric::test {
namespace {

// The fixture joins a server and a client before a test body starts, the client as White and the
// server as Black, and lets tests add observers. A test queues the scripted answers first, acts on
// one side, then waits for the effect on another, because records cross a socket and arrive later
// than the call that sent them. Checks that something did not happen, or happened once, come after
// Settle instead.
class LoopbackGame : public ::testing::Test {
protected:
    // An ASSERT that fails in here keeps gtest from running the test body, so the tests can take
    // an open port and an accepted player for granted.
    void SetUp() override {
        port = server.StartServer("Srv");
        ASSERT_NE(port, 0);
        // The first toss of a run gives Black: the server plays Black, its board turned.
        server.dialogs.acceptAnswers = {ScriptedDialogs::kToss};
        // The toss is queued before the client connects, since the server's accept dialog takes
        // its answer while the connection is being made.
        client.StartClient("Cli", port);
        // The client's name in the server's White tag shows that the colour has been settled and
        // the name has reached the server.
        ASSERT_TRUE(WaitUntil([&] { return server.files.tags[GameTag::White] == "Cli"; }));
        // Comparing the whole list also proves that one dialog was opened, not several.
        ASSERT_EQ(server.dialogs.acceptTexts, std::vector<std::string>{"127.0.0.1 requested for playing chess"});
    }

    // Joins one more program and returns once it is observing and has read its first game text, so
    // later counts of pgnsRead start from one. The player must already be accepted, because a
    // connection made before that is offered as the player. EXPECT is used since gtest's ASSERT
    // macros need a function returning void.
    LoopbackSide& AddObserver(const std::string& name) {
        // The vector holds pointers, so references handed out earlier stay valid when a further
        // observer makes it grow.
        observers.push_back(std::make_unique<LoopbackSide>());
        LoopbackSide& o = *observers.back();
        // The Yes must be in the queue before StartClient: the server asks about the observer
        // during the connection.
        server.prompts.answers.push_back(Answer::Yes);
        o.StartClient(name, port);
        EXPECT_TRUE(WaitUntil([&] { return o.links.IsObserving() && !o.files.pgnsRead.empty(); }));
        return o;
    }

    // The client is the yardstick for the server and the observers. The history index is compared
    // besides the board, because the same placement of pieces can occur at different points of a
    // game. Board() has to be independent of the view, as the server's board is turned and the
    // client's is not.
    bool AllInStep() const {
        auto same = [this](const LoopbackSide& s) {
            return s.Board() == client.Board() && s.game.HistoryIndex() == client.game.HistoryIndex();
        };
        if (!same(server)) return false;
        for (const auto& o : observers)
            if (!same(*o)) return false;
        return true;
    }

    // Makes one move and returns when it has reached the server, the client and the observers.
    // That wait is what lets the next call be made by the opponent, whose MayMove turns true only
    // after the move has arrived. Move returns 0 for a move that was accepted.
    void Play(LoopbackSide& mover, const std::string& from, const std::string& to) {
        ASSERT_TRUE(mover.game.MayMove()) << from << to;
        ASSERT_EQ(mover.Move(from, to), 0) << from << to;
        ASSERT_TRUE(WaitUntil([this] { return AllInStep(); })) << from << to;
    }

    LoopbackSide server;
    LoopbackSide client;
    // Declared after the server, so destroyed before it: the observers' connections end while the
    // server still exists.
    std::vector<std::unique_ptr<LoopbackSide>> observers;
    quint16 port = 0;
};

TEST_F(LoopbackGame, HandshakeSettlesColoursNamesAndIds) {
    EXPECT_EQ(server.game.TurnColor(), kBlack);
    EXPECT_TRUE(server.display.IsBoardTurned());
    EXPECT_FALSE(server.game.MayMove());
    EXPECT_EQ(client.game.TurnColor(), kWhite);
    EXPECT_FALSE(client.display.IsBoardTurned());
    EXPECT_TRUE(client.game.MayMove());
    EXPECT_EQ(client.files.tags[GameTag::Black], "Srv");
    EXPECT_EQ(server.files.tags[GameTag::Black], "Srv");
    EXPECT_TRUE(client.HasMessage("Srv Accepted for playing chess with BlackSide"));
    EXPECT_EQ(client.links.m_nMyId, server.session.PeerSocket()->m_nId);
    // Without this check two ids that were never set would pass the comparison above as 0 and 0.
    EXPECT_NE(client.links.m_nMyId, 0);
}

// Plays 16 half-moves chosen to reach en passant, a promotion with capture and castling by both
// sides, then edits and navigates the same game. The order matters: the knight, bishop and queen
// moves clear the way for the later ones, and the text of the final board is the reference for the
// observers.
TEST_F(LoopbackGame, WholeGameWithObserversAndNavigation) {
    LoopbackSide& first = AddObserver("O1");
    LoopbackSide& second = AddObserver("O2");
    ASSERT_TRUE(AllInStep());

    Play(client, "e2", "e4");
    Play(server, "a7", "a6");
    Play(client, "e4", "e5");
    Play(server, "d7", "d5");
    Play(client, "e5", "d6");  // en passant
    // The captured pawn stands on d5 while the capturing one lands on d6, so the receiving side
    // has to clear a square that is neither start nor target of the move.
    EXPECT_EQ(server.LetterAt("d5"), '.');
    Play(server, "g8", "f6");
    Play(client, "d6", "c7");
    Play(server, "d8", "d7");
    // The choice of piece is queued first because the mover is asked for it in the middle of the
    // move.
    client.prompts.picks.push_back(PieceCode{'Q', kWhite, kQueen});
    Play(client, "c7", "b8");  // promotion with capture
    EXPECT_EQ(server.LetterAt("b8"), 'Q');
    // The server must learn the chosen piece from the client's record and not ask its own user.
    EXPECT_EQ(server.prompts.pickDialogs, 0);
    Play(server, "a8", "b8");
    Play(client, "g1", "f3");
    Play(server, "e7", "e6");
    Play(client, "f1", "e2");
    Play(server, "f8", "e7");
    Play(client, "e1", "g1");  // castling on both sides
    Play(server, "e8", "g8");
    // Castling is entered as the king's step alone. Each side is checked for the rook of the other
    // one, which shows that the rook's jump was carried out from the received move.
    EXPECT_EQ(server.LetterAt("f1"), 'R');
    EXPECT_EQ(client.LetterAt("f8"), 'r');

    // A placement in manual editing, asked for and granted over the connection.
    client.prompts.answers = {Answer::Yes};
    server.prompts.answers = {Answer::Yes};
    client.game.StartEditing();
    // Nothing is placed until the consent has come back; a refused request leaves both sides out
    // of editing.
    ASSERT_TRUE(WaitUntil([&] { return client.HasMessage("Manual editing request accepted!"); }));
    EXPECT_EQ(server.prompts.questions.back(), "Cli  Requested for Manual editing. Accept?");
    client.Place("a3", PieceCode{'N', kWhite, kKnight});
    ASSERT_TRUE(WaitUntil([this] { return AllInStep(); }));
    server.Place("h6", PieceCode{'b', kBlack, kBishop});  // from the turned board
    ASSERT_TRUE(WaitUntil([this] { return AllInStep(); }));
    EXPECT_EQ(client.LetterAt("h6"), 'b');
    EXPECT_EQ(first.LetterAt("a3"), 'N');

    // Navigation on one board is mirrored on the others.
    const std::string end = client.Board();
    // Waiting after each step makes the next command, often given by the other side, start from
    // one shared index.
    const auto navigate = [this](const std::function<void()>& step) {
        step();
        ASSERT_TRUE(WaitUntil([this] { return AllInStep(); }));
    };
    navigate([&] { client.game.UndoCommand(); });
    navigate([&] { server.game.UndoCommand(); });
    navigate([&] { client.game.RedoCommand(); });
    navigate([&] { client.game.MoveFirst(); });
    // Index -1 is the position before the first move; the first half-move has index 0.
    EXPECT_EQ(server.game.HistoryIndex(), -1);
    navigate([&] { server.game.MoveLast(); });
    EXPECT_EQ(client.Board(), end);
    navigate([&] { client.game.GoToMove(5); });
    // GoToMove counts from 1 and the history from 0, so move 5 is index 4.
    EXPECT_EQ(server.game.HistoryIndex(), 4);
    // Back to the last position, which the comparison with the saved board below relies on.
    navigate([&] { client.game.MoveLast(); });

    // Each observer got every move once: a repeated move would have been refused on its board.
    for (const LoopbackSide* o : {&first, &second}) {
        EXPECT_EQ(o->Board(), end);
        for (const std::string& m : o->prompts.messages) EXPECT_EQ(m.find("Invalid move"), std::string::npos) << m;
        // The one text is the game read on joining; moves must arrive as moves and not as a
        // reloaded game.
        EXPECT_EQ(o->files.pgnsRead.size(), 1u);
    }

    // A late observer gets the game so far, and only it loads that text.
    server.files.pgnToWrite = "[White \"Cli\"]\r\n\r\n1. e4 a6 ";
    LoopbackSide& late = AddObserver("O3");
    EXPECT_EQ(late.files.pgnsRead, std::vector<std::string>{"[White \"Cli\"]\r\n\r\n1. e4 a6 *\r\n\r\n"});
    // Leaves time for a copy sent to the wrong observer to arrive before the count is checked.
    Settle();
    EXPECT_EQ(first.files.pgnsRead.size(), 1u);
}

TEST_F(LoopbackGame, ChatLinesReachEveryPartyOnce) {
    LoopbackSide& first = AddObserver("O1");
    LoopbackSide& second = AddObserver("O2");
    // The writer is in the list too: its own line must show up on its side, and must not come back
    // a second time through the server.
    std::vector<LoopbackSide*> all = {&server, &client, &first, &second};
    const std::pair<LoopbackSide*, std::string> lines[] = {
        {&client, "Cli: hi all"}, {&server, "Srv: hello"}, {&first, "O1: watching"}};
    for (const auto& [writer, line] : lines) {
        // The program adds the name itself, so the text after the first space is sent: for "Cli:
        // hi all" the space is at 4 and substr(5) gives "hi all".
        writer->commands.SendChat(line.substr(line.find(' ') + 1));
        ASSERT_TRUE(WaitUntil([&] {
            for (LoopbackSide* s : all)
                if (s->ChatCount(line) == 0) return false;
            return true;
        })) << line;
    }
    // The waits above end at the first copy. A repeated one could still be under way, so the exact
    // count is taken after a pause.
    Settle(100);
    for (const auto& [writer, line] : lines)
        for (LoopbackSide* s : all) EXPECT_EQ(s->ChatCount(line), 1) << line;
}

TEST_F(LoopbackGame, DrawOfferRejectedThenAccepted) {
    client.prompts.answers = {Answer::Yes};
    server.prompts.answers = {Answer::No};
    client.commands.DrawCommand();
    ASSERT_TRUE(WaitUntil([&] { return client.HasMessage("Srv rejected for draw"); }));
    EXPECT_EQ(server.prompts.questions.back(), "Cli requested for draw, Accept");

    // The game goes on after a refusal. This move also puts the history at 0, so that the -1
    // checked at the end shows a real reset.
    Play(client, "e2", "e4");
    client.prompts.answers = {Answer::Yes, Answer::No};  // send the offer; do not save
    server.prompts.answers = {Answer::Yes, Answer::No};  // accept; do not save
    client.commands.DrawCommand();
    ASSERT_TRUE(WaitUntil([&] { return server.HasMessage("Your opponent has requested for new game"); }));
    EXPECT_TRUE(client.HasMessage("Srv accepted for draw"));
    EXPECT_EQ(client.game.HistoryIndex(), -1);
    EXPECT_EQ(server.game.HistoryIndex(), -1);
}

TEST_F(LoopbackGame, ResignationStartsANewGameOnBothSides) {
    Play(client, "e2", "e4");
    server.prompts.answers = {Answer::Yes, Answer::No};  // resign; do not save
    client.prompts.answers = {Answer::No};                // do not save
    server.commands.ResignCommand();
    ASSERT_TRUE(WaitUntil([&] {
        return client.HasMessage("Your opponent has requested for new game") &&
               server.HasMessage("Your opponent has requested for new game");
    }));
    // A request for a new game that was answered with another request would show as a second
    // message, which needs time to arrive before the count.
    Settle();
    EXPECT_TRUE(client.HasMessage("Srv resigned from the game"));
    for (const LoopbackSide* s : {&client, &server}) {
        EXPECT_EQ(std::count(s->prompts.messages.begin(), s->prompts.messages.end(),
                             "Your opponent has requested for new game"), 1);
        EXPECT_EQ(s->game.HistoryIndex(), -1);
    }
}

TEST_F(LoopbackGame, EditingAndReplayRequestsAcceptedAndRejected) {
    client.prompts.answers = {Answer::Yes};
    server.prompts.answers = {Answer::No};
    client.game.StartEditing();
    ASSERT_TRUE(WaitUntil([&] { return client.HasMessage("Manual editing request rejected!"); }));
    EXPECT_FALSE(client.game.IsEditing());
    EXPECT_FALSE(server.game.IsEditing());

    // The two answers serve the two requests below in turn: the first is refused, the second
    // granted.
    server.prompts.answers = {Answer::No, Answer::Yes};
    client.events.Dispatch(ReplayRequestEvent{"Cli"}, Origin::Local);
    ASSERT_TRUE(WaitUntil([&] { return client.HasMessage("Replay request rejected!"); }));
    client.events.Dispatch(ReplayRequestEvent{"Cli"}, Origin::Local);
    // The timer is counted on the requesting side, while the running state must be set on both.
    ASSERT_TRUE(WaitUntil([&] { return client.replay.timerStarts == 1; }));
    EXPECT_TRUE(client.replay.state.running);
    EXPECT_TRUE(server.replay.state.running);
    EXPECT_EQ(server.prompts.questions.back(), "Cli  Requested for Replay, Accept?");
}

TEST_F(LoopbackGame, AreYouOkIsAnsweredForThePlayerOnly) {
    LoopbackSide& watcher = AddObserver("O1");
    client.commands.AreYouOkCommand();
    ASSERT_TRUE(WaitUntil([&] { return client.HasMessage("Yes. I am fine!"); }));
    // The server answers an observer's question towards the opponent: the observer hears nothing.
    watcher.commands.AreYouOkCommand();
    // No event marks an answer that does not come, so the test lets some time pass before looking.
    Settle(150);
    EXPECT_FALSE(watcher.HasMessage("Yes. I am fine!"));
}

TEST_F(LoopbackGame, ObserversInOneSecondGetDistinctIdsAndAreListed) {
    // With the clock stopped both observers would get the same id from the time alone; the second
    // is expected to move on to the next number, 1700000001.
    server.session.SetClock([] { return std::int64_t{1700000000}; });
    LoopbackSide& first = AddObserver("O1");
    LoopbackSide& second = AddObserver("O2");
    EXPECT_EQ(first.links.m_nMyId, 1700000000);
    EXPECT_EQ(second.links.m_nMyId, 1700000001);
    server.session.ObserversListCommand();
    EXPECT_EQ(server.dialogs.observerLists.back(), (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
    server.session.ConnectionStatusCommand();
    EXPECT_EQ(server.dialogs.statusLines.back().second, "Connected from 127.0.0.1");
    client.session.ConnectionStatusCommand();
    EXPECT_EQ(client.dialogs.statusLines.back(),
              (std::pair<std::string, std::string>{"Running as Client", "Connected to 127.0.0.1 on " + std::to_string(port)}));

    // The slot stays in the vector as a null pointer and the reference to the first observer
    // dangles, so neither that reference nor AllInStep may be used from here on.
    observers.front().reset();  // the first observer's program ends
    ASSERT_TRUE(WaitUntil([&] { return server.HasMessage("Observer 127.0.0.1 Closed the connection"); }));
    // The session and the links keep separate lists, and the observer who left must disappear from
    // both.
    EXPECT_EQ(server.session.Observers().size(), 1);
    EXPECT_EQ(server.links.Observers().size(), 1u);
}

TEST_F(LoopbackGame, DisconnectLeavesTheServerListening) {
    client.prompts.answers = {Answer::Yes};
    client.session.DisconnectCommand();
    // The side that disconnects is idle as soon as the command returns; the other one learns of it
    // over the socket and needs the wait.
    EXPECT_FALSE(client.session.HasPeer());
    EXPECT_FALSE(client.game.PeerConnected());
    ASSERT_TRUE(WaitUntil([&] { return server.HasMessage("Connection closed"); }));
    EXPECT_FALSE(server.session.HasPeer());
    EXPECT_TRUE(server.session.IsListening());

    // A new player may come; Reject closes its connection after the bare refusal.
    LoopbackSide refused;
    server.dialogs.acceptAnswers = {0};
    refused.StartClient("Bob", port);
    ASSERT_TRUE(WaitUntil([&] { return refused.HasMessage("Connection closed"); }));
    EXPECT_TRUE(refused.HasMessage("server not accepted"));
    EXPECT_FALSE(refused.session.HasPeer());

    server.prompts.answers = {Answer::Yes};
    server.session.DisconnectCommand();
    EXPECT_TRUE(server.HasMessage("Not connected to network"));
    EXPECT_FALSE(server.session.IsListening());
}

// Both boards start turned the wrong way round for a plain toggle to be noticed: accepting must
// set the view from the colour, whatever it was before. The sides are built anew for each colour.
TEST(LoopbackSession, BoardsTurnedBeforeConnectingShowTheRightSideAndPlay) {
    for (const int serverColor : {kWhite, kBlack}) {
        LoopbackSide server;
        LoopbackSide client;
        server.display.TurnBoard(!server.display.IsBoardTurned());
        client.display.TurnBoard(!client.display.IsBoardTurned());
        const quint16 port = server.StartServer("Srv");
        ASSERT_NE(port, 0);
        server.dialogs.acceptAnswers = {serverColor};
        client.StartClient("Cli", port);
        ASSERT_TRUE(WaitUntil([&] { return client.HasMessage(serverColor == kWhite ? "Srv Accepted for playing chess with WhiteSide"
                                                                                   : "Srv Accepted for playing chess with BlackSide"); }));
        LoopbackSide& white = serverColor == kWhite ? server : client;
        LoopbackSide& black = serverColor == kWhite ? client : server;
        EXPECT_FALSE(white.display.IsBoardTurned()) << serverColor;
        EXPECT_TRUE(black.display.IsBoardTurned()) << serverColor;
        for (LoopbackSide* side : {&white, &black}) {
            EXPECT_EQ(side->LetterAt("e1"), 'K') << serverColor;
            // A half turn of the board carries e1 to d8, so a side whose pieces and view disagree
            // would show the queen where the king belongs.
            EXPECT_EQ(side->LetterAt("d8"), 'q') << serverColor;
        }
        ASSERT_EQ(white.Move("e2", "e4"), 0) << serverColor;
        // The reply may be made only after the first half-move, index 0, has arrived.
        ASSERT_TRUE(WaitUntil([&] { return black.game.HistoryIndex() == 0; })) << serverColor;
        ASSERT_EQ(black.Move("e7", "e5"), 0) << serverColor;
        ASSERT_TRUE(WaitUntil([&] { return white.game.HistoryIndex() == 1; })) << serverColor;
        EXPECT_EQ(white.Board(), black.Board()) << serverColor;
        EXPECT_EQ(white.LetterAt("e5"), 'p') << serverColor;
    }
}

TEST(LoopbackSession, APlayerWhoLeavesWhileTheAcceptDialogIsOpenIsNoticed) {
    // Accept, and Reject, pressed after the player has gone.
    for (const int answer : {int{kWhite}, 0}) {
        LoopbackSide server;
        const quint16 port = server.StartServer("Srv");
        ASSERT_NE(port, 0);
        // A bare socket is enough, as the accept dialog opens on the connection itself, before any
        // record has been sent.
        QTcpSocket leaving;
        bool noticed = false;
        server.dialogs.acceptAnswers = {answer};
        // Runs while the dialog is open, so the departure has to be noticed before the answer is
        // given. The result is kept in a variable and checked later, outside the dialog.
        server.dialogs.whileAccepting = [&] {
            leaving.disconnectFromHost();
            noticed = WaitUntil([&] { return server.HasMessage("Connection closed"); }, 2000);
        };
        leaving.connectToHost("127.0.0.1", port);
        // An emptied hook tells that the dialog has taken it; the pause that follows lets the
        // answer to the dead connection be handled.
        ASSERT_TRUE(WaitUntil([&] { return !server.dialogs.acceptTexts.empty() && !server.dialogs.whileAccepting; }));
        Settle();
        EXPECT_TRUE(noticed) << answer;
        EXPECT_FALSE(server.session.HasPeer()) << answer;
        EXPECT_FALSE(server.game.PeerConnected()) << answer;

        // The next program is offered as a player, not as an observer, and plays.
        LoopbackSide next;
        server.dialogs.acceptAnswers = {kBlack};
        next.StartClient("Next", port);
        ASSERT_TRUE(WaitUntil([&] { return next.HasMessage("Srv Accepted for playing chess with BlackSide"); })) << answer;
        EXPECT_EQ(server.dialogs.acceptTexts.size(), 2u) << answer;
        // Observers are asked about through prompts and players through the accept dialog, so an
        // empty list here and a second dialog text above prove which way the program was received.
        EXPECT_TRUE(server.prompts.questions.empty()) << answer;
        ASSERT_EQ(next.Move("e2", "e4"), 0);
        EXPECT_TRUE(WaitUntil([&] { return server.LetterAt("e4") == 'P'; })) << answer;
    }
}

TEST(LoopbackSession, AProgramConnectingWhileAnAcceptDialogIsOpenIsClosedAndTheFirstOnePlays) {
    // The first program's dialog stays open while a second one connects: the second is closed
    // unasked, and the first, accepted, plays.
    LoopbackSide server;
    const quint16 port = server.StartServer("Srv");
    ASSERT_NE(port, 0);
    LoopbackSide first;
    LoopbackSide second;
    server.dialogs.acceptAnswers = {kWhite};
    // The wait is inside the hook, so the second program must be turned away while the first one's
    // dialog is still unanswered.
    server.dialogs.whileAccepting = [&] {
        second.StartClient("Second", port);
        EXPECT_TRUE(WaitUntil([&] { return second.HasMessage("Connection closed"); }));
    };
    first.StartClient("First", port);
    ASSERT_TRUE(WaitUntil([&] { return first.HasMessage("Srv Accepted for playing chess with WhiteSide"); }));
    EXPECT_EQ(server.dialogs.acceptTexts.size(), 1u);
    EXPECT_TRUE(server.prompts.questions.empty());
    EXPECT_TRUE(server.prompts.messages.empty());
    EXPECT_FALSE(second.session.HasPeer());

    // The server plays White; the first program's move reaches it.
    ASSERT_EQ(server.Move("e2", "e4"), 0);
    ASSERT_TRUE(WaitUntil([&] { return first.LetterAt("e4") == 'P'; }));
    ASSERT_EQ(first.Move("e7", "e5"), 0);
    EXPECT_TRUE(WaitUntil([&] { return server.LetterAt("e5") == 'p'; }));
}

TEST(LoopbackSession, AnObserverWhoLeavesWhileAskedForIsNotListed) {
    LoopbackSide server;
    const quint16 port = server.StartServer("Srv");
    ASSERT_NE(port, 0);
    LoopbackSide player;
    server.dialogs.acceptAnswers = {kWhite};
    player.StartClient("Cli", port);
    // The next connection counts as an observer only once a player is present. Black on the
    // player's side shows that the server's choice of White has arrived there.
    ASSERT_TRUE(WaitUntil([&] { return server.session.HasPeer() && player.game.TurnColor() == kBlack; }));

    QTcpSocket leaving;
    bool noticed = false;
    server.prompts.answers = {Answer::Yes};
    // Leaves while the server's question is open; the Yes queued above is then given for a
    // connection that is already gone and must not bring it back into the lists.
    server.prompts.whileAsking = [&] {
        leaving.disconnectFromHost();
        noticed = WaitUntil([&] { return server.HasMessage("Observer 127.0.0.1 Closed the connection"); }, 2000);
    };
    leaving.connectToHost("127.0.0.1", port);
    ASSERT_TRUE(WaitUntil([&] { return !server.prompts.questions.empty() && !server.prompts.whileAsking; }));
    Settle();
    EXPECT_EQ(server.prompts.questions, std::vector<std::string>{"127.0.0.1 requested as observer,Accept"});
    EXPECT_TRUE(noticed);
    EXPECT_TRUE(server.session.Observers().isEmpty());
    EXPECT_TRUE(server.links.Observers().empty());
    // The game goes on, and a record for the observers reaches nobody who has gone.
    ASSERT_EQ(server.Move("e2", "e4"), 0);
    EXPECT_TRUE(WaitUntil([&] { return player.LetterAt("e4") == 'P'; }));
}

TEST(LoopbackSession, BusyPortLeavesTheProgramRunningWithoutServer) {
    LoopbackSide first;
    const quint16 port = first.StartServer("One");
    ASSERT_NE(port, 0);
    LoopbackSide second;
    second.dialogs.serverInfos.push_back(ServerInfo{"Two", "", port});
    second.session.ServerCommand();
    EXPECT_TRUE(second.HasMessage("Chess is already running"));
    EXPECT_FALSE(second.session.IsListening());
    // A second dialog must open, which shows that the failed attempt did not leave the program
    // believing it is a server.
    second.session.ServerCommand();
    EXPECT_EQ(second.dialogs.serverInfoModes.size(), 2u);
}

TEST(LoopbackSession, FailedConnectReturnsToIdle) {
    quint16 closedPort = 0;
    {
        // Borrows a port that was free a moment ago; the end of the block destroys the server, so
        // nobody listens there when the client connects.
        LoopbackSide probe;
        closedPort = probe.StartServer("Gone");
    }
    LoopbackSide client;
    client.StartClient("Cli", closedPort);
    ASSERT_TRUE(WaitUntil([&] { return client.HasMessage("Could not be conneted to Server"); }));
    EXPECT_FALSE(client.session.HasPeer());
    EXPECT_FALSE(client.game.PeerConnected());
}

}  // namespace
}  // namespace quendric::test
