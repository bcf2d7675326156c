#pragma once

#include <string>

namespace quendric {

// The number boxes of the Engine Level and Time Control dialogs: an empty string when text is an
// integer within [min, max] (stored in value), else the message the dialog shows.
std::string CheckIntegerField(const std::string& text, int min, int max, int& value);

}  // namespace quendric
