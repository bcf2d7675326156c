// Fuzz target: arbitrary bytes as a PGN text: the cleaner and the tokeniser, then the game read
// as Open and as Paste read it (tags, a FEN tag's position, the moves played on a real game),
// and the game written back; the same bytes as a recovery file, and the game read written as one
// and brought back. Built with libFuzzer when clang is there, and always with the
// seeded loop of tests/support/FuzzLoopMain.cpp.
#include "notation/PositionCheck.h"
#include "notation/FenPosition.h"
#include "notation/PgnFenLines.h"
#include "notation/PgnText.h"
#include "notation/PgnWriter.h"
#include "games/HeadlessGame.h"
#include "games/RecoveryText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// A move that cannot be played is skipped and the next one is tried for the other side, so a
// loaded game may hold two moves of one side in a row; such a game is not written as it was read.
bool SidesAlternate(const quendric::ChessGame& game, int upTo) {
    int side = game.StartColor();
    for (int i = 0; i <= upTo; ++i) {
        if (game.Record(i).moved.color != side) return false;
        side = side == quendric::kWhite ? quendric::kBlack : quendric::kWhite;
    }
    return true;
}

// Tag values are written with escapes and read back as they were, quotes, brackets and
// backslashes included; a line break or another control byte is written as a space, as a tag
// is one line of text.
bool ValueWritesAsRead(const std::string& value) {
    for (unsigned char ch : value)
        if (ch < 0x20 || ch == 0x7f) return false;
    return true;
}

bool TagsWriteAsRead(const quendric::GameTags& tags) {
    for (std::size_t i = 0; i < quendric::kGameTagCount; ++i)
        if (!ValueWritesAsRead(tags[static_cast<quendric::GameTag>(i)])) return false;
    return true;
}

// A recovery file is taken whole or not at all: the board holds all of its moves, or is untouched.
void CheckRecoveryReader(const std::string& text) {
    quendric::HeadlessGame r;
    quendric::RecoveredGame recovered;
    const bool readable = quendric::ReadRecoveryText(text, recovered);
    if (quendric::RestoreRecoveredGame(text, r.loader, r.game, r.tags)) {
        Check(readable && r.game.RecordedMoves() == static_cast<int>(recovered.moves.size()));
        Check(r.game.HistoryIndex() + 1 == recovered.currentPly);
    } else {
        Check(r.game.RecordedMoves() == 0);
    }
}

// The recovery file of a game brings back the same game: moves, board, side to move, the move
// shown and the tags (a line break or control byte in a tag value becomes a space).
void CheckRecoveryRoundTrip(const quendric::HeadlessGame& g) {
    const std::string text = quendric::WriteRecoveryText(g.game, g.tags);
    quendric::HeadlessGame r;
    Check(quendric::RestoreRecoveredGame(text, r.loader, r.game, r.tags));
    Check(r.game.RecordedMoves() == g.game.RecordedMoves());
    Check(r.game.HistoryIndex() == g.game.HistoryIndex() && r.game.TurnColor() == g.game.TurnColor());
    for (int i = 0; i < g.game.RecordedMoves(); ++i) Check(r.writer.MoveText(i) == g.writer.MoveText(i));
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            // A square emptied by a broken FEN may say so with 0 instead of -1.
            const auto piece = [](std::int32_t letter) { return letter > 0 ? letter : -1; };
            Check(piece(r.game.At(row, col).m_nLetter) == piece(g.game.At(row, col).m_nLetter));
        }
    for (std::size_t i = 0; i < quendric::kGameTagCount; ++i) {
        const auto tag = static_cast<quendric::GameTag>(i);
        if (tag == quendric::GameTag::Fen || !ValueWritesAsRead(g.tags[tag])) continue;
        Check(r.tags[tag] == g.tags[tag]);
    }
}

// The converter's quick .fen lines, where it takes a game it accepts, are those of loading it.
void CheckQuickFenLines(const std::string& text) {
    const std::optional<std::string> quick = quendric::PgnGameFenLines(text);
    if (!quick || !quendric::CheckGameText(text, false).Accepted()) return;
    quendric::HeadlessGame loaded;
    loaded.loader.LoadCollectionEntry(text, false, false, nullptr);
    Check(*quick == quendric::WriteGamePositions(loaded.game, quendric::PositionFormat::Fen, false));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string cleaned = quendric::CleanPgnText(text);
    quendric::PgnTokenizer tokens(cleaned);
    std::string token;
    while (tokens.Next(token)) Check(!token.empty() && token.size() <= quendric::PgnTokenizer::kMaxToken);

    // The last byte picks how the text arrives, so that the first stays free for the text.
    const std::uint8_t mode = size > 0 ? data[size - 1] : 0;
    quendric::HeadlessGame g;
    g.settings.saveWithComments = (mode & 1) != 0;
    g.settings.pgnMailFormat = (mode & 2) != 0;
    if ((mode & 4) != 0) g.display.TurnBoard(!g.display.IsBoardTurned());
    if ((mode & 8) != 0) g.loader.LoadGameText(text);
    else g.loader.LoadFileText("game.pgn", text);
    // At Interval 0 the whole game is played inside the load call.
    Check(!g.loader.IsLoading() && g.timer.scheduled == 0);
    Check(g.game.HistoryIndex() <= g.game.LastMoveIndex());

    const std::string written = quendric::WritePgnFile(g.game, g.tags, g.settings);
    // What this program writes it reads back as the same game.
    quendric::HeadlessGame again;
    again.settings = g.settings;
    again.loader.LoadFileText("game.pgn", written);
    if (SidesAlternate(g.game, g.game.HistoryIndex()) && TagsWriteAsRead(g.tags)) {
        Check(again.game.LastMoveIndex() == g.game.HistoryIndex());
        Check(quendric::WritePgnFile(again.game, again.tags, again.settings) == written);
    }

    CheckRecoveryReader(text);
    CheckQuickFenLines(text);
    if (g.game.RecordedMoves() > 0 && SidesAlternate(g.game, g.game.LastMoveIndex())) CheckRecoveryRoundTrip(g);
    return 0;
}
