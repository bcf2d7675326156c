#pragma once

#include "app/CGameClipboard.h"
#include "app/CGameLoadTimer.h"
#include "app/FileDialogsAdapter.h"
#include "games/GameCopyCommands.h"
#include "games/GameDiskFiles.h"
#include "notation/GameFileSettings.h"
#include "games/GameLoadCommands.h"
#include "games/GameLoader.h"
#include "games/GameSaveCommands.h"
#include "core/GameTags.h"
#include "view/CGameFileDialogs.h"

#include <functional>
#include <string>
#include <utility>

class QWidget;

namespace quendric {

class CCommandRegistry;
class CQuendricView;

// The game files in the window: the game's tags, the loader and the commands Open, Save, Save As,
// Save Position, Save History, Copy (and its FEN and EPD kinds), Paste, Enter PGN data, History
// and Comment, with the platform's file dialogs, disk and clipboard behind them. Save History and
// Enter PGN data have no menu item of their own; they run through the command registry.
class GameFilesAdapter {
public:
    // window: the parent of the file dialogs.
    GameFilesAdapter(CCommandRegistry& commands, QWidget* window, CQuendricView& view);

    quendric::GameTags& Tags() { return m_tags; }
    // Read by every save and load; whoever changes them calls ApplySettings.
    quendric::GameFileSettings& Settings() { return m_settings; }
    // The settings changed: the move list follows PGNMailFormat from the next move on.
    void ApplySettings();
    quendric::GameLoader& Loader() { return m_loader; }
    quendric::GameSaveCommands& Saving() { return m_save; }
    quendric::GameLoadCommands& Loading() { return m_load; }
    CGameLoadTimer& LoadTimer() { return m_timer; }
    // The open and save dialogs in use (the window's own, or a test's).
    quendric::GameFileDialogsPort& FileDialogs() { return m_fileDialogs; }
    // The open and save dialogs; nullptr puts back the window's own.
    void SetFileDialogs(quendric::GameFileDialogsPort* dialogs) { m_fileDialogs.SetTarget(dialogs); }

    // A file named on the command line, opened as File > Open opens it.
    void OpenFile(const std::string& path) { m_load.OpenFile(path); }
    // File > Open: the save question, the dialog, the file.
    void OpenCommand();
    // A file chosen elsewhere (dropped on the window, or from Recent files): the save question,
    // then the file as Open opens it. False when the question was cancelled.
    bool OpenWithSaveQuestion(const std::string& path);
    // Told of each file opened by Open, Load games, a drop or Recent files (and only of files
    // that exist).
    void SetOnFileOpened(std::function<void(const std::string&)> opened) { m_onFileOpened = std::move(opened); }
    void FileOpened(const std::string& path);
    // ReadPgn of a game text that came from elsewhere (an observer's copy of the game), on a
    // board set up anew.
    void ReadPgnText(const std::string& text);
    void HistoryCommand();

    // The parts of a board reset and of New game that are the files' business.
    void OnResetBoard() {
        m_tags.Clear();
        m_loader.GameChangedElsewhere();
    }
    void NewGameCommand();
    // Edit > Copy, which Empty does before it clears the board.
    void CopyGame() { m_copy.Copy(); }

private:
    void RegisterCommands(CCommandRegistry& commands);

    CQuendricView& m_view;
    quendric::GameTags m_tags;
    quendric::GameFileSettings m_settings;
    CGameFileDialogs m_ownFileDialogs;
    FileDialogsAdapter m_fileDialogs;
    quendric::GameDiskFiles m_disk;
    CGameClipboard m_clipboard;
    CGameLoadTimer m_timer;
    quendric::GameLoader m_loader;
    quendric::GameSaveCommands m_save;
    quendric::GameCopyCommands m_copy;
    quendric::GameLoadCommands m_load;
    std::function<void(const std::string&)> m_onFileOpened;
};

}  // namespace quendric
