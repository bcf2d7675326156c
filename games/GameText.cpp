#include "games/GameText.h"

#include "games/GameTreeKeeper.h"
#include "notation/FenPosition.h"
#include "notation/PgnWriter.h"

namespace quendric {

std::string WriteGameText(ChessGame& game, const GameTags& tags, const GameFileSettings& settings,
                          GameFileFormat format) {
    switch (format) {
        case GameFileFormat::Fen: return WriteGamePositions(game, PositionFormat::Fen, settings.saveWithComments);
        case GameFileFormat::Epd: return WriteGamePositions(game, PositionFormat::Epd, settings.saveWithComments);
        default: break;
    }
    // A game with variations, comments or glyphs from its file keeps them all.
    const GameTreeKeeper* keeper = GameTreeKeeper::Of(game);
    if (keeper != nullptr && keeper->HasExtras()) {
        // The Result tag's result, or the one the file's moves ended with.
        const std::string& result = tags[GameTag::Result];
        const bool known = result == "1-0" || result == "0-1" || result == "1/2-1/2";
        GameTags written = tags;
        MoveTree tree = keeper->TreeForSaving(game, settings, known ? result : keeper->Tree().Result());
        written[GameTag::Result] = tree.Result();
        return WritePgnFileWithTree(game, written, tree);
    }
    return WritePgnFile(game, tags, settings);
}

}  // namespace quendric
