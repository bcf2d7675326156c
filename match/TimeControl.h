#pragma once
// The time an engine gets: a classical control ("40/60", "10+0.1", "1:30+1"), a fixed time per
// move ("st=2"), or none ("inf"). All times are kept in milliseconds.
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
