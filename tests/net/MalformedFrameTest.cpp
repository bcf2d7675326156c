// Malformed frames and records sent over a real connection to a live session: nothing
// crashes or hangs, a malformed record leaves the game as it was, and a stream that is not
// ours is dropped as if the peer had closed it.
#include "net/PeerRecords.h"
#include "tests/net/LoopbackSide.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace quendric::test {
namespace {

PeerRecord Framed(std::int32_t prefix, const PeerRecord& body) {
    PeerRecord out;
    AppendInt32(out, prefix);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

PeerRecord Framed(const PeerRecord& body) { return Framed(static_cast<std::int32_t>(body.size()), body); }

// A server that has accepted a raw socket as its opponent and made one move.
class LiveServer {
public:
    LiveServer() {
        port = server.StartServer("Srv");
        server.dialogs.acceptAnswers = {kWhite};
        raw.connectToHost("127.0.0.1", port);
        ok = raw.waitForConnected(3000) && WaitUntil([this] { return server.session.HasPeer(); });
        // Its name, as a real program sends it on being accepted.
        Send(Framed(MakeNameEvent(EventPlayerName, "Raw")));
        ok = ok && server.Move("e2", "e4") == 0;
        board = server.Board();
        server.prompts.messages.clear();
    }
    void Send(const PeerRecord& bytes) {
        raw.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        raw.flush();
    }
    // A chat line after the bytes under test: once it shows, everything before it was read.
    bool StillInStep() {
        Send(Framed(MakeChatEvent("X: sentinel")));
        return WaitUntil([this] { return server.ChatCount("X: sentinel") == 1; });
    }
    bool Dropped() {
        return WaitUntil([this] { return !server.session.HasPeer() && server.HasMessage("Connection closed"); });
    }

    LoopbackSide server;
    QTcpSocket raw;
    quint16 port = 0;
    bool ok = false;
    std::string board;
};

TEST(MalformedFrames, TruncatedRecordsOfEveryTypeAreIgnored) {
    const PeerRecord full[] = {
        MakeMoveEvent(false, 1, 4, 3, 4),
        MakePieceMoveEvent(kPromotionMove, false, 1, 4, 3, 4, PieceCode{'q', kBlack, kQueen}),
        MakeObserverChatEvent(1, "O: x"), MakeByteEvent(EventUndo, 1), MakeByteEvent(EventRedo, 1),
        MakeAcceptedEvent(2, 5, "Srv"), MakeNameEvent(EventPlayerName, "Bob"), MakeNameEvent(EventResign, "Bob"),
        MakeNameEvent(EventDrawOffer, "Bob"), MakeNameEvent(EventEditRequest, "Bob"),
        MakeByteEvent(EventTurn, 1), MakeNameEvent(EventReplayRequest, "Bob"),
        MakeByteEvent(EventReplayPosition, 1), MakeGoToMoveEvent(0), MakeGameInfoEvent(GameTags{}),
        MakeByteEvent(EventPause, 0), MakeObserverAcceptedEvent(5, "Srv"), MakeIdEvent(EventObserverJoin, 5),
        MakeObserverGameEvent(5, "1. d4 *"), MakeSetPositionEvent({{0, 0, PieceCode{'k', kBlack, kKing}}}),
        MakeIdEvent(EventAreYouOk, 5), MakeIdEvent(EventFine, 5), MakeEngineLineEvent("resign"),
    };
    LiveServer live;
    ASSERT_TRUE(live.ok);
    for (const PeerRecord& record : full)
        for (std::size_t n = 1; n < record.size(); ++n) {
            const PeerRecord cut(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(n));
            live.Send(Framed(cut));
        }
    ASSERT_TRUE(live.StillInStep());
    EXPECT_EQ(live.server.Board(), live.board);
    EXPECT_EQ(live.server.game.HistoryIndex(), 0);
    EXPECT_TRUE(live.server.prompts.messages.empty());
    EXPECT_TRUE(live.server.prompts.questions.empty());
    EXPECT_EQ(live.server.files.tagSets, 0);
    EXPECT_TRUE(live.server.session.HasPeer());
}

TEST(MalformedFrames, EmptyAndNegativePrefixesCarryNoRecord) {
    LiveServer live;
    ASSERT_TRUE(live.ok);
    PeerRecord bytes = Framed(0, {});
    const PeerRecord negative = Framed(-1, {});
    bytes.insert(bytes.end(), negative.begin(), negative.end());
    live.Send(bytes);
    ASSERT_TRUE(live.StillInStep());
    EXPECT_EQ(live.server.Board(), live.board);
    // The largest record we take is read whole, and an unknown type in it is ignored.
    PeerRecord largest(static_cast<std::size_t>(kMaxRecordLength), 0x41);
    largest[0] = 9;
    live.Send(Framed(largest));
    ASSERT_TRUE(live.StillInStep());
    EXPECT_EQ(live.server.Board(), live.board);
}

TEST(MalformedFrames, StreamsThatAreNotOursAreDropped) {
    struct Case {
        const char* what;
        PeerRecord bytes;
    };
    PeerRecord flood = Framed(INT_MAX, {});
    flood.resize(8 * 1024 * 1024, 0x7F);  // and a flood of data behind it
    const Case cases[] = {
        {"prefix 2^31 - 1", Framed(INT_MAX, {})},
        {"prefix just above the largest record", Framed(kMaxRecordLength + 1, {})},
        {"prefix 2^31 - 1 with 8 MB behind it", flood},
        {"length shorter than the record", Framed(5, MakeMoveEvent(false, 1, 4, 3, 4))},
    };
    for (const Case& c : cases) {
        LiveServer live;
        ASSERT_TRUE(live.ok) << c.what;
        live.Send(c.bytes);
        live.Send(Framed(MakeChatEvent("X: after")));
        EXPECT_TRUE(live.Dropped()) << c.what;
        // As when the peer closes: the game may be saved before the board is reset.
        EXPECT_EQ(live.server.prompts.questions, std::vector<std::string>{"Do you want to save the playing game"}) << c.what;
        EXPECT_EQ(live.server.ChatCount("X: after"), 0) << c.what;
        // The server goes on listening and takes the next player.
        LoopbackSide next;
        live.server.dialogs.acceptAnswers = {kWhite};
        next.StartClient("Next", live.port);
        EXPECT_TRUE(WaitUntil([&] { return next.game.TurnColor() == kBlack && live.server.session.HasPeer(); })) << c.what;
    }
}

TEST(MalformedFrames, RandomBytesNeitherCrashNorHang) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 8; ++round) {
        LiveServer live;
        ASSERT_TRUE(live.ok);
        PeerRecord noise(4096);
        for (auto& b : noise) b = static_cast<std::uint8_t>(random());
        // Small prefixes now and then, so that some records get through to the handler.
        for (std::size_t at = 0; at + 4 < noise.size(); at += 97) {
            noise[at] = static_cast<std::uint8_t>(random() % 40);
            noise[at + 1] = noise[at + 2] = noise[at + 3] = 0;
        }
        live.server.prompts.answers.assign(64, Answer::No);
        live.Send(noise);
        Settle(30);
        live.raw.disconnectFromHost();
        ASSERT_TRUE(WaitUntil([&] { return !live.server.session.HasPeer(); })) << "round " << round;
        EXPECT_TRUE(live.server.session.IsListening());
    }
}

}  // namespace
}  // namespace quendric::test
