#pragma once

// Asks a few programs at once whether they are engines (one CEngineProber each, at most
// kAtOnce running) and gives the list of engines found, in the order the commands came.

#include "engine/EngineCatalog.h"
#include "engine/EngineProbe.h"

#include <QObject>

#include <string>
#include <utility>
#include <vector>

namespace quendric {

class CEngineProber;

class CEngineDiscovery : public QObject {
    Q_OBJECT

public:
    static constexpr int kAtOnce = 3;

    explicit CEngineDiscovery(QObject* parent = nullptr);
    ~CEngineDiscovery() override;

    // Starts asking each command; Finished follows once all have answered (at once for none).
    void Start(const std::vector<std::string>& commands);
    bool IsRunning() const { return m_running; }
    // Shorter times for the tests' scripted programs.
    void SetAnswerTimes(int uciMs, int xboardMs);

    // An entry for a command that answered as an engine.
    static EngineEntry EntryFor(const std::string& command, const EngineProbeResult& result);

signals:
    // found: the engines; refused: each command that is no engine, with why.
    void Finished(const std::vector<quendric::EngineEntry>& found,
                  const std::vector<std::pair<std::string, std::string>>& refused);

private:
    void StartNext();
    void OnAnswer(std::size_t index, const EngineProbeResult& result);

    std::vector<std::string> m_commands;
    std::vector<EngineProbeResult> m_results;
    std::size_t m_next = 0;
    std::size_t m_answered = 0;
    int m_uciMs = EngineProbe::kUciAnswerMs;
    int m_xboardMs = EngineProbe::kXboardAnswerMs;
    bool m_running = false;
};

}  // namespace quendric
