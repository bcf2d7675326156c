#pragma once

#include "net/TossGenerator.h"

#include <optional>
#include <string>
#include <vector>

namespace quendric {

// What the "Server Info" dialog gives on OK.
struct ServerInfo {
    std::string name;
    std::string address;  // client mode only
    unsigned port = 55555;
};

// The dialogs of the network session. The window layer shows real dialogs; tests answer.
class SessionDialogsPort {
public:
    virtual ~SessionDialogsPort() = default;
    // The "Server Info" dialog in client or server mode; empty when closed without OK.
    virtual std::optional<ServerInfo> AskServerInfo(bool clientMode) = 0;
    // The "Accept" dialog: the colour chosen for the server (2 White, 1 Black), or 0 for Reject.
    virtual int AskAccept(const std::string& text, TossGenerator& toss) = 0;
    virtual void ShowConnectionStatus(const std::string& firstLine, const std::string& secondLine) = 0;
    virtual void ShowObserversList(const std::vector<std::string>& addresses) = 0;
};

}  // namespace quendric
