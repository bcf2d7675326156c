/*
 * Builds network play for the main frame and makes its dispatcher the sink of the view's events.
 * The dispatcher, the peer handler and the peer commands share one set of links, and a single idle
 * object serves as both engines and replay. Construction follows the header's member order, so a
 * part whose value is needed to build another must be declared before it.
 */
#include "app/NetworkWiring.h"

#include "app/CMainFrame.h"
#include "view/CQuendricView.h"

NetworkWiring::NetworkWiring(CMainFrame& frame, CQuendricView& view, GameFilesWiring& files,
                             quendric::GameHooks& hooks)
    : m_files(view, files),
      m_clocks(view.Clock()),
      m_notices(view, [this](const std::string& input) { m_commands.SendChat(input); },
                [&frame] { frame.UpdateCommandStates(); }),
      m_dispatcher(view.Game(), m_links, m_idle, m_notices),
      m_ports{m_files, m_clocks, m_idle, m_idle, m_notices},
      m_handler(view.Game(), view.Prompts(), view, m_dispatcher, m_links, m_ports),
      m_commands(view.Game(), view.Prompts(), m_dispatcher, m_links, m_ports),
      m_ownDialogs(&frame, view.Prompts()),
      m_dialogs(m_ownDialogs),
      m_session(quendric::NetworkSessionParts{view.Game(), view.Prompts(), view, hooks, m_links, m_handler, m_files,
                                              m_clocks, m_dialogs}) {
    // The view receives only an address, so it must not send events here once this object is gone.
    view.SetEventSink(&m_dispatcher);
    RegisterCommands(frame, view.Game());
    QObject::connect(&m_session, &quendric::CNetworkSession::connectionChanged, &frame,
                     &CMainFrame::UpdateCommandStates);
}

NetworkWiring::~NetworkWiring() = default;

void NetworkWiring::RegisterCommands(CMainFrame& frame, const quendric::ChessGame& game) {
    quendric::CNetworkSession* s = &m_session;
    quendric::PeerCommands* c = &m_commands;
    // The capture refers to the game itself, not to the parameter, so it stays valid after this
    // method returns for as long as that game lives.
    const auto player = [&game] { return !game.m_bObserverMode; };
    const auto hasPeer = [s] { return s->HasPeer(); };
    const auto listening = [s] { return s->IsListening(); };
    frame.SetCommand("Server", [s] { s->ServerCommand(); }, {}, listening);
    frame.SetCommand("Client", [s] { s->ClientCommand(); }, {}, hasPeer);
    frame.SetCommand("Disconnect", [s] { s->DisconnectCommand(); });
    frame.SetCommand("ConnectionStatus", [s] { s->ConnectionStatusCommand(); });
    // Here listening is the third argument, while Server leaves that place empty and passes it
    // fourth: the two places are separate rules.
    frame.SetCommand("ObserversList", [s] { s->ObserversListCommand(); }, listening);
    frame.SetCommand("AreYouOk", [c] { c->AreYouOkCommand(); }, hasPeer);
    frame.SetCommand("SendMessage", [c] { c->SendMessageCommand(); });
    frame.SetCommand("Resign", [c] { c->ResignCommand(); }, player);
    frame.SetCommand("Draw", [c] { c->DrawCommand(); }, player);
}
