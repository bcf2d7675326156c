/*
 * Finds a file's format from the ending of its name, with both name forms reduced to one
 * comparison of the extension.
 */
#include "notation/GameFileFormat.h"

namespace quendric {

GameFileFormat FormatOfExtension(const std::string& extension) {
    if (extension == "FEN" || extension == "fen") return GameFileFormat::Fen;
    if (extension == "EPD" || extension == "epd") return GameFileFormat::Epd;
    if (extension == "PGN" || extension == "pgn") return GameFileFormat::Pgn;
    return GameFileFormat::Other;
}

GameFileFormat FormatOfLastThree(const std::string& name) {
    // A shorter name must not reach substr, where size() - 3 would wrap around.
    return FormatOfExtension(name.size() < 3 ? std::string() : name.substr(name.size() - 3));
}

GameFileFormat FormatOfDotExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // Only the last dot counts: games.fen.pgn is PGN.
    return FormatOfExtension(dot == std::string::npos ? std::string() : name.substr(dot + 1));
}

}  // namespace quendric
