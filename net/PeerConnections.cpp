/*
 * Keeps the observer list and decides which records reach it. ForwardToObservers filters by type
 * through IsForwardedType, then sends to each observer, or to the peer in place of an observer
 * that wrote the record.
 */
#include "net/PeerConnections.h"

#include "net/PeerRecord.h"
#include "net/RecordReader.h"

#include <algorithm>

namespace quendric {

bool IsForwardedType(int type) {
    return (type >= EventMove && type <= EventNewGame) || type == EventReplayPosition || type == EventGoToMove ||
           type == EventGameInfo || type == EventObserverAccepted || type == EventObserverGame ||
           type == EventSetPosition || type == EventFen || type == EventAreYouOk;
}

void PeerConnections::RemoveObserver(const PeerConnectionPort* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

bool PeerConnections::IdInUse(std::int32_t id) const {
    if (m_peer != nullptr && m_peer->Id() == id) return true;
    return std::any_of(m_observers.begin(), m_observers.end(), [id](const PeerConnectionPort* o) { return o->Id() == id; });
}

void PeerConnections::ForwardToObservers(const std::uint8_t* record, int length) {
    const RecordReader reader(record, length);
    const auto type = reader.Byte(0);
    if (!type || !IsForwardedType(*type)) return;
    // These types hold an id in bytes 1 to 4. With observers 5 and 7, a chat record keyed 7 goes
    // to 5, and the peer gets it instead of 7.
    const bool keyed = *type == EventObserverChat || *type == EventObserverGame || *type == EventAreYouOk;
    const std::int32_t key = keyed ? reader.Int32(1).value_or(-1) : -1;
    // A copy: sending never changes the list, but a handler that closes a socket might.
    const std::vector<PeerConnectionPort*> observers = m_observers;
    for (PeerConnectionPort* observer : observers) {
        // EventObserverGame is excepted because its id names the observer it is meant for, not its
        // author.
        if (observer->Id() == key && *type != EventObserverGame) {
            if (m_peer != nullptr) m_peer->SendFrame(record, length);
        } else {
            observer->SendFrame(record, length);
        }
    }
}

}  // namespace quendric
