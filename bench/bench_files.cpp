// Loads a 300-half-move game at Interval 0 (as Open and as Paste do) and writes its FEN list,
// with every outward port doing nothing. Prints the time of each, in milliseconds.
#include "bench/RandomGames.h"
#include "games/HeadlessGame.h"
#include "notation/FenPosition.h"
#include "notation/PgnWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace quendric;

namespace {

// The PGN of a game of exactly halfMoves random legal moves.
std::string LongGame(int halfMoves) {
    HeadlessGame g;
    unsigned seed = 1;
    bench::PlayRandomGame(g.game, halfMoves, seed);
    return WritePgnFile(g.game, g.tags, g.settings);
}

double MedianMs(int runs, const std::function<void()>& setup, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        setup();
        const auto start = std::chrono::steady_clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main() {
    const int kHalfMoves = 300;
    const int kRuns = 21;
    const std::string pgn = LongGame(kHalfMoves);
    HeadlessGame w;

    const double open = MedianMs(kRuns, [] {}, [&] { w.loader.LoadFileText("game.pgn", pgn); });
    const int loaded = w.game.m_nLastMove + 1;
    const double paste = MedianMs(kRuns, [] {}, [&] { w.loader.LoadGameText(pgn); });
    std::string fenList;
    const double fen = MedianMs(kRuns, [] {}, [&] { fenList = WriteGamePositions(w.game, PositionFormat::Fen, false); });
    const long lines = std::count(fenList.begin(), fenList.end(), '\n');

    std::printf("game of %d half-moves, %zu bytes of PGN; %d half-moves loaded\n", kHalfMoves, pgn.size(), loaded);
    std::printf("open (ReadPgn) at Interval 0:          %8.3f ms  (median of %d; target 20 ms)\n", open, kRuns);
    std::printf("paste (LoadGameText) at Interval 0:    %8.3f ms  (median of %d; target 20 ms)\n", paste, kRuns);
    std::printf("FEN list of %ld positions:             %8.3f ms  (median of %d; target 20 ms)\n", lines, fen, kRuns);
    return loaded == kHalfMoves ? 0 : 1;
}
