/*
 * Copies the ordered tag pairs into a GameTags, one Set per pair, and hands it with the tree to
 * the PGN writer.
 */
#include "database/GameExport.h"

#include "core/GameTags.h"
#include "notation/PgnWriter.h"

namespace quendric {

std::string WriteGamePgn(const TagList& tags, const MoveTree& tree) {
    GameTags written;
    for (const auto& [name, value] : tags) written.Set(name, value);
    return WritePgnFileWithTree(written, tree);
}

}  // namespace quendric
