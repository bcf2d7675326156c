#pragma once
// The program's icon as plain shapes: the knight of the board's own pictures on the program's
// colours, as in the window's icon. The scalable icon and every PNG size are made from these
// shapes, so that they all show one picture.
#include <cstdint>
#include <string>
#include <vector>

namespace quendric {

struct IconRect {
    double x = 0, y = 0, width = 0, height = 0;  // in the icon's 32 units
    std::uint32_t rgb = 0;                       // 0xRRGGBB
};

// In drawing order: the field, its border, then the knight's pixels, one rect per run in a row.
std::vector<IconRect> ProgramIconShapes();
constexpr double kIconUnits = 32;

// The shapes as a scalable picture.
std::string ProgramIconSvg(const std::vector<IconRect>& shapes);

}  // namespace quendric
