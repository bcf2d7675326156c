#pragma once

// The FEN lines of every position of a PGN game, replayed on a Position instead of a whole game:
// the fast way the command-line converter writes .fen files.

#include <optional>
#include <string>

namespace quendric {

// The lines a .fen save of the game would hold (each "<FEN> \r\n", from the start position to
// the last move), or nothing when the game is one this reader leaves to the full game: a game
// without moves or with a FEN tag, or a move not written in plain SAN for the side to move.
// Reading stops where the game's own reading stops (a result, the next game's tags).
std::optional<std::string> PgnGameFenLines(const std::string& text);

}  // namespace quendric
