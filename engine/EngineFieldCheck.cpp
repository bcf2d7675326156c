/*
 * Checks the text of a number box and stores the number only when it passes, so value is unchanged
 * after an error.
 */
#include "engine/EngineFieldCheck.h"

#include <cerrno>
#include <cstdlib>

namespace quendric {

std::string CheckIntegerField(const std::string& text, int min, int max, int& value) {
    std::size_t begin = text.find_first_not_of(' ');
    // Trailing blanks are cut because strtol stops at them, and *stop must be the end: "12 "
    // passes, "12a" doesn't.
    std::size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos) return "Please enter an integer.";
    const std::string digits = text.substr(begin, end - begin + 1);
    errno = 0;
    char* stop = nullptr;
    const long number = std::strtol(digits.c_str(), &stop, 10);
    if (stop == digits.c_str() || *stop != '\0' || errno == ERANGE) return "Please enter an integer.";
    if (number < min || number > max)
        return "Please enter an integer between " + std::to_string(min) + " and " + std::to_string(max) + ".";
    value = static_cast<int>(number);
    return {};
}

}  // namespace quendric
