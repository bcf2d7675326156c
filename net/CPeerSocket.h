#pragma once

#include "net/FrameReader.h"
#include "net/HandlerDepth.h"
#include "net/PeerConnectionPort.h"
#include "net/TcpTransport.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace quendric {

// One connected TCP connection of the program: the opponent, an observer or the chess server.
// In mode 0 it splits the stream into records; in mode 1 it passes plain text. The session
// reacts to its signals; once Dispose has been called it reports nothing more. The object is
// deleted only after every signal it is emitting has been handled, so a handler may open a box.
class CPeerSocket : public QObject, public PeerConnectionPort {
    Q_OBJECT
public:
    static constexpr int kRecordMode = 0;
    static constexpr int kIcsMode = 1;

    // A new socket, to be connected with ConnectTo. stream: from Tcp()->NewStream().
    CPeerSocket(int mode, std::unique_ptr<TcpStreamPort> stream, QObject* parent = nullptr);
    // Takes over a connection accepted by the listening socket.
    CPeerSocket(std::unique_ptr<TcpStreamPort> accepted, QObject* parent);
    ~CPeerSocket() override;

    void ConnectTo(const QString& address, quint16 port);
    void SendFrame(const std::uint8_t* record, int length) override;
    void SendText(const std::string& text) override;
    std::int32_t Id() const override { return m_nId; }
    void SetId(std::int32_t id) override { m_nId = id; }
    // Shuts the connection down in both directions after what was written has gone, and
    // deletes the object later. No further signals.
    void Dispose();
    // Reports recordOverdue unless a whole record has arrived within ms (from now).
    void ExpectRecordWithin(int ms);
    bool IsDisposed() const { return m_bDisposed; }
    std::int32_t PendingLength() const { return m_reader.PendingLength(); }
    // The peer's dotted address and port, as the socket reports them.
    void StorePeerAddress();

    QString m_strAddress;
    quint16 m_nPort = 0;
    bool m_bObserver = false;
    std::int32_t m_nId = 0;
    int m_nMode = kRecordMode;

signals:
    void connectFinished(quendric::CPeerSocket* socket, bool ok);
    void recordReceived(quendric::CPeerSocket* socket, const QByteArray& record);
    void textReceived(quendric::CPeerSocket* socket, const QByteArray& text);
    void closed(quendric::CPeerSocket* socket);
    // The stream announced a record longer than any real one; the connection is useless.
    void framingFailed(quendric::CPeerSocket* socket, qint32 announcedLength);
    // No whole record arrived in the time given to ExpectRecordWithin.
    void recordOverdue(quendric::CPeerSocket* socket);

private:
    void Watch();
    void OnReadyRead();
    void ReadRecords();
    void ReadText();
    void OnError();
    void OnDisconnected();

    std::unique_ptr<TcpStreamPort> m_socket;
    HandlerDepth m_depth;
    QTimer m_recordTimer;
    FrameReader m_reader;
    bool m_bConnected = false;
    bool m_bDisposed = false;
};

}  // namespace quendric
