#pragma once

#include "net/PeerChannel.h"

#include <cstdint>
#include <vector>

namespace quendric {

// The connections of this program and the routing of records to the observers: the peer
// connection (to the server, or on the server to the opponent), the chess-server connection and
// the server's accepted observers in order of acceptance. The socket layer owns the objects.
class PeerLinks {
public:
    PeerChannel* Peer() const { return m_peer; }
    void SetPeer(PeerChannel* peer) { m_peer = peer; }
    PeerChannel* Ics() const { return m_ics; }
    void SetIcs(PeerChannel* ics) { m_ics = ics; }

    const std::vector<PeerChannel*>& Observers() const { return m_observers; }
    void AddObserver(PeerChannel* observer) { m_observers.push_back(observer); }
    void RemoveObserver(const PeerChannel* observer);
    // Whether any of this program's connections already carries the id.
    bool IdInUse(std::int32_t id) const;

    // Sends a record on to the observers. Only the game records and the observers' own
    // records travel; an observer's chat line or question goes to the opponent in place of
    // the observer that wrote it, so that nobody gets a line twice or back.
    void ForwardToObservers(const std::uint8_t* record, int length);

    // This program watches someone else's game: its board is its own, only its chat, its
    // joining and its question travel.
    bool IsObserving() const { return m_observing; }
    void SetObserving(bool on) { m_observing = on; }

    std::int32_t m_nMyId = 0;

private:
    PeerChannel* m_peer = nullptr;
    PeerChannel* m_ics = nullptr;
    std::vector<PeerChannel*> m_observers;
    bool m_observing = false;
};

// Whether ForwardToObservers passes records of this type on.
bool IsForwardedType(int type);

}  // namespace quendric
