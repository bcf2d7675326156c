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

    CNetworkSession(const NetworkSessionParts& parts, QObject* parent = nullptr);
    ~CNetworkSession() override;

    void ServerCommand();
    void ClientCommand();
    void DisconnectCommand();
    void ConnectionStatusCommand();
    void ObserversListCommand();

    // Mode 1 sets the chess-server connection, any other mode the peer connection; the save
    // question and a reset come first when the game has moves. Null clears the slot.
    void SetConnection(CPeerSocket* socket, int mode);

    bool IsListening() const { return m_listen != nullptr; }
    bool HasPeer() const { return m_peer != nullptr; }
    CPeerSocket* PeerSocket() const { return m_peer; }
    CListenSocket* ListenSocket() const { return m_listen; }
    const QList<CPeerSocket*>& Observers() const { return m_observers; }
    // The open connections to our server besides the opponent.
    int ObserverConnections() const;
    // The clock that gives connection ids (seconds since 1970); tests set their own.
    void SetClock(std::function<std::int64_t()> now) { m_now = std::move(now); }

signals:
    // The listening socket, the peer connection or the observer list changed (menu state).
    void connectionChanged();

private:
    void Watch(CPeerSocket* socket);
    void OnNewConnection();
    void AcceptPlayer(CPeerSocket* socket);
    void AcceptObserver(CPeerSocket* socket);
    // Whether a connection asked about in a modal dialog closed meanwhile (and may be gone).
    static bool HasLeft(const QPointer<CPeerSocket>& socket);
    void OnConnectFinished(CPeerSocket* socket, bool ok);
    void OnRecord(CPeerSocket* socket, const QByteArray& record);
    void OnText(CPeerSocket* socket, const QByteArray& text);
    void OnClosed(CPeerSocket* socket);
    void OnFramingFailed(CPeerSocket* socket, qint32 length);
    void DropPeer();
    bool OfferSaveAndReset(Buttons buttons);

    NetworkSessionParts m_parts;
    TossGenerator m_toss;
    std::function<std::int64_t()> m_now;
    QPointer<CListenSocket> m_listen;
    CPeerSocket* m_peer = nullptr;
    CPeerSocket* m_ics = nullptr;
    QList<CPeerSocket*> m_observers;
    // Every connection taken from the listening socket (the opponent's too).
    QList<QPointer<CPeerSocket>> m_incoming;
    // Connections are being closed for their number; the user has been told.
    bool m_bTurningAway = false;
};

}  // namespace quendric
