#pragma once

// A small chess server on 127.0.0.1 that speaks like a public one: a banner and "login:",
// "Logging you in as" after the user name, a prompt after the password and after "style 12".
// What the client sends is recorded; everything else the test sends itself, in whatever
// pieces it likes.

#include "tests/support/EventLoopWaits.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace quendric::test {

class ScriptedIcsServer : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kGuestName = "GuestQXYZ";

    ScriptedIcsServer();
    // Listens on a free port of 127.0.0.1; 0 when it cannot.
    quint16 Listen();
    quint16 Port() const { return m_server.serverPort(); }
    // A silent server accepts and never says a word.
    void SetSilent(bool silent) { m_bSilent = silent; }

    // Writes to the latest client at once, as one piece.
    void Send(const std::string& text);
    // Writes the text in two pieces with a pause between, so that the client reads twice.
    void SendSplit(const std::string& text, std::size_t at);
    // Writes total bytes of unit repeated, then after, to the latest client, topping up only as
    // the client reads, so that neither side holds the whole flood in memory.
    void Flood(const std::string& unit, long long total, const std::string& after);
    // Writes the text one byte at a time, one every intervalMs.
    void Trickle(const std::string& text, int intervalMs);
    // Everything Flood or Trickle was given has been handed to the socket.
    bool Delivered() const { return m_nFloodLeft <= 0 && m_after.empty() && m_trickle.empty(); }
    // Closes the latest client's connection from the server's side.
    void DropClient();

    // Everything the latest client sent, and every line it sent (CR LF removed).
    const std::string& Received() const { return m_received; }
    std::vector<std::string> ReceivedLines() const;
    // How often a line was received on the latest connection.
    int Count(const std::string& line) const;
    // Everything received on all connections.
    const std::string& AllReceived() const { return m_allReceived; }
    int Connections() const { return m_nConnections; }
    bool ClientConnected() const;

private:
    void OnConnection();
    void OnReadyRead();
    void TopUp();
    void TrickleByte();

    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    std::string m_received;
    std::string m_allReceived;
    std::string m_pendingLine;
    int m_nLinesSeen = 0;
    int m_nConnections = 0;
    bool m_bSilent = false;
    std::string m_unit;
    long long m_nFloodLeft = 0;
    std::string m_after;
    std::string m_trickle;
    int m_nTrickleMs = 0;
};

}  // namespace quendric::test
