// The scalable icon and the painted PNGs show one picture: the SVG, read back and filled in
// here pixel by pixel, matches each PNG.
#include "tests/dist/DistCommands.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace quendric::test {
namespace {

const QString kIcons = QStringLiteral(QUENDRIC_ICON_FOLDER "/hicolor/");

// One painted rectangle, in viewBox units and not in pixels.
struct SvgRect {
    QRectF area;
    QColor fill;
};

// The rects of the SVG, in its viewBox units; empty when it has anything the icon should not.
std::vector<SvgRect> ReadSvgRects(const QString& text, double* units) {
    std::vector<SvgRect> rects;
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("svg")) {
            // For "0 0 64 64" units becomes 64, the width. FillIn uses it for both axes and starts
            // from zero, so the viewBox must be square with its corner at 0 0.
            const QStringList box = a.value(QLatin1String("viewBox")).toString().split(QLatin1Char(' '));
            if (box.size() != 4) return {};
            *units = box[2].toDouble();
        } else if (xml.name() == QLatin1String("rect")) {
            auto number = [&](const char* name) { return a.value(QLatin1String(name)).toDouble(); };
            rects.push_back({QRectF(number("x"), number("y"), number("width"), number("height")),
                             QColor(a.value(QLatin1String("fill")).toString())});
        } else {
            // This reader paints plain rects alone. A path or group in the SVG empties the result,
            // and the test then fails on the number of rects instead of comparing half a picture.
            return {};
        }
    }
    if (xml.hasError()) return {};
    return rects;
}

// The last rect that holds the point wins, as later SVG shapes paint over earlier ones, so the
// order of rects matters. Where none does, the point stays transparent.
QColor SvgColourAt(const std::vector<SvgRect>& rects, QPointF point) {
    QColor colour(Qt::transparent);
    for (const SvgRect& r : rects)
        if (r.area.contains(point)) colour = r.fill;
    return colour;
}

// The SVG filled in at a fine grid, then each pixel of the wanted size the mean of its cells.
constexpr int kFine = 512;

// Each cell is sampled at its centre, hence the 0.5: with 64 units, cell 0 is sampled at 0.0625.
QImage FillIn(const std::vector<SvgRect>& rects, double units) {
    QImage fine(kFine, kFine, QImage::Format_ARGB32);
    for (int y = 0; y < kFine; ++y)
        for (int x = 0; x < kFine; ++x)
            fine.setPixelColor(x, y, SvgColourAt(rects, QPointF((x + 0.5) * units / kFine, (y + 0.5) * units / kFine)));
    return fine;
}

// Pixel 3 of a row at size 16 has cells of 32, so it averages the fine columns 96 to 127. The
// division rounds down.
QColor MeanOf(const QImage& fine, int x, int y, int cell) {
    long r = 0, g = 0, b = 0, a = 0;
    for (int j = 0; j < cell; ++j)
        for (int i = 0; i < cell; ++i) {
            const QColor c = fine.pixelColor(x * cell + i, y * cell + j);
            r += c.red(), g += c.green(), b += c.blue(), a += c.alpha();
        }
    const long n = static_cast<long>(cell) * cell;
    return QColor(int(r / n), int(g / n), int(b / n), int(a / n));
}

// The largest difference of the four channels, so one channel that is far off is not hidden by
// three that agree.
int Distance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()),
                     std::abs(a.alpha() - b.alpha())});
}

TEST(ProgramIcon, EveryPngShowsTheScalablePicture) {
    double units = 0;
    const std::vector<SvgRect> rects =
        ReadSvgRects(ReadText(kIcons + "scalable/apps/" QUENDRIC_APP_ID ".svg"), &units);
    ASSERT_GT(rects.size(), 20u);
    ASSERT_GT(units, 0);
    const QImage fine = FillIn(rects, units);
    for (int size : {16, 32, 64, 128, 256}) {
        const QImage png(kIcons + QStringLiteral("%1x%1/apps/" QUENDRIC_APP_ID ".png").arg(size), "png");
        ASSERT_EQ(png.size(), QSize(size, size)) << size;
        int differing = 0, ink = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // kFine has to be a multiple of each size tested: 512 / 16 is 32 and 512 / 256 is
                // 2, with nothing left over.
                const QColor expected = MeanOf(fine, x, y, kFine / size);
                if (expected.lightness() < 60) ++ink;
                if (Distance(expected, png.pixelColor(x, y)) > 48) ++differing;
            }
        }
        // At size 16 there are 256 pixels: 256 / 50 is 5, so at most 4 may differ, and 256 / 6 is
        // 42, so at least 43 must be dark. The dark ones are counted in the picture drawn from the
        // SVG.
        EXPECT_LT(differing, size * size / 50) << size << " pixels";
        EXPECT_GT(ink, size * size / 6) << "the knight is missing at " << size;
    }
}

}  // namespace
}  // namespace quendric::test
