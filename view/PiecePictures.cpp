/*
 * Makes piece images of any size from the 32 x 32 one-bit pictures. Ink is the way in: it answers
 * small sizes from the cache and has Stretch build the rest, and OnBackground paints its result
 * over a plain colour.
 */
#include "view/PiecePictures.h"

#include "view/PieceBitmaps.h"

#include <QPainter>

#include <algorithm>

namespace quendric {

namespace {

const PieceBitmap* FindBitmap(int letter) {
    for (const PieceBitmap& bitmap : kPieceBitmaps)
        if (bitmap.letter == letter) return &bitmap;
    return nullptr;
}

// The leftmost pixel is bit 31, hence the reversed shift.
bool IsInk(const PieceBitmap& bitmap, int x, int y) { return (bitmap.rows[y] & (1u << (31 - x))) == 0; }

// Source pixels [first, last) that target pixel t covers: consecutive targets share none, so
// on shrinking every source pixel is looked at exactly once.
std::pair<int, int> Footprint(int t, int size) {
    // At size 20, targets 0, 1 and 2 cover [0, 1), [1, 3) and [3, 4). When enlarging, the division
    // can give an empty range, so at least one pixel is kept and neighbours repeat it.
    const int first = t * PiecePictures::kPictureSize / size;
    const int last = std::max(first + 1, (t + 1) * PiecePictures::kPictureSize / size);
    return {first, last};
}

}  // namespace

const PiecePictures& PiecePictures::Instance() {
    static const PiecePictures pictures;
    return pictures;
}

bool PiecePictures::HasPicture(int letter) { return FindBitmap(letter) != nullptr; }

QImage PiecePictures::Stretch(int letter, int size) {
    const PieceBitmap* bitmap = FindBitmap(letter);
    if (bitmap == nullptr || size <= 0) return QImage();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRgb black = qRgba(0, 0, 0, 255);
    for (int ty = 0; ty < size; ++ty) {
        const auto [y0, y1] = Footprint(ty, size);
        for (int tx = 0; tx < size; ++tx) {
            const auto [x0, x1] = Footprint(tx, size);
            bool ink = false;
            // One ink pixel in the footprint blackens the target, so the search stops there.
            for (int y = y0; y < y1 && !ink; ++y)
                for (int x = x0; x < x1 && !ink; ++x) ink = IsInk(*bitmap, x, y);
            if (ink) image.setPixel(tx, ty, black);
        }
    }
    return image;
}

QImage PiecePictures::Ink(int letter, int size) const {
    constexpr int kLargestKept = 64;
    if (size > kLargestKept) return Stretch(letter, size);
    const auto key = std::make_pair(letter, size);
    auto it = m_cache.find(key);
    if (it == m_cache.end()) it = m_cache.emplace(key, Stretch(letter, size)).first;
    return it->second;
}

QImage PiecePictures::OnBackground(int letter, int size, const QColor& background) const {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    // A letter without a picture gives a null image, which draws nothing and leaves the plain
    // background.
    painter.drawImage(0, 0, Ink(letter, size));
    return image;
}

}  // namespace quendric
