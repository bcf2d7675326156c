/*
 * Drives a real session through its dialogs by queuing the scripted answer first and then issuing
 * the command that asks for it.
 */
#include "tests/net/LoopbackSide.h"

#include <algorithm>

namespace quendric::test {

LoopbackSide::LoopbackSide()
    : session(NetworkSessionParts{game, prompts, display, links, handler, files, clocks, replay, dialogs}) {}

quint16 LoopbackSide::StartServer(const std::string& name) {
    // Port 0 lets the system pick a free port, hence the read-back from the listening socket
    // below.
    dialogs.serverInfos.push_back(ServerInfo{name, "", 0});
    session.ServerCommand();
    return session.ListenSocket() != nullptr ? session.ListenSocket()->m_nPort : 0;
}

void LoopbackSide::StartClient(const std::string& name, quint16 port) {
    dialogs.serverInfos.push_back(ServerInfo{name, "127.0.0.1", port});
    session.ClientCommand();
}

int LoopbackSide::ChatCount(const std::string& line) const {
    return static_cast<int>(std::count(notices.chat.begin(), notices.chat.end(), line));
}

bool LoopbackSide::HasMessage(const std::string& text) const {
    // Matches the whole text, not a part of it.
    return std::find(prompts.messages.begin(), prompts.messages.end(), text) != prompts.messages.end();
}

}  // namespace quendric::test
