/*
 * Formats a count of milliseconds in one of three layouts, cutting off the remainder by integer
 * division.
 */
#include "app/ClockFaceText.h"

#include <cstdio>

namespace quendric {

std::string ClockFaceText(std::int64_t ms) {
    if (ms < 0) ms = 0;
    const std::int64_t seconds = ms / 1000;
    char text[32];
    if (seconds >= 3600) {
        // 3,723,000 ms is 3723 seconds: 1 hour, 62 % 60 = 2 minutes, 3 seconds.
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    } else if (ms < 10000) {
        // 9,999 ms gives 0:09.9.
        std::snprintf(text, sizeof text, "0:%02lld.%lld", static_cast<long long>(seconds),
                      static_cast<long long>(ms / 100 % 10));
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    }
    return text;
}

}  // namespace quendric
