// The time from a move dropped on one board to the same move shown on the other board, over
// loopback TCP between two sessions in one process, for a few hundred moves made alternately
// from both sides. Prints the median, the 99th percentile and the worst.
#include "tests/net/LoopbackSide.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using quendric::Answer;
using quendric::test::LoopbackSide;
using quendric::test::ScriptedDialogs;
using quendric::test::WaitUntil;

namespace {

// Knights out and back: legal for ever, four plies a cycle.
const char* const kCycle[4][2] = {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[at];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int moves = argc > 1 ? std::atoi(argv[1]) : 400;

    LoopbackSide server;
    LoopbackSide client;
    const quint16 port = server.StartServer("Srv");
    server.dialogs.acceptAnswers = {quendric::kBlack};
    client.StartClient("Cli", port);
    if (port == 0 || !WaitUntil([&] { return server.session.HasPeer() && client.game.MayMove(); })) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }

    std::vector<double> micros;
    for (int i = 0; i < moves; ++i) {
        const int ply = i % 100;
        if (ply == 0 && i > 0) {
            // A new game now and then keeps the history short; nobody saves.
            client.prompts.answers = {Answer::No};
            server.prompts.answers = {Answer::No};
            client.game.NewGameCommand();
            WaitUntil([&] { return server.game.HistoryIndex() == -1 && client.game.MayMove(); });
        }
        LoopbackSide& mover = ply % 2 == 0 ? client : server;
        LoopbackSide& other = ply % 2 == 0 ? server : client;
        const int target = mover.game.HistoryIndex() + 1;
        const auto start = std::chrono::steady_clock::now();
        if (mover.Move(kCycle[ply % 4][0], kCycle[ply % 4][1]) != 0) {
            std::fprintf(stderr, "move %d refused\n", i);
            return 1;
        }
        if (!WaitUntil([&] { return other.game.HistoryIndex() == target; })) {
            std::fprintf(stderr, "move %d not shown\n", i);
            return 1;
        }
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::printf("bench_net: %zu moves over loopback, drop to shown on the other board\n", micros.size());
    std::printf("  median %.3f ms, p99 %.3f ms, worst %.3f ms (target: median < 2 ms, worst < 20 ms)\n",
                Percentile(micros, 0.5) / 1000.0, Percentile(micros, 0.99) / 1000.0,
                *std::max_element(micros.begin(), micros.end()) / 1000.0);
    return 0;
}
