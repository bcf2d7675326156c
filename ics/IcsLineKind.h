#pragma once

#include <string>

namespace quendric {

// What one line of server output is; the first matching rule wins, in this order.
enum class IcsLineKind {
    BoardUpdate,  // holds "<12>"
    LoginPrompt,  // holds "login:"
    Seek,         // holds "seeking"
    LoggingIn,    // holds "Logging you in as"
    Resignation,  // holds "resigns"
    GameAborted,  // holds "Game aborted"
    Other,
};

IcsLineKind ClassifyIcsLine(const std::string& line);

// The name the server gives in "Logging you in as": the text between the first and the second
// double quote (to the end when the second is missing, empty without any).
std::string LoginNameOf(const std::string& line);

}  // namespace quendric
