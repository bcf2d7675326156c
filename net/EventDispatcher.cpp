#include "net/EventDispatcher.h"

#include "core/GameEventParser.h"
#include "notation/MoveWriter.h"

namespace quendric {

void EventDispatcher::SendMoveToIcs() {
    m_game.SetIcsEchoPending(true);
    if (m_game.HistoryIndex() < 0) return;
    const std::string text = WriteSan(m_game, m_game.HistoryIndex()) + "\r\n";
    if (m_links.Ics() != nullptr) m_links.Ics()->SendText(text);
    // The console shows it whenever it is open, also in a game with the peer only.
    m_notices.AppendIcsConsole(text);
}

void EventDispatcher::DispatchEvent(const std::uint8_t* record, int length) {
    if (record == nullptr || length < 1) return;
    const int type = record[0];
    PeerChannel* peer = m_links.Peer();

    if ((m_links.Ics() != nullptr || peer != nullptr) && type == EventMove) {
        // A move from the server is not sent back to it. It reaches the engines once, in the
        // last step, like every other record.
        if (!m_links.m_bFromIcs) SendMoveToIcs();
        m_links.m_bFromIcs = false;
    }

    if (peer != nullptr && !m_game.FromPeer()) {
        // An observer's board is its own: only its chat, its joining and its question travel.
        if (m_links.IsObserving() && !IsObserverRecordType(type)) return;
        peer->SendFrame(record, length);
    }

    if (!m_game.FromPeer()) m_links.ForwardToObservers(record, length);

    m_engines.PassToEngines(record, length);
}

}  // namespace quendric
