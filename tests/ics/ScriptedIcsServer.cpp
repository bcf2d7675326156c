/*
 * Plays the server's half of a chess-server login over a local socket, then lets a test write
 * whatever it likes. A new connection becomes the current one, restarts the per-connection records
 * and, unless the server is silent, gets the banner. Incoming bytes are recorded and cut into
 * lines, and the count of lines picks the reply. Floods and trickles continue from socket and
 * timer events, so the test must keep the event loop running.
 */
#include "tests/ics/ScriptedIcsServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QThread>

#include <algorithm>

namespace quendric::test {

ScriptedIcsServer::ScriptedIcsServer() {
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedIcsServer::OnConnection);
}

quint16 ScriptedIcsServer::Listen() {
    // Port 0 lets the system pick a free port, so test runs side by side do not collide.
    if (!m_server.listen(QHostAddress::LocalHost, 0)) return 0;
    return m_server.serverPort();
}

void ScriptedIcsServer::OnConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // OnReadyRead reads from m_client, so a signal from the old socket would make it read the
        // new one. The old socket itself is not closed here.
        if (m_client) m_client->disconnect(this);
        m_client = socket;
        socket->setParent(this);
        ++m_nConnections;
        // The line count restarts with these, so the login replies begin again; m_allReceived
        // keeps its content across connections.
        m_received.clear();
        m_pendingLine.clear();
        m_nLinesSeen = 0;
        connect(socket, &QTcpSocket::readyRead, this, &ScriptedIcsServer::OnReadyRead);
        if (!m_bSilent)
            Send("\n\r\n\r      Welcome to the Scripted Internet Chess Server\n\r\n\r"
                 "If you are not a registered player, enter guest or a unique ID.\n\r\n\rlogin: ");
    }
}

void ScriptedIcsServer::OnReadyRead() {
    const QByteArray bytes = m_client->readAll();
    const std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    m_received += text;
    m_allReceived += text;
    // A read can end inside a line. If "gue" and "st\r\n" arrive separately, the first part waits
    // here and the two count as one line.
    m_pendingLine += text;
    // Answers to the login, as a public server gives them.
    for (std::size_t end = m_pendingLine.find('\n'); end != std::string::npos; end = m_pendingLine.find('\n')) {
        m_pendingLine.erase(0, end + 1);
        ++m_nLinesSeen;
        if (m_nLinesSeen == 1)
            Send(std::string("\n\rLogging you in as \"") + kGuestName +
                 "\"; you may use this name to play unrated games.\n\r(After logging in, do \"help register\" for "
                 "more info on how to register.)\n\r\n\rPress return to enter the server as \"" + kGuestName + "\":");
        else if (m_nLinesSeen == 2)
            Send(std::string("\n\r**** Starting session as ") + kGuestName + "(U) ****\n\r\n\rfics% ");
        else if (m_nLinesSeen == 3 && m_received.find("style 12") != std::string::npos)
            Send("Style 12 set.\n\rfics% ");
    }
}

void ScriptedIcsServer::Send(const std::string& text) {
    if (!m_client) return;
    m_client->write(text.data(), static_cast<qint64>(text.size()));
    m_client->flush();
}

void ScriptedIcsServer::SendSplit(const std::string& text, std::size_t at) {
    Send(text.substr(0, at));
    Settle(60);
    // substr throws if at is greater than the text's length.
    Send(text.substr(at));
}

void ScriptedIcsServer::Flood(const std::string& unit, long long total, const std::string& after) {
    if (!m_client || unit.empty()) return;
    // Whole units are joined up to at least 16384 bytes: a unit of 100 bytes gives 16400. Pieces
    // therefore meet at unit boundaries, and only the last can be cut short.
    m_unit.clear();
    while (m_unit.size() < 16384) m_unit += unit;
    m_nFloodLeft = total;
    m_after = after;
    // The unique connection keeps a second Flood on the same socket from running TopUp twice per
    // signal.
    connect(m_client, &QTcpSocket::bytesWritten, this, &ScriptedIcsServer::TopUp, Qt::UniqueConnection);
    TopUp();
}

void ScriptedIcsServer::TopUp() {
    // A few pieces in flight are enough to keep the client busy.
    constexpr qint64 kInFlight = 4 * 16384;
    // Stops once 65536 bytes are queued; the next bytesWritten resumes it. The closing text waits
    // until the flood count reaches zero.
    while (m_client && m_client->bytesToWrite() < kInFlight && (m_nFloodLeft > 0 || !m_after.empty())) {
        if (m_nFloodLeft > 0) {
            const qint64 n = static_cast<qint64>(std::min<long long>(m_nFloodLeft, static_cast<long long>(m_unit.size())));
            m_client->write(m_unit.data(), n);
            m_nFloodLeft -= n;
        } else {
            m_client->write(m_after.data(), static_cast<qint64>(m_after.size()));
            m_after.clear();
        }
    }
}

void ScriptedIcsServer::Trickle(const std::string& text, int intervalMs) {
    m_trickle = text;
    m_nTrickleMs = intervalMs;
    TrickleByte();
}

void ScriptedIcsServer::TrickleByte() {
    // Without a client the chain ends here and the rest stays in m_trickle, so Delivered() remains
    // false.
    if (!m_client || m_trickle.empty()) return;
    m_client->write(m_trickle.data(), 1);
    m_client->flush();
    m_trickle.erase(0, 1);
    if (!m_trickle.empty()) QTimer::singleShot(m_nTrickleMs, this, &ScriptedIcsServer::TrickleByte);
}

void ScriptedIcsServer::DropClient() {
    // disconnectFromHost lets queued bytes go out before it closes.
    if (m_client) m_client->disconnectFromHost();
}

bool ScriptedIcsServer::ClientConnected() const {
    return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

// A last line still without its LF is left out: "a\r\nb" gives only "a".
std::vector<std::string> ScriptedIcsServer::ReceivedLines() const {
    std::vector<std::string> lines;
    std::string line;
    for (char ch : m_received) {
        if (ch == '\r') continue;
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(ch);
        }
    }
    return lines;
}

int ScriptedIcsServer::Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : ReceivedLines()) n += l == line ? 1 : 0;
    return n;
}

}  // namespace quendric::test
