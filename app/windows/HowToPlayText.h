#pragma once

#include <QString>

namespace quendric {

// The text of Help > How to play.
QString HowToPlayText();

}  // namespace quendric
