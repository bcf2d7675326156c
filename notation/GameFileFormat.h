#pragma once

#include <string>

namespace quendric {

enum class GameFileFormat { Pgn, Fen, Epd, Other };

// By a three-letter text exactly "FEN"/"fen", "EPD"/"epd", "PGN"/"pgn"; Other for anything else.
GameFileFormat FormatOfExtension(const std::string& extension);
// By the last three characters of a name, dot or not (Save): "gamefen" is FEN.
GameFileFormat FormatOfLastThree(const std::string& name);
// By the part of a name after its last dot (Save As, Open): "gamefen" is Other.
GameFileFormat FormatOfDotExtension(const std::string& name);

}  // namespace quendric
