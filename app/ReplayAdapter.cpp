/*
 * Connects the game's replay to the window. Menu commands call the replay, which can come back
 * through the ports handed to it here to ask for the interval and to start or stop the timer; each
 * timeout makes one Tick. Commands and ticks both end by requesting a state update, so that the
 * checked menu entries follow the replay's state.
 */
#include "app/ReplayAdapter.h"

#include "app/CCommandRegistry.h"
#include "view/CQuendricView.h"
#include "view/CReplayIntervalDialog.h"

namespace quendric {

ReplayAdapter::ReplayAdapter(CCommandRegistry& commands, QWidget* window, CQuendricView& view,
                             const quendric::GameTags& tags)
    : m_window(window),
      m_view(view),
      m_commands(commands),
      m_replay(view.Game(), view.Prompts(), view.Events(), tags, *this, *this) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        m_replay.Tick();
        m_commands.RequestStateUpdate();
    });
    RegisterCommands(commands);
}

// Members go in reverse order, m_replay before m_timer, so the timer is stopped first and no
// timeout can reach a destroyed replay.
ReplayAdapter::~ReplayAdapter() { m_timer.stop(); }

void ReplayAdapter::RegisterCommands(CCommandRegistry& commands) {
    CQuendricView* v = &m_view;
    const auto player = [v] { return !v->IsObserving(); };
    // Each command may change what the menu shows checked.
    const auto run = [this](void (quendric::GameReplay::*command)()) {
        // The member pointer is captured by copy, because the parameter is gone by the time the
        // menu calls this.
        return [this, command] {
            (m_replay.*command)();
            m_commands.RequestStateUpdate();
        };
    };
    commands.SetCommand("ReplayStart", run(&quendric::GameReplay::StartCommand), player,
                        [this] { return m_replay.State().running; });
    commands.SetCommand("ReplayStop", run(&quendric::GameReplay::StopCommand), player,
                        [this] { return !m_replay.State().running; });
    commands.SetCommand("ReplayPause", run(&quendric::GameReplay::PauseCommand), player,
                        [this] { return m_replay.State().paused; });
}

void ReplayAdapter::StartTicks(int ms) {
    m_timer.setInterval(ms);
    m_timer.start();
}

bool ReplayAdapter::AskReplayInterval(int& seconds) {
    CReplayIntervalDialog dialog(m_view.Prompts(), m_window);
    if (dialog.exec() != QDialog::Accepted) return false;
    seconds = dialog.Seconds();
    return true;
}

}  // namespace quendric
