#pragma once

#include "core/ChessGame.h"
#include "notation/GameFileFormat.h"
#include "games/GameFilePorts.h"
#include "notation/GameFileSettings.h"
#include "core/GameTags.h"

#include <string>

namespace quendric {

// Edit > Copy, Copy FEN, Copy EPD, Copy FEN Position and Copy EPD Position, and the text of
// the History dialog.
class GameCopyCommands {
public:
    GameCopyCommands(ChessGame& game, const GameTags& tags, const GameFileSettings& settings, GameClipboardPort& clipboard);

    // The PGN of the game, or one FEN line of the board before any move.
    void Copy();
    // The FEN or EPD lines of every position of the game.
    void CopyFen();
    void CopyEpd();
    // One FEN line of the board with its castling rights (both commands alike).
    void CopyFenPosition();
    void CopyEpdPosition();

    // The History dialog's field for the radio button chosen: Pgn (as it opens), Fen or Epd.
    std::string HistoryText(GameFileFormat format);

private:
    ChessGame& m_game;
    const GameTags& m_tags;
    const GameFileSettings& m_settings;
    GameClipboardPort& m_clipboard;
};

}  // namespace quendric
