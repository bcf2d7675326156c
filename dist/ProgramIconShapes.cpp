/*
 * Builds the icon as filled rectangles and writes them out as SVG. ProgramIconShapes lays down the
 * field and border, then turns each row of the 32 by 32 knight bitmap into one rectangle per
 * unbroken run of ink. ProgramIconSvg prints the list in the order given, so later shapes cover
 * earlier ones.
 */
#include "dist/ProgramIconShapes.h"

#include "view/PieceBitmaps.h"

#include <cstdio>

namespace quendric {

namespace {

constexpr std::uint32_t kField = 0xD8CFA9;
constexpr std::uint32_t kBorder = 0x408080;
constexpr std::uint32_t kInk = 0x000000;
// The knight stands 28 units high, 2 in from each side, as in the window's icon.
constexpr double kKnightAt = 2;
constexpr double kKnightScale = 28.0 / 32.0;

const PieceBitmap& Knight() {
    for (const PieceBitmap& bitmap : kPieceBitmaps)
        if (bitmap.letter == 'n') return bitmap;
    return kPieceBitmaps[0];
}

// The leftmost pixel is the highest bit, and a clear bit means ink.
bool IsInk(const PieceBitmap& bitmap, int x, int y) { return (bitmap.rows[y] & (1u << (31 - x))) == 0; }

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::vector<IconRect> ProgramIconShapes() {
    std::vector<IconRect> shapes;
    shapes.push_back({0, 0, kIconUnits, kIconUnits, kField});
    shapes.push_back({0, 0, kIconUnits, 1, kBorder});
    shapes.push_back({0, kIconUnits - 1, kIconUnits, 1, kBorder});
    // The sides leave out the top and bottom rows, which the two bars above already cover.
    shapes.push_back({0, 1, 1, kIconUnits - 2, kBorder});
    shapes.push_back({kIconUnits - 1, 1, 1, kIconUnits - 2, kBorder});
    const PieceBitmap& knight = Knight();
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32;) {
            if (!IsInk(knight, x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < 32 && IsInk(knight, end, y)) ++end;
            // A run from x 4 up to 10 in row 5 lands at 5.5, 6.375 and is 5.25 wide and 0.875
            // high.
            shapes.push_back({kKnightAt + x * kKnightScale, kKnightAt + y * kKnightScale, (end - x) * kKnightScale,
                              kKnightScale, kInk});
            x = end;
        }
    }
    return shapes;
}

std::string ProgramIconSvg(const std::vector<IconRect>& shapes) {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\""
        " shape-rendering=\"crispEdges\">\n";
    for (const IconRect& r : shapes) {
        char colour[8];
        // The mask keeps the number to six digits, so with the # and the ending zero it fills the
        // 8 bytes exactly.
        std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(r.rgb & 0xFFFFFF));
        svg += "  <rect x=\"" + Number(r.x) + "\" y=\"" + Number(r.y) + "\" width=\"" + Number(r.width) +
               "\" height=\"" + Number(r.height) + "\" fill=\"" + colour + "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace quendric
