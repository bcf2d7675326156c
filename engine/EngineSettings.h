#pragma once

#include "clock/TimeControl.h"

namespace quendric {

// Engine protocol values, as the protocol dialog sets them.
enum EngineProtocol {
    kWinBoard1 = 1,
    kWinBoard2 = 2,
    kUci1 = 3,
    kUci2 = 4,
    kProtocolNotChosen = 5,
};

inline bool IsWinBoard(int protocol) { return protocol == kWinBoard1 || protocol == kWinBoard2; }
inline bool IsUci(int protocol) { return protocol == kUci1 || protocol == kUci2; }

// How UCI engines are told the game (setting UCIMove).
enum UciMoveSetting {
    kUciFenString = 1,
    kUciStartPosition = 2,
};

// The Engine Level values: the WinBoard "level" sent at start-up and from Edit > Levels.
struct EngineLevel {
    static constexpr int kMaxMoves = 300;
    static constexpr int kMaxMinutes = 5000;
    static constexpr int kMaxIncrement = 100;

    int moves = 40;
    int minutes = 5;
    int increment = 0;
};

// The Time Control values. Mode: 1 conventional, 2 exact seconds per move, 3 incremental.
struct TimeControlValues {
    enum Mode { kConventional = 1, kExactSeconds = 2, kIncremental = 3 };

    int mode = kConventional;
    int moves = 40;
    int minutes = 5;
    int baseMinutes = 2;
    int incrementSeconds = 12;
    int exactSeconds = 20;
    // UCI values, in seconds.
    int wtime = 300;
    int btime = 300;
    int winc = 12;
    int binc = 12;
    int movetime = 20;
    bool infinite = false;
    // A fixed search depth for the engines, beside the time (0: none).
    int depth = 0;
};

// The one time-control value of the dialog's mode: moves in minutes, seconds for every move,
// or base minutes with an increment.
inline TimeControl TimeControlOf(const TimeControlValues& v) {
    switch (v.mode) {
    case TimeControlValues::kExactSeconds: return TimeControl::EveryMove(v.exactSeconds * std::int64_t{1000});
    case TimeControlValues::kIncremental:
        return TimeControl::Classical(0, v.baseMinutes * std::int64_t{60000}, v.incrementSeconds * std::int64_t{1000});
    default: return TimeControl::Classical(v.moves, v.minutes * std::int64_t{60000}, 0);
    }
}

// The level as a time control: moves in minutes, and seconds added after every move.
inline TimeControl TimeControlOf(const EngineLevel& level) {
    return TimeControl::Classical(level.moves, level.minutes * std::int64_t{60000}, level.increment * std::int64_t{1000});
}

}  // namespace quendric
