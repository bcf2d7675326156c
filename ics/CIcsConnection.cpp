#include "ics/CIcsConnection.h"

namespace quendric {

namespace {

// What Qt reads ahead of the reader; beyond it the server waits for TCP to make room.
constexpr qint64 kReadBuffer = 64 * 1024;
// A close whose written text never leaves (the server does not read) ends this long after.
constexpr int kCloseGraceMs = 5000;

}  // namespace

CIcsConnection::CIcsConnection(QObject* parent) : QObject(parent), m_socket(new QTcpSocket(this)) {
    m_socket->setReadBufferSize(kReadBuffer);
    m_answerTimer.setSingleShot(true);
    connect(&m_answerTimer, &QTimer::timeout, this, &CIcsConnection::OnAnswerTimeout);
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_bConnected = true;
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    });
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        m_answerTimer.stop();
        if (!m_bClosed) emit readable();
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, &CIcsConnection::OnError);
    connect(m_socket, &QTcpSocket::disconnected, this, &CIcsConnection::OnDisconnected);
}

void CIcsConnection::Open(const QString& host, quint16 port, int answerTimeoutMs) {
    m_answerTimer.start(answerTimeoutMs);
    m_socket->connectToHost(host, port);
}

void CIcsConnection::Send(const std::string& text) {
    if (m_bClosed || !m_bConnected) return;
    m_socket->write(text.data(), static_cast<qint64>(text.size()));
}

QByteArray CIcsConnection::Read(qint64 max) {
    if (m_bClosed) return {};
    return m_socket->read(max);
}

void CIcsConnection::Close() {
    if (m_bClosed) return;
    m_bClosed = true;
    m_answerTimer.stop();
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        deleteLater();
        return;
    }
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    QTimer::singleShot(kCloseGraceMs, this, [this] {
        m_socket->abort();
        deleteLater();
    });
    m_socket->disconnectFromHost();
    if (m_socket->state() == QAbstractSocket::UnconnectedState) deleteLater();
}

void CIcsConnection::OnError(QAbstractSocket::SocketError) {
    if (m_bClosed || m_bReported) return;
    if (m_bConnected) {
        // A broken connection also reports disconnected; that one tells.
        if (m_socket->state() == QAbstractSocket::UnconnectedState) OnDisconnected();
        return;
    }
    m_bReported = true;
    m_answerTimer.stop();
    emit failed();
}

void CIcsConnection::OnDisconnected() {
    if (m_bClosed || m_bReported || !m_bConnected) return;
    m_bReported = true;
    m_answerTimer.stop();
    emit dropped();
}

void CIcsConnection::OnAnswerTimeout() {
    if (m_bClosed || m_bReported) return;
    m_bReported = true;
    m_socket->abort();
    emit failed();
}

}  // namespace quendric
