#pragma once

#include "core/ChessGame.h"
#include "notation/GameFileFormat.h"
#include "games/GameFilePorts.h"
#include "notation/GameFileSettings.h"
#include "core/GameTags.h"

#include <functional>
#include <string>

namespace quendric {

// File > Save, Save As, Save Position and the Save History command, with CurrentFileName.
// Every file is written safely: when it cannot be, the earlier file stays as it was and the
// user is told which file and why ("Could not save games/a.pgn: No space left on device").
class GameSaveCommands {
public:
    GameSaveCommands(ChessGame& game, const GameTags& tags, const GameFileSettings& settings, GamePromptsPort& prompts,
                     GameDisplayPort& display, GameFileDialogsPort& dialogs, GameFileStorePort& files);

    // Writes to CurrentFileName, asking for a name first when there is none. The format is
    // chosen by the name's last three characters (FEN, fen, EPD, epd, else PGN). A name that
    // could not be written stays CurrentFileName, so the next Save tries it again.
    void Save();
    // Save to the name given, which becomes CurrentFileName, without a message when the file
    // cannot be written (Convert reports that itself).
    FileWriteResult SaveTo(const std::string& path);
    // Writes a text made elsewhere as the game's file, as SaveTo does with the game's own.
    FileWriteResult SaveTextTo(const std::string& path, const std::string& text);
    // The autosave timer's Save: CurrentFileName written without a message (the caller reports a
    // failure once); nothing happens without a name.
    FileWriteResult AutoSave();
    // Asks for a name, which becomes CurrentFileName; the format is chosen by its extension.
    void SaveAs();
    // The PGN of the game to a chosen file whatever its name; "Game not started" without moves.
    void SaveHistory();
    // One FEN line of the board to a chosen file; CurrentFileName stays.
    void SavePosition();

    const std::string& CurrentFileName() const { return m_currentFileName; }
    void SetCurrentFileName(const std::string& name) { m_currentFileName = name; }
    // Runs after the game itself has been written to a file by Save, Save As, Save History or
    // the autosave (not by Convert or Save Position).
    void SetOnGameSaved(std::function<void()> onSaved) { m_onGameSaved = std::move(onSaved); }

    // Files written between these two are put in place together (a conversion); see GameFileStorePort.
    void BeginBatch() { m_files.BeginBatch(); }
    std::vector<FileWriteFailure> EndBatch() { return m_files.EndBatch(); }

private:
    FileWriteResult WriteGameFile(const std::string& path, GameFileFormat format);
    // A file the user asked for: the message when it could not be written, else the redraw.
    void WriteAndReport(const std::string& path, GameFileFormat format);

    ChessGame& m_game;
    const GameTags& m_tags;
    const GameFileSettings& m_settings;
    GamePromptsPort& m_prompts;
    GameDisplayPort& m_display;
    GameFileDialogsPort& m_dialogs;
    GameFileStorePort& m_files;
    std::string m_currentFileName;
    std::function<void()> m_onGameSaved;
};

}  // namespace quendric
