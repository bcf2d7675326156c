#pragma once

#include "app/PeerClocksAdapter.h"
#include "app/PeerFilesAdapter.h"
#include "app/PeerNoticesAdapter.h"
#include "app/SessionDialogsAdapter.h"
#include "net/CNetworkSession.h"
#include "net/NetworkEventSender.h"
#include "net/PeerCommands.h"
#include "net/PeerEventHandler.h"
#include "net/PeerConnections.h"
#include "net/CSessionDialogs.h"

class QWidget;

namespace quendric {

class CCommandRegistry;
class CQuendricView;
class GameFilesAdapter;

// Network play in the window: the sending of the game's events, the peer handling, the
// server and client session with its dialogs, the "Chat" window, and the Tools commands with
// their menu rules.
class NetworkAdapter {
public:
    // window: the parent of the session's dialogs.
    // engines: where the peer's resignation, draw and new game and its engine lines go.
    // replay: starts the replay timer when the peer accepts our replay request.
    NetworkAdapter(CCommandRegistry& commands, QWidget* window, CQuendricView& view, GameFilesAdapter& files,
                   quendric::EnginePort& engines, quendric::PeerReplayPort& replay);
    ~NetworkAdapter();

    // The network's listener of the game's events.
    quendric::NetworkEventSender& Sender() { return m_sender; }
    quendric::CNetworkSession& Session() { return m_session; }
    quendric::PeerCommands& Commands() { return m_commands; }
    quendric::PeerConnections& Links() { return m_links; }
    PeerNoticesAdapter& Notices() { return m_notices; }
    // The "Chat" window, made when first needed: a line arriving, Send Message, or this call.
    quendric::CChatWindow& ChatWindow() { return m_notices.ChatWindow(); }
    // The session's dialogs; nullptr puts back the window's own.
    void SetSessionDialogs(quendric::SessionDialogsPort* dialogs) { m_dialogs.SetTarget(dialogs); }

private:
    void RegisterCommands(CCommandRegistry& commands, const quendric::ChessGame& game);

    quendric::PeerConnections m_links;
    PeerFilesAdapter m_files;
    PeerClocksAdapter m_clocks;
    PeerNoticesAdapter m_notices;
    quendric::NetworkEventSender m_sender;
    quendric::PeerPorts m_ports;
    quendric::PeerEventHandler m_handler;
    quendric::PeerCommands m_commands;
    quendric::CSessionDialogs m_ownDialogs;
    SessionDialogsAdapter m_dialogs;
    quendric::CNetworkSession m_session;
};

}  // namespace quendric
