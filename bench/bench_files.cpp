// Loads a 300-half-move game at Interval 0 (as Open and as Paste do) and writes its FEN list,
// with every outward port doing nothing. Prints the time of each, in milliseconds.
#include "bench/MedianTime.h"
#include "bench/RandomGames.h"
#include "games/HeadlessGame.h"
#include "notation/FenPosition.h"
#include "notation/PgnWriter.h"

#include <cstdio>
#include <string>

using namespace quendric;

namespace {

// The PGN of a game of exactly halfMoves random legal moves.
std::string LongGame(int halfMoves) {
    HeadlessGame g;
    unsigned seed = 1;
    bench::PlayRandomGame(g.game, halfMoves, seed);
    return WritePgnFile(g.game, g.tags, g.settings);
}

}  // namespace

int main() {
    const int kHalfMoves = 300;
    const int kRuns = 21;
    const std::string pgn = LongGame(kHalfMoves);
    HeadlessGame w;

    const double open = bench::MedianMs(kRuns, [] {}, [&] { w.loader.LoadFileText("game.pgn", pgn); });
    const int loaded = w.game.LastMoveIndex() + 1;
    const double paste = bench::MedianMs(kRuns, [] {}, [&] { w.loader.LoadGameText(pgn); });
    std::string fenList;
    const double fen = bench::MedianMs(kRuns, [] {}, [&] { fenList = WriteGamePositions(w.game, PositionFormat::Fen, false); });
    const long lines = std::count(fenList.begin(), fenList.end(), '\n');

    std::printf("game of %d half-moves, %zu bytes of PGN; %d half-moves loaded\n", kHalfMoves, pgn.size(), loaded);
    std::printf("open (ReadPgn) at Interval 0:          %8.3f ms  (median of %d; target 20 ms)\n", open, kRuns);
    std::printf("paste (LoadGameText) at Interval 0:    %8.3f ms  (median of %d; target 20 ms)\n", paste, kRuns);
    std::printf("FEN list of %ld positions:             %8.3f ms  (median of %d; target 20 ms)\n", lines, fen, kRuns);
    return loaded == kHalfMoves ? 0 : 1;
}
