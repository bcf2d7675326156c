#pragma once

#include "net/PeerConnectionPort.h"

#include <cstdint>
#include <vector>

namespace quendric {

// The connections of this program and the routing of records to the observers: the peer
// connection (to the server, or on the server to the opponent), the chess-server connection and
// the server's accepted observers in order of acceptance. The socket layer owns the objects.
class PeerConnections {
public:
    PeerConnectionPort* Peer() const { return m_peer; }
    void SetPeer(PeerConnectionPort* peer) { m_peer = peer; }
    PeerConnectionPort* Ics() const { return m_ics; }
    void SetIcs(PeerConnectionPort* ics) { m_ics = ics; }

    const std::vector<PeerConnectionPort*>& Observers() const { return m_observers; }
    void AddObserver(PeerConnectionPort* observer) { m_observers.push_back(observer); }
    void RemoveObserver(const PeerConnectionPort* observer);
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
    PeerConnectionPort* m_peer = nullptr;
    PeerConnectionPort* m_ics = nullptr;
    std::vector<PeerConnectionPort*> m_observers;
    bool m_observing = false;
};

// Whether ForwardToObservers passes records of this type on.
bool IsForwardedType(int type);

}  // namespace quendric
