#pragma once

#include "core/ChessGame.h"
#include "notation/GameFileFormat.h"
#include "notation/GameFileSettings.h"
#include "core/GameTags.h"

#include <string>

namespace quendric {

// The game as Save writes it: the FEN or EPD lines of every position, or for Pgn and Other the
// PGN of a game file.
std::string WriteGameText(ChessGame& game, const GameTags& tags, const GameFileSettings& settings,
                          GameFileFormat format);

}  // namespace quendric
