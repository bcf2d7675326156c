// Engines over a long session and under floods, with the scripted test engine:
//  1. N engine-against-engine games back to back on one board (default 100): the time per game
//     and the resident memory after game 10 and after the last.
//  2. One engine writes 100 MB with no line end, then 100 MB of analysis lines, before its
//     answer: the time, the longest stall of a 5 ms timer and the highest resident memory.
#include "tests/engine/EngineSoak.h"
#include "tests/engine/QtWait.h"
#include "tests/support/ProcessProbe.h"
#include "tests/support/StallMeter.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace quendric;
using namespace quendric::test;

namespace {

bool Soak(int games) {
    EngineSoak soak;
    std::string error;
    if (!soak.Start(QUENDRIC_TEST_ENGINE, error)) {
        std::printf("soak: %s\n", error.c_str());
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    long after10 = 0;
    for (int number = 0; number < games; ++number) {
        if (!soak.PlayGame(number, error) || soak.h.Moves() != EngineSoak::Game(number).moves) {
            std::printf("soak: %s\n", error.empty() ? "a game's moves differ from the script" : error.c_str());
            return false;
        }
        if (number == 9) after10 = ResidentKb();
    }
    const long last = ResidentKb();
    std::printf("soak   %d games in %.2f s (%.1f ms a game); resident memory after game 10: %ld kB, after game %d: "
                "%ld kB (%+.1f %%)\n",
                games, clock.elapsed() / 1000.0, static_cast<double>(clock.elapsed()) / games, after10, games, last,
                after10 > 0 ? 100.0 * static_cast<double>(last - after10) / static_cast<double>(after10) : 0.0);
    return true;
}

bool Flood(const char* what, const std::string& options) {
    EnginesHarness h;
    if (!h.StartEngine(kBlack, std::string(QUENDRIC_TEST_ENGINE) + " --uci --moves e7e5 " + options, kUci1) ||
        !WaitUntil([&] { return h.MessagesStartingWith("Black UCI engine is ready") == 1; })) {
        std::printf("%s: the test engine did not start\n", what);
        return false;
    }
    const long before = ResidentKb();
    StallMeter meter;
    QElapsedTimer clock;
    clock.start();
    if (h.Move("e2", "e4") != 0 || !h.WaitForIndex(1, 120000)) {
        std::printf("%s: the answer never came\n", what);
        return false;
    }
    std::printf("flood  %s: %.2f s; longest stall of a 5 ms timer %lld ms; resident memory %ld kB before, %ld kB "
                "at most\n",
                what, clock.elapsed() / 1000.0, static_cast<long long>(meter.LongestGapMs()), before,
                meter.PeakResidentKb());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int games = argc > 1 ? std::atoi(argv[1]) : 100;
    bool ok = Soak(games < 10 ? 10 : games);
    ok = Flood("100 MB without a line end", "--flood-bytes 100000000") && ok;
    ok = Flood("100 MB of analysis lines", "--flood 1724137") && ok;
    return ok ? 0 : 1;
}
