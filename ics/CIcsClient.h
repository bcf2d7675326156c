#pragma once

#include "core/GamePorts.h"
#include "ics/IcsPorts.h"
#include "ics/IcsSession.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <string>

class QWidget;

namespace quendric {

class CIcsConfigDialog;
class CIcsConnection;
class CIcsConsole;
class CSeekListWindow;

// The chess-server client of the window: the connection, the automatic login on a timer, the
// configuration dialog, the console and the seek list, with one command per ICS menu item and
// its enabled and checked rules. The game is reached only through IcsGamePort; messages and
// status panes through GamePromptsPort. The password is read from the dialog when connecting, sent
// once by the login and shown, logged and stored nowhere.
class CIcsClient : public QObject, private IcsViewPort, private IcsConnectionPort {
    Q_OBJECT
public:
    // window: the parent of the dialogs (may be null).
    CIcsClient(IcsGamePort& game, GamePromptsPort& prompts, QWidget* window = nullptr);
    ~CIcsClient() override;

    // ICS > Configure: the "Internet Chess Server Configuration" dialog; checked while a
    // connection exists. Refused while both sides are engines.
    void ConfigureCommand();
    bool ConfigureEnabled() const { return true; }
    bool ConfigureChecked() const { return HasConnection(); }
    // ICS > ICS Console: the "Internet Chess Server Monitor Window"; while connected it also
    // sends the interface line and "set style 12".
    void ConsoleCommand();
    bool ConsoleEnabled() const { return true; }
    bool ConsoleChecked() const { return false; }
    // ICS > Seek List: the "Seek List" window; seeks are collected from its first use on.
    void SeekListCommand();
    bool SeekListEnabled() const { return true; }
    bool SeekListChecked() const { return false; }

    // A connection exists (connecting, connected or logged in): the ICS slot of the dispatch.
    bool HasConnection() const { return !m_connection.isNull(); }
    bool LoggedIn() const { return HasConnection() && m_session.LoggedIn(); }

    // The dispatch's step 1: a local move's text, with its CR LF, to the server.
    void SendText(const std::string& text);
    // The dispatch's transcript line: to the console's upper transcript when the console exists.
    void AppendToConsole(const std::string& text);

    // The login's pause and the time a server has to say something after a Connect.
    void SetTimings(int loginPauseMs, int answerTimeoutMs);

    // The windows, once a command has created them (nullptr before).
    CIcsConfigDialog* ConfigDialog() const;
    CIcsConsole* Console() const;
    CSeekListWindow* SeekListWindow() const;
    const IcsSession& Session() const { return m_session; }

signals:
    // The ICS slot changed: a connection was started (true) or is gone (false).
    void connectionChanged(bool present);
    // Server text arrived and was handled (the received-data notice follows it).
    void textReceived();

private:
    // IcsViewPort
    void AppendUpper(const std::string& text) override;
    void AppendLower(const std::string& text) override;
    bool ExpandStyle12() const override;
    void SetSeekDescription(const std::string& text) override;
    void SetGameNumberText(const std::string& text) override;
    void SetLoginName(const std::string& name) override;
    void SetStatus(const std::string& text) override;
    void ShowSeeks(const SeekList& seeks) override;
    // IcsConnectionPort
    void Send(const std::string& text) override;
    void StartLoginTimer(int ms) override;
    void StopLoginTimer() override;

    CIcsConfigDialog& EnsureConfigDialog();
    CIcsConsole& EnsureConsole();
    void Connect();
    void Disconnect();
    void CloseConnection();
    void OnReadable();
    void OnFailed();
    void OnDropped();
    void SendFromConsole(const QString& text);
    void QuitFromConsole();
    void PlaySeek(std::int32_t number);

    IcsGamePort& m_game;
    GamePromptsPort& m_prompts;
    QPointer<QWidget> m_window;
    IcsSession m_session;
    QTimer m_loginTimer;
    QPointer<CIcsConnection> m_connection;
    QPointer<CIcsConfigDialog> m_config;
    QPointer<CIcsConsole> m_console;
    QPointer<CSeekListWindow> m_seekList;
    bool m_bReading = false;
    bool m_bReadAgain = false;
    bool m_bDropPending = false;
    int m_nAnswerTimeoutMs;
};

}  // namespace quendric
