/*
 * Runs the network side of a game: it listens or connects, asks the user about newcomers, hands
 * their records to the event handler and cleans up when a connection ends. A connection sits in
 * the peer slot, in the ICS slot or in the observer list, and the shared links object is kept in
 * step with these. Endings go through TakeDown first, which empties the places and returns a copy
 * of the facts that later messages need. Questions to the user can stay open while other events
 * arrive, so sockets are looked at again after each answer.
 */
#include "net/CNetworkSession.h"

#include "net/PeerRecords.h"
#include "net/PeerRecordParser.h"
#include "net/SessionRules.h"

#include <QScopedValueRollback>

#include <ctime>

namespace quendric {

// The clock gives whole seconds and is used as input for new connection ids.
CNetworkSession::CNetworkSession(const NetworkSessionParts& parts, QObject* parent)
    : QObject(parent), m_parts(parts), m_now([] { return static_cast<std::int64_t>(std::time(nullptr)); }) {}

CNetworkSession::~CNetworkSession() {
    // The links must not keep pointers to sockets that go with this object.
    m_parts.links.SetPeer(nullptr);
    for (CPeerSocket* o : m_observers) m_parts.links.RemoveObserver(o);
    if (m_ics != nullptr) m_parts.links.SetIcs(nullptr);
}

// False means the user called the action off, and the board is then left alone. A history index of
// 0 or more counts as having moves; without any the result is true and nothing is reset.
bool CNetworkSession::OfferSaveAndReset(Buttons buttons) {
    const bool hadMoves = m_parts.game.HistoryIndex() >= 0;
    if (!m_parts.game.OfferToSaveGame(buttons)) return false;
    if (hadMoves) {
        m_parts.game.ResetBoard();
        m_parts.display.Redraw();
    }
    return true;
}

void CNetworkSession::ServerCommand() {
    if (m_listen != nullptr) return m_parts.prompts.MessageBox("Already running as server");
    if (m_peer != nullptr) return m_parts.prompts.MessageBox("Already running as client");
    if (!OfferSaveAndReset(Buttons::YesNoCancel)) return;
    const auto info = m_parts.dialogs.AskServerInfo(false);
    if (!info) return;
    m_parts.game.SetLocalPlayerName(info->name);
    std::string unavailable;
    const TcpFactoryPort* tcp = Tcp(&unavailable);
    if (tcp == nullptr) return m_parts.prompts.MessageBox("Network is not available: " + unavailable);
    // The listener stays in a local until the port is bound, so a non-null m_listen means that the
    // server is listening. The commands and the status display rely on that.
    auto* listen = new CListenSocket(tcp->NewListener(), this);
    if (!listen->Listen(static_cast<quint16>(info->port))) {
        // Another program holds the port. Ending here would lose the user's game: stay
        // running, just not as a server.
        delete listen;
        m_parts.prompts.MessageBox("Chess is already running");
        return;
    }
    m_listen = listen;
    connect(listen, &CListenSocket::newConnection, this, &CNetworkSession::OnNewConnection);
    connect(listen, &CListenSocket::acceptError, this, [this] { m_parts.prompts.MessageBox("Connection closed"); });
    emit connectionChanged();
}

void CNetworkSession::ClientCommand() {
    if (m_listen != nullptr) return m_parts.prompts.MessageBox("Running as Server, cannot run as client");
    if (m_peer != nullptr) return m_parts.prompts.MessageBox("Already running as client");
    // A cancelled offer ends the command before the board is reset or any dialog about the server
    // opens.
    if (!m_parts.game.OfferToSaveGame(Buttons::YesNoCancel)) return;
    m_parts.game.ResetBoard();
    m_parts.display.Redraw();
    const auto info = m_parts.dialogs.AskServerInfo(true);
    if (!info) return;
    m_parts.game.SetLocalPlayerName(info->name);
    std::string unavailable;
    const TcpFactoryPort* tcp = Tcp(&unavailable);
    if (tcp == nullptr) return m_parts.prompts.MessageBox("Network is not available: " + unavailable);
    auto* socket = new CPeerSocket(CPeerSocket::kRecordMode, tcp->NewStream(), this);
    // Watching and filling the slot come before ConnectTo, so a failure reported at once still
    // reaches OnConnectFinished and finds the socket in its slot.
    Watch(socket);
    m_peer = socket;
    m_parts.links.SetPeer(socket);
    socket->m_strAddress = QString::fromStdString(info->address);
    socket->m_nPort = static_cast<quint16>(info->port);
    socket->ConnectTo(socket->m_strAddress, socket->m_nPort);
    m_parts.game.SetTurnColor(kWhite);
    emit connectionChanged();
}

// An accepted player is watched twice, first on arrival and again in SetConnection. The unique
// connections make the second call do nothing; without them each record would be handled twice.
void CNetworkSession::Watch(CPeerSocket* socket) {
    connect(socket, &CPeerSocket::connectFinished, this, &CNetworkSession::OnConnectFinished, Qt::UniqueConnection);
    connect(socket, &CPeerSocket::recordReceived, this, &CNetworkSession::OnRecord, Qt::UniqueConnection);
    connect(socket, &CPeerSocket::textReceived, this, &CNetworkSession::OnText, Qt::UniqueConnection);
    connect(socket, &CPeerSocket::closed, this, &CNetworkSession::OnClosed, Qt::UniqueConnection);
    connect(socket, &CPeerSocket::framingFailed, this, &CNetworkSession::OnFramingFailed, Qt::UniqueConnection);
    connect(socket, &CPeerSocket::recordOverdue, this, &CNetworkSession::OnRecordOverdue, Qt::UniqueConnection);
}

// Puts a socket into the ICS or the peer slot, after offering to save the game on the board. The
// offer has no Cancel, so its result is not used. False means that the socket left during the
// question and no slot was changed; a null socket skips that test and empties the slot.
bool CNetworkSession::SetConnection(CPeerSocket* socket, int mode) {
    const QPointer<CPeerSocket> given(socket);
    OfferSaveAndReset(Buttons::YesNo);
    if (socket != nullptr && HasLeft(given)) return false;
    if (socket != nullptr) Watch(socket);
    if (mode == CPeerSocket::kIcsMode) {
        m_ics = socket;
        m_parts.links.SetIcs(socket);
    } else {
        m_peer = socket;
        m_parts.links.SetPeer(socket);
    }
    emit connectionChanged();
    return true;
}

void CNetworkSession::OnConnectFinished(CPeerSocket* socket, bool ok) {
    if (ok) return;  // now waiting for the server's answer
    // Taken down before the message is shown, so the dead socket is out of its slot while the box
    // is open. Whether it held a slot has to be remembered from here.
    const ClosedConnection closed = TakeDown(socket);
    m_parts.prompts.MessageBox("Could not be conneted to Server");
    if (closed.inSlot) ResetAfterLeaving();
}

void CNetworkSession::OnNewConnection() {
    // The listener is tested on each pass, since DisconnectCommand may delete it while a question
    // asked further down is open.
    while (m_listen != nullptr && m_listen->hasPendingConnections()) {
        std::unique_ptr<TcpStreamPort> accepted = m_listen->nextPendingConnection();
        if (accepted == nullptr) break;
        auto* socket = new CPeerSocket(std::move(accepted), this);
        // Entries of destroyed sockets have become null and are swept out here, so the list does
        // not grow with past connections.
        m_incoming.removeAll(nullptr);
        // This comes before the count: a connection that arrives during an open question is closed
        // without ever entering m_incoming.
        if (m_bAsking) {
            TurnAway(socket);
            continue;
        }
        if (ObserverConnections() >= kMaxObserverConnections) {
            socket->Dispose();
            // Told once for a crowd, not once for each of its connections.
            if (!m_bTurningAway)
                m_parts.prompts.ShowStatus(0, "Too many connections: new ones are closed", true);
            m_bTurningAway = true;
            continue;
        }
        // Once a newcomer gets past the limit, the next crowd is announced again.
        m_bTurningAway = false;
        m_incoming.append(socket);
        socket->StorePeerAddress();
        // Watched from the start: the other program may leave while we ask about it.
        Watch(socket);
        // The peer slot decides the role: the first to be accepted plays, and whoever comes while
        // it is filled is asked about as an observer.
        if (m_peer != nullptr)
            AcceptObserver(socket);
        else
            AcceptPlayer(socket);
    }
}

void CNetworkSession::TurnAway(CPeerSocket* socket) {
    // One question at a time: a host that opens connections by the dozen would otherwise stack
    // a box for each over the one being answered.
    socket->StorePeerAddress();
    m_parts.prompts.ShowStatus(
        0, "Closed the connection from " + socket->m_strAddress.toStdString() + ": another one waits for an answer",
        true);
    socket->Dispose();
}

// Refused observers count too, because they stay connected. With the peer, one disposed socket,
// one listed observer and one refused observer in m_incoming the result is 2.
int CNetworkSession::ObserverConnections() const {
    int n = 0;
    for (const QPointer<CPeerSocket>& socket : m_incoming)
        n += socket && !socket->IsDisposed() && socket != m_peer ? 1 : 0;
    return n;
}

void CNetworkSession::AcceptPlayer(CPeerSocket* socket) {
    // Set back on every way out of the method, so an early return cannot leave later connections
    // being turned away.
    const QScopedValueRollback<bool> asking(m_bAsking, true);
    const std::string address = socket->m_strAddress.toStdString();
    const QPointer<CPeerSocket> asked(socket);
    const int color = m_parts.dialogs.AskAccept(address + " requested for playing chess", m_toss);
    // A player who left while the dialog was open has had its close handled: nothing to accept.
    if (HasLeft(asked)) return;
    // Any other value, such as that of a cancelled dialog, is a refusal: the answer is sent and
    // the connection closed.
    if (color != kWhite && color != kBlack) {
        const PeerRecord rejected = MakeRejectedEvent();
        socket->SendFrame(rejected.data(), static_cast<int>(rejected.size()));
        socket->Dispose();
        return;
    }
    // SetConnection may ask about saving the game, which gives the player a second chance to
    // leave. The id and the acceptance are therefore sent only after it succeeds.
    if (!SetConnection(socket, CPeerSocket::kRecordMode)) return;
    socket->m_nId = NewConnectionId(m_now(), m_parts.links);
    const PeerRecord accepted = MakeAcceptedEvent(color, socket->m_nId, m_parts.game.LocalPlayerName());
    socket->SendFrame(accepted.data(), static_cast<int>(accepted.size()));
    // From the acceptance on, the player has this long to send a whole record; otherwise
    // OnRecordOverdue drops it.
    socket->ExpectRecordWithin(m_nHandshakeMs);
    SetUpLocalSide(m_parts.game, m_parts.prompts, m_parts.display, m_parts.files, m_parts.clocks, m_parts.replay,
                   color);
}

void CNetworkSession::AcceptObserver(CPeerSocket* socket) {
    const QScopedValueRollback<bool> asking(m_bAsking, true);
    // Marked before the question, so that a newcomer who leaves while it is open is already
    // reported as an observer.
    socket->m_bObserver = true;
    const std::string address = socket->m_strAddress.toStdString();
    const QPointer<CPeerSocket> asked(socket);
    const Answer answer = m_parts.prompts.Ask(address + " requested as observer,Accept", Buttons::YesNo);
    if (HasLeft(asked)) return;
    if (answer != Answer::Yes) {
        // Refused observers stay connected but unlisted; whatever they send is dropped.
        const PeerRecord rejected = MakeRejectedEvent(m_parts.game.LocalPlayerName());
        socket->SendFrame(rejected.data(), static_cast<int>(rejected.size()));
        return;
    }
    socket->m_nId = NewConnectionId(m_now(), m_parts.links);
    // Being on this list is what lets an observer's records through in OnRecord.
    m_observers.append(socket);
    m_parts.links.AddObserver(socket);
    const PeerRecord accepted = MakeObserverAcceptedEvent(socket->m_nId, m_parts.game.LocalPlayerName());
    socket->SendFrame(accepted.data(), static_cast<int>(accepted.size()));
    emit connectionChanged();
}

bool CNetworkSession::HasLeft(const QPointer<CPeerSocket>& socket) {
    return socket.isNull() || socket->IsDisposed();
}

void CNetworkSession::OnRecord(CPeerSocket* socket, const QByteArray& record) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.constData());
    const int length = static_cast<int>(record.size());
    if (socket == m_peer) {
        // The peer's records go on unfiltered, while those of an observer must be of a permitted
        // type. The length is tested before the first byte is read, and records from any other
        // socket are dropped.
        m_parts.handler.HandlePeerEvent(bytes, length, PeerEventHandler::kRecordMode);
    } else if (m_observers.contains(socket) && length > 0 && IsObserverRecordType(bytes[0])) {
        // An observer may chat, join and ask; it never changes the game.
        m_parts.handler.HandlePeerEvent(bytes, length, PeerEventHandler::kRecordMode);
    }
}

void CNetworkSession::OnText(CPeerSocket* socket, const QByteArray& text) {
    if (socket != m_ics) return;
    m_parts.handler.HandlePeerEvent(reinterpret_cast<const std::uint8_t*>(text.constData()),
                                    static_cast<int>(text.size()), PeerEventHandler::kIcsTextMode);
}

// Removes a socket from wherever it is held, then disposes of it. The address, the role and the
// slot are noted first, because inSlot could no longer be told once the slots are empty. Callers
// show their messages from this copy and need not touch the socket again.
CNetworkSession::ClosedConnection CNetworkSession::TakeDown(CPeerSocket* socket) {
    ClosedConnection closed;
    closed.address = socket->m_strAddress.toStdString();
    closed.observer = socket->m_bObserver;
    closed.inSlot = socket == m_peer || socket == m_ics;
    m_observers.removeAll(socket);
    m_parts.links.RemoveObserver(socket);
    if (socket == m_peer) {
        m_peer = nullptr;
        m_parts.links.SetPeer(nullptr);
    }
    if (socket == m_ics) {
        m_ics = nullptr;
        m_parts.links.SetIcs(nullptr);
    }
    socket->Dispose();
    emit connectionChanged();
    return closed;
}

void CNetworkSession::ReportClosed(const ClosedConnection& closed) {
    // An observer's leaving does not touch the game, so there is no offer to save it.
    if (closed.observer) {
        m_parts.prompts.MessageBox("Observer " + closed.address + " Closed the connection");
        return;
    }
    m_parts.prompts.MessageBox("Connection closed");
    if (closed.inSlot) ResetAfterLeaving();
}

void CNetworkSession::ResetAfterLeaving() {
    // The slot was emptied when the connection went; only the game is left to settle.
    OfferSaveAndReset(Buttons::YesNo);
    emit connectionChanged();
}

void CNetworkSession::OnClosed(CPeerSocket* socket) { ReportClosed(TakeDown(socket)); }

// The length shown is the one the other side announced. Two messages follow each other: this
// reason, then the usual one from ReportClosed, which also settles the game.
void CNetworkSession::OnFramingFailed(CPeerSocket* socket, qint32 length) {
    // From here on as if the other side had closed the connection.
    const ClosedConnection closed = TakeDown(socket);
    m_parts.prompts.MessageBox("Dropped the connection to " + closed.address + ": it announced a record of " +
                               std::to_string(length) + " bytes");
    ReportClosed(closed);
}

void CNetworkSession::OnRecordOverdue(CPeerSocket* socket) {
    const ClosedConnection closed = TakeDown(socket);
    m_parts.prompts.ShowStatus(0, "Dropped the connection to " + closed.address + ": no whole record in time", true);
    ReportClosed(closed);
}

// Leaving by one's own choice uses TakeDown alone: no closing message follows, and the game stays
// on the board.
void CNetworkSession::DropPeer() {
    // The peer may have left while the question was open.
    if (m_peer != nullptr) TakeDown(m_peer);
}

// With a peer the command ends that connection and the server goes on listening. Without one it
// offers to stop listening instead, and observers already connected are kept.
void CNetworkSession::DisconnectCommand() {
    if (m_peer == nullptr) {
        m_parts.prompts.MessageBox("Not connected to network");
        if (m_listen != nullptr &&
            m_parts.prompts.Ask("Are you sure, you want to disconnect", Buttons::YesNo) == Answer::Yes) {
            delete m_listen.data();
            emit connectionChanged();
        }
        return;
    }
    if (m_parts.prompts.Ask("Are you sure, you want to disconnect", Buttons::YesNo) == Answer::Yes) DropPeer();
}

void CNetworkSession::ConnectionStatusCommand() {
    // Ports and address are read only where their object exists; a server without a listener
    // reports port 0.
    SessionState state;
    state.listening = m_listen != nullptr;
    state.listenPort = m_listen != nullptr ? m_listen->m_nPort : 0;
    state.hasPeer = m_peer != nullptr;
    if (m_peer != nullptr) {
        state.peerAddress = m_peer->m_strAddress.toStdString();
        state.peerPort = m_peer->m_nPort;
    }
    const auto lines = ConnectionStatusLines(state);
    m_parts.dialogs.ShowConnectionStatus(lines.first, lines.second);
}

void CNetworkSession::ObserversListCommand() {
    std::vector<std::string> addresses;
    // Refused observers are still connected but were never put on this list, so they do not show.
    for (const CPeerSocket* o : m_observers) addresses.push_back(o->m_strAddress.toStdString());
    m_parts.dialogs.ShowObserversList(addresses);
}

}  // namespace quendric
