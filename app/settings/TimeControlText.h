#pragma once

#include "engine/EngineSettings.h"

#include <optional>
#include <string>

namespace quendric {

// The Time Control values as the settings file keeps them: twelve integers separated by commas,
// "mode,moves,minutes,base minutes,increment seconds,exact seconds,wtime,btime,winc,binc,movetime,
// infinite".
std::string TimeControlText(const TimeControlValues& values);

// The values of such a text; nothing when it is not one (a field missing or too many, a mode
// other than 1 to 3, a number the dialog would refuse, infinite other than 0 or 1).
std::optional<TimeControlValues> ReadTimeControlText(const std::string& text);

}  // namespace quendric
