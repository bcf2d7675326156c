// Engines on one board, with the scripted test engine answering at once.
//  1. Engine against engine, 300 half-moves, xboard and UCI: the time the program adds to each
//     move, from the moment one engine has written its move line to the moment the other engine
//     has read the move or position it is sent (both engines stamp these with the monotonic
//     clock, which all processes share). Median and worst.
//  2. A flood of 100,000 analysis lines before one answer: the longest time the event loop does
//     not run (a 1 ms timer measures the gaps), and the lines read per second.
#include "tests/engine/EnginesHarness.h"
#include "tests/engine/QtWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace quendric;
using namespace quendric::test;
namespace fs = std::filesystem;

namespace {

struct Stamp {
    long long ns;
    std::string line;
};

void ReadTiming(const fs::path& path, std::vector<Stamp>& sent, std::vector<Stamp>& received) {
    std::ifstream in(path);
    std::string kind;
    Stamp s;
    while (in >> kind >> s.ns) {
        std::getline(in, s.line);
        if (!s.line.empty() && s.line[0] == ' ') s.line.erase(0, 1);
        (kind == "send" ? sent : received).push_back(s);
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// For every answer of one engine, the delay until the other read what it is told of it.
void Delays(const std::vector<Stamp>& sent, const std::vector<Stamp>& received, bool uci, std::vector<double>& out) {
    for (const Stamp& s : sent) {
        for (const Stamp& r : received) {
            if (r.ns < s.ns) continue;
            const bool told = uci ? r.line.rfind("go ", 0) == 0 : (r.line == "go" || r.line.size() == 4);
            if (!told) continue;
            out.push_back(static_cast<double>(r.ns - s.ns) / 1e6);
            break;
        }
    }
}

bool PlayEngineGame(const fs::path& dir, bool uci, int halfMoves) {
    EnginesHarness h;
    const std::string engine = QUENDRIC_TEST_ENGINE;
    const std::string options = uci ? " --uci" : "";
    const int protocol = uci ? kUci1 : kWinBoard2;
    const fs::path whiteTiming = dir / (uci ? "uci_white" : "xb_white");
    const fs::path blackTiming = dir / (uci ? "uci_black" : "xb_black");
    if (!h.StartEngine(kWhite, engine + options + " --moves g1f3,f3g1 --timing " + whiteTiming.string(), protocol) ||
        !h.StartEngine(kBlack, engine + options + " --moves g8f6,f6g8 --timing " + blackTiming.string(), protocol)) {
        std::printf("the test engine did not start\n");
        return false;
    }
    Spin(500);
    QElapsedTimer clock;
    clock.start();
    h.engines->Menus().MoveNowCommand(kWhite);
    if (!h.WaitForIndex(halfMoves - 1, 120000)) {
        std::printf("stopped after %d half-moves\n", h.game.HistoryIndex() + 1);
        return false;
    }
    const double total = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    h.engines->Menus().CloseCommand(kWhite);
    h.engines->Menus().CloseCommand(kBlack);
    Spin(700);

    std::vector<Stamp> whiteSent, whiteReceived, blackSent, blackReceived;
    ReadTiming(whiteTiming, whiteSent, whiteReceived);
    ReadTiming(blackTiming, blackSent, blackReceived);
    std::vector<double> delays;
    // The first answer found the other engine's board not yet known: it is set, not timed.
    if (!whiteSent.empty()) whiteSent.erase(whiteSent.begin());
    Delays(whiteSent, blackReceived, uci, delays);
    Delays(blackSent, whiteReceived, uci, delays);
    std::printf("%-6s %d half-moves in %.0f ms; %zu moves timed: median %.3f ms, worst %.3f ms"
                " (targets: median under 1 ms, worst under 20 ms)\n",
                uci ? "UCI" : "xboard", halfMoves, total, delays.size(), Median(delays),
                delays.empty() ? 0.0 : *std::max_element(delays.begin(), delays.end()));
    return true;
}

bool Flood(int lines) {
    EnginesHarness h;
    if (!h.StartEngine(kBlack, std::string(QUENDRIC_TEST_ENGINE) + " --uci --moves e7e5 --flood " + std::to_string(lines),
                       kUci1)) {
        std::printf("the test engine did not start\n");
        return false;
    }
    Spin(500);
    QElapsedTimer sinceTick;
    long long longestGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    QElapsedTimer clock;
    clock.start();
    h.Move("e2", "e4");
    sinceTick.start();
    ticker.start(1);
    const bool answered = h.WaitForIndex(1, 120000);
    ticker.stop();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (!answered) {
        std::printf("the flooding engine's answer never came\n");
        return false;
    }
    std::printf("flood  %d analysis lines read in %.2f s (%.0f lines/s); longest time the event loop did not run:"
                " %.1f ms (target: under 50 ms); transcript kept: %zu bytes\n",
                lines, seconds, lines / seconds, static_cast<double>(longestGap) / 1e6,
                h.engines->Process(kBlack).Log().size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int halfMoves = argc > 1 ? std::atoi(argv[1]) : 300;
    const int floodLines = argc > 2 ? std::atoi(argv[2]) : 100000;
    const fs::path dir = fs::temp_directory_path() / ("quendric_bench_engine_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    bool ok = PlayEngineGame(dir, false, halfMoves);
    ok = PlayEngineGame(dir, true, halfMoves) && ok;
    ok = Flood(floodLines) && ok;
    fs::remove_all(dir);
    return ok ? 0 : 1;
}
