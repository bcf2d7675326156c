#pragma once

#include "core/GamePorts.h"
#include "clock/GameClock.h"
#include "view/NotificationPort.h"

#include <functional>
#include <utility>

namespace quendric {

// The view's part in a board reset (clocks, their timers, the opponent-moved flag), with the
// rest handed to the hooks of the other subsystems (game tags, engines, saving, copying).
class ViewGameHooks : public GameHooksPort {
public:
    ViewGameHooks(GameClock& clock, std::function<void()> restartClockTimers);

    void SetRestartClockTimers(std::function<void()> restart) { m_restartClockTimers = std::move(restart); }
    void SetNotificationPort(NotificationPort* port) { m_notice = port != nullptr ? port : &m_noNotice; }
    void SetOtherHooks(GameHooksPort* hooks) { m_other = hooks != nullptr ? hooks : &m_noHooks; }

    bool PeerConnected() const override { return m_other->PeerConnected(); }
    ReplayState Replay() const override { return m_other->Replay(); }
    void SetReplayStep(int step) override { m_other->SetReplayStep(step); }
    void OnResetBoard() override;
    void SaveGame() override { m_other->SaveGame(); }
    void CopyGameToClipboard() override { m_other->CopyGameToClipboard(); }
    // An ended game stops the clocks, as an engine's result does; taken back, it runs on.
    void OnGameEnded(const GameEnd& end) override;
    void OnGameReopened() override;

private:
    GameClock& m_clock;
    bool m_bPausedByEnd = false;
    std::function<void()> m_restartClockTimers;
    NullNotificationPort m_noNotice;
    NotificationPort* m_notice = &m_noNotice;
    NullHooks m_noHooks;
    GameHooksPort* m_other = &m_noHooks;
};

}  // namespace quendric
