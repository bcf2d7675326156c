/*
 * Turns the game into clipboard text: the whole-game forms go through WritePgn or WriteGameText,
 * the single-board forms through WritePosition with the side letter taken from the game. Each call
 * builds its text afresh from the game, tags and settings, so nothing has to be kept in step
 * between calls.
 */
#include "games/GameCopyCommands.h"

#include "notation/FenPosition.h"
#include "games/GameText.h"
#include "notation/PgnWriter.h"

namespace quendric {

GameCopyCommands::GameCopyCommands(ChessGame& game, const GameTags& tags, const GameFileSettings& settings,
                                   GameClipboardPort& clipboard)
    : m_game(game), m_tags(tags), m_settings(settings), m_clipboard(clipboard) {}

void GameCopyCommands::Copy() {
    if (m_game.HistoryIndex() == -1) {
        char side = SideLetter(m_game);
        m_clipboard.SetText(WritePosition(m_game, PositionFormat::Fen, side, false, false));
        return;
    }
    m_clipboard.SetText(WritePgn(m_game, m_tags, m_settings));
}

void GameCopyCommands::CopyFen() { m_clipboard.SetText(HistoryText(GameFileFormat::Fen)); }

void GameCopyCommands::CopyEpd() { m_clipboard.SetText(HistoryText(GameFileFormat::Epd)); }

void GameCopyCommands::CopyFenPosition() {
    char side = SideLetter(m_game);
    // The real castling rights: a line that claimed more would let another program castle
    // where this game no longer may.
    m_clipboard.SetText(WritePosition(m_game, PositionFormat::Fen, side, false, false));
}

void GameCopyCommands::CopyEpdPosition() { CopyFenPosition(); }

std::string GameCopyCommands::HistoryText(GameFileFormat format) {
    // Any format other than these two ends as PGN, so a new enum value would give PGN here until
    // it gets its own branch.
    if (format == GameFileFormat::Fen || format == GameFileFormat::Epd)
        return WriteGameText(m_game, m_tags, m_settings, format);
    return WritePgn(m_game, m_tags, m_settings);
}

}  // namespace quendric
