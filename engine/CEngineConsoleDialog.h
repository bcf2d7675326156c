#pragma once

#include "core/GamePorts.h"
#include "engine/CEngineProcess.h"

#include <QDialog>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace quendric {

// "Engine Log": the transcript of one engine, a box to send it a command, and Clear, Save, Copy.
// Modeless; several may be open for one engine. What the engine added is shown every 3 seconds.
// The box shows the newest kShownBytes of the transcript at most, so that an engine writing
// without pause cannot hold the window up; Save and Copy give all of it.
class CEngineConsoleDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kRefreshMs = 3000;
    static constexpr std::size_t kShownBytes = 128 * 1024;

    // color 2 White, 1 Black; chooseSaveFile is the save dialog (false on Cancel).
    CEngineConsoleDialog(int color, quendric::CEngineProcess& engine, quendric::GamePromptsPort& prompts,
                      std::function<bool(std::string&)> chooseSaveFile, QWidget* parent = nullptr);

    QPlainTextEdit* LogBox() const { return m_log; }
    QLineEdit* CommandBox() const { return m_command; }
    QPushButton* Button(const QString& text) const;
    // Shows the transcript again if it changed, and scrolls to its end.
    void Refresh();

private:
    void Send();
    void Clear();
    void Save();
    void Copy();

    quendric::CEngineProcess& m_engine;
    quendric::GamePromptsPort& m_prompts;
    std::function<bool(std::string&)> m_chooseSaveFile;
    QPlainTextEdit* m_log;
    QLineEdit* m_command;
    QTimer* m_timer;
    // LogEnd() of the transcript as last shown.
    std::uint64_t m_shownEnd = 0;
};

}  // namespace quendric
