#pragma once

// What the tests of the board at other sizes share: a view size with a screen pixel ratio, its
// name in failure messages, and the canvas pixel under a point of the view.

#include <QColor>
#include <QImage>

#include <string>

namespace quendric::test {

struct Scale {
    int width;
    int height;
    qreal ratio;
};

inline std::string Describe(const Scale& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " at " + std::to_string(s.ratio);
}

// The canvas pixel under a point given in the view's own pixels.
inline QColor CanvasAt(const QImage& canvas, qreal x, qreal y) {
    const qreal r = canvas.devicePixelRatio();
    return canvas.pixelColor(static_cast<int>(x * r), static_cast<int>(y * r));
}

}  // namespace quendric::test
