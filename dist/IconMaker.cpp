// Writes the program's icons into a folder: quendric.svg and hicolor/SIZExSIZE/apps/ID.png for
// each size, painted from the same shapes. Run at build time; needs no display.
#include "dist/ProgramIconShapes.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>

namespace {

// At 256 pixels every edge of the shapes falls on a whole pixel, so they are painted without
// blending (blended edges of touching shapes would let the field show between them); the
// smaller sizes are that picture scaled down smoothly.
constexpr int kPaintedSize = 256;

QImage Paint(const std::vector<quendric::IconRect>& shapes, int size) {
    QImage image(kPaintedSize, kPaintedSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.scale(kPaintedSize / quendric::kIconUnits, kPaintedSize / quendric::kIconUnits);
    for (const quendric::IconRect& r : shapes)
        painter.fillRect(QRectF(r.x, r.y, r.width, r.height), QColor(QRgb(r.rgb)));
    painter.end();
    return size == kPaintedSize ? image : image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: quendric_icon_maker FOLDER ID SIZE...\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString id = QString::fromLocal8Bit(argv[2]);
    const std::vector<quendric::IconRect> shapes = quendric::ProgramIconShapes();
    QFile svg(folder + QStringLiteral("/hicolor/scalable/apps/") + id + QStringLiteral(".svg"));
    if (!QDir().mkpath(folder + QStringLiteral("/hicolor/scalable/apps")) || !svg.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "quendric_icon_maker: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    const std::string text = quendric::ProgramIconSvg(shapes);
    if (svg.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) return 1;
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size < 8 || size > kPaintedSize) {
            std::fprintf(stderr, "quendric_icon_maker: bad size %s\n", argv[i]);
            return 2;
        }
        const QString sized = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(sized) || !Paint(shapes, size).save(sized + QLatin1Char('/') + id + QStringLiteral(".png"))) {
            std::fprintf(stderr, "quendric_icon_maker: cannot write the %d pixel icon\n", size);
            return 1;
        }
    }
    return 0;
}
