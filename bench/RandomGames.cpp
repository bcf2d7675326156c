#include "bench/RandomGames.h"

#include <random>

namespace quendric::bench {

namespace {

// One random legal move for the side to move, found by trying random squares; false when none
// was found in many tries (the game is over, or nearly so).
bool PlayRandomMove(ChessGame& game, std::mt19937& random) {
    for (int attempt = 0; attempt < 4000; ++attempt) {
        const int fr = static_cast<int>(random() % 8), fc = static_cast<int>(random() % 8);
        const int tr = static_cast<int>(random() % 8), tc = static_cast<int>(random() % 8);
        if (game.At(fr, fc).m_nColor != game.TurnColor()) continue;
        const BoardMove move{fr, fc, tr, tc, kQueen};
        if (game.IsLegalMove(move) && game.PlayMove(move) == 0) return true;
    }
    return false;
}

}  // namespace

void PlayRandomGame(ChessGame& game, int halfMoves, unsigned& seed) {
    for (;; ++seed) {
        game.ResetBoard();
        std::mt19937 random(seed);
        while (game.LastMoveIndex() + 1 < halfMoves && PlayRandomMove(game, random)) {
        }
        if (game.LastMoveIndex() + 1 == halfMoves) {
            ++seed;
            return;
        }
    }
}

}  // namespace quendric::bench
