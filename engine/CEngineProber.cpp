#include "engine/CEngineProber.h"

#include "engine/CEngineProcess.h"

#include <QTimer>

namespace quendric {

CEngineProber::CEngineProber(std::string command, QObject* parent)
    : QObject(parent), m_command(std::move(command)), m_process(std::make_unique<CEngineProcess>()),
      m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { OnNoAnswer("it gave no answer in time"); });
    m_process->SetLineHandler([this](const std::string& line) { OnLine(line); });
    m_process->SetEndHandler([this](const EngineEnd&) {
        // Posted: the process object is still inside its own handler here. A program that ends
        // after refusing "uci" has been asked again by then; its end is no answer to that.
        const int asked = m_asked;
        QTimer::singleShot(0, this, [this, asked] {
            if (asked == m_asked) OnNoAnswer("it ended without answering");
        });
    });
}

CEngineProber::~CEngineProber() = default;

void CEngineProber::SetAnswerTimes(int uciMs, int xboardMs) {
    m_uciMs = uciMs;
    m_xboardMs = xboardMs;
}

void CEngineProber::Start() { Ask(); }

void CEngineProber::Ask() {
    // Each question goes to a freshly started program (Load ends the one before): an xboard
    // engine may take "uci" for a move it refuses.
    ++m_asked;
    if (!m_process->Load(m_command)) {
        EngineProbeResult result;
        result.why = "it could not be started: " + m_process->LoadError();
        m_finished = true;
        QTimer::singleShot(0, this, [this, result] { emit Finished(result); });
        return;
    }
    m_process->StartReading();
    for (const std::string& question : m_probe.Questions()) m_process->WriteLine(question);
    m_timer->start(m_probe.CurrentStage() == EngineProbe::Stage::AskingUci ? m_uciMs : m_xboardMs);
}

void CEngineProber::OnLine(const std::string& line) {
    if (m_finished) return;
    const EngineProbe::Stage before = m_probe.CurrentStage();
    if (!m_probe.OnLine(line)) return;
    if (m_probe.CurrentStage() == EngineProbe::Stage::Done) {
        Finish();
    } else if (m_probe.CurrentStage() != before) {
        // Handled after this line's delivery: Ask replaces the process that is reading it.
        m_timer->stop();
        QTimer::singleShot(0, this, [this] { Ask(); });
    }
}

void CEngineProber::OnNoAnswer(const std::string& why) {
    if (m_finished) return;
    const EngineProbe::Stage before = m_probe.CurrentStage();
    if (before == EngineProbe::Stage::Done) return;
    m_probe.OnNoAnswer(why);
    if (m_probe.CurrentStage() == EngineProbe::Stage::Done) Finish();
    else Ask();
}

void CEngineProber::Finish() {
    m_finished = true;
    m_timer->stop();
    // Posted: this may run inside the process's line handler.
    QTimer::singleShot(0, this, [this] {
        m_process->Quit();
        emit Finished(m_probe.Result());
    });
}

}  // namespace quendric
