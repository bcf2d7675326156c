#include "games/GameSaveCommands.h"

#include "notation/FenPosition.h"
#include "games/GameText.h"

namespace quendric {

GameSaveCommands::GameSaveCommands(ChessGame& game, const GameTags& tags, const GameFileSettings& settings,
                                   GamePrompts& prompts, GameDisplay& display, GameFileDialogs& dialogs,
                                   GameFileStore& files)
    : m_game(game), m_tags(tags), m_settings(settings), m_prompts(prompts), m_display(display), m_dialogs(dialogs),
      m_files(files) {}

void GameSaveCommands::CouldNotOpen(const std::string& path) {
    m_prompts.MessageBox("Could not open the file " + path);
}

void GameSaveCommands::WriteGameFile(const std::string& path, GameFileFormat format) {
    if (!m_files.WriteText(path, WriteGameText(m_game, m_tags, m_settings, format))) return CouldNotOpen(path);
    m_display.Redraw();
}

void GameSaveCommands::Save() {
    if (m_currentFileName.empty()) {
        std::string path;
        if (!m_dialogs.ChooseSaveFile(path)) return;
        m_currentFileName = path;
    }
    WriteGameFile(m_currentFileName, FormatOfLastThree(m_currentFileName));
}

bool GameSaveCommands::SaveTo(const std::string& path) {
    m_currentFileName = path;
    return m_files.WriteText(path, WriteGameText(m_game, m_tags, m_settings, FormatOfLastThree(path)));
}

void GameSaveCommands::SaveAs() {
    std::string path;
    if (!m_dialogs.ChooseSaveFile(path)) return;
    m_currentFileName = path;
    WriteGameFile(path, FormatOfDotExtension(path));
}

void GameSaveCommands::SaveHistory() {
    if (m_game.m_nHistoryIndex == -1) return m_prompts.MessageBox("Game not started");
    std::string path;
    if (!m_dialogs.ChooseSaveFile(path)) return m_display.Redraw();
    WriteGameFile(path, GameFileFormat::Pgn);
}

void GameSaveCommands::SavePosition() {
    std::string path;
    if (!m_dialogs.ChooseSaveFile(path)) return;
    char side = SideLetter(m_game);
    // A file that cannot be created is passed over without a message, as it always was.
    m_files.WriteText(path, WritePosition(m_game, PositionFormat::Fen, side, false, false));
}

}  // namespace quendric
