#pragma once

#include "net/SessionDialogsPort.h"

namespace quendric {

// Hands the network session's dialogs to the object in use: the window's own, or a test's script.
class SessionDialogsAdapter : public quendric::SessionDialogsPort {
public:
    explicit SessionDialogsAdapter(quendric::SessionDialogsPort& own) : m_own(&own), m_target(&own) {}
    // nullptr puts back the window's own.
    void SetTarget(quendric::SessionDialogsPort* target) { m_target = target != nullptr ? target : m_own; }

    std::optional<quendric::ServerInfo> AskServerInfo(bool clientMode) override {
        return m_target->AskServerInfo(clientMode);
    }
    int AskAccept(const std::string& text, quendric::TossGenerator& toss) override {
        return m_target->AskAccept(text, toss);
    }
    void ShowConnectionStatus(const std::string& firstLine, const std::string& secondLine) override {
        m_target->ShowConnectionStatus(firstLine, secondLine);
    }
    void ShowObserversList(const std::vector<std::string>& addresses) override {
        m_target->ShowObserversList(addresses);
    }

private:
    quendric::SessionDialogsPort* m_own;
    quendric::SessionDialogsPort* m_target;
};

}  // namespace quendric
