#pragma once

#include "core/ChessGame.h"

namespace quendric::bench {

// Resets the game and plays random legal moves until it holds exactly halfMoves of them (a game
// that ends sooner is played again from the next seed). seed is the first seed tried, and on
// return the one after the seed that gave the game, so successive calls give different games.
void PlayRandomGame(ChessGame& game, int halfMoves, unsigned& seed);

}  // namespace quendric::bench
