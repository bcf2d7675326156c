#pragma once

#include "core/ChessGame.h"
#include "notation/GameFileFormat.h"
#include "games/GameFilePorts.h"
#include "notation/GameFileSettings.h"
#include "core/GameTags.h"

#include <string>

namespace quendric {

// File > Save, Save As, Save Position and the Save History command, with CurrentFileName.
class GameSaveCommands {
public:
    GameSaveCommands(ChessGame& game, const GameTags& tags, const GameFileSettings& settings, GamePrompts& prompts,
                     GameDisplay& display, GameFileDialogs& dialogs, GameFileStore& files);

    // Writes to CurrentFileName, asking for a name first when there is none. The format is
    // chosen by the name's last three characters (FEN, fen, EPD, epd, else PGN).
    void Save();
    // Save to the name given, which becomes CurrentFileName, without a message when the file
    // cannot be written (Convert reports that itself). False when it could not be written.
    bool SaveTo(const std::string& path);
    // Asks for a name, which becomes CurrentFileName; the format is chosen by its extension.
    void SaveAs();
    // The PGN of the game to a chosen file whatever its name; "Game not started" without moves.
    void SaveHistory();
    // One FEN line of the board to a chosen file; CurrentFileName stays.
    void SavePosition();

    const std::string& CurrentFileName() const { return m_currentFileName; }
    void SetCurrentFileName(const std::string& name) { m_currentFileName = name; }

private:
    void WriteGameFile(const std::string& path, GameFileFormat format);
    void CouldNotOpen(const std::string& path);

    ChessGame& m_game;
    const GameTags& m_tags;
    const GameFileSettings& m_settings;
    GamePrompts& m_prompts;
    GameDisplay& m_display;
    GameFileDialogs& m_dialogs;
    GameFileStore& m_files;
    std::string m_currentFileName;
};

}  // namespace quendric
