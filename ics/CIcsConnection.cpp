#include "ics/CIcsConnection.h"

namespace quendric {

namespace {

// What Qt reads ahead of the reader; beyond it the server waits for TCP to make room.
constexpr qint64 kReadBuffer = 64 * 1024;
// A close whose written text never leaves (the server does not read) ends this long after.
constexpr int kCloseGraceMs = 5000;

}  // namespace

CIcsConnection::CIcsConnection(std::unique_ptr<TcpStreamPort> stream, QObject* parent)
    : QObject(parent), m_socket(std::move(stream)), m_depth([this] { deleteLater(); }) {
    m_socket->SetReadBufferSize(kReadBuffer);
    m_answerTimer.setSingleShot(true);
    // What a signal's receiver does may run a message box's event loop: the object must
    // outlive the call from its stream.
    connect(&m_answerTimer, &QTimer::timeout, this, m_depth.Counted([this] { OnAnswerTimeout(); }));
    TcpStreamPort::Handlers handlers;
    handlers.connected = [this] {
        m_bConnected = true;
        m_socket->SetLowDelay();
    };
    handlers.readyRead = m_depth.Counted([this] {
        m_answerTimer.stop();
        if (!m_bClosed) emit readable();
    });
    handlers.error = m_depth.Counted([this] { OnError(); });
    handlers.disconnected = m_depth.Counted([this] { OnDisconnected(); });
    m_socket->SetHandlers(std::move(handlers));
}

CIcsConnection::~CIcsConnection() = default;

void CIcsConnection::Open(const QString& host, quint16 port, int answerTimeoutMs) {
    m_answerTimer.start(answerTimeoutMs);
    m_socket->ConnectToHost(host.toStdString(), port);
}

void CIcsConnection::Send(const std::string& text) {
    if (m_bClosed || !m_bConnected) return;
    m_socket->Write(text.data(), static_cast<std::int64_t>(text.size()));
}

QByteArray CIcsConnection::Read(qint64 max) {
    if (m_bClosed) return {};
    return m_socket->Read(max);
}

void CIcsConnection::Close() {
    if (m_bClosed) return;
    m_bClosed = true;
    m_answerTimer.stop();
    QTimer::singleShot(kCloseGraceMs, this, [this] {
        m_socket->Abort();
        m_depth.Release();
    });
    CloseDroppingInput(*m_socket, [this] { m_depth.Release(); });
}

void CIcsConnection::OnError() {
    if (m_bClosed || m_bReported) return;
    if (m_bConnected) {
        // A broken connection also reports disconnected; that one tells.
        if (m_socket->GetState() == TcpStreamPort::State::Unconnected) OnDisconnected();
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
    m_socket->Abort();
    emit failed();
}

}  // namespace quendric
