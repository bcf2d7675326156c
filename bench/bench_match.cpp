// bench_match [GAMES] [scripted|stockfish]
//
// Plays a match and prints the processor time this program spent per game beside the time of
// its engines, and the latency per move: from writing the request to reading the move. With
// the scripted engine (it answers at once) the latency is what the program and the pipes add;
// with stockfish at a node limit it includes the engine's search.
#include "match/CMatchRunner.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

double OwnCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// A running process's user and system time from /proc, in milliseconds; 0 when gone.
double ProcessCpuMs(qint64 pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return 0.0;
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Fields after the name: state is 3rd overall; utime and stime are the 14th and 15th.
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int games = argc > 1 ? std::max(2, std::atoi(argv[1])) : 40;
    const bool stockfish = argc > 2 && std::string(argv[2]) == "stockfish";
    std::vector<std::string> words;
    std::istringstream line(
        stockfish ? "-engine name=A cmd=/usr/games/stockfish nodes=3000 -engine name=B cmd=/usr/games/stockfish nodes=3000"
                    " -each proto=uci option.Threads=1 option.Hash=8 -maxmoves 80"
                  : "-engine name=A cmd=" QUENDRIC_MATCH_ENGINE " arg=--score arg=0 -engine name=B cmd=" QUENDRIC_MATCH_ENGINE
                    " arg=--score arg=0 -each proto=uci tc=60+1 -maxmoves 100");
    for (std::string w; line >> w;) words.push_back(w);
    words.push_back("-games");
    words.push_back(std::to_string(games));
    const auto read = quendric::ParseMatchOptions(words);
    if (!read.options) {
        std::fprintf(stderr, "%s\n", read.error.c_str());
        return 2;
    }
    std::ostringstream out, err;
    double engineMs = 0.0;
    const double ownBefore = OwnCpuMs();
    std::vector<std::int64_t> latencies;
    {
        quendric::CMatchRunner runner(*read.options, out, err);
        runner.onEngineStopping = [&engineMs](qint64 pid) { engineMs += ProcessCpuMs(pid); };
        if (!runner.Prepare()) return 1;
        QEventLoop loop;
        runner.Run([&loop](int) { loop.quit(); });
        loop.exec();
        latencies = runner.MoveLatenciesUs();
    }
    const double ownMs = OwnCpuMs() - ownBefore;
    std::sort(latencies.begin(), latencies.end());
    const double median = latencies.empty() ? 0.0 : latencies[latencies.size() / 2] / 1000.0;
    const double worst = latencies.empty() ? 0.0 : latencies.back() / 1000.0;
    std::printf("engines: %s, games: %d, moves: %zu\n", stockfish ? "stockfish nodes=3000" : "scripted", games,
                latencies.size());
    std::printf("processor time per game: quendric %.2f ms, engines %.2f ms (%.1f%% of the engines')\n", ownMs / games,
                engineMs / games, engineMs > 0 ? 100.0 * ownMs / engineMs : 0.0);
    std::printf("latency per move: median %.3f ms, worst %.3f ms\n", median, worst);
    return 0;
}
