#pragma once
// The one time-control value of the program, for the chess clock, the engines' levels and
// --match: a classical control (moves in a period, then the period again, with an increment
// after every move: "40/60", "10+0.1", "1:30+1"), a fixed time per move ("st=2"), or none
// ("inf"). All times are kept in milliseconds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendric {

struct TimeControl {
    enum class Kind { None, Classical, PerMove, Infinite };
    Kind kind = Kind::None;
    int moves = 0;              // moves per period; 0 when the whole game is one period
    std::int64_t baseMs = 0;    // time of a period
    std::int64_t incrementMs = 0;
    std::int64_t perMoveMs = 0; // PerMove

    // moves (0: the whole game) in baseMs, then baseMs again, incrementMs after every move.
    static TimeControl Classical(int moves, std::int64_t baseMs, std::int64_t incrementMs) {
        TimeControl control;
        control.kind = Kind::Classical;
        control.moves = moves;
        control.baseMs = baseMs;
        control.incrementMs = incrementMs;
        return control;
    }
    static TimeControl EveryMove(std::int64_t ms) {
        TimeControl control;
        control.kind = Kind::PerMove;
        control.perMoveMs = ms;
        return control;
    }

    bool operator==(const TimeControl& o) const {
        return kind == o.kind && moves == o.moves && baseMs == o.baseMs && incrementMs == o.incrementMs &&
               perMoveMs == o.perMoveMs;
    }
    // The PGN TimeControl tag: "40/60", "600+0.1", "1/2" for a time per move, "-" for none.
    std::string PgnText() const;
};

// "moves/time+increment", moves and increment optional, time in seconds ("60", "0.5") or
// minutes:seconds ("1:30"); "inf". Nothing, with the reason in *error, for anything else.
std::optional<TimeControl> ParseTimeControl(std::string_view text, std::string* error = nullptr);

// Seconds as a number ("2", "0.25") in milliseconds; nothing for a negative, huge or bad number.
std::optional<std::int64_t> ParseSeconds(std::string_view text);

}  // namespace quendric
