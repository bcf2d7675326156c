/*
 * Makes the chat window on demand and passes on the notice of received data; the window pointer
 * turns null by itself when Qt deletes the window with its parent.
 */
#include "app/PeerNoticesAdapter.h"

#include "view/CQuendricView.h"

namespace quendric {

PeerNoticesAdapter::PeerNoticesAdapter(CQuendricView& view, std::function<void(const std::string&)> onSend,
                                     std::function<void()> onReceived)
    : m_view(view), m_onSend(std::move(onSend)), m_onReceived(std::move(onReceived)) {}

// Deleting null does nothing, so this also holds when the parent has already deleted the window.
PeerNoticesAdapter::~PeerNoticesAdapter() { delete m_chat.data(); }

quendric::CChatWindow& PeerNoticesAdapter::ChatWindow() {
    if (m_chat == nullptr) m_chat = new quendric::CChatWindow(m_onSend, m_view.window());
    return *m_chat;
}

void PeerNoticesAdapter::ShowChatWindow() {
    quendric::CChatWindow& chat = ChatWindow();
    chat.show();
    chat.raise();
    chat.activateWindow();
}

void PeerNoticesAdapter::NotifyReceivedData() {
    m_view.NotifyReceivedData();
    // Calling an empty std::function would throw.
    if (m_onReceived) m_onReceived();
}

}  // namespace quendric
