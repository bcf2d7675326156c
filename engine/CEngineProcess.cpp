#include "engine/CEngineProcess.h"

#include "engine/EngineCommandLine.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <utility>
#include <sys/prctl.h>
#include <unistd.h>

namespace quendric {
namespace {

// Every process of an engine's group: the engine a wrapper script started as well as the script.
void KillGroup(qint64 group) {
    if (group > 0) ::kill(-static_cast<pid_t>(group), SIGKILL);
}

}  // namespace

CEngineProcess::CEngineProcess(QObject* parent) : QObject(parent) {}

CEngineProcess::~CEngineProcess() {
    m_onLine = nullptr;
    m_onEnd = nullptr;
    if (m_process != nullptr) RetireProcess(m_bReading);
    for (const Quitting& quitting : m_quitting) {
        if (QProcess* process = quitting.process) {
            disconnect(process, nullptr, this, nullptr);
            if (!process->waitForFinished(kQuitGraceMs)) {
                KillGroup(quitting.group);
                process->kill();
                process->waitForFinished(1000);
            }
            delete process;
        }
        KillGroup(quitting.group);
    }
}

bool CEngineProcess::Load(const std::string& commandLine) {
    std::string program;
    std::vector<std::string> words;
    m_strLoadError.clear();
    if (!SplitEngineCommandLine(commandLine, program, words)) {
        m_strLoadError = "no executable file of that name";
        return false;
    }
    const QString path = QFileInfo(QString::fromLocal8Bit(program.c_str())).absoluteFilePath();
    QStringList arguments;
    for (const std::string& word : words) arguments << QString::fromLocal8Bit(word.c_str());

    auto* process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    // The engine's own folder unless the engine list names another (where its book or nets are).
    process->setWorkingDirectory(m_workingFolder.empty() ? QFileInfo(path).absolutePath()
                                                         : QString::fromLocal8Bit(m_workingFolder.c_str()));
    // A group of its own: the terminal's Ctrl+C is for this program, which ends its engines
    // itself. Should this program die without ending them, the kernel ends the engine.
    process->setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        if (process == m_process) ReadOutput();
    });
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus status) {
        if (process == m_process) {
            OnFinished(EngineEnd{status == QProcess::CrashExit, exitCode});
        } else {
            for (Quitting& quitting : m_quitting)
                if (quitting.process == process) quitting.process = nullptr;
            process->deleteLater();
        }
    });
    process->start(path, arguments, QIODevice::ReadWrite);
    if (!process->waitForStarted(5000)) {
        m_strLoadError = process->errorString().toLocal8Bit().toStdString();
        if (m_strLoadError.empty()) m_strLoadError = "it did not start";
        delete process;
        return false;
    }
    if (m_process != nullptr) RetireProcess(m_bReading);
    ++m_nGeneration;
    m_process = process;
    m_group = process->processId();
    m_bLoaded = true;
    m_bReading = false;
    m_strCommandLine = commandLine;
    m_sinceOutput.start();
    m_partial.clear();
    m_lines.clear();
    m_bLineCut = false;
    m_bHolding = false;
    m_heldWrites.clear();
    return true;
}

void CEngineProcess::StartReading() {
    if (!m_bLoaded || m_bReading) return;
    m_bReading = true;
    // What the engine wrote before comes first, on the next turn of the event loop.
    const int generation = m_nGeneration;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_nGeneration) DeliverLines();
    });
}

qint64 CEngineProcess::ProcessId() const { return m_process != nullptr ? m_process->processId() : 0; }

void CEngineProcess::ReadOutput() {
    QElapsedTimer slice;
    slice.start();
    // A line handler may replace or quit the engine, so the loop compares this pointer with
    // m_process after each delivery.
    QProcess* const process = m_process;
    char buffer[16384];
    while (process == m_process && process->bytesAvailable() > 0) {
        const qint64 n = process->read(buffer, sizeof buffer);
        if (n <= 0) break;
        m_sinceOutput.start();
        TakeBytes(buffer, static_cast<std::size_t>(n));
        DeliverLines();
        if (process == m_process && slice.elapsed() >= kReadSliceMs && process->bytesAvailable() > 0) {
            QTimer::singleShot(0, this, [this, process] {
                if (process == m_process) ReadOutput();
            });
            return;
        }
    }
}

// Splits at CR or LF and keeps an unfinished tail in m_partial for the next call. The loop runs
// one step past the data to store that tail. CR LF counts as two ends: "ab\r\n" gives "ab" and an
// empty line. With 65530 bytes already in m_partial, room is 6, so of 10 more bytes 4 are dropped.
void CEngineProcess::TakeBytes(const char* data, std::size_t size) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        const bool end = i < size && (data[i] == '\r' || data[i] == '\n');
        if (i < size && !end) continue;
        const std::size_t room = kMaxLineBytes - std::min(kMaxLineBytes, m_partial.size());
        m_partial.append(data + start, std::min(room, i - start));
        if (i - start > room && !m_bLineCut) {
            m_bLineCut = true;
            if (m_onLineCut) m_onLineCut();
        }
        start = i + 1;
        if (!end) break;
        m_lines.push_back(std::move(m_partial));
        m_partial.clear();
        if (!m_bReading && m_lines.size() > kMaxBacklogLines) m_lines.pop_front();
    }
}

void CEngineProcess::DeliverLines() {
    const int generation = m_nGeneration;
    // A handler may open a modal box whose event loop reads and delivers the next lines: each
    // line is taken from the queue before it is handled, so the order stays.
    while (m_bReading && generation == m_nGeneration && !m_lines.empty()) {
        std::string line = std::move(m_lines.front());
        m_lines.pop_front();
        AppendLog(line + "\r\n");
        if (m_onLine) m_onLine(line);
    }
}

void CEngineProcess::OnFinished(const EngineEnd& end) {
    QProcess* const process = m_process;
    const QByteArray rest = process->readAll();
    TakeBytes(rest.constData(), static_cast<std::size_t>(rest.size()));
    if (!m_partial.empty()) {
        m_lines.push_back(std::move(m_partial));
        m_partial.clear();
    }
    DeliverLines();
    if (process != m_process) return;  // closed while its last lines were handled
    m_process = nullptr;
    process->deleteLater();
    // Nothing a wrapper script of the engine left behind stays.
    KillGroup(std::exchange(m_group, 0));
    const bool wasLoaded = m_bLoaded;
    ++m_nGeneration;
    m_bLoaded = m_bReading = false;
    m_lines.clear();
    m_heldWrites.clear();
    m_bHolding = false;
    if (wasLoaded && m_onEnd) m_onEnd(end);
}

// Drops the line unless the engine is being read. During a hold it is queued, which keeps the
// order of commands.
void CEngineProcess::WriteLine(const std::string& line) {
    if (!m_bReading || m_process == nullptr) return;
    if (m_bHolding) m_heldWrites.push_back(line);
    else Write(line);
}

// The engine gets a bare LF, the transcript CR LF: "go" is sent as "go\n" and logged as "go\r\n".
void CEngineProcess::Write(const std::string& text) {
    const std::string data = text + "\n";
    m_process->write(data.data(), static_cast<qint64>(data.size()));
    std::string logged;
    logged.reserve(data.size() + 4);
    for (char ch : data) {
        if (ch == '\n') logged += '\r';
        logged += ch;
    }
    AppendLog(logged);
}

void CEngineProcess::HoldWrites(int milliseconds) {
    if (m_process == nullptr) return;
    m_bHolding = true;
    const int generation = m_nGeneration;
    QTimer::singleShot(milliseconds, this, [this, generation] { FlushHeldWrites(generation); });
}

void CEngineProcess::FlushHeldWrites(int generation) {
    if (generation != m_nGeneration || m_process == nullptr) return;
    m_bHolding = false;
    std::vector<std::string> held;
    held.swap(m_heldWrites);
    for (const std::string& line : held) Write(line);
}

void CEngineProcess::AppendLog(const std::string& text) {
    m_strLog += text;
    m_logEnd += text.size();
    // Trimming waits until the log is a quarter over its limit, 1310720 bytes against 1048576, so
    // the costly erase at the front doesn't happen for each line. m_logEnd keeps counting
    // regardless.
    if (m_strLog.size() <= kMaxLogBytes + kMaxLogBytes / 4) return;
    // Drop the oldest part, at a line end.
    std::size_t cut = m_strLog.size() - kMaxLogBytes;
    const std::size_t lineEnd = m_strLog.find('\n', cut);
    cut = lineEnd == std::string::npos ? cut : lineEnd + 1;
    m_strLog.erase(0, cut);
}

void CEngineProcess::RetireProcess(bool sayQuit) {
    QProcess* const process = m_process;
    m_process = nullptr;
    if (sayQuit) {
        process->write("quit\n");
        AppendLog("quit\r\n");
    }
    process->closeWriteChannel();
    // Nothing it writes now is wanted: an engine flooding through its grace time would
    // otherwise pile its output up in memory. Writing to the closed pipe ends it sooner.
    process->closeReadChannel(QProcess::StandardOutput);
    const qint64 group = std::exchange(m_group, 0);
    m_quitting.push_back({process, group});
    QTimer::singleShot(kQuitGraceMs, this, [this, group] { EndQuitting(group); });
}

void CEngineProcess::EndQuitting(qint64 group) {
    const auto found = std::find_if(m_quitting.begin(), m_quitting.end(),
                                    [group](const Quitting& quitting) { return quitting.group == group; });
    if (found == m_quitting.end()) return;
    if (found->process != nullptr && found->process->state() != QProcess::NotRunning) found->process->kill();
    // Also when the script itself obeyed: the engine it started may not have.
    KillGroup(group);
    m_quitting.erase(found);
}

void CEngineProcess::Quit() {
    if (m_process != nullptr) {
        RetireProcess(m_bReading);
        m_strLog.clear();
    }
    // Raised even when no process runs, which makes pending hold and delivery timers do nothing.
    ++m_nGeneration;
    m_bLoaded = m_bReading = false;
    m_lines.clear();
    m_partial.clear();
    m_heldWrites.clear();
    m_bHolding = false;
}

}  // namespace quendric
