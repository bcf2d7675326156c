#pragma once

// One program's chess-server side on real sockets: a real game with the real dispatch, the
// CIcsClient behind the game port, and the client plugged into the dispatch's ICS slot the way
// the session owner does it.

#include "ics/CIcsClient.h"
#include "net/PeerConnectionPort.h"
#include "tests/ics/IcsTestPorts.h"
#include "tests/ics/ScriptedIcsServer.h"
#include "tests/net/NetFakes.h"

#include <string>

namespace quendric::test {

// The dispatch's view of the chess-server connection: text goes to the client.
class IcsChannel : public PeerConnectionPort {
public:
    explicit IcsChannel(CIcsClient& client) : m_client(client) {}
    void SendFrame(const std::uint8_t*, int) override {}
    void SendText(const std::string& text) override { m_client.SendText(text); }
    std::int32_t Id() const override { return 0; }
    void SetId(std::int32_t) override {}

private:
    CIcsClient& m_client;
};

struct IcsClientSide {
    static constexpr int kLoginPauseMs = 60;

    IcsClientSide();

    // Opens the configuration dialog, fills in the server and presses Connect.
    void ConnectTo(quint16 port, const std::string& password = "");
    // Connects and waits for the whole login; false if it did not finish.
    bool LogIn(ScriptedIcsServer& server, const std::string& password = "");
    bool HasMessage(const std::string& text) const;
    std::string Status() const;

    NetSide side;
    // The client's messages and status texts (the game's own go to side.prompts).
    ModalPrompts prompts;
    IcsGameBridge bridge{side.game};
    CIcsClient client{bridge, prompts};
    IcsChannel channel{client};
};

}  // namespace quendric::test
