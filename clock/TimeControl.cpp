/*
 * Turns time-control text into a TimeControl in whole milliseconds and writes such a value back as
 * PGN tag text. ParseTimeControl peels the text from the outside in: the move count before '/',
 * then the increment after '+', and what is left is the base time. Whole numbers go through
 * ParseCount and times through ParseSeconds, so both keep the same limits wherever they appear.
 */
#include "clock/TimeControl.h"

#include <cmath>
#include <cstdlib>

namespace quendric {
namespace {

// A week of thinking is more than any control needs; larger numbers are typing errors.
constexpr double kMaxSeconds = 7 * 24 * 3600.0;

// Six digits at most keep the value at or below 999999, so the int cannot overflow. On failure out
// is left as it was.
bool ParseCount(std::string_view text, int& out) {
    if (text.empty() || text.size() > 6) return false;
    int value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        value = value * 10 + (ch - '0');
    }
    out = value;
    return true;
}

std::string SecondsText(std::int64_t ms) {
    if (ms % 1000 == 0) return std::to_string(ms / 1000);
    // Adding 1000 keeps the leading zeros of the fraction: 50 ms gives "1050", then "050", so
    // "0.050", trimmed to "0.05".
    std::string text = std::to_string(ms / 1000) + "." + std::to_string(1000 + ms % 1000).substr(1);
    while (text.back() == '0') text.pop_back();
    return text;
}

}  // namespace

std::optional<std::int64_t> ParseSeconds(std::string_view text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    bool digits = false;
    int dots = 0;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') digits = true;
        else if (ch == '.') ++dots;
        else return std::nullopt;
    }
    // A lone "." has no digit and fails, while "5." and ".5" pass.
    if (!digits || dots > 1) return std::nullopt;
    const double seconds = std::strtod(std::string(text).c_str(), nullptr);
    if (!(seconds >= 0.0) || seconds > kMaxSeconds) return std::nullopt;
    // Rounds to the nearest millisecond, so "0.0004" is accepted as 0.
    return static_cast<std::int64_t>(std::llround(seconds * 1000.0));
}

std::optional<TimeControl> ParseTimeControl(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<TimeControl> {
        if (error) *error = "bad time control \"" + std::string(text) + "\": " + why;
        return std::nullopt;
    };
    TimeControl tc;
    if (text == "inf") {
        tc.kind = TimeControl::Kind::Infinite;
        return tc;
    }
    std::string_view rest = text;
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
        // Zero is refused because moves == 0 already means that the whole game is one period.
        if (!ParseCount(rest.substr(0, slash), tc.moves) || tc.moves == 0)
            return fail("the moves before '/' must be a whole number above 0");
        rest = rest.substr(slash + 1);
    }
    if (const auto plus = rest.find('+'); plus != std::string_view::npos) {
        const auto inc = ParseSeconds(rest.substr(plus + 1));
        if (!inc) return fail("the increment after '+' must be seconds");
        tc.incrementMs = *inc;
        rest = rest.substr(0, plus);
    }
    std::int64_t base = 0;
    if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        int minutes = 0;
        const auto seconds = ParseSeconds(rest.substr(colon + 1));
        // The limit is tested after rounding: "1:59.9996" becomes 60000 ms and is refused.
        if (!ParseCount(rest.substr(0, colon), minutes) || !seconds || *seconds >= 60000)
            return fail("the time must be seconds or minutes:seconds");
        // Widened before multiplying, as 999999 minutes in milliseconds do not fit a 32-bit int.
        base = static_cast<std::int64_t>(minutes) * 60000 + *seconds;
    } else {
        const auto seconds = ParseSeconds(rest);
        if (!seconds) return fail("the time must be seconds or minutes:seconds");
        base = *seconds;
    }
    // A zero base is fine with an increment: "0+1" passes, "0" and "0+0" fail.
    if (base <= 0 && tc.incrementMs <= 0) return fail("no time at all");
    tc.kind = TimeControl::Kind::Classical;
    tc.baseMs = base;
    return tc;
}

std::string TimeControl::PgnText() const {
    switch (kind) {
    case Kind::Classical: {
        std::string text = moves > 0 ? std::to_string(moves) + "/" : "";
        text += SecondsText(baseMs);
        if (incrementMs > 0) text += "+" + SecondsText(incrementMs);
        return text;
    }
    case Kind::PerMove:
        return "1/" + SecondsText(perMoveMs);
    case Kind::Infinite:
    case Kind::None:
        break;
    }
    return "-";
}

}  // namespace quendric
