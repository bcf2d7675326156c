#pragma once

#include "app/IdlePeerParts.h"
#include "app/PeerClocksBridge.h"
#include "app/PeerFilesBridge.h"
#include "app/PeerNoticesBridge.h"
#include "app/SessionDialogsRelay.h"
#include "net/CNetworkSession.h"
#include "net/EventDispatcher.h"
#include "net/PeerCommands.h"
#include "net/PeerEventHandler.h"
#include "net/PeerLinks.h"
#include "net/QtSessionDialogs.h"

class CMainFrame;
class CQuendricView;
class GameFilesWiring;

// Network play in the window: the dispatch of the game's events, the peer handling, the
// server and client session with its dialogs, the "Chat" window, and the Tools commands with
// their menu rules.
class NetworkWiring {
public:
    // hooks: the save that the session offers before a new connection resets the board.
    NetworkWiring(CMainFrame& frame, CQuendricView& view, GameFilesWiring& files, quendric::GameHooks& hooks);
    ~NetworkWiring();

    quendric::EventDispatcher& Dispatcher() { return m_dispatcher; }
    quendric::CNetworkSession& Session() { return m_session; }
    quendric::PeerCommands& Commands() { return m_commands; }
    quendric::PeerLinks& Links() { return m_links; }
    // The "Chat" window (created on first use if the board has not been reset yet).
    quendric::CChatWindow& ChatWindow() { return m_notices.ChatWindow(); }
    // The session's dialogs; nullptr puts back the window's own.
    void SetSessionDialogs(quendric::SessionDialogs* dialogs) { m_dialogs.SetTarget(dialogs); }

    // A board reset: the "Chat" window is there from the first one on.
    void OnResetBoard() { m_notices.ChatWindow(); }

private:
    void RegisterCommands(CMainFrame& frame, const quendric::ChessGame& game);

    quendric::PeerLinks m_links;
    PeerFilesBridge m_files;
    PeerClocksBridge m_clocks;
    IdlePeerParts m_idle;
    PeerNoticesBridge m_notices;
    quendric::EventDispatcher m_dispatcher;
    quendric::PeerPorts m_ports;
    quendric::PeerEventHandler m_handler;
    quendric::PeerCommands m_commands;
    quendric::QtSessionDialogs m_ownDialogs;
    SessionDialogsRelay m_dialogs;
    quendric::CNetworkSession m_session;
};
