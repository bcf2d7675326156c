#pragma once

// A whole program's network side on real sockets: the game, the dispatch, the peer handler
// and a CNetworkSession, with scripted dialogs and questions.

#include "net/CNetworkSession.h"
#include "tests/support/EventLoopWaits.h"
#include "tests/net/NetFakes.h"

#include <functional>
#include <string>

namespace quendric::test {

struct LoopbackSide : NetSide {
    LoopbackSide();

    // Starts the server on a free port; returns the port (0 when it could not listen).
    quint16 StartServer(const std::string& name);
    // Starts connecting to a server on this machine.
    void StartClient(const std::string& name, quint16 port);
    // How often a line stands in the chat transcript.
    int ChatCount(const std::string& line) const;
    bool HasMessage(const std::string& text) const;

    ScriptedDialogs dialogs;
    CNetworkSession session;
};

}  // namespace quendric::test
