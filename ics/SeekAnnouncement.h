#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quendric {

// A seek line as the server announces it, such as
//   GuestXYZ (++++) seeking 5 0 unrated blitz ("play 12" to respond)
struct SeekAnnouncement {
    static constexpr std::size_t kDescriptionSize = 99;
    static constexpr std::size_t kNumberTextSize = 15;

    // The sixth and seventh words joined by a blank ("unrated blitz").
    std::string description;
    // Whether the line tells how to answer it ("play").
    bool hasPlay = false;
    // The text after "play" and one character, up to the next double quote.
    std::string numberText;
    std::int32_t number = 0;
};

SeekAnnouncement ParseSeekAnnouncement(const std::string& line);

}  // namespace quendric
