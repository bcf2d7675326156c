/*
 * Turns the time of a start choice into a short text for the settings and back. Text picks the
 * form by kind, and FromText tells the forms apart by their prefix or plus sign. Fields of the
 * other kinds are not written, so they come back as defaults.
 */
#include "app/StartGameChoice.h"

#include <cerrno>
#include <cstdlib>

namespace quendric {

namespace {

// A whole number from 0 to max written in plain digits, or nothing.
std::optional<int> Count(const std::string& text, int max) {
    // At most six characters, so atoi cannot overflow before the value is compared with max. Signs
    // and spaces are refused by the digit check.
    if (text.empty() || text.size() > 6) return std::nullopt;
    for (char ch : text)
        if (ch < '0' || ch > '9') return std::nullopt;
    const int value = std::atoi(text.c_str());
    if (value > max) return std::nullopt;
    return value;
}

}  // namespace

std::string GameTimeChoice::Text() const {
    switch (kind) {
        case Kind::Depth:
            return "depth " + std::to_string(depth);
        case Kind::MoveTime:
            return "movetime " + std::to_string(moveSeconds);
        case Kind::Clock:
            break;
    }
    return std::to_string(minutes) + "+" + std::to_string(incrementSeconds);
}

std::optional<GameTimeChoice> GameTimeChoice::FromText(const std::string& text) {
    GameTimeChoice choice;
    if (text.rfind("depth ", 0) == 0) {
        // Count accepts 0, so the lower bound is tested separately: "depth 12" is read, while
        // "depth 0" and "depth 100" are refused.
        const std::optional<int> depth = Count(text.substr(6), kMaxDepth);
        if (!depth || *depth < 1) return std::nullopt;
        choice.kind = Kind::Depth;
        choice.depth = *depth;
        return choice;
    }
    if (text.rfind("movetime ", 0) == 0) {
        const std::optional<int> seconds = Count(text.substr(9), kMaxMoveSeconds);
        if (!seconds || *seconds < 1) return std::nullopt;
        choice.kind = Kind::MoveTime;
        choice.moveSeconds = *seconds;
        return choice;
    }
    const std::size_t plus = text.find('+');
    if (plus == std::string::npos) return std::nullopt;
    const std::optional<int> minutes = Count(text.substr(0, plus), kMaxMinutes);
    const std::optional<int> increment = Count(text.substr(plus + 1), kMaxIncrementSeconds);
    // A game needs some time: "0+0" has none.
    if (!minutes || !increment || (*minutes == 0 && *increment == 0)) return std::nullopt;
    choice.minutes = *minutes;
    choice.incrementSeconds = *increment;
    return choice;
}

// An empty name counts as a human, just as kHuman does.
bool StartGameChoice::IsEngine(int color) const { return Player(color) != kHuman && !Player(color).empty(); }

}  // namespace quendric
