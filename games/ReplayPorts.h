#pragma once

// What the replay needs from the window: its periodic timer and the Replay interval dialog.
// The window implements them with Qt; tests fire the timer themselves.

namespace quendric {

// The replay's periodic timer: after Start, GameReplay::Tick is called every ms milliseconds
// until Stop.
class ReplayTimerPort {
public:
    virtual ~ReplayTimerPort() = default;
    virtual void StartTicks(int ms) = 0;
    virtual void StopTicks() = 0;
};

// The "Replay interval" dialog: false on "No"; on "Yes" seconds holds a value of 1 to 20.
class ReplayIntervalDialogPort {
public:
    virtual ~ReplayIntervalDialogPort() = default;
    virtual bool AskReplayInterval(int& seconds) = 0;
};

}  // namespace quendric
