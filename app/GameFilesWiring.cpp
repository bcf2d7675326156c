/*
 * Does the game-file work for the main frame: it joins the loader and the save, copy and load
 * commands to the view and registers them with the frame by name. These commands are registered
 * without enabling rules. Anything that puts a new game on the board here, by NewGameCommand or
 * ReadPgnText, first cancels a load still in progress.
 */
#include "app/GameFilesWiring.h"

#include "app/CMainFrame.h"
#include "view/CHistoryDlg.h"
#include "view/CQuendricView.h"

// The class's declaration order, not this list, decides the order in which members are built, so
// keep the two in step: m_load takes the loader and the save commands, and the loader takes the
// timer.
GameFilesWiring::GameFilesWiring(CMainFrame& frame, CQuendricView& view)
    : m_view(view),
      m_ownFileDialogs(&frame),
      m_fileDialogs(m_ownFileDialogs),
      m_timer([this] { m_loader.Step(); }, [&view] { view.RestartClockTimers(); }),
      m_loader(view.Game(), view.Events(), view, m_tags, m_timer, m_settings),
      m_save(view.Game(), m_tags, m_settings, view.Prompts(), view, m_fileDialogs, m_disk),
      m_copy(view.Game(), m_tags, m_settings, m_clipboard),
      m_load(view.Game(), m_loader, m_save,
             quendric::GameLoadCommands::Ports{view.Prompts(), view, m_fileDialogs, m_disk, m_clipboard,
                                               view.TextDialogs()}) {
    // Both callbacks capture this, so the view must not call them once this object is gone.
    view.SetPgnEntryFileText([this](std::string& text) { return m_load.EntryFileText(text); });
    view.SetPlayerNameSource([this] {
        return std::make_pair(m_tags[quendric::GameTag::White], m_tags[quendric::GameTag::Black]);
    });
    RegisterCommands(frame);
    // Gives the view its mail format at the start; a later change to the settings reaches the view
    // only through another call.
    ApplySettings();
}

void GameFilesWiring::ApplySettings() { m_view.SetPgnMailFormat(m_settings.pgnMailFormat); }

void GameFilesWiring::RegisterCommands(CMainFrame& frame) {
    CQuendricView* v = &m_view;
    frame.SetCommand("NewGame", [this] { NewGameCommand(); });
    frame.SetCommand("Open", [this] { m_load.Open(); });
    frame.SetCommand("Paste", [this] { m_load.Paste(); });
    frame.SetCommand("EnterPgnData", [this] { m_load.EnterPgnData(); });
    frame.SetCommand("Save", [this] { m_save.Save(); });
    frame.SetCommand("SaveAs", [this] { m_save.SaveAs(); });
    frame.SetCommand("SaveHistory", [this] { m_save.SaveHistory(); });
    frame.SetCommand("SavePosition", [this] { m_save.SavePosition(); });
    frame.SetCommand("Copy", [this] { m_copy.Copy(); });
    frame.SetCommand("CopyFen", [this] { m_copy.CopyFen(); });
    frame.SetCommand("CopyEpd", [this] { m_copy.CopyEpd(); });
    frame.SetCommand("CopyFenPosition", [this] { m_copy.CopyFenPosition(); });
    frame.SetCommand("CopyEpdPosition", [this] { m_copy.CopyEpdPosition(); });
    frame.SetCommand("History", [this] { HistoryCommand(); });
    frame.SetCommand("Comment", [v] { v->CommentCommand(); });
}

void GameFilesWiring::NewGameCommand() {
    // A game still playing in would go on moving on the new board.
    m_loader.Cancel();
    m_view.NewGameCommand();
}

void GameFilesWiring::ReadPgnText(const std::string& text) {
    // The cancel comes before the reset, so that an older load has no chance to play its moves on
    // to the fresh board.
    m_loader.Cancel();
    m_view.Game().ResetBoard();
    // The moves that arrive after this copy of the game must find all of it on the board, so
    // it is played in at once, without the Interval's waits.
    const int interval = m_settings.intervalSeconds;
    m_settings.intervalSeconds = 0;
    m_loader.ReadPgn(text, nullptr);
    // Put back only after ReadPgn returns: an interval of 3 seconds is 0 for this one read and 3
    // again for the next load.
    m_settings.intervalSeconds = interval;
}

void GameFilesWiring::HistoryCommand() {
    // The dialog gets a callback, not a finished text, so it can ask for the history in whichever
    // format it needs.
    CHistoryDlg dialog([this](quendric::GameFileFormat format) { return m_copy.HistoryText(format); },
                       m_view.window());
    dialog.exec();
}
