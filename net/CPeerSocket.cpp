/*
 * Carries one TCP connection between a stream and the session that listens to its signals.
 * Incoming bytes go through OnReadyRead, which by mode either feeds them to the frame reader and
 * emits whole records or passes them on as text; outgoing records get a length prefix, text goes
 * out as it is. The stream's callbacks are counted by m_depth, and m_bDisposed, once set, silences
 * the signals while the object waits to be deleted.
 */
#include "net/CPeerSocket.h"

#include <QPointer>

#include <utility>

namespace quendric {

namespace {

// Read in pieces, so that a flood of data is handled a piece at a time.
constexpr qint64 kReadChunk = 64 * 1024;
// Bytes of chess-server text handed on at a time.
constexpr qint64 kTextChunk = 1000;

}  // namespace

CPeerSocket::CPeerSocket(int mode, std::unique_ptr<TcpStreamPort> stream, QObject* parent)
    : QObject(parent), m_nMode(mode), m_socket(std::move(stream)), m_depth([this] { deleteLater(); }) {
    Watch();
}

CPeerSocket::CPeerSocket(std::unique_ptr<TcpStreamPort> accepted, QObject* parent)
    : QObject(parent), m_socket(std::move(accepted)), m_depth([this] { deleteLater(); }) {
    // An accepted stream is connected already. Without this, OnDisconnected would ignore its end
    // and OnError would report a failed connect.
    m_bConnected = true;
    m_socket->SetLowDelay();
    Watch();
}

CPeerSocket::~CPeerSocket() = default;

void CPeerSocket::Watch() {
    // Each call from the stream is counted: what the session does with a signal may run a
    // message box's event loop, and the object must outlive the call.
    TcpStreamPort::Handlers handlers;
    handlers.readyRead = m_depth.Counted([this] { OnReadyRead(); });
    handlers.error = m_depth.Counted([this] { OnError(); });
    handlers.disconnected = m_depth.Counted([this] { OnDisconnected(); });
    handlers.connected = m_depth.Counted([this] {
        m_bConnected = true;
        m_socket->SetLowDelay();
        if (!m_bDisposed) emit connectFinished(this, true);
    });
    m_socket->SetHandlers(std::move(handlers));
    m_recordTimer.setSingleShot(true);
    connect(&m_recordTimer, &QTimer::timeout, this, m_depth.Counted([this] {
                if (!m_bDisposed) emit recordOverdue(this);
            }));
}

void CPeerSocket::ExpectRecordWithin(int ms) {
    if (!m_bDisposed) m_recordTimer.start(ms);
}

void CPeerSocket::StorePeerAddress() {
    m_strAddress = QString::fromStdString(m_socket->PeerAddress());
    m_nPort = m_socket->PeerPort();
}

void CPeerSocket::ConnectTo(const QString& address, quint16 port) {
    m_socket->ConnectToHost(address.toStdString(), port);
}

void CPeerSocket::SendFrame(const std::uint8_t* record, int length) {
    if (m_bDisposed || length < 0) return;
    char prefix[4];
    const auto n = static_cast<std::uint32_t>(length);
    // Lowest byte first, whatever the machine's own order: a length of 300 (0x12C) goes out as 2C
    // 01 00 00.
    for (int i = 0; i < 4; ++i) prefix[i] = static_cast<char>(n >> (8 * i));
    m_socket->Write(prefix, 4);
    m_socket->Write(reinterpret_cast<const char*>(record), length);
}

void CPeerSocket::SendText(const std::string& text) {
    if (m_bDisposed) return;
    m_socket->Write(text.data(), static_cast<std::int64_t>(text.size()));
}

void CPeerSocket::Dispose() {
    if (m_bDisposed) return;
    m_bDisposed = true;
    m_recordTimer.stop();
    // The release may come while a counted handler is still running; m_depth then holds back
    // deleteLater until the outermost one returns.
    CloseDroppingInput(*m_socket, [this] { m_depth.Release(); });
}

void CPeerSocket::OnReadyRead() {
    if (m_bDisposed) {
        // Input that comes after Dispose is read and thrown away, so no record or text from it
        // reaches the session.
        while (!m_socket->Read(kReadChunk).isEmpty()) {
        }
        return;
    }
    if (m_nMode == kIcsMode)
        ReadText();
    else
        ReadRecords();
}

void CPeerSocket::ReadRecords() {
    QPointer<CPeerSocket> self(this);
    while (m_socket->BytesAvailable() > 0) {
        const QByteArray chunk = m_socket->Read(kReadChunk);
        m_reader.Append(reinterpret_cast<const std::uint8_t*>(chunk.constData()), static_cast<std::size_t>(chunk.size()));
        while (auto record = m_reader.Next()) {
            // Only a complete record ends the wait; a part of one leaves the timer running.
            m_recordTimer.stop();
            emit recordReceived(this, QByteArray(reinterpret_cast<const char*>(record->data()), static_cast<int>(record->size())));
            // The handling may have closed and disposed of this connection.
            if (self.isNull() || m_bDisposed) return;
        }
        // Tested after the inner loop, so whole records ahead of the refused prefix have been
        // emitted first.
        if (m_reader.Failed()) {
            emit framingFailed(this, m_reader.RefusedLength());
            return;
        }
    }
}

void CPeerSocket::ReadText() {
    QPointer<CPeerSocket> self(this);
    while (m_socket->BytesAvailable() > 0) {
        // Pieces are cut by size, not by line: 2500 waiting bytes can come as 1000, 1000 and 500,
        // so a receiver must join split lines itself.
        emit textReceived(this, m_socket->Read(kTextChunk));
        if (self.isNull() || m_bDisposed) return;
    }
}

void CPeerSocket::OnError() {
    // Once connected, an error is not reported here; the end of the connection is told by
    // OnDisconnected.
    if (m_bDisposed || m_bConnected) return;
    emit connectFinished(this, false);
}

void CPeerSocket::OnDisconnected() {
    if (m_bDisposed || !m_bConnected) return;
    // Records that arrived before the close are still applied.
    if (m_socket->BytesAvailable() > 0) OnReadyRead();
    // Tested again because a handler of those last records may have called Dispose.
    if (!m_bDisposed) emit closed(this);
}

}  // namespace quendric
