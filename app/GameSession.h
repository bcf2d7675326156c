#pragma once

#include "view/BoardGame.h"

#include <memory>
#include <string>

class CommandRegistry;
class CQuendricView;
class GameFilesAdapter;
class LoadCancelAdapter;
class NetworkAdapter;
class QWidget;
class SessionHooksAdapter;

// The one owner of a running session: it builds the game with its clock, the board view that
// shows it, and each subsystem through one adapter (game files, network play), and it is the
// one place where the subsystems meet. Each adapter registers its own commands. Engines and the
// chess-server link join here the same way, each with its adapter.
class GameSession {
public:
    // window: the main window, parent of the board view and of the subsystems' dialogs.
    GameSession(CommandRegistry& commands, QWidget* window);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    quendric::BoardGame& Board() { return m_board; }
    CQuendricView& View() { return *m_view; }
    GameFilesAdapter& Files() { return *m_files; }
    NetworkAdapter& Network() { return *m_network; }

    // A game or position file named on the command line: the board is set up, then the file
    // opens as File > Open opens it.
    void OpenFromCommandLine(const std::string& path);

private:
    quendric::BoardGame m_board;
    // A child widget of the window, deleted first: it plugs itself into the game.
    CQuendricView* m_view;
    std::unique_ptr<GameFilesAdapter> m_files;
    std::unique_ptr<SessionHooksAdapter> m_hooks;
    std::unique_ptr<NetworkAdapter> m_network;
    std::unique_ptr<LoadCancelAdapter> m_loadCancel;
};
