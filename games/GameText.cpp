#include "games/GameText.h"

#include "notation/EvalComment.h"
#include "notation/FenPosition.h"
#include "notation/MoveMarksText.h"
#include "notation/PgnWriter.h"

namespace quendric {

MoveTree TreeForSaving(const ChessGame& game, const GameFileSettings& settings, const std::string& result) {
    MoveTree tree = game.Tree();
    const std::vector<int>& line = game.Moves().LineNodes();
    const int first = game.Moves().FirstRecord();
    for (std::size_t i = 0; i < line.size() && first + static_cast<int>(i) <= game.LastMoveIndex(); ++i) {
        const std::string& typed = game.Record(first + static_cast<int>(i)).comment;
        if (typed.empty()) continue;
        const bool saved = settings.saveWithComments || (settings.saveEvaluations && ReadEvaluationComment(typed));
        if (!saved) continue;
        std::string text = typed;
        MoveNode& node = tree.Node(line[i]);
        // Marks typed into the comment box become marks; those already on the move stay.
        TakeMarks(text, node.marks);
        node.commentAfter = text;
    }
    tree.SetResult(result.empty() ? "*" : result);
    return tree;
}

std::string WriteGameText(ChessGame& game, const GameTags& tags, const GameFileSettings& settings,
                          GameFileFormat format) {
    switch (format) {
        case GameFileFormat::Fen: return WriteGamePositions(game, PositionFormat::Fen, settings.saveWithComments);
        case GameFileFormat::Epd: return WriteGamePositions(game, PositionFormat::Epd, settings.saveWithComments);
        default: break;
    }
    // A game with variations, comments or glyphs from its file keeps them all.
    if (game.Moves().HasExtras()) {
        // The Result tag's result, or the one the file's moves ended with.
        const std::string& result = tags[GameTag::Result];
        const bool known = result == "1-0" || result == "0-1" || result == "1/2-1/2";
        GameTags written = tags;
        MoveTree tree = TreeForSaving(game, settings, known ? result : game.Tree().Result());
        written[GameTag::Result] = tree.Result();
        return WritePgnFileWithTree(game, written, tree);
    }
    return WritePgnFile(game, tags, settings);
}

}  // namespace quendric
