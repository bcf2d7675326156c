// Network play between real windows in one process over loopback TCP: the Server and Client
// commands with their dialogs answered by script, moves made with the mouse on each board,
// the chat window, Are you OK?, an observer, a game opened while connected, Disconnect, the
// menu rules that follow the connection, and a peer that is not one of ours.
#include "app/CTrayNotifier.h"
#include "app/GameFilesAdapter.h"
#include "app/GameSession.h"
#include "app/NetworkAdapter.h"
#include "net/CChatWindow.h"
#include "tests/app/NetWindow.h"
#include "tests/app/WindowDriver.h"
#include "tests/net/OversizedRecordPeer.h"
#include "view/CQuendricView.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace quendric::test {
namespace {

// The search restarts one character after each hit, so overlapping matches count too: "aa" is
// found twice in "aaa". The result is 0 when the text has no match.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Starts each test from a finished handshake, with Alice's server playing White and Bob's client
// playing Black. A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on
// the connection.
class TwoWindows : public ::testing::Test {
protected:
    void SetUp() override {
        server.dialogs.infos.push_back(ServerInfo{"Alice", "", 0});
        server.Run("Server");
        ASSERT_TRUE(server.frame.Network().Session().IsListening());
        // The server was given port 0, so the number to connect to is read back from the listening
        // socket. That works only once the session is listening.
        port = server.frame.Network().Session().ListenSocket()->m_nPort;
        // Queued before the client connects, because the scripted "Accept" dialog answers 0, a
        // rejection, when its queue is empty.
        server.dialogs.accepts.push_back(kWhite);
        client.Connect("Bob", port);
        ASSERT_TRUE(WaitUntil([this] { return client.HasMessage("Alice Accepted for playing chess with WhiteSide"); }));
        // The client's message says nothing about how far the server has got, so the server's own
        // tags are waited for as well.
        ASSERT_TRUE(WaitUntil([this] { return server.frame.Files().Tags()[GameTag::Black] == "Bob"; }));
    }

    // A move by mouse on one board, seen on every other board.
    void Play(NetWindow& mover, const std::string& from, const std::string& to, std::vector<NetWindow*> others) {
        // A new board has index -1, so the first move takes it from -1 to 0. The mover's index is
        // checked straight after the drag, so a refused drag fails here and not as a timeout on
        // another board.
        const int before = mover.Game().HistoryIndex();
        mover.Drag(from, to);
        ASSERT_EQ(mover.Game().HistoryIndex(), before + 1) << from << to;
        for (NetWindow* other : others)
            ASSERT_TRUE(WaitUntil([&] { return other->Placement() == mover.Placement(); })) << from << to;
    }

    // Members are destroyed in reverse order, so the client window goes before the server window.
    NetWindow server;
    NetWindow client;
    quint16 port = 0;
};

TEST_F(TwoWindows, TheHandshakeSettlesColoursNamesAndTheMenus) {
    // The toolbar follows a received record at once, without waiting for a menu to open.
    EXPECT_FALSE(client.frame.Action("Undo")->isEnabled()) << "manual editing is off for a connected game";
    // Comparing the whole list also proves that the server was asked just once.
    EXPECT_EQ(server.dialogs.acceptTexts, std::vector<std::string>{"127.0.0.1 requested for playing chess"});
    EXPECT_EQ(server.prompts.LastStatus(1), "WHITE");
    EXPECT_EQ(client.prompts.LastStatus(1), "BLACK");
    EXPECT_FALSE(server.View().IsBoardTurned());
    EXPECT_TRUE(client.View().IsBoardTurned()) << "Black sits at the bottom of the client's board";
    // Both copies of the tags must agree: the server accepted with kWhite, so its name, Alice, is
    // White's in both windows.
    for (NetWindow* w : {&server, &client}) {
        EXPECT_EQ(w->frame.Files().Tags()[GameTag::White], "Alice");
        EXPECT_EQ(w->frame.Files().Tags()[GameTag::Black], "Bob");
    }
    EXPECT_TRUE(server.Checked("Server"));
    EXPECT_TRUE(server.Checked("Client")) << "the server has a peer connection too";
    EXPECT_TRUE(server.Enabled("ObserversList"));
    EXPECT_FALSE(client.Checked("Server"));
    EXPECT_TRUE(client.Checked("Client"));
    EXPECT_FALSE(client.Enabled("ObserversList"));
    for (NetWindow* w : {&server, &client}) {
        EXPECT_TRUE(w->Enabled("AreYouOk"));
        EXPECT_TRUE(w->Enabled("Resign"));
        EXPECT_TRUE(w->Enabled("Draw"));
        EXPECT_FALSE(w->Enabled("Undo")) << "manual editing is off for a connected game";
    }

    client.Run("ConnectionStatus");
    server.Run("ConnectionStatus");
    ASSERT_EQ(client.dialogs.statusLines.size(), 1u);
    EXPECT_EQ(client.dialogs.statusLines[0].first, "Running as Client");
    // The client's line names the server's listening port, while the server's line below gives the
    // address alone.
    EXPECT_EQ(client.dialogs.statusLines[0].second, "Connected to 127.0.0.1 on " + std::to_string(port));
    EXPECT_EQ(server.dialogs.statusLines.at(0).second, "Connected from 127.0.0.1");
}

TEST_F(TwoWindows, MovesMadeWithTheMouseAppearOnTheOtherBoard) {
    Play(server, "e2", "e4", {&client});
    // Checked before Black replies, since the reply would be received data for the server too.
    EXPECT_FALSE(server.frame.Tray().OpponentMoved());
    EXPECT_TRUE(client.frame.Tray().OpponentMoved()) << "received data is announced";
    Play(client, "c7", "c5", {&server});
    Play(server, "g1", "f3", {&client});
    Play(client, "d7", "d6", {&server});
    Play(server, "f1", "b5", {&client});
    Play(client, "c8", "d7", {&server});
    // Lower case is Black's bishop. It can stand on d7 because the pawn left for d6 two moves
    // earlier, and there it blocks the check from b5.
    EXPECT_EQ(client.LetterAt("d7"), 'b');
    EXPECT_EQ(server.MoveList(), (std::vector<std::string>{"1. e4 c5", "2. Nf3 d6", "3. Bb5+ Bd7"}));
    EXPECT_EQ(client.MoveList(), server.MoveList());
    // Whose turn it is holds on both sides: the server may move, the client waits.
    EXPECT_TRUE(server.Game().MayMove());
    EXPECT_FALSE(client.Game().MayMove());
}

TEST_F(TwoWindows, AChatLineTypedInTheChatWindowReachesTheOtherSideOnce) {
    client.Run("SendMessage");
    CChatWindow& chat = client.frame.Network().ChatWindow();
    EXPECT_TRUE(chat.isVisible());
    chat.m_input->setPlainText("Good luck");
    chat.m_sendButton->click();
    EXPECT_TRUE(chat.m_input->toPlainText().isEmpty());
    // The event loop has to run for the line to cross over. The pause after this wait gives a
    // second copy time to arrive, and the repeated count would then show 2.
    ASSERT_TRUE(WaitUntil([this] { return Count(server.Transcript(), "Bob: Good luck") == 1; }));
    Settle(50);
    EXPECT_EQ(Count(server.Transcript(), "Bob: Good luck"), 1);
    // The sender's own transcript holds the line once as well, so it is not doubled by an echo
    // from the server.
    EXPECT_EQ(Count(client.Transcript(), "Bob: Good luck"), 1);

    server.Run("AreYouOk");
    ASSERT_TRUE(WaitUntil([this] { return server.HasMessage("Yes. I am fine!"); }));
}

TEST_F(TwoWindows, AnObserverGetsTheGameSoFarAndEveryLaterMove) {
    // Two half-moves put the history at index 1, which is what the observer has to reach below.
    Play(server, "d2", "d4", {&client});
    Play(client, "g8", "f6", {&server});
    NetWindow observer;
    // The observer's copy of the game so far is there at once, whatever its Interval: the
    // moves that follow must find it complete.
    observer.frame.Files().Settings().intervalSeconds = 5;
    server.prompts.answers.push_back(Answer::Yes);  // "127.0.0.1 requested as observer,Accept"
    observer.Connect("Olga", port);
    // The limit of 3000 ms is shorter than one 5-second Interval, so a copy played out at that
    // pace would miss it.
    ASSERT_TRUE(WaitUntil([&] { return observer.Game().HistoryIndex() == 1; }, 3000));
    EXPECT_TRUE(observer.frame.Session().Network().Links().IsObserving());
    EXPECT_EQ(observer.Placement(), server.Placement());
    EXPECT_EQ(server.prompts.questions.back(), "127.0.0.1 requested as observer,Accept");
    EXPECT_FALSE(observer.Enabled("Resign"));
    EXPECT_FALSE(observer.Enabled("Draw"));
    server.Run("ObserversList");
    // The list holds one address: the observer is in it and the playing client is not, though both
    // connect from this machine.
    EXPECT_EQ(server.dialogs.observerLists.back(), std::vector<std::string>{"127.0.0.1"});

    // The observer now has to follow moves from both players, including Black's, which it can get
    // only by way of the server it connected to.
    Play(server, "c2", "c4", {&client, &observer});
    Play(client, "e7", "e6", {&server, &observer});
    EXPECT_EQ(observer.Game().HistoryIndex(), 3);
}

TEST_F(TwoWindows, AGameOpenedOnTheServerPlaysOnTheClientsBoard) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("opening.pgn").toStdString();
    // Four half-moves, counted from 0, end at index 3 on both boards.
    WriteFile(path, "[Event \"Training\"]\r\n\r\n1. e4 c5 2. Nf3 d6 *\r\n");
    server.fileDialogs.opens.push_back(path);
    server.Run("Open");
    ASSERT_EQ(server.Game().HistoryIndex(), 3);
    ASSERT_TRUE(WaitUntil([this] { return client.Game().HistoryIndex() == 3; }));
    EXPECT_EQ(client.Placement(), server.Placement());
    EXPECT_EQ(client.frame.Files().Tags()[GameTag::Event], "Training");
}

TEST_F(TwoWindows, DisconnectEndsTheGameOnBothSidesAndTheServerListensOn) {
    Play(server, "e2", "e4", {&client});
    // Answers are queued before the command runs, because the question is put while the command is
    // being carried out.
    client.prompts.answers.push_back(Answer::Yes);  // "Are you sure, you want to disconnect"
    client.Run("Disconnect");
    EXPECT_EQ(client.prompts.questions.back(), "Are you sure, you want to disconnect");
    EXPECT_FALSE(client.Checked("Client"));
    EXPECT_FALSE(client.Enabled("AreYouOk"));
    // The server learns of the disconnection while the wait below runs the event loop, so its
    // answer must be ready before that wait.
    server.prompts.answers.push_back(Answer::No);  // "Do you want to save the playing game"
    ASSERT_TRUE(WaitUntil([this] { return server.HasMessage("Connection closed"); }));
    EXPECT_EQ(server.prompts.questions.back(), "Do you want to save the playing game");
    EXPECT_EQ(server.Game().HistoryIndex(), -1) << "the closed game leaves a new board";
    EXPECT_FALSE(server.Checked("Client"));
    EXPECT_TRUE(server.Checked("Server")) << "a new opponent may connect";
    EXPECT_FALSE(server.Enabled("AreYouOk"));
}

// Does without the fixture, because the special peer has to be the first to connect, in the place
// the fixture gives to Bob.
TEST(NetworkWindow, APeerThatAnnouncesAHugeRecordAndClosesWhileItsBoxesAreOpenLeavesTheServerServing) {
    NetWindow server;
    server.dialogs.infos.push_back(ServerInfo{"Alice", "", 0});
    server.Run("Server");
    ASSERT_TRUE(server.frame.Network().Session().IsListening());
    const quint16 port = server.frame.Network().Session().ListenSocket()->m_nPort;
    OversizedRecordPeer peer;
    // The hooks for the message boxes and the "Accept" dialog are handed over so that the peer can
    // act while a box is open. AskAccept clears its hook before calling it, so that one runs at
    // most once.
    ASSERT_TRUE(peer.PlayAgainst(port, server.prompts, server.dialogs.whileAccepting));
    // The exact list fixes the order of the two messages and rules out a third.
    EXPECT_EQ(server.prompts.messages, (std::vector<std::string>{OversizedRecordPeer::kDroppedText, "Connection closed"}));
    EXPECT_TRUE(server.Checked("Server"));
    EXPECT_FALSE(server.Checked("Client"));

    // The hook served the peer's visit and must not run again for the messages of the ordinary
    // client that follows.
    server.prompts.whileShowing = nullptr;
    server.dialogs.accepts.push_back(kWhite);
    NetWindow client;
    client.Connect("Bob", port);
    // A complete normal handshake on the same port shows that the listener outlived the dropped
    // peer, which the menu state alone would not prove.
    EXPECT_TRUE(WaitUntil([&] { return client.HasMessage("Alice Accepted for playing chess with WhiteSide"); }));
}

}  // namespace
}  // namespace quendric::test
