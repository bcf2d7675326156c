#pragma once

#include <cstdint>
#include <string>

namespace quendric {

// A chess clock's time as the Clocks panel shows it: "4:53", "1:02:03" past an hour, "0:09.4"
// with tenths under ten seconds; counted down, so a part of a second still left is not
// rounded up. Nothing below zero.
std::string ClockFaceText(std::int64_t milliseconds);

}  // namespace quendric
