#pragma once

#include "net/HandlerDepth.h"
#include "net/TcpTransport.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

#include <string>

namespace quendric {

// One TCP connection to a chess server. The text is pulled with Read, so that a reader that
// is busy (a message box is open) lets it wait in the socket rather than in memory. After
// Close it reports nothing more and deletes itself once what was written has gone, and not
// before every signal it is emitting has been handled (a handler may open a message box).
class CIcsConnection : public QObject {
    Q_OBJECT
public:
    // A server that has said nothing this long after the attempt began counts as not there.
    static constexpr int kAnswerTimeoutMs = 30000;

    // stream: from Tcp()->NewStream().
    explicit CIcsConnection(std::unique_ptr<TcpStreamPort> stream, QObject* parent = nullptr);
    ~CIcsConnection() override;

    // Starts connecting to a host name or dotted address.
    void Open(const QString& host, quint16 port, int answerTimeoutMs = kAnswerTimeoutMs);
    // Writes text while connected; dropped otherwise.
    void Send(const std::string& text);
    // Up to max bytes of what has arrived; empty when nothing waits.
    QByteArray Read(qint64 max);
    void Close();
    bool IsConnected() const { return m_bConnected; }

signals:
    // Text waits to be read.
    void readable();
    // The attempt failed: refused, unknown host, or no answer in time.
    void failed();
    // The server closed an established connection, or it broke. Text may still wait.
    void dropped();

private:
    void OnError();
    void OnDisconnected();
    void OnAnswerTimeout();

    std::unique_ptr<TcpStreamPort> m_socket;
    HandlerDepth m_depth;
    QTimer m_answerTimer;
    bool m_bConnected = false;
    bool m_bClosed = false;
    bool m_bReported = false;  // failed or dropped has been said once
};

}  // namespace quendric
