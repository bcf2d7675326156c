/*
 * Turns the game into text and hands it to the file store, with the dialogs and messages that go
 * around it. Save, SaveAs and SaveHistory end in WriteAndReport, which tells the user of a
 * failure; SaveTo, SaveTextTo and AutoSave return the result for their caller to handle. The
 * remembered file name links the calls: Save and AutoSave reuse what an earlier Save, SaveAs or
 * SaveTo stored.
 */
#include "games/GameSaveCommands.h"

#include "notation/FenPosition.h"
#include "games/GameText.h"

namespace quendric {

GameSaveCommands::GameSaveCommands(ChessGame& game, const GameTags& tags, const GameFileSettings& settings,
                                   GamePromptsPort& prompts, GameDisplayPort& display, GameFileDialogsPort& dialogs,
                                   GameFileStorePort& files)
    : m_game(game), m_tags(tags), m_settings(settings), m_prompts(prompts), m_display(display), m_dialogs(dialogs),
      m_files(files) {}

FileWriteResult GameSaveCommands::WriteGameFile(const std::string& path, GameFileFormat format) {
    return m_files.WriteText(path, WriteGameText(m_game, m_tags, m_settings, format));
}

void GameSaveCommands::WriteAndReport(const std::string& path, GameFileFormat format) {
    const FileWriteResult written = WriteGameFile(path, format);
    // Leaving here skips the callback, so a failed write never counts as a saved game.
    if (!written) return m_prompts.MessageBox(CouldNotSaveMessage(path, written));
    if (m_onGameSaved) m_onGameSaved();
    m_display.Redraw();
}

void GameSaveCommands::Save() {
    if (m_currentFileName.empty()) {
        std::string path;
        if (!m_dialogs.ChooseSaveFile(path)) return;
        m_currentFileName = path;
    }
    // No dot is needed: a name ending in "myfen" is written as FEN.
    WriteAndReport(m_currentFileName, FormatOfLastThree(m_currentFileName));
}

FileWriteResult GameSaveCommands::SaveTo(const std::string& path) {
    m_currentFileName = path;
    return WriteGameFile(path, FormatOfLastThree(path));
}

FileWriteResult GameSaveCommands::SaveTextTo(const std::string& path, const std::string& text) {
    m_currentFileName = path;
    return m_files.WriteText(path, text);
}

FileWriteResult GameSaveCommands::AutoSave() {
    // The default result goes back without touching the store or running the callback.
    if (m_currentFileName.empty()) return {};
    const FileWriteResult written = WriteGameFile(m_currentFileName, FormatOfLastThree(m_currentFileName));
    if (written && m_onGameSaved) m_onGameSaved();
    return written;
}

void GameSaveCommands::SaveAs() {
    std::string path;
    if (!m_dialogs.ChooseSaveFile(path)) return;
    m_currentFileName = path;
    WriteAndReport(path, FormatOfDotExtension(path));
}

void GameSaveCommands::SaveHistory() {
    // The index is -1 while the start position is shown, before the first move.
    if (m_game.HistoryIndex() == -1) return m_prompts.MessageBox("Game not started");
    std::string path;
    if (!m_dialogs.ChooseSaveFile(path)) return m_display.Redraw();
    // The chosen path is not remembered, so the next Save still goes to the earlier file.
    WriteAndReport(path, GameFileFormat::Pgn);
}

void GameSaveCommands::SavePosition() {
    std::string path;
    if (!m_dialogs.ChooseSaveFile(path)) return;
    char side = SideLetter(m_game);
    const FileWriteResult written = m_files.WriteText(path, WritePosition(m_game, PositionFormat::Fen, side, false, false));
    if (!written) m_prompts.MessageBox(CouldNotSaveMessage(path, written));
}

}  // namespace quendric
