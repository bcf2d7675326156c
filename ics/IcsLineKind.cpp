/*
 * Sorts server lines by case-sensitive text found anywhere in them, and extracts the quoted login
 * name.
 */
#include "ics/IcsLineKind.h"

namespace quendric {

namespace {

bool Holds(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

}  // namespace

IcsLineKind ClassifyIcsLine(const std::string& line) {
    // The order decides when several texts occur: a line with both "seeking" and "resigns" is a
    // Seek.
    if (Holds(line, "<12>")) return IcsLineKind::BoardUpdate;
    if (Holds(line, "login:")) return IcsLineKind::LoginPrompt;
    if (Holds(line, "seeking")) return IcsLineKind::Seek;
    if (Holds(line, "Logging you in as")) return IcsLineKind::LoggingIn;
    if (Holds(line, "resigns")) return IcsLineKind::Resignation;
    if (Holds(line, "Game aborted")) return IcsLineKind::GameAborted;
    return IcsLineKind::Other;
}

std::string LoginNameOf(const std::string& line) {
    const std::size_t open = line.find('"');
    if (open == std::string::npos) return {};
    const std::size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return line.substr(open + 1);
    // For "abc" in quotes at the line's start, open is 0 and close 4, giving 3 characters from
    // index 1.
    return line.substr(open + 1, close - open - 1);
}

}  // namespace quendric
