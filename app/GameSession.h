#pragma once

#include "view/BoardGame.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace quendric {

class AnalysisAdapter;
class CEngines;
class CollectionAdapter;
class EngineListAdapter;
class CCommandRegistry;
class CQuendricView;
class GameFilesAdapter;
class IcsAdapter;
class LoadCancelAdapter;
class NetworkAdapter;
class RecoveryAdapter;
class ReplayAdapter;
class SessionHooksAdapter;
class SettingsAdapter;
class SoundAdapter;
class StartGameAdapter;

// The one owner of a running session: it builds the game with its clock, the board view that
// shows it, and each subsystem through one adapter (game files, settings, the engines, network
// play, the chess-server link, the replay), and it is the one place where the subsystems meet. Each
// adapter registers its own commands.
class GameSession {
public:
    // window: the main window, parent of the board view and of the subsystems' dialogs;
    // settingsFolder: where the settings file is read and written; recoveryFolder: where the
    // game in progress is kept against a crash.
    GameSession(CCommandRegistry& commands, QWidget* window, const std::string& settingsFolder,
                const std::string& recoveryFolder);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    quendric::BoardGame& Board() { return m_board; }
    CQuendricView& View() { return *m_view; }
    GameFilesAdapter& Files() { return *m_files; }
    NetworkAdapter& Network() { return *m_network; }
    SettingsAdapter& Settings() { return *m_settings; }
    IcsAdapter& Ics() { return *m_ics; }
    CEngines& Engines() { return *m_engines; }
    ReplayAdapter& Replay() { return *m_replay; }
    CollectionAdapter& Collections() { return *m_collections; }
    AnalysisAdapter& Analysis() { return *m_analysis; }
    EngineListAdapter& EngineList() { return *m_engineList; }
    SoundAdapter& Sounds() { return *m_sounds; }
    StartGameAdapter& StartGame() { return *m_startGame; }

    RecoveryAdapter& Recovery() { return *m_recovery; }

    // A game or position file named on the command line: the board is set up, then the file
    // opens as File > Open opens it.
    void OpenFromCommandLine(const std::string& path);
    // A file dropped on the window: a file of several games or positions is read as Load games
    // reads it; one game or position (or a file that holds neither, which is refused with the
    // message Open gives) opens as File > Open opens it, after the same save question.
    void OpenDroppedFile(const std::string& path);
    // File > Recent files: the file opens as a dropped one; a file that is gone is said so and
    // taken off the list.
    void OpenRecentFile(const std::string& path);
    // At start: offers the game that a copy of the program left when it crashed.
    void OfferRecovery();

private:
    void PlugInEngines(CCommandRegistry& commands);
    // Edit > Time Control, with what it leaves set kept in the settings file.
    void RunTimeControlCommand(const std::function<void()>& run);

    quendric::BoardGame m_board;
    // A child widget of the window, deleted first: it plugs itself into the game.
    CQuendricView* m_view;
    std::unique_ptr<GameFilesAdapter> m_files;
    std::unique_ptr<SettingsAdapter> m_settings;
    std::unique_ptr<CEngines> m_engines;
    std::unique_ptr<AnalysisAdapter> m_analysis;
    std::unique_ptr<SessionHooksAdapter> m_hooks;
    std::unique_ptr<ReplayAdapter> m_replay;
    std::unique_ptr<NetworkAdapter> m_network;
    std::unique_ptr<LoadCancelAdapter> m_loadCancel;
    std::unique_ptr<RecoveryAdapter> m_recovery;
    std::unique_ptr<IcsAdapter> m_ics;
    std::unique_ptr<CollectionAdapter> m_collections;
    std::unique_ptr<EngineListAdapter> m_engineList;
    std::unique_ptr<SoundAdapter> m_sounds;
    std::unique_ptr<StartGameAdapter> m_startGame;
};

}  // namespace quendric
