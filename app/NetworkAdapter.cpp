/*
 * Builds network play from its parts and joins them to the menu commands. The parts refer to one
 * another and share one set of links: text typed into the chat window goes to the peer commands,
 * while received data and connection changes both ask the registry for a state update. The parts
 * are built in the header's order, so the session, which uses many of the others, comes last and
 * is destroyed first.
 */
#include "app/NetworkAdapter.h"

#include "app/CCommandRegistry.h"
#include "view/CQuendricView.h"

namespace quendric {

// The chat callback uses m_commands, which is built after m_notices, so it must not run before
// construction is complete.
NetworkAdapter::NetworkAdapter(CCommandRegistry& commands, QWidget* window, CQuendricView& view,
                               GameFilesAdapter& files, quendric::EnginePort& engines,
                               quendric::PeerReplayPort& replay)
    : m_files(view, files),
      m_clocks(view.Clock()),
      m_notices(view, [this](const std::string& input) { m_commands.SendChat(input); },
                [&commands] { commands.RequestStateUpdate(); }),
      m_sender(view.Game(), m_links, m_notices),
      m_ports{m_files, m_clocks, engines, replay, m_notices},
      m_handler(view.Game(), view.Prompts(), view, view.Events(), m_links, m_ports),
      m_commands(view.Game(), view.Prompts(), view.Events(), m_links, m_ports),
      m_ownDialogs(window, view.Prompts()),
      m_dialogs(m_ownDialogs),
      m_session(quendric::NetworkSessionParts{view.Game(), view.Prompts(), view, m_links, m_handler, m_files,
                                              m_clocks, replay, m_dialogs}) {
    RegisterCommands(commands, view.Game());
    QObject::connect(&m_session, &quendric::CNetworkSession::connectionChanged, &commands,
                     &CCommandRegistry::RequestStateUpdate);
}

NetworkAdapter::~NetworkAdapter() = default;

void NetworkAdapter::RegisterCommands(CCommandRegistry& commands, const quendric::ChessGame& game) {
    quendric::CNetworkSession* s = &m_session;
    quendric::PeerCommands* c = &m_commands;
    // The rules are functions, not stored values, so each call sees the current state of the links
    // or session.
    const auto player = [this] { return !m_links.IsObserving(); };
    const auto hasPeer = [s] { return s->HasPeer(); };
    const auto listening = [s] { return s->IsListening(); };
    // The empty third argument keeps listening in fourth place; ObserversList passes it third.
    commands.SetCommand("Server", [s] { s->ServerCommand(); }, {}, listening);
    commands.SetCommand("Client", [s] { s->ClientCommand(); }, {}, hasPeer);
    commands.SetCommand("Disconnect", [s] { s->DisconnectCommand(); });
    commands.SetCommand("ConnectionStatus", [s] { s->ConnectionStatusCommand(); });
    commands.SetCommand("ObserversList", [s] { s->ObserversListCommand(); }, listening);
    commands.SetCommand("AreYouOk", [c] { c->AreYouOkCommand(); }, hasPeer);
    commands.SetCommand("SendMessage", [c] { c->SendMessageCommand(); });
    commands.SetCommand("Resign", [c] { c->ResignCommand(); }, player);
    commands.SetCommand("Draw", [c] { c->DrawCommand(); }, player);
}

}  // namespace quendric
