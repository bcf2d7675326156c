#include "net/NetworkEventSender.h"

#include "net/PeerRecordCodec.h"
#include "net/PeerRecordParser.h"
#include "notation/MoveWriter.h"

namespace quendric {

void NetworkEventSender::SendMoveToIcs() {
    m_game.SetIcsEchoPending(true);
    if (m_game.HistoryIndex() < 0) return;
    const std::string text = WriteSan(m_game, m_game.HistoryIndex()) + "\r\n";
    if (m_links.Ics() != nullptr) m_links.Ics()->SendText(text);
    // The console shows it whenever it is open, also in a game with the peer only.
    m_notices.AppendIcsConsole(text);
}

void NetworkEventSender::Dispatch(const GameEvent& event, Origin origin) {
    PeerConnectionPort* peer = m_links.Peer();
    const bool connected = m_links.Ics() != nullptr || peer != nullptr;
    if (connected && std::holds_alternative<MoveEvent>(event) && origin != Origin::ChessServer) SendMoveToIcs();

    // The peer's own records are forwarded by its handling, as they arrived.
    if (origin == Origin::Peer) return;
    if (peer == nullptr && m_links.Observers().empty()) return;
    const PeerRecord record = EncodeRecord(event);
    if (record.empty()) return;
    const int length = static_cast<int>(record.size());
    if (peer != nullptr) {
        // An observer's board is its own: only its chat, its joining and its question travel.
        if (m_links.IsObserving() && !IsObserverRecordType(record[0])) return;
        peer->SendFrame(record.data(), length);
    }
    m_links.ForwardToObservers(record.data(), length);
}

}  // namespace quendric
