#pragma once

#include "engine/EnginePorts.h"

#include <QElapsedTimer>
#include <QObject>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QProcess;
class QTimer;

namespace quendric {

// One engine child process on pipes: started from its own folder without a shell, in a process
// group of its own (a Ctrl+C in the terminal reaches only this program, and ending the engine
// ends whatever a wrapper script of it started), its output (standard output and error together)
// read as it arrives and cut into lines, its transcript, and its end noticed at once. Everything
// runs on the thread that owns the object.
class CEngineProcess : public QObject, public EngineProcessPort {
    Q_OBJECT

public:
    // A longer line is cut there; the rest up to its line end is dropped.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    // The transcript keeps about its newest this many bytes.
    static constexpr std::size_t kMaxLogBytes = 1024 * 1024;
    // Lines of an engine loaded but not yet started are kept up to this count (oldest dropped).
    static constexpr std::size_t kMaxBacklogLines = 5000;
    // Time an engine has to obey "quit" before it is ended.
    static constexpr int kQuitGraceMs = 500;
    // Reading gives the event loop a turn after this long, so a flood of output never freezes it.
    static constexpr int kReadSliceMs = 5;

    explicit CEngineProcess(QObject* parent = nullptr);
    // Ends the engine and any engine still quitting: "quit", grace time, then the process is killed.
    ~CEngineProcess() override;

    bool Load(const std::string& commandLine) override;
    void SetWorkingFolder(const std::string& folder) override { m_workingFolder = folder; }
    std::string LoadError() const override { return m_strLoadError; }
    void StartReading() override;
    bool IsLoaded() const override { return m_bLoaded; }
    bool IsReading() const override { return m_bReading; }
    void WriteLine(const std::string& line) override;
    void HoldWrites(int milliseconds) override;
    void Quit() override;
    std::string CommandLine() const override { return m_strCommandLine; }

    // Called for each line read, in order, once reading has started.
    void SetLineHandler(std::function<void(const std::string&)> handler) { m_onLine = std::move(handler); }
    // Called once when a loaded engine ends without being told to (exit or crash), after its last
    // line has been delivered, with how it ended.
    void SetEndHandler(std::function<void(const EngineEnd&)> handler) { m_onEnd = std::move(handler); }
    // Called the first time a line of the engine now loaded runs past kMaxLineBytes, so that
    // the user learns why its output stopped making sense.
    void SetLineCutHandler(std::function<void()> handler) { m_onLineCut = std::move(handler); }

    // The console transcript: every line read and written, each followed by CR LF.
    const std::string& Log() const { return m_strLog; }
    void ClearLog() { m_strLog.clear(); }
    // How many bytes have ever been added to the transcript: Log() holds the last Log().size()
    // of them. Lets a window showing it add only what is new.
    std::uint64_t LogEnd() const { return m_logEnd; }
    // The running engine's process id, 0 when none.
    qint64 ProcessId() const;
    // Milliseconds since the engine now loaded last wrote anything (or was started).
    qint64 MsSinceOutput() const { return m_sinceOutput.elapsed(); }

private:
    void ReadOutput();
    void TakeBytes(const char* data, std::size_t size);
    void DeliverLines();
    void OnFinished(const EngineEnd& end);
    void FlushHeldWrites(int generation);
    void AppendLog(const std::string& text);
    void RetireProcess(bool sayQuit);
    void Write(const std::string& text);

    QProcess* m_process = nullptr;
    // The process group of m_process (its process id), 0 when none.
    qint64 m_group = 0;
    // An engine told to quit: its process (null once it ended) and its process group, which
    // is ended with it when the grace time is up.
    struct Quitting {
        QProcess* process;
        qint64 group;
    };
    void EndQuitting(qint64 group);
    std::vector<Quitting> m_quitting;
    bool m_bLoaded = false;
    bool m_bReading = false;
    std::string m_strCommandLine;
    std::string m_workingFolder;
    std::string m_strLoadError;
    std::string m_strLog;
    QElapsedTimer m_sinceOutput;
    std::uint64_t m_logEnd = 0;
    std::string m_partial;
    std::deque<std::string> m_lines;
    bool m_bHolding = false;
    std::vector<std::string> m_heldWrites;
    // Counts Load and Quit, so that a timer of an earlier process does nothing to a later one.
    int m_nGeneration = 0;
    std::function<void(const std::string&)> m_onLine;
    std::function<void(const EngineEnd&)> m_onEnd;
    std::function<void()> m_onLineCut;
    bool m_bLineCut = false;
};

}  // namespace quendric
