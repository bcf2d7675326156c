#pragma once

#include "net/CChatWindow.h"
#include "net/PeerPorts.h"

#include <QPointer>

#include <functional>
#include <string>

namespace quendric {

class CQuendricView;

// What the window shows of the network: the "Chat" window and the received-data notice.
class PeerNoticesAdapter : public quendric::PeerNoticesPort {
public:
    // onSend takes the text typed into the chat window; onReceived runs after each received
    // record has been handled (what it changed may change the menus).
    PeerNoticesAdapter(CQuendricView& view, std::function<void(const std::string&)> onSend,
                      std::function<void()> onReceived);
    ~PeerNoticesAdapter() override;

    // Creates the "Chat" window, hidden, if it does not exist yet.
    quendric::CChatWindow& ChatWindow();
    bool HasChatWindow() const { return m_chat != nullptr; }

    void AppendChatLine(const std::string& line) override { ChatWindow().AppendLine(line); }
    void ShowChatWindow() override;
    void NotifyReceivedData() override;
    // The chess-server client reads its own connection: no server text arrives this way.
    void HandleIcsText(const std::string&) override {}
    // The dispatch's line for the chess-server console goes to the console, once there is one.
    void SetIcsConsole(std::function<void(const std::string&)> console) { m_icsConsole = std::move(console); }
    void AppendIcsConsole(const std::string& text) override {
        if (m_icsConsole) m_icsConsole(text);
    }

private:
    CQuendricView& m_view;
    std::function<void(const std::string&)> m_onSend;
    std::function<void()> m_onReceived;
    std::function<void(const std::string&)> m_icsConsole;
    QPointer<quendric::CChatWindow> m_chat;
};

}  // namespace quendric
