/*
 * Passes word of received data to the view and then to an optional callback, and builds the chat
 * window the first time it is asked for.
 */
#include "app/PeerNoticesBridge.h"

#include "view/CQuendricView.h"

PeerNoticesBridge::PeerNoticesBridge(CQuendricView& view, std::function<void(const std::string&)> onSend,
                                     std::function<void()> onReceived)
    : m_view(view), m_onSend(std::move(onSend)), m_onReceived(std::move(onReceived)) {}

// Deleting a null pointer does nothing, so a chat window that was never opened needs no check.
PeerNoticesBridge::~PeerNoticesBridge() { delete m_chat.data(); }

quendric::CChatWindow& PeerNoticesBridge::ChatWindow() {
    if (m_chat == nullptr) m_chat = new quendric::CChatWindow(m_onSend, m_view.window());
    return *m_chat;
}

void PeerNoticesBridge::ShowChatWindow() {
    quendric::CChatWindow& chat = ChatWindow();
    chat.show();
    chat.raise();
    chat.activateWindow();
}

void PeerNoticesBridge::NotifyReceivedData() {
    m_view.NotifyReceivedData();
    if (m_onReceived) m_onReceived();
}
