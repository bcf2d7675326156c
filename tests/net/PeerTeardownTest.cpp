// Connections that go away while the user has a box open, hosts that open connections faster
// than the user can answer, and accepted players that never say anything. Where it matters the
// boxes run the event loop while they are open, as real modal boxes do, so that whatever a close
// sets off (the deletion of the socket among it) happens while a box is still open.
#include "net/PeerRecords.h"
#include "tests/net/LoopbackSide.h"
#include "tests/net/OversizedRecordPeer.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace quendric::test {
namespace {

constexpr int kShortHandshakeMs = 300;

PeerRecord Framed(const PeerRecord& body) {
    PeerRecord out;
    AppendInt32(out, static_cast<std::int32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

void Send(QTcpSocket& socket, const PeerRecord& bytes) {
    socket.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    socket.flush();
}

int LoggedLines(const LoopbackSide& side, const std::string& text) {
    return static_cast<int>(std::count_if(side.prompts.statuses.begin(), side.prompts.statuses.end(),
                                          [&](const StatusLine& s) { return s.log && s.text == text; }));
}

// A server with an opponent that is a real program, for the cases about observers.
struct ServerWithOpponent {
    ServerWithOpponent() {
        port = server.StartServer("Srv");
        server.session.SetHandshakeTime(kShortHandshakeMs);
        server.dialogs.acceptAnswers = {kWhite};
        opponent.StartClient("Cli", port);
        ok = WaitUntil([this] { return server.session.HasPeer() && opponent.game.TurnColor() == kBlack; });
    }
    LoopbackSide server;
    LoopbackSide opponent;
    quint16 port = 0;
    bool ok = false;
};

TEST(PeerTeardown, AStreamThatIsNotOursAndClosesWhileItsBoxesAreOpenLeavesTheServerWorking) {
    LoopbackSide server;
    const quint16 port = server.StartServer("Srv");
    ASSERT_NE(port, 0);
    OversizedRecordPeer peer;
    ASSERT_TRUE(peer.PlayAgainst(port, server.prompts, server.dialogs.whileAccepting));
    EXPECT_EQ(server.prompts.messages, (std::vector<std::string>{OversizedRecordPeer::kDroppedText, "Connection closed"}));
    EXPECT_FALSE(server.session.HasPeer());
    EXPECT_EQ(server.session.ObserverConnections(), 0);

    // The server goes on and takes the next player.
    server.prompts.whileShowing = nullptr;
    server.dialogs.acceptAnswers = {kWhite};
    LoopbackSide next;
    next.StartClient("Next", port);
    EXPECT_TRUE(WaitUntil([&] { return server.session.HasPeer() && next.game.TurnColor() == kBlack; }));
}

TEST(PeerTeardown, AClosedOpponentLeavesTheLinksBeforeItsBoxesOpen) {
    ServerWithOpponent live;
    ASSERT_TRUE(live.ok);
    ASSERT_EQ(live.server.Move("e2", "e4"), 0);
    // What the game would send to while each box is open.
    std::vector<const PeerConnectionPort*> peerWhileOpen;
    live.server.prompts.whileShowing = [&](const std::string&) {
        peerWhileOpen.push_back(live.server.links.Peer());
        Settle(100);
    };
    live.server.prompts.answers = {Answer::No};  // "Do you want to save the playing game"
    live.opponent.prompts.answers = {Answer::Yes};
    live.opponent.session.DisconnectCommand();
    ASSERT_TRUE(WaitUntil([&] { return live.server.game.HistoryIndex() == -1; }));
    EXPECT_EQ(live.server.prompts.messages, std::vector<std::string>{"Connection closed"});
    EXPECT_EQ(live.server.prompts.questions, std::vector<std::string>{"Do you want to save the playing game"});
    EXPECT_EQ(peerWhileOpen, (std::vector<const PeerConnectionPort*>{nullptr, nullptr}));
    EXPECT_FALSE(live.server.session.HasPeer());
    EXPECT_TRUE(live.server.session.IsListening());
}

// Connections opened while the user is asked about one are closed at once, without a box of
// their own, each with a line in the action log; the one asked about is answered as usual.
TEST(PeerTeardown, ConnectionsThatComeWhileTheUserIsAskedAreClosedUnasked) {
    constexpr int kCrowd = 12;
    const std::string closedLine = "Closed the connection from 127.0.0.1: another one waits for an answer";
    for (const bool observer : {false, true}) {
        SCOPED_TRACE(observer ? "an observer asked about" : "a player asked about");
        ServerWithOpponent withOpponent;
        LoopbackSide plain;
        LoopbackSide& server = observer ? withOpponent.server : plain;
        const quint16 port = observer ? withOpponent.port : server.StartServer("Srv");
        ASSERT_TRUE(!observer || withOpponent.ok);
        const std::size_t acceptsBefore = server.dialogs.acceptTexts.size();
        std::vector<std::unique_ptr<QTcpSocket>> crowd;
        int connected = 0;
        int closed = 0;
        bool answered = false;
        // One after another, each closed by the server before the next comes.
        const auto whileAsked = [&] {
            for (int i = 0; i < kCrowd; ++i) {
                crowd.push_back(std::make_unique<QTcpSocket>());
                QTcpSocket& s = *crowd.back();
                QObject::connect(&s, &QTcpSocket::connected, [&] { ++connected; });
                QObject::connect(&s, &QTcpSocket::disconnected, [&] { ++closed; });
                s.connectToHost("127.0.0.1", port);
                EXPECT_TRUE(WaitUntil([&] { return closed == i + 1; })) << i;
            }
            answered = true;
        };
        if (observer) {
            server.prompts.whileAsking = whileAsked;
            server.prompts.answers = {Answer::Yes};
        } else {
            server.dialogs.whileAccepting = whileAsked;
            server.dialogs.acceptAnswers = {kWhite};
        }
        QTcpSocket first;
        first.connectToHost("127.0.0.1", port);
        ASSERT_TRUE(WaitUntil([&] { return answered; }, 20000));
        EXPECT_EQ(server.dialogs.acceptTexts.size(), acceptsBefore + (observer ? 0 : 1));
        EXPECT_EQ(server.prompts.questions.size(), observer ? 1u : 0u);
        EXPECT_TRUE(server.prompts.messages.empty()) << server.prompts.messages.front();
        EXPECT_EQ(connected, kCrowd);
        EXPECT_EQ(LoggedLines(server, closedLine), kCrowd);
        // The one asked about was taken.
        EXPECT_TRUE(WaitUntil([&] { return first.bytesAvailable() > 0; }));
        EXPECT_TRUE(server.session.HasPeer());
        EXPECT_EQ(server.session.ObserverConnections(), observer ? 1 : 0);
    }
}

TEST(PeerTeardown, AnAcceptedPlayerWithoutAWholeRecordInTimeIsDropped) {
    const PeerRecord chat = Framed(MakeChatEvent("Raw: hello"));
    struct Case {
        const char* what;
        PeerRecord bytes;
    };
    const Case cases[] = {
        {"a player that says nothing", {}},
        {"a player that sends half a record", PeerRecord(chat.begin(), chat.begin() + 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackSide server;
        const quint16 port = server.StartServer("Srv");
        server.session.SetHandshakeTime(kShortHandshakeMs);
        server.dialogs.acceptAnswers = {kWhite};
        QTcpSocket raw;
        raw.connectToHost("127.0.0.1", port);
        ASSERT_TRUE(WaitUntil([&] { return raw.bytesAvailable() > 0; })) << "accepted";
        ASSERT_TRUE(server.session.HasPeer());
        Send(raw, c.bytes);
        ASSERT_TRUE(WaitUntil([&] { return raw.state() == QAbstractSocket::UnconnectedState; }));
        EXPECT_EQ(LoggedLines(server, "Dropped the connection to 127.0.0.1: no whole record in time"), 1);
        EXPECT_EQ(server.prompts.messages, std::vector<std::string>{"Connection closed"});
        EXPECT_FALSE(server.session.HasPeer());
        EXPECT_TRUE(server.session.IsListening());
    }
}

TEST(PeerTeardown, PlayersThatAnswerTheirAcceptanceAndObserversAreKept) {
    ServerWithOpponent live;
    ASSERT_TRUE(live.ok);
    // An observer's program joins only once its user has confirmed the acceptance, which may
    // take any time: one that says nothing is not dropped.
    live.server.prompts.answers = {Answer::Yes, Answer::Yes};
    LoopbackSide observer;
    observer.StartClient("Obs", live.port);
    ASSERT_TRUE(WaitUntil([&] { return observer.links.IsObserving(); }));
    QTcpSocket silentObserver;
    silentObserver.connectToHost("127.0.0.1", live.port);
    ASSERT_TRUE(WaitUntil([&] { return silentObserver.bytesAvailable() > 0; })) << "accepted";
    Settle(3 * kShortHandshakeMs);
    EXPECT_TRUE(live.server.session.HasPeer());
    EXPECT_EQ(live.server.session.Observers().size(), 2);
    EXPECT_EQ(silentObserver.state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(live.server.prompts.messages.empty());
    EXPECT_EQ(LoggedLines(live.server, "Dropped the connection to 127.0.0.1: no whole record in time"), 0);
}

TEST(PeerTeardown, TheOpponentLeavingWhileDisconnectIsAskedIsTornDownOnce) {
    ServerWithOpponent live;
    ASSERT_TRUE(live.ok);
    live.server.prompts.answers = {Answer::Yes};  // "Are you sure, you want to disconnect"
    live.server.prompts.whileAsking = [&] {
        live.opponent.prompts.answers = {Answer::Yes};
        live.opponent.session.DisconnectCommand();
        EXPECT_TRUE(WaitUntil([&] { return live.server.HasMessage("Connection closed"); }));
    };
    live.server.session.DisconnectCommand();
    EXPECT_EQ(live.server.prompts.messages, std::vector<std::string>{"Connection closed"});
    EXPECT_FALSE(live.server.session.HasPeer());
    EXPECT_TRUE(live.server.session.IsListening()) << "a new opponent may connect";
}

}  // namespace
}  // namespace quendric::test
