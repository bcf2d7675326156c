#include "games/GameText.h"

#include "notation/FenPosition.h"
#include "notation/PgnWriter.h"

namespace quendric {

std::string WriteGameText(ChessGame& game, const GameTags& tags, const GameFileSettings& settings,
                          GameFileFormat format) {
    switch (format) {
        case GameFileFormat::Fen: return WriteGamePositions(game, PositionFormat::Fen, settings.saveWithComments);
        case GameFileFormat::Epd: return WriteGamePositions(game, PositionFormat::Epd, settings.saveWithComments);
        default: return WritePgnFile(game, tags, settings);
    }
}

}  // namespace quendric
