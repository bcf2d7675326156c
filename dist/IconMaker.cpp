// Writes the program's icons into a folder: quendric.svg and hicolor/SIZExSIZE/apps/ID.png for
// each size, painted from the same shapes. Run at build time; needs no display.
#include "dist/ProgramIconShapes.h"
#include "games/SafeFileWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <string>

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

// Written as the program writes its files: whole or not at all, with the reason when not.
bool WriteIcon(const std::string& path, const std::string& bytes) {
    quendric::SafeWriteOptions options;
    options.createFolders = true;
    const quendric::FileWriteResult result = quendric::WriteFileSafely(path, bytes, options);
    if (!result.Ok()) std::fprintf(stderr, "quendric_icon_maker: %s\n", quendric::CouldNotSaveMessage(path, result).c_str());
    return result.Ok();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: quendric_icon_maker FOLDER ID SIZE...\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string id = argv[2];
    const std::vector<quendric::IconRect> shapes = quendric::ProgramIconShapes();
    if (!WriteIcon(folder + "/hicolor/scalable/apps/" + id + ".svg", quendric::ProgramIconSvg(shapes))) return 1;
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size < 8 || size > kPaintedSize) {
            std::fprintf(stderr, "quendric_icon_maker: bad size %s\n", argv[i]);
            return 2;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        const std::string path =
            folder + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" + id + ".png";
        if (!Paint(shapes, size).save(&buffer, "PNG") || !WriteIcon(path, png.toStdString())) return 1;
    }
    return 0;
}
