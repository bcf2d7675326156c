#pragma once

#include "core/ChessGame.h"
#include "core/GamePorts.h"
#include "net/PeerConnections.h"
#include "net/PeerPorts.h"

#include <string>

namespace quendric {

// The user commands that produce the conversational records: the "Chat" window's Send,
// Send Message, Draw, Resign and Are you OK?.
class PeerCommands {
public:
    PeerCommands(ChessGame& game, GamePromptsPort& prompts, GameEventPort& events, PeerConnections& links, const PeerPorts& ports)
        : m_game(game), m_prompts(prompts), m_events(events), m_links(links), m_ports(ports) {}

    // "Send" in the "Chat" window: the line goes out and into the own transcript.
    void SendChat(const std::string& input);
    void SendMessageCommand();
    void DrawCommand();
    void ResignCommand();
    void AreYouOkCommand();

private:
    ChessGame& m_game;
    GamePromptsPort& m_prompts;
    GameEventPort& m_events;
    PeerConnections& m_links;
    PeerPorts m_ports;
};

}  // namespace quendric
