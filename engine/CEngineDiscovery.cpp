/*
 * Probes a batch of commands, a few at a time, and sorts them into engines and refusals. Start
 * fills the first slots, and each answer stores its result and starts the next command. Once the
 * answers match the commands in number, Finished is emitted with both lists.
 */
#include "engine/CEngineDiscovery.h"

#include "engine/CEngineProber.h"
#include "engine/EngineCommandLine.h"

#include <QTimer>

namespace quendric {

CEngineDiscovery::CEngineDiscovery(QObject* parent) : QObject(parent) {}

CEngineDiscovery::~CEngineDiscovery() = default;

void CEngineDiscovery::SetAnswerTimes(int uciMs, int xboardMs) {
    m_uciMs = uciMs;
    m_xboardMs = xboardMs;
}

EngineEntry CEngineDiscovery::EntryFor(const std::string& command, const EngineProbeResult& result) {
    EngineEntry entry;
    entry.command = command;
    // Any kind but Xboard becomes UCI here, so NotAnEngine results must be sorted out first, as
    // OnAnswer does.
    entry.protocol = result.kind == EngineProbeResult::Kind::Xboard ? kWinBoard2 : kUci2;
    entry.options = result.options;
    entry.name = result.name;
    if (entry.name.empty()) {
        // Named after its file when it gave no name of its own.
        std::string program;
        std::vector<std::string> words;
        entry.name = SplitEngineCommandLine(command, program, words) ? program : command;
        const std::size_t slash = entry.name.rfind('/');
        // "/usr/games/crafty" becomes "crafty"; a name without a slash stays whole.
        if (slash != std::string::npos) entry.name.erase(0, slash + 1);
    }
    return entry;
}

void CEngineDiscovery::Start(const std::vector<std::string>& commands) {
    m_commands = commands;
    m_results.assign(commands.size(), EngineProbeResult());
    m_next = m_answered = 0;
    m_running = true;
    if (commands.empty()) {
        // Posted so that Finished comes after Start has returned, as it does when there are
        // commands to ask.
        QTimer::singleShot(0, this, [this] {
            m_running = false;
            emit Finished({}, {});
        });
        return;
    }
    // With five commands, 0 to 2 start here and 3 and 4 follow as answers arrive; with two, the
    // third call does nothing.
    for (int i = 0; i < kAtOnce; ++i) StartNext();
}

void CEngineDiscovery::StartNext() {
    if (m_next >= m_commands.size()) return;
    const std::size_t index = m_next++;
    auto* prober = new CEngineProber(m_commands[index], this);
    prober->SetAnswerTimes(m_uciMs, m_xboardMs);
    connect(prober, &CEngineProber::Finished, this, [this, index, prober](const EngineProbeResult& result) {
        // Kept a little longer: the program it asked has its grace time to obey "quit".
        QTimer::singleShot(1000, prober, &QObject::deleteLater);
        OnAnswer(index, result);
    });
    prober->Start();
}

void CEngineDiscovery::OnAnswer(std::size_t index, const EngineProbeResult& result) {
    // Stored by index, because answers may arrive in any order while the lists keep the order of
    // the commands.
    m_results[index] = result;
    ++m_answered;
    StartNext();
    if (m_answered < m_commands.size()) return;
    std::vector<EngineEntry> found;
    std::vector<std::pair<std::string, std::string>> refused;
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        if (m_results[i].kind == EngineProbeResult::Kind::NotAnEngine)
            refused.emplace_back(m_commands[i], m_results[i].why);
        else
            found.push_back(EntryFor(m_commands[i], m_results[i]));
    }
    // Cleared before the signal, so a slot finds IsRunning() false and may call Start again.
    m_running = false;
    emit Finished(found, refused);
}

}  // namespace quendric
