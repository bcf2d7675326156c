// Writes a PGN collection for the conversion benchmark: `make_collection FILE GAMES HALFMOVES`.
// A hundred different games of exactly HALFMOVES random legal moves are repeated until the file
// holds GAMES games, each with its own tags and a result.
#include "bench/RandomGames.h"
#include "games/HeadlessGame.h"
#include "notation/PgnWriter.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace quendric;

namespace {

std::string MoveText(int halfMoves, unsigned& seed) {
    HeadlessGame g;
    bench::PlayRandomGame(g.game, halfMoves, seed);
    return WritePgn(g.game, g.tags, g.settings);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_collection FILE GAMES HALFMOVES\n");
        return 2;
    }
    const int games = std::atoi(argv[2]);
    const int halfMoves = std::atoi(argv[3]);
    std::vector<std::string> distinct;
    unsigned seed = 1;
    for (int i = 0; i < 100 && i < games; ++i) distinct.push_back(MoveText(halfMoves, seed));
    std::ofstream out(argv[1], std::ios::binary);
    const char* results[] = {"1-0", "0-1", "1/2-1/2", "*"};
    for (int i = 0; i < games; ++i) {
        out << "[Event \"Benchmark\"]\r\n[Site \"Here\"]\r\n[Round \"" << i + 1 << "\"]\r\n[White \"A\"]\r\n[Black \"B\"]\r\n"
            << "[Result \"" << results[i % 4] << "\"]\r\n\r\n"
            << distinct[static_cast<std::size_t>(i) % distinct.size()] << ' ' << results[i % 4] << "\r\n\r\n";
    }
    return out ? 0 : 1;
}
