// Peers that misbehave while a game is on: one that sends a record a byte at a time, a crowd of
// 500 connections to our server, a chat without end. The event loop keeps running (a 5 ms timer
// is never held up for a second; three under the sanitizer), memory stays bounded, connections
// beyond what the session takes are closed, and the game with the opponent goes on.
#include "net/PeerRecords.h"
#include "net/CChatWindow.h"
#include "net/CNetworkSession.h"
#include "tests/net/LoopbackSide.h"
#include "tests/support/ProcessProbe.h"
#include "tests/support/StallMeter.h"

#include <QPlainTextEdit>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace quendric::test {
namespace {

constexpr long kMemoryBoundKb = 48 * 1024;

PeerRecord Framed(const PeerRecord& body) {
    PeerRecord out;
    AppendInt32(out, static_cast<std::int32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A server whose opponent is a raw socket, in a game where the server (White) has played e4.
class HostilePeer : public testing::Test {
protected:
    void SetUp() override {
        port = server.StartServer("Srv");
        ASSERT_NE(port, 0);
        server.dialogs.acceptAnswers = {kWhite};
        opponent.connectToHost("127.0.0.1", port);
        ASSERT_TRUE(opponent.waitForConnected(3000));
        ASSERT_TRUE(WaitUntil([this] { return server.session.HasPeer(); }));
        // Its name, as a real program sends it on being accepted.
        Send(Framed(MakeNameEvent(EventPlayerName, "Cli")));
        ASSERT_EQ(server.Move("e2", "e4"), 0);
        board = server.Board();
        baselineKb = ResidentKb();
        meter.Reset();
    }
    void Send(const PeerRecord& bytes) {
        opponent.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        opponent.flush();
    }
    // The opponent's chat line arrives: the connection to it still works.
    bool OpponentStillHeard(const std::string& line) {
        Send(Framed(MakeChatEvent(line)));
        return WaitUntil([&] { return server.ChatCount(line) == 1; });
    }
    void ExpectGameKeptLoopRunningMemoryBounded(const char* what) {
        std::printf("%s: longest stall of a 5 ms timer %lld ms, resident memory %ld kB before, %ld kB at most\n",
                    what, static_cast<long long>(meter.LongestGapMs()), baselineKb, meter.PeakResidentKb());
        EXPECT_TRUE(server.session.HasPeer());
        EXPECT_EQ(server.Board(), board);
        EXPECT_EQ(server.game.HistoryIndex(), 0);
        EXPECT_LT(meter.LongestGapMs(), kStallBoundMs);
        if (kResidentMemoryIsMeaningful) {
            EXPECT_LT(meter.PeakResidentKb() - baselineKb, kMemoryBoundKb);
        }
    }

    LoopbackSide server;
    QTcpSocket opponent;
    quint16 port = 0;
    std::string board;
    StallMeter meter;
    long baselineKb = 0;
};

TEST_F(HostilePeer, ARecordSentAByteAtATimeArrivesWhole) {
    // One byte every 200 ms.
    const PeerRecord bytes = Framed(MakeChatEvent("Cli: slow"));
    std::size_t sent = 0;
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, &trickle, [&] {
        if (sent < bytes.size()) Send(PeerRecord{bytes[sent++]});
    });
    trickle.start(200);
    ASSERT_TRUE(WaitUntil([&] { return server.ChatCount("Cli: slow") == 1; }, 15000));
    EXPECT_TRUE(OpponentStillHeard("Cli: after"));
    ExpectGameKeptLoopRunningMemoryBounded("a record a byte at a time");
}

TEST_F(HostilePeer, FiveHundredConnectionsAreTurnedAwayBeyondWhatTheSessionTakes) {
    server.prompts.answers.clear();  // every observer is refused
    std::vector<std::unique_ptr<QTcpSocket>> crowd;
    for (int i = 0; i < 500; ++i) {
        crowd.push_back(std::make_unique<QTcpSocket>());
        crowd.back()->connectToHost("127.0.0.1", port);
    }
    // The kernel lets them in a few at a time (the listening backlog is small, and a refused
    // attempt is retried after a growing pause), so the test watches for a few seconds only.
    Settle(4000);
    int turnedAway = 0;
    for (const auto& s : crowd) turnedAway += s->state() == QAbstractSocket::UnconnectedState;
    std::printf("500 connections: %d turned away so far, %d kept, %zu questions asked\n", turnedAway,
                server.session.ObserverConnections(), server.prompts.questions.size());
    EXPECT_GT(turnedAway, 0);
    EXPECT_EQ(server.session.ObserverConnections(), CNetworkSession::kMaxObserverConnections);
    EXPECT_EQ(server.prompts.questions.size(), static_cast<std::size_t>(CNetworkSession::kMaxObserverConnections));
    int notices = 0;
    for (const StatusLine& line : server.prompts.statuses)
        notices += line.pane == 0 && line.text == "Too many connections: new ones are closed";
    EXPECT_EQ(notices, 1) << "the user is told, once for the crowd";
    EXPECT_TRUE(OpponentStillHeard("Cli: still here"));
    ExpectGameKeptLoopRunningMemoryBounded("500 connections");
    // Once the crowd has gone, an observer is welcome again.
    crowd.clear();
    ASSERT_TRUE(WaitUntil([&] { return server.session.ObserverConnections() == 0; }));
    server.prompts.answers = {Answer::Yes};
    QTcpSocket observer;
    observer.connectToHost("127.0.0.1", port);
    EXPECT_TRUE(WaitUntil([&] { return observer.bytesAvailable() > 0; }));
    EXPECT_EQ(server.session.ObserverConnections(), 1);
}

TEST(HostileChat, AChatWithoutEndKeepsOnlyTheNewestLines) {
    CChatWindow window({});
    const int lines = CChatWindow::kTranscriptLines + 1000;
    const std::string filler(200, 'w');
    for (int i = 0; i < lines; ++i) window.AppendLine("Cli: " + std::to_string(i) + " " + filler);
    EXPECT_EQ(window.m_transcript->blockCount(), CChatWindow::kTranscriptLines);
    const QString text = window.Transcript();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Cli: 1000 ")));
    EXPECT_TRUE(text.endsWith(QString::fromStdString("Cli: " + std::to_string(lines - 1) + " " + filler)));
}

}  // namespace
}  // namespace quendric::test
