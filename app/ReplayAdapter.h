#pragma once

#include "core/GameTags.h"
#include "games/GameReplay.h"
#include "games/ReplayPorts.h"
#include "net/PeerPorts.h"

#include <QTimer>

class QWidget;

namespace quendric {

class CCommandRegistry;
class CQuendricView;

// The replay in the window: View > Replay > Start, Stop and Pause with their menu rules, the
// replay timer, the "Replay interval" dialog, and the timer start the peer handling asks for
// when the peer accepts a replay.
class ReplayAdapter : public quendric::PeerReplayPort,
                      private quendric::ReplayTimerPort,
                      private quendric::ReplayIntervalDialogPort {
public:
    // tags: the game's tags, whose Result ends the replay's message.
    ReplayAdapter(CCommandRegistry& commands, QWidget* window, CQuendricView& view, const quendric::GameTags& tags);
    ~ReplayAdapter() override;

    quendric::GameReplay& Replay() { return m_replay; }
    // The replay step timer; its period is the replay interval.
    const QTimer& Timer() const { return m_timer; }

    // PeerReplayPort: the peer accepted our request.
    void StartReplayTimer() override { m_replay.StartTimer(); }
    void SetReplayRunning(bool running) override { m_replay.SetRunning(running); }
    void SetReplayStep(int step) override { m_replay.SetStep(step); }

private:
    void StartTicks(int ms) override;
    void StopTicks() override { m_timer.stop(); }
    bool AskReplayInterval(int& seconds) override;
    void RegisterCommands(CCommandRegistry& commands);

    QWidget* m_window;
    CQuendricView& m_view;
    CCommandRegistry& m_commands;
    QTimer m_timer;
    quendric::GameReplay m_replay;
};

}  // namespace quendric
