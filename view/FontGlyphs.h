#pragma once

#include <QString>

namespace quendric {

// The character that draws a piece in a chess font: "k" for the White king, "l" for the Black
// king, and so on; empty for anything that is not a piece letter.
QString FontGlyph(int letter);

}  // namespace quendric
