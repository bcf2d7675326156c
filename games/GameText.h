#pragma once

#include "core/ChessGame.h"
#include "notation/GameFileFormat.h"
#include "notation/GameFileSettings.h"
#include "core/GameTags.h"

#include <string>

namespace quendric {

// The game's tree as a file gets it: the comments of the records (typed in the comment box, or
// an engine's evaluation) where the settings let them be saved, beside what the file held.
MoveTree TreeForSaving(const ChessGame& game, const GameFileSettings& settings, const std::string& result);

// The game as Save writes it: the FEN or EPD lines of every position, or for Pgn and Other the
// PGN of a game file.
std::string WriteGameText(ChessGame& game, const GameTags& tags, const GameFileSettings& settings,
                          GameFileFormat format);

}  // namespace quendric
