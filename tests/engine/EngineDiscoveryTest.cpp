// Finding engines on this machine: Debian's engines answer with their protocol, a program that
// is no engine is refused, and the event loop keeps running all the while.

#include "engine/CEngineDiscovery.h"
#include "engine/CEngineProber.h"
#include "tests/support/EventLoopWaits.h"
#include "tests/support/StallMeter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <map>

namespace quendric::test {
namespace {

// What the Finished signal delivered, copied so that it outlives the discovery. The second text of
// a refused pair is the reason. The done flag is separate because empty lists alone could not tell
// a finished search from one still running.
struct Found {
    std::vector<EngineEntry> engines;
    std::vector<std::pair<std::string, std::string>> refused;
    bool done = false;
};

// Runs one discovery to its end while the event loop turns. Answer times and the connection are
// set before Start, so no result can be missed. If the wait runs out, the check fails and the
// caller gets a Found with done still false.
Found Discover(const std::vector<std::string>& commands, int uciMs, int xboardMs, StallMeter* meter = nullptr) {
    CEngineDiscovery discovery;
    discovery.SetAnswerTimes(uciMs, xboardMs);
    Found found;
    QObject::connect(&discovery, &CEngineDiscovery::Finished,
                     [&](const std::vector<EngineEntry>& engines, const std::vector<std::pair<std::string, std::string>>& refused) {
                         found.engines = engines;
                         found.refused = refused;
                         found.done = true;
                     });
    // Reset right before the start, so the time spent on setup does not count as a stall.
    if (meter != nullptr) meter->Reset();
    discovery.Start(commands);
    EXPECT_TRUE(WaitUntil([&] { return found.done; }, 30000));
    return found;
}

TEST(EngineDiscoveryTest, DebiansEnginesAreFoundWithTheirProtocol) {
    const std::vector<KnownEngine>& known = KnownEngines();
    const std::map<std::string, int> expected = {{"stockfish", kUci2}, {"fairymax", kWinBoard2}, {"gnuchess", kUci2},
                                                 {"phalanx", kWinBoard2}, {"hoichess", kWinBoard2}, {"sjeng", kWinBoard2}};
    const std::vector<std::string> commands =
        FindKnownEngines({"/usr/games"}, [](const std::string& path) { return ::access(path.c_str(), X_OK) == 0; });
    // Six engines are expected, so a machine offering fewer commands skips the test instead of
    // failing it.
    if (commands.size() < expected.size()) GTEST_SKIP() << "Debian's engines are not all installed in /usr/games";
    ASSERT_FALSE(known.empty());
    const Found found = Discover(commands, EngineProbe::kUciAnswerMs, EngineProbe::kXboardAnswerMs);
    // The message is evaluated only when the check fails, which means the list has an entry and
    // front() is valid.
    EXPECT_TRUE(found.refused.empty()) << found.refused.front().first << ": " << found.refused.front().second;
    std::map<std::string, int> protocols;
    for (const EngineEntry& entry : found.engines) {
        const std::size_t slash = entry.command.rfind('/');
        // Cuts the file name out of the command. In "/usr/games/gnuchess --uci" the last slash is
        // at 10 and the space at 19, giving 19 - 10 - 1 = 8 characters. Without a space the count
        // becomes huge and substr stops at the end of the text.
        protocols[entry.command.substr(slash + 1, entry.command.find(' ', slash) - slash - 1)] = entry.protocol;
        EXPECT_FALSE(entry.name.empty()) << entry.command;
    }
    for (const auto& [file, protocol] : expected) EXPECT_EQ(protocols[file], protocol) << file;
    // What the engines said of themselves.
    for (const EngineEntry& entry : found.engines) {
        if (entry.command == "/usr/games/stockfish") {
            EXPECT_EQ(entry.name.rfind("Stockfish", 0), 0u) << entry.name;
            EXPECT_TRUE(std::any_of(entry.options.begin(), entry.options.end(),
                                    [](const EngineOption& o) { return o.name == "Hash" && o.type == EngineOption::Type::Spin; }));
        }
    }
}

TEST(EngineDiscoveryTest, AProgramThatIsNoEngineIsRefusedWithoutBlockingTheWindow) {
    StallMeter meter;
    // Three ways to fail: cat only echoes the question and keeps running, true exits at once, and
    // the last path does not exist. With 400 ms for an answer, a blocking wait for cat would
    // exceed the 300 ms gap allowed below.
    const Found found = Discover({"/bin/cat", "/bin/true", "/no/such/program"}, 400, 400, &meter);
    EXPECT_TRUE(found.engines.empty());
    // The entries are indexed next, so a wrong count has to stop the test here.
    ASSERT_EQ(found.refused.size(), 3u);
    EXPECT_EQ(found.refused[0].second, "it gave no answer in time");
    EXPECT_EQ(found.refused[1].second, "it ended without answering");
    EXPECT_EQ(found.refused[2].second.rfind("it could not be started", 0), 0u) << found.refused[2].second;
    // The questions took their time on timers, never in a wait that holds the event loop.
    EXPECT_LT(meter.LongestGapMs(), 300);
}

// An xboard engine that ends at once after refusing "uci", as hoichess does: its end is no answer
// to the xboard question asked of its next start.
TEST(EngineDiscoveryTest, AnEngineEndingAfterRefusingUciIsAskedTheXboardWay) {
    // The process id keeps test processes running at the same time from sharing one script.
    const std::string script = "/tmp/quendric-refuses-uci-" + std::to_string(::getpid()) + ".sh";
    {
        std::FILE* file = std::fopen(script.c_str(), "w");
        ASSERT_NE(file, nullptr);
        // The script exits only when its first line is "uci". Otherwise it reads a second line,
        // names itself in a feature line and waits in the last read, so it is still running when
        // its answer arrives.
        std::fputs("#!/bin/sh\nread first\nif [ \"$first\" = uci ]; then echo 'Illegal move: uci'; echo 'Error (unknown command): uci'; exit 1; fi\n"
                   "read second\necho 'feature myname=\"Refuser 1.0\" done=1'\nread rest\n",
                   file);
        // Closing writes out the buffered text, and Linux refuses to execute a file that is still
        // open for writing.
        std::fclose(file);
        ::chmod(script.c_str(), 0755);
    }
    // The end of the first process and the start of the second lie close together, so their order
    // of arrival may vary; every run must give the same result.
    for (int run = 0; run < 3; ++run) {
        const Found found = Discover({script}, 2000, 2000);
        // Both lists may be empty when this fails, so the message looks before calling front().
        ASSERT_EQ(found.engines.size(), 1u) << (found.refused.empty() ? "" : found.refused.front().second);
        EXPECT_EQ(found.engines[0].protocol, kWinBoard2);
        EXPECT_EQ(found.engines[0].name, "Refuser 1.0");
    }
    std::remove(script.c_str());
}

}  // namespace
}  // namespace quendric::test
