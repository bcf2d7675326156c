#pragma once

// The game in progress as the recovery file holds it: a PGN game with every tag of the game
// (values escaped as PGN escapes them), the set-up position the moves start from, every recorded
// move (also those taken back) with its comment, the ply shown, and the termination "*". Read back
// strictly: a file that is cut or damaged anywhere is refused as a whole, never read in part.

#include "core/ChessGame.h"
#include "core/GameTags.h"
#include "games/GameLoader.h"

#include <string>
#include <vector>

namespace quendric {

// What a recovery file holds, once read.
struct RecoveredGame {
    GameTags tags;
    // The FEN the moves start from; empty for the initial position.
    std::string startFen;
    // Each recorded move's SAN and comment, in order.
    std::vector<std::string> moves;
    std::vector<std::string> comments;
    // The number of moves played on the board (the rest were taken back and may be redone).
    int currentPly = 0;
    // The movetext of the game's variations and comments beside its records; empty when it
    // has none.
    std::string tree;
};

// The recovery text of the game.
std::string WriteRecoveryText(const ChessGame& game, const GameTags& tags);

// Reads a recovery text; false when it is not one, whole and well formed (then game is unusable).
bool ReadRecoveryText(const std::string& text, RecoveredGame& game);

// Brings the recovered game onto the board through the loader, as opening the file would, then
// its tags, comments and the ply shown. The moves are first played on a game off the screen:
// when they do not all play as written, false, and the board is not touched.
bool RestoreRecoveredGame(const std::string& text, GameLoader& loader, ChessGame& game, GameTags& tags);

}  // namespace quendric
