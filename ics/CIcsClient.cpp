#include "ics/CIcsClient.h"

#include "core/PieceCode.h"
#include "ics/CIcsConfigDialog.h"
#include "ics/CIcsConnection.h"
#include "ics/CIcsConsole.h"
#include "ics/CSeekListWindow.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QStringDecoder>
#include <QTimer>
#include <QWidget>

namespace quendric {

namespace {

// Bytes handed to the session per step; the rest waits in the socket.
constexpr qint64 kReadPiece = 4096;
// Reading gives the event loop a turn after this long.
constexpr qint64 kReadSliceMs = 5;

// Server text is mostly ASCII; UTF-8 where it is valid, else each byte as Latin-1.
QString ToQString(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8.decode(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
    if (!utf8.hasError()) return decoded;
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Bytes(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

CIcsClient::CIcsClient(IcsGamePort& game, GamePromptsPort& prompts, QWidget* window)
    : m_game(game),
      m_prompts(prompts),
      m_window(window),
      m_session(game, *this, *this, prompts),
      m_nAnswerTimeoutMs(CIcsConnection::kAnswerTimeoutMs) {
    m_loginTimer.setSingleShot(true);
    connect(&m_loginTimer, &QTimer::timeout, this, [this] { m_session.OnLoginTimer(); });
}

CIcsClient::~CIcsClient() {
    m_loginTimer.stop();
    if (m_connection) {
        m_connection->disconnect(this);
        m_connection->Close();
    }
    delete m_seekList.data();
    delete m_console.data();
    delete m_config.data();
}

void CIcsClient::SetTimings(int loginPauseMs, int answerTimeoutMs) {
    m_session.SetLoginPause(loginPauseMs);
    m_nAnswerTimeoutMs = answerTimeoutMs;
}

CIcsConfigDialog* CIcsClient::ConfigDialog() const { return m_config; }
CIcsConsole* CIcsClient::Console() const { return m_console; }
CSeekListWindow* CIcsClient::SeekListWindow() const { return m_seekList; }

// --- menu commands

void CIcsClient::ConfigureCommand() {
    if (m_game.IsEngineSide(kWhite) && m_game.IsEngineSide(kBlack)) {
        m_prompts.MessageBox("Black and White engine are playing");
        return;
    }
    CIcsConfigDialog& dialog = EnsureConfigDialog();
    dialog.show();
    dialog.raise();
}

void CIcsClient::ConsoleCommand() {
    CIcsConsole& console = EnsureConsole();
    if (m_connection) {
        m_connection->Send("set interface Quendric by Orvell\r\n");
        m_connection->Send("set style 12\r\n");
    }
    console.show();
    console.raise();
}

void CIcsClient::SeekListCommand() {
    if (m_seekList.isNull()) {
        m_seekList = new CSeekListWindow(m_window);
        connect(m_seekList, &CSeekListWindow::playRequested, this, &CIcsClient::PlaySeek);
    }
    m_session.StartCollectingSeeks();
    m_seekList->Fill(m_session.Seeks());
    m_seekList->show();
    m_seekList->raise();
}

CIcsConfigDialog& CIcsClient::EnsureConfigDialog() {
    if (m_config.isNull()) {
        m_config = new CIcsConfigDialog(m_window);
        connect(m_config, &CIcsConfigDialog::connectRequested, this, &CIcsClient::Connect);
        connect(m_config, &CIcsConfigDialog::disconnectRequested, this, &CIcsClient::Disconnect);
    }
    return *m_config;
}

CIcsConsole& CIcsClient::EnsureConsole() {
    if (m_console.isNull()) {
        m_console = new CIcsConsole(m_window);
        connect(m_console, &CIcsConsole::sendRequested, this, &CIcsClient::SendFromConsole);
        connect(m_console, &CIcsConsole::quitRequested, this, &CIcsClient::QuitFromConsole);
    }
    return *m_console;
}

// --- the connection

void CIcsClient::Connect() {
    CIcsConfigDialog& dialog = EnsureConfigDialog();
    if (dialog.Status() == QLatin1String("Connecting...") && m_connection) {
        CloseConnection();
        m_prompts.ShowStatus(0, "Reconnecting ...", false);
    }
    if (m_connection) {
        m_prompts.MessageBox("Already connected to ICS Server");
        return;
    }
    std::string unavailable;
    const TcpFactoryPort* tcp = Tcp(&unavailable);
    if (tcp == nullptr) {
        m_prompts.MessageBox("Network is not available: " + unavailable);
        return;
    }
    // The credentials are taken for a new connection only, so that the password being masked
    // is always the one that was sent.
    m_session.SetCredentials(Bytes(dialog.User()), Bytes(dialog.Password()));
    m_session.StartConnection();
    m_connection = new CIcsConnection(tcp->NewStream(), this);
    connect(m_connection, &CIcsConnection::readable, this, &CIcsClient::OnReadable);
    connect(m_connection, &CIcsConnection::failed, this, &CIcsClient::OnFailed);
    connect(m_connection, &CIcsConnection::dropped, this, &CIcsClient::OnDropped);
    dialog.SetStatus(QStringLiteral("Connecting..."));
    emit connectionChanged(true);
    m_connection->Open(dialog.Host(), dialog.Port(), m_nAnswerTimeoutMs);
}

void CIcsClient::Disconnect() {
    CIcsConfigDialog& dialog = EnsureConfigDialog();
    if (!m_connection) {
        dialog.SetStatus(QStringLiteral("Not connected"));
        return;
    }
    CloseConnection();
    dialog.SetStatus(QStringLiteral("Disconnected"));
}

void CIcsClient::CloseConnection() {
    if (!m_connection) return;
    CIcsConnection* connection = m_connection;
    m_connection = nullptr;
    m_bDropPending = false;
    connection->disconnect(this);
    connection->Close();
    m_session.EndConnection();
    emit connectionChanged(false);
}

void CIcsClient::OnReadable() {
    // A message box opened by a line runs the event loop: newer text waits in the socket
    // until the older lines are done, and a close waits behind them. A connection opened
    // meanwhile is read when the older one is done.
    if (m_bReading) {
        m_bReadAgain = true;
        return;
    }
    m_bReading = true;
    // A server that sends without pause is read in slices, so the window keeps answering.
    QElapsedTimer slice;
    slice.start();
    bool sliceUsed = false;
    do {
        m_bReadAgain = false;
        QPointer<CIcsConnection> connection = m_connection;
        while (connection && connection == m_connection) {
            if (slice.elapsed() >= kReadSliceMs) {
                sliceUsed = true;
                break;
            }
            const QByteArray piece = connection->Read(kReadPiece);
            if (piece.isEmpty()) break;
            m_session.HandleText(piece.constData(), static_cast<std::size_t>(piece.size()));
            emit textReceived();
        }
    } while (!sliceUsed && m_bReadAgain && m_connection);
    m_bReading = false;
    if (sliceUsed) {
        // The rest, and a close that came after it, on the next turn of the event loop.
        QTimer::singleShot(0, this, &CIcsClient::OnReadable);
        return;
    }
    if (m_bDropPending && m_connection) {
        CloseConnection();
        EnsureConfigDialog().SetStatus(QStringLiteral("Disconnected"));
        m_prompts.MessageBox("Connection closed");
    }
}

void CIcsClient::OnFailed() {
    CloseConnection();
    EnsureConfigDialog().SetStatus(QStringLiteral("Not Connected"));
    m_prompts.MessageBox("Could not be conneted to Server");
}

void CIcsClient::OnDropped() {
    m_bDropPending = true;
    // Text that came before the close is handled first.
    OnReadable();
}

// --- console and seek list

void CIcsClient::SendFromConsole(const QString& text) {
    if (!m_connection) return;
    const std::string bytes = Bytes(text);
    m_connection->Send(bytes);
    AppendUpper(bytes);
}

void CIcsClient::QuitFromConsole() {
    if (!m_connection) return;
    SendFromConsole(QStringLiteral("quit\r\n"));
    // The server closes its end after "quit"; this side forgets the connection at once.
    CloseConnection();
    EnsureConfigDialog().SetStatus(QStringLiteral("Disconnected"));
}

void CIcsClient::PlaySeek(std::int32_t number) {
    SendFromConsole(QStringLiteral("play %1\r\n").arg(number));
}

void CIcsClient::SendText(const std::string& text) {
    if (m_connection) m_connection->Send(text);
}

void CIcsClient::AppendToConsole(const std::string& text) { AppendUpper(text); }

// --- IcsViewPort

void CIcsClient::AppendUpper(const std::string& text) {
    if (m_console) m_console->AppendUpper(ToQString(m_session.Shown(text)));
}

void CIcsClient::AppendLower(const std::string& text) {
    if (m_console) m_console->AppendLower(ToQString(m_session.Shown(text)));
}

bool CIcsClient::ExpandStyle12() const { return m_console && m_console->ExpandStyle12(); }

void CIcsClient::SetSeekDescription(const std::string& text) {
    if (m_console) m_console->SetSeekDescription(ToQString(text));
}

void CIcsClient::SetGameNumberText(const std::string& text) {
    if (m_console) m_console->SetGameNumber(ToQString(text));
}

void CIcsClient::SetLoginName(const std::string& name) {
    if (m_config) m_config->SetConnectedAs(ToQString(name));
    if (m_console) m_console->SetLoginName(ToQString(name));
}

void CIcsClient::SetStatus(const std::string& text) { EnsureConfigDialog().SetStatus(ToQString(text)); }

void CIcsClient::ShowSeeks(const SeekList& seeks) {
    if (m_seekList) m_seekList->Fill(seeks);
}

// --- IcsConnectionPort

void CIcsClient::Send(const std::string& text) {
    if (m_connection) m_connection->Send(text);
}

void CIcsClient::StartLoginTimer(int ms) { m_loginTimer.start(ms); }

void CIcsClient::StopLoginTimer() { m_loginTimer.stop(); }

}  // namespace quendric
