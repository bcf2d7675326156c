#include "app/GameSession.h"

#include "app/BoardCommands.h"
#include "app/CommandRegistry.h"
#include "app/GameFilesAdapter.h"
#include "app/LoadCancelAdapter.h"
#include "app/NetworkAdapter.h"
#include "app/SessionHooksAdapter.h"
#include "view/CQuendricView.h"

GameSession::GameSession(CommandRegistry& commands, QWidget* window)
    : m_view(new CQuendricView(m_board, window)) {
    RegisterBoardCommands(commands, *m_view);
    m_files = std::make_unique<GameFilesAdapter>(commands, window, *m_view);
    m_hooks = std::make_unique<SessionHooksAdapter>(*m_files, [this] {
        if (m_network) m_network->OnResetBoard();
    });
    m_view->SetOtherHooks(m_hooks.get());
    m_network = std::make_unique<NetworkAdapter>(commands, window, *m_view, *m_files, *m_hooks);
    // Every local game event passes the load's guard on its way to the network's dispatch.
    m_loadCancel = std::make_unique<LoadCancelAdapter>(m_files->Loader(), m_network->Dispatcher());
    m_view->SetEventSink(m_loadCancel.get());
}

GameSession::~GameSession() {
    // The view goes first, while everything it is plugged into is still there.
    m_view->SetEventSink(nullptr);
    m_view->SetOtherHooks(nullptr);
    m_view->SetPgnEntryFileText({});
    m_view->SetPlayerNameSource({});
    delete m_view;
    m_loadCancel.reset();
    m_network.reset();
    m_hooks.reset();
    m_files.reset();
}

void GameSession::OpenFromCommandLine(const std::string& path) {
    m_view->InitialUpdate();
    m_files->OpenFile(path);
}
