#include "net/CPeerSocket.h"

#include <QHostAddress>
#include <QPointer>

namespace quendric {

namespace {

// Read in pieces, so that a flood of data is handled a piece at a time.
constexpr qint64 kReadChunk = 64 * 1024;
// Bytes of chess-server text handed on at a time.
constexpr qint64 kTextChunk = 1000;

}  // namespace

CPeerSocket::CPeerSocket(int mode, QObject* parent)
    : QObject(parent), m_nMode(mode), m_socket(new QTcpSocket(this)) {
    Watch();
}

CPeerSocket::CPeerSocket(QTcpSocket* accepted, QObject* parent) : QObject(parent), m_socket(accepted) {
    m_socket->setParent(this);
    m_bConnected = true;
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Watch();
}

void CPeerSocket::Watch() {
    connect(m_socket, &QTcpSocket::readyRead, this, &CPeerSocket::OnReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &CPeerSocket::OnError);
    connect(m_socket, &QTcpSocket::disconnected, this, &CPeerSocket::OnDisconnected);
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_bConnected = true;
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (!m_bDisposed) emit connectFinished(this, true);
    });
}

void CPeerSocket::StorePeerAddress() {
    QHostAddress address = m_socket->peerAddress();
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    m_strAddress = isV4 ? QHostAddress(v4).toString() : address.toString();
    m_nPort = m_socket->peerPort();
}

void CPeerSocket::ConnectTo(const QString& address, quint16 port) {
    m_socket->connectToHost(address, port);
}

void CPeerSocket::SendFrame(const std::uint8_t* record, int length) {
    if (m_bDisposed || length < 0) return;
    char prefix[4];
    const auto n = static_cast<std::uint32_t>(length);
    for (int i = 0; i < 4; ++i) prefix[i] = static_cast<char>(n >> (8 * i));
    m_socket->write(prefix, 4);
    m_socket->write(reinterpret_cast<const char*>(record), length);
}

void CPeerSocket::SendText(const std::string& text) {
    if (m_bDisposed) return;
    m_socket->write(text.data(), static_cast<qint64>(text.size()));
}

void CPeerSocket::Dispose() {
    if (m_bDisposed) return;
    m_bDisposed = true;
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        deleteLater();
        return;
    }
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    m_socket->disconnectFromHost();
    if (m_socket->state() == QAbstractSocket::UnconnectedState) deleteLater();
}

void CPeerSocket::OnReadyRead() {
    if (m_bDisposed) {
        m_socket->readAll();
        return;
    }
    if (m_nMode == kIcsMode)
        ReadText();
    else
        ReadRecords();
}

void CPeerSocket::ReadRecords() {
    QPointer<CPeerSocket> self(this);
    while (m_socket->bytesAvailable() > 0) {
        const QByteArray chunk = m_socket->read(kReadChunk);
        m_reader.Append(reinterpret_cast<const std::uint8_t*>(chunk.constData()), static_cast<std::size_t>(chunk.size()));
        while (auto record = m_reader.Next()) {
            emit recordReceived(this, QByteArray(reinterpret_cast<const char*>(record->data()), static_cast<int>(record->size())));
            // The handling may have closed and disposed of this connection.
            if (self.isNull() || m_bDisposed) return;
        }
        if (m_reader.Failed()) {
            emit framingFailed(this, m_reader.RefusedLength());
            return;
        }
    }
}

void CPeerSocket::ReadText() {
    QPointer<CPeerSocket> self(this);
    while (m_socket->bytesAvailable() > 0) {
        emit textReceived(this, m_socket->read(kTextChunk));
        if (self.isNull() || m_bDisposed) return;
    }
}

void CPeerSocket::OnError(QAbstractSocket::SocketError) {
    if (m_bDisposed || m_bConnected) return;
    emit connectFinished(this, false);
}

void CPeerSocket::OnDisconnected() {
    if (m_bDisposed || !m_bConnected) return;
    // Records that arrived before the close are still applied.
    if (m_socket->bytesAvailable() > 0) OnReadyRead();
    if (!m_bDisposed) emit closed(this);
}

}  // namespace quendric
