#include "net/PeerCommands.h"

#include "core/GameEventRecords.h"

namespace quendric {

void PeerCommands::SendChat(const std::string& input) {
    const std::string line = m_game.LocalPlayerName() + ": " + input;
    if (m_links.IsObserving()) {
        const std::int32_t id = m_links.Peer() != nullptr ? m_links.Peer()->Id() : m_links.m_nMyId;
        m_events.Dispatch(MakeObserverChatEvent(id, line));
    } else {
        m_events.Dispatch(MakeChatEvent(line));
    }
    m_ports.notices.AppendChatLine(line);
}

void PeerCommands::SendMessageCommand() {
    if (m_links.Peer() != nullptr)
        m_ports.notices.ShowChatWindow();
    else
        m_prompts.MessageBox("Not connected to network");
}

void PeerCommands::DrawCommand() {
    if (m_prompts.Ask("Do you want to send Draw request?", Buttons::YesNo) == Answer::Yes)
        m_events.Dispatch(MakeNameEvent(EventDrawOffer, m_game.LocalPlayerName()));
}

void PeerCommands::ResignCommand() {
    if (m_prompts.Ask("Do you want to send Resign messge?", Buttons::YesNo) != Answer::Yes) return;
    const GameEvent resign = MakeNameEvent(EventResign, m_game.LocalPlayerName());
    m_events.Dispatch(resign);
    m_ports.clocks.ZeroClocks();
    m_game.NewGameCommand();
    m_ports.engines.PassToEngines(resign.data(), static_cast<int>(resign.size()));
}

void PeerCommands::AreYouOkCommand() {
    const std::int32_t id = m_links.Peer() != nullptr ? m_links.Peer()->Id() : 0;
    m_events.Dispatch(MakeIdEvent(EventAreYouOk, id));
}

}  // namespace quendric
