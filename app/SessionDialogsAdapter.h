#pragma once

#include "net/SessionDialogs.h"

// Hands the network session's dialogs to the object in use: the window's own, or a test's script.
class SessionDialogsAdapter : public quendric::SessionDialogs {
public:
    explicit SessionDialogsAdapter(quendric::SessionDialogs& own) : m_own(&own), m_target(&own) {}
    // nullptr puts back the window's own.
    void SetTarget(quendric::SessionDialogs* target) { m_target = target != nullptr ? target : m_own; }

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
    quendric::SessionDialogs* m_own;
    quendric::SessionDialogs* m_target;
};
