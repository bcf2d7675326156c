#pragma once

#include "core/GamePorts.h"
#include "net/SessionDialogsPort.h"

class QWidget;

namespace quendric {

// The session's dialogs as real windows: "Server Info", "Accept", "Connection Status" and
// "Observers List".
class CSessionDialogs : public SessionDialogsPort {
public:
    CSessionDialogs(QWidget* parent, GamePromptsPort& prompts) : m_parent(parent), m_prompts(prompts) {}

    std::optional<ServerInfo> AskServerInfo(bool clientMode) override;
    int AskAccept(const std::string& text, TossGenerator& toss) override;
    void ShowConnectionStatus(const std::string& firstLine, const std::string& secondLine) override;
    void ShowObserversList(const std::vector<std::string>& addresses) override;

private:
    QWidget* m_parent;
    GamePromptsPort& m_prompts;
};

}  // namespace quendric
