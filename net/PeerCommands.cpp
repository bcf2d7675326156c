/*
 * Turns the local user's chat, draw, resign and are-you-OK commands into events dispatched with
 * Origin::Local. Draw and resign ask for confirmation first and do nothing without a Yes. A chat
 * line also goes straight into the local transcript, whichever event carries it.
 */
#include "net/PeerCommands.h"

#include "core/GameEvent.h"

namespace quendric {

void PeerCommands::SendChat(const std::string& input) {
    const std::string line = m_game.LocalPlayerName() + ": " + input;
    if (m_links.IsObserving()) {
        // The id names the writer: ForwardToObservers compares it with each observer's id, so the
        // line is not sent back to its author.
        const std::int32_t id = m_links.Peer() != nullptr ? m_links.Peer()->Id() : m_links.m_nMyId;
        m_events.Dispatch(ObserverChatEvent{id, line}, Origin::Local);
    } else {
        m_events.Dispatch(ChatEvent{line}, Origin::Local);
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
        m_events.Dispatch(DrawOfferEvent{m_game.LocalPlayerName()}, Origin::Local);
}

void PeerCommands::ResignCommand() {
    if (m_prompts.Ask("Do you want to send Resign messge?", Buttons::YesNo) != Answer::Yes) return;
    const ResignEvent resign{m_game.LocalPlayerName()};
    m_events.Dispatch(resign, Origin::Local);
    m_ports.clocks.ZeroClocks();
    m_game.NewGameCommand();
    // After the new game, the engines hear of the resignation once more.
    m_ports.engines.Dispatch(resign, Origin::Local);
}

void PeerCommands::AreYouOkCommand() {
    // The answering side echoes this id, and EventFine is shown only if it equals the peer's id.
    const std::int32_t id = m_links.Peer() != nullptr ? m_links.Peer()->Id() : 0;
    m_events.Dispatch(AreYouOkEvent{id}, Origin::Local);
}

}  // namespace quendric
