/*
 * Ties the loader and the save, copy and load commands to the board view and registers them under
 * command names. The loader and the save and copy commands are handed the same tags and settings
 * objects. Opening by dialog or with the save question ends in FileOpened, which reports the path
 * to one listener, while NewGameCommand and ReadPgnText first cancel a load still in progress.
 */
#include "app/GameFilesAdapter.h"

#include "app/CCommandRegistry.h"
#include "view/CHistoryDialog.h"
#include "view/CQuendricView.h"

#include <QFileInfo>

namespace quendric {

// Members are built in the order the header declares them, which puts the dialogs, disk, clipboard
// and timer before the loader and commands that take them. The timer's callback reaches m_loader
// through this, so it may run only once the loader is built.
GameFilesAdapter::GameFilesAdapter(CCommandRegistry& commands, QWidget* window, CQuendricView& view)
    : m_view(view),
      m_ownFileDialogs(window),
      m_fileDialogs(m_ownFileDialogs),
      m_timer([this] { m_loader.Step(); }, [&view] { view.RestartClockTimers(); }),
      m_loader(view.Game(), view.Events(), view, m_tags, m_timer, m_settings),
      m_save(view.Game(), m_tags, m_settings, view.Prompts(), view, m_fileDialogs, m_disk),
      m_copy(view.Game(), m_tags, m_settings, m_clipboard),
      m_load(view.Game(), m_loader,
             quendric::GameLoadCommands::Ports{view.Prompts(), view, m_fileDialogs, m_disk, m_clipboard,
                                               view.TextDialogs()}) {
    view.SetPgnEntryFileText([this](std::string& text) { return m_load.EntryFileText(text); });
    view.SetPlayerNameSource([this] {
        return std::make_pair(m_tags[quendric::GameTag::White], m_tags[quendric::GameTag::Black]);
    });
    RegisterCommands(commands);
    ApplySettings();
}

void GameFilesAdapter::ApplySettings() { m_view.SetPgnMailFormat(m_settings.pgnMailFormat); }

void GameFilesAdapter::RegisterCommands(CCommandRegistry& commands) {
    CQuendricView* v = &m_view;
    commands.SetCommand("NewGame", [this] { NewGameCommand(); });
    // An observer shows the game it watches; it loads none of its own.
    const auto notObserving = [v] { return !v->IsObserving(); };
    // Only the three commands that load a game carry this rule; NewGame, saving and copying stay
    // enabled while observing.
    commands.SetCommand("Open", [this] { OpenCommand(); }, notObserving);
    commands.SetCommand("Paste", [this] { m_load.Paste(); }, notObserving);
    commands.SetCommand("EnterPgnData", [this] { m_load.EnterPgnData(); }, notObserving);
    commands.SetCommand("Save", [this] { m_save.Save(); });
    commands.SetCommand("SaveAs", [this] { m_save.SaveAs(); });
    commands.SetCommand("SaveHistory", [this] { m_save.SaveHistory(); });
    commands.SetCommand("SavePosition", [this] { m_save.SavePosition(); });
    commands.SetCommand("Copy", [this] { m_copy.Copy(); });
    commands.SetCommand("CopyFen", [this] { m_copy.CopyFen(); });
    commands.SetCommand("CopyEpd", [this] { m_copy.CopyEpd(); });
    commands.SetCommand("CopyFenPosition", [this] { m_copy.CopyFenPosition(); });
    commands.SetCommand("CopyEpdPosition", [this] { m_copy.CopyEpdPosition(); });
    commands.SetCommand("History", [this] { HistoryCommand(); });
    commands.SetCommand("Comment", [v] { v->CommentCommand(); });
}

void GameFilesAdapter::OpenCommand() {
    // The count of choices shows whether Open got a file from the dialog: 2 before and 3 after
    // means it did, 2 and 2 means no file was chosen. Comparing paths instead would miss the same
    // file chosen twice in a row.
    const unsigned before = m_fileDialogs.OpenChoices();
    m_load.Open();
    if (m_fileDialogs.OpenChoices() != before) FileOpened(m_fileDialogs.LastOpenPath());
}

bool GameFilesAdapter::OpenWithSaveQuestion(const std::string& path) {
    // A cancelled question returns before the file is opened or reported, and the caller learns it
    // from false.
    if (!m_view.Game().OfferToSaveGame(quendric::Buttons::YesNoCancel)) return false;
    m_load.OpenFile(path);
    FileOpened(path);
    return true;
}

void GameFilesAdapter::FileOpened(const std::string& path) {
    // A file that could not be read has had its message; it joins no list.
    if (!m_onFileOpened || !QFileInfo(QString::fromLocal8Bit(path.c_str())).isFile()) return;
    m_onFileOpened(path);
}

void GameFilesAdapter::NewGameCommand() {
    // A game still playing in would go on moving on the new board.
    m_loader.Cancel();
    m_view.NewGameCommand();
}

void GameFilesAdapter::ReadPgnText(const std::string& text) {
    m_loader.Cancel();
    m_view.Game().ResetBoard();
    // The moves that arrive after this copy of the game must find all of it on the board, so
    // it is played in at once, without the Interval's waits.
    const int interval = m_settings.intervalSeconds;
    m_settings.intervalSeconds = 0;
    m_loader.ReadPgn(text, nullptr);
    // The loader was built with this same settings object, so the user's value goes back once
    // ReadPgn returns: an interval of 5 goes 5, 0, 5.
    m_settings.intervalSeconds = interval;
}

void GameFilesAdapter::HistoryCommand() {
    // The dialog asks for the history text by format through this callback; exec returns only when
    // the dialog closes, so the local object lives long enough.
    CHistoryDialog dialog([this](quendric::GameFileFormat format) { return m_copy.HistoryText(format); },
                       m_view.window());
    dialog.exec();
}

}  // namespace quendric
