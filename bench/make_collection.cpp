// Writes a PGN collection for the conversion benchmark: `make_collection FILE GAMES HALFMOVES`.
// A hundred different games of exactly HALFMOVES random legal moves are repeated until the file
// holds GAMES games, each with its own tags and a result.
#include "core/ChessGame.h"
#include "notation/MoveWriter.h"
#include "notation/PgnWriter.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace quendric;

namespace {

struct Board {
    Board() : game(prompts, events, display, hooks), writer(game) {
        game.SetMoveTextWriter(&writer);
        game.ResetBoard();
    }
    NullPrompts prompts;
    NullEventSink events;
    NullDisplay display;
    NullHooks hooks;
    ChessGame game;
    GameMoveWriter writer;
};

bool RandomMove(ChessGame& g, std::mt19937& random) {
    for (int attempt = 0; attempt < 4000; ++attempt) {
        const int fr = static_cast<int>(random() % 8), fc = static_cast<int>(random() % 8);
        const int tr = static_cast<int>(random() % 8), tc = static_cast<int>(random() % 8);
        if (g.At(fr, fc).m_nColor != g.m_nTurnColor) continue;
        const Move move{fr, fc, tr, tc, kQueen};
        if (g.IsLegalMove(move) && g.PlayMove(move) == 0) return true;
    }
    return false;
}

std::string MoveText(int halfMoves, unsigned& seed) {
    for (;; ++seed) {
        Board b;
        std::mt19937 random(seed);
        while (b.game.m_nLastMove + 1 < halfMoves && RandomMove(b.game, random)) {
        }
        if (b.game.m_nLastMove + 1 != halfMoves) continue;
        GameTags tags;
        GameFileSettings settings;
        ++seed;
        return WritePgn(b.game, tags, settings);
    }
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
