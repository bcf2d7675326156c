#pragma once

// Asks one program whether it is an engine and which protocol it speaks (EngineProbe), on an
// engine process of its own, without ever blocking the window: each question has its time,
// and a program that ends, hangs or babbles is "not an engine".

#include "engine/EngineProbe.h"

#include <QObject>

#include <memory>
#include <string>

class QTimer;

namespace quendric {

class CEngineProcess;

class CEngineProber : public QObject {
    Q_OBJECT

public:
    explicit CEngineProber(std::string command, QObject* parent = nullptr);
    ~CEngineProber() override;

    const std::string& Command() const { return m_command; }
    // Starts asking; Finished follows once, also when the program cannot be started.
    void Start();
    // Shorter times for the tests' scripted programs.
    void SetAnswerTimes(int uciMs, int xboardMs);

signals:
    void Finished(const quendric::EngineProbeResult& result);

private:
    void Ask();
    void OnLine(const std::string& line);
    void OnNoAnswer(const std::string& why);
    void Finish();

    std::string m_command;
    EngineProbe m_probe;
    std::unique_ptr<CEngineProcess> m_process;
    QTimer* m_timer;
    int m_uciMs = EngineProbe::kUciAnswerMs;
    int m_xboardMs = EngineProbe::kXboardAnswerMs;
    // Counts the programs started, so that a late notice of an earlier one is known for it.
    int m_asked = 0;
    bool m_finished = false;
};

}  // namespace quendric
