#pragma once

#include "core/ChessGame.h"
#include "core/GamePorts.h"
#include "net/CListenSocket.h"
#include "net/CPeerSocket.h"
#include "net/PeerEventHandler.h"
#include "net/PeerConnections.h"
#include "net/PeerPorts.h"
#include "net/SessionDialogsPort.h"
#include "net/TossGenerator.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>

namespace quendric {

// What the session works with; all owned by the view.
struct NetworkSessionParts {
    ChessGame& game;
    GamePromptsPort& prompts;
    GameDisplayPort& display;
    PeerConnections& links;
    PeerEventHandler& handler;
    PeerGameFilesPort& files;
    PeerClocksPort& clocks;
    PeerReplayPort& replay;
    SessionDialogsPort& dialogs;
};

// The server and client roles: the listening socket, the peer connection, the observers and
// the chess-server connection slot, the Server, Client, Disconnect, Connection Status and
// Observers List commands, the acceptance of players and observers and the close notices.
class CNetworkSession : public QObject {
    Q_OBJECT
public:
    // Connections to our server besides the opponent (observers, those being asked about,
    // refused ones still connected) beyond this many are closed at once unasked: a crowd of
    // connections must neither bury the user in questions nor use up the program's sockets.
    static constexpr int kMaxObserverConnections = 16;
    // A program we accepted as player sends its name at once; one that has not completed a
    // record this long after its acceptance is dropped. (An observer's program joins only once
    // its user has confirmed the acceptance, so observers are given no such limit.)
    static constexpr int kHandshakeMs = 10000;

    CNetworkSession(const NetworkSessionParts& parts, QObject* parent = nullptr);
    ~CNetworkSession() override;

    void ServerCommand();
    void ClientCommand();
    void DisconnectCommand();
    void ConnectionStatusCommand();
    void ObserversListCommand();

    // Mode 1 sets the chess-server connection, any other mode the peer connection; the save
    // question and a reset come first when the game has moves. Null clears the slot. False when
    // the socket closed while the question was open (the slot is left as it was).
    bool SetConnection(CPeerSocket* socket, int mode);

    bool IsListening() const { return m_listen != nullptr; }
    bool HasPeer() const { return m_peer != nullptr; }
    CPeerSocket* PeerSocket() const { return m_peer.data(); }
    CListenSocket* ListenSocket() const { return m_listen; }
    const QList<CPeerSocket*>& Observers() const { return m_observers; }
    // The open connections to our server besides the opponent.
    int ObserverConnections() const;
    // The clock that gives connection ids (seconds since 1970); tests set their own.
    void SetClock(std::function<std::int64_t()> now) { m_now = std::move(now); }
    // The time an accepted player has for its first record; tests set a short one.
    void SetHandshakeTime(int ms) { m_nHandshakeMs = ms; }

signals:
    // The listening socket, the peer connection or the observer list changed (menu state).
    void connectionChanged();

private:
    // What the notices about a connection that has gone need to know of it. Taken before any
    // box opens: a box runs the event loop, and the socket may be deleted meanwhile.
    struct ClosedConnection {
        std::string address;
        bool observer = false;
        // It was the peer or the chess-server connection.
        bool inSlot = false;
    };

    void Watch(CPeerSocket* socket);
    void OnNewConnection();
    // A connection that came while another waits for the user's answer: closed unasked.
    void TurnAway(CPeerSocket* socket);
    void AcceptPlayer(CPeerSocket* socket);
    void AcceptObserver(CPeerSocket* socket);
    // Whether a connection asked about in a modal dialog closed meanwhile (and may be gone).
    static bool HasLeft(const QPointer<CPeerSocket>& socket);
    void OnConnectFinished(CPeerSocket* socket, bool ok);
    void OnRecord(CPeerSocket* socket, const QByteArray& record);
    void OnText(CPeerSocket* socket, const QByteArray& text);
    void OnClosed(CPeerSocket* socket);
    void OnFramingFailed(CPeerSocket* socket, qint32 length);
    void OnRecordOverdue(CPeerSocket* socket);
    // Takes the socket out of every slot and list and disposes of it.
    ClosedConnection TakeDown(CPeerSocket* socket);
    // The close notice, then the save question and a new board where it was the game's connection.
    void ReportClosed(const ClosedConnection& closed);
    void ResetAfterLeaving();
    void DropPeer();
    bool OfferSaveAndReset(Buttons buttons);

    NetworkSessionParts m_parts;
    TossGenerator m_toss;
    std::function<std::int64_t()> m_now;
    int m_nHandshakeMs = kHandshakeMs;
    QPointer<CListenSocket> m_listen;
    QPointer<CPeerSocket> m_peer;
    QPointer<CPeerSocket> m_ics;
    // Sockets leave this list, and the links, before they are disposed of.
    QList<CPeerSocket*> m_observers;
    // Every connection taken from the listening socket (the opponent's too).
    QList<QPointer<CPeerSocket>> m_incoming;
    // Connections are being closed for their number; the user has been told.
    bool m_bTurningAway = false;
    // The user is being asked whether to take a connection.
    bool m_bAsking = false;
};

}  // namespace quendric
