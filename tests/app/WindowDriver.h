#pragma once

// Drives whole main windows as a user does: scripted file dialogs and questions, mouse drags
// on the board, answers typed into the modal dialogs the commands open, and waiting for the
// event loop.

#include "tests/support/EventLoopWaits.h"
#include "app/CMainFrame.h"
#include "games/GameFilePorts.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/TestPorts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <string>

class CQuendricView;

namespace quendric::test {

// One main window with scripted questions and file dialogs, its board set up and the clock
// started, as after the user's Pause clock.
struct Window {
    Window();
    // Runs the command as its menu item does.
    void Run(const char* command);
    bool Enabled(const char* command);
    bool Checked(const char* command);
    CQuendricView& View() const;
    ChessGame& Game() const;
    // Drags a piece from one square to another on the board as displayed.
    void Drag(const std::string& from, const std::string& to);
    // The piece letter on a named square, '.' when empty, whichever way the board is turned.
    char LetterAt(const std::string& square) const;
    // The placement field of the board's FEN, rank 8 first.
    std::string Placement() const;
    bool HasMessage(const std::string& text) const;

    ScriptedPrompts prompts;
    ScriptedFileDialogs fileDialogs;
    CMainFrame frame;
};


// Answers the next modal dialog of type Dialog that opens: answer runs with the dialog while it
// is shown, as the user's typing and clicking. Returns a flag that is set once it has run.
template <class Dialog>
std::shared_ptr<bool> WhenDialogOpens(std::function<void(Dialog&)> answer) {
    auto done = std::make_shared<bool>(false);
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, done, answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        poll->stop();
        poll->deleteLater();
        *done = true;
        answer(*dialog);
    });
    poll->start();
    return done;
}

// The window tests share one settings folder and may run at the same time: a test that writes
// the settings file and reads it back keeps a folder of its own while this lives. It holds an
// empty settings file, as after an earlier run; firstStart leaves it empty, as at a user's first
// start.
class PrivateSettingsFolder {
public:
    explicit PrivateSettingsFolder(bool firstStart = false) : m_old(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
        if (firstStart) return;
        QDir().mkpath(m_dir.path() + QStringLiteral("/Quendric"));
        QFile file(m_dir.path() + QStringLiteral("/Quendric/Quendric.ini"));
        file.open(QIODevice::WriteOnly);
    }
    ~PrivateSettingsFolder() { qputenv("XDG_CONFIG_HOME", m_old); }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// Writes a file with the given bytes.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

}  // namespace quendric::test
