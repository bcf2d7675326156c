// A chess server that misbehaves during a game: one endless line, a flood of lines, text that
// comes one byte at a time. The event loop keeps running (a 5 ms timer is never held up for a
// second; three under the sanitizer), memory stays bounded whatever the server sends, the game
// on the board is kept, and a move that follows the flood is still played.
#include "ics/CIcsConsole.h"
#include "tests/ics/IcsClientSide.h"
#include "tests/support/ProcessProbe.h"
#include "tests/support/StallMeter.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdio>

namespace quendric::test {
namespace {

// Far above anything the client keeps of the server's text, far below what was sent.
constexpr long kMemoryBoundKb = 48 * 1024;

std::string Update(const std::string& pretty, int white, int black, char toMove, int relation) {
    return Style12Line(77, "GuestQXYZ", "Bob", relation, white, black, "x", pretty, toMove) + "\n\r";
}

class HostileServer : public testing::Test {
protected:
    // Logged in with the console open, in a game where White (the user) has played e4.
    void SetUp() override {
        ASSERT_NE(server.Listen(), 0);
        ASSERT_TRUE(c.LogIn(server));
        c.client.ConsoleCommand();
        server.Send("\n\rCreating: GuestQXYZ (++++) Bob (++++) unrated blitz 3 0\n\r" +
                    Update("none", 180, 180, 'W', 1) + "fics% ");
        ASSERT_TRUE(WaitUntil([&] { return c.prompts.messages.size() == 1; }));
        ASSERT_EQ(c.side.Move("e2", "e4"), 0);
        ASSERT_TRUE(WaitUntil([&] { return server.Count("e4") == 1; }));
        server.Send(Update("e4", 178, 180, 'B', -1) + "fics% ");
        ASSERT_TRUE(WaitUntil([&] { return c.side.game.HistoryIndex() == 0; }));
        baselineKb = ResidentKb();
        meter.Reset();
    }
    // The answer that follows the hostile text.
    static std::string Answer() { return "\n\r" + Update("e5", 178, 175, 'W', 1) + "fics% "; }
    void ExpectAnswerPlayedLoopRunningMemoryBounded(const char* what, int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(WaitUntil([&] { return c.side.game.HistoryIndex() == 1; }, timeoutMs))
            << "the move after it was not played";
        std::printf("%s: handled in %lld ms, longest stall of a 5 ms timer %lld ms, resident memory %ld kB "
                    "before, %ld kB at most\n",
                    what, static_cast<long long>(clock.elapsed()), static_cast<long long>(meter.LongestGapMs()),
                    baselineKb, meter.PeakResidentKb());
        EXPECT_EQ(c.side.LetterAt("e4"), 'P');
        EXPECT_EQ(c.side.LetterAt("e5"), 'p');
        EXPECT_TRUE(c.client.LoggedIn());
        EXPECT_LT(meter.LongestGapMs(), kStallBoundMs);
        if (kResidentMemoryIsMeaningful) {
            EXPECT_LT(meter.PeakResidentKb() - baselineKb, kMemoryBoundKb);
        }
    }

    // Status lines saying a server line was cut.
    int CutNotices() const {
        int n = 0;
        for (const StatusLine& line : c.prompts.statuses)
            n += line.pane == 0 && line.text == "Server line too long, cut at 4096 characters";
        return n;
    }

    ScriptedIcsServer server;
    IcsClientSide c;
    StallMeter meter;
    long baselineKb = 0;
};

TEST_F(HostileServer, OneEndlessLineOfAHundredMegabytesIsCut) {
    server.Flood("0123456789abcdef", FloodBytes(100LL * 1000 * 1000), Answer());
    ExpectAnswerPlayedLoopRunningMemoryBounded("one line of 100 MB", 18000);
    // Only the start of the line reached the console.
    const QString lower = c.client.Console()->LowerText();
    EXPECT_LT(lower.size(), 256 * 1024);
    EXPECT_TRUE(lower.contains(QStringLiteral("0123456789abcdef")));
    EXPECT_EQ(CutNotices(), 1) << "the user is told, once";
}

TEST_F(HostileServer, AFloodOfLinesIntoTheOpenConsole) {
    // Lines the console shows; the console keeps only its newest lines.
    const std::string line = "Bob(U) tells you: are you still there? are you still there?\n\r";
    // The console's drawing sets the pace (some 0.5 MB a second here); the rest waits in the socket.
    server.Flood(line, FloodBytes(2LL * 1000 * 1000), Answer());
    ExpectAnswerPlayedLoopRunningMemoryBounded("2 MB of lines into the console", 18000);
    EXPECT_LE(c.client.Console()->LowerText().count(QLatin1Char('\n')), CIcsConsole::kTranscriptLines + 1);
    EXPECT_EQ(CutNotices(), 0);
}

TEST_F(HostileServer, TextOneByteAtATimeIsPutTogether) {
    // One byte every 20 ms (the answer is some 200 bytes): lines are put together over many reads
    // while the window runs on.
    server.Trickle("\n\rBob(U) tells you: hi" + Answer(), 20);
    ExpectAnswerPlayedLoopRunningMemoryBounded("one byte at a time", 18000);
    EXPECT_TRUE(c.client.Console()->LowerText().contains(QStringLiteral("Bob(U) tells you: hi")));
}

}  // namespace
}  // namespace quendric::test
