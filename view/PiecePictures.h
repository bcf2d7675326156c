#pragma once

#include <QColor>
#include <QImage>

#include <map>
#include <utility>

namespace quendric {

// The twelve piece pictures as images. Stretching keeps every black pixel when a picture is
// made smaller (as one-bit pictures have always been stretched), so thin outlines survive.
class PiecePictures {
public:
    static constexpr int kPictureSize = 32;

    static const PiecePictures& Instance();

    // The piece letter has a picture ('R', 'N', 'B', 'Q', 'K', 'P' and the lower-case ones).
    static bool HasPicture(int letter);
    // Black ink on a transparent background, size x size pixels; a null image without a picture.
    // Screen sizes are kept once made; large ones (printing) are made anew each time.
    QImage Ink(int letter, int size) const;
    // The picture as it shows in a dialog: black on the given background.
    QImage OnBackground(int letter, int size, const QColor& background) const;

private:
    PiecePictures() = default;
    static QImage Stretch(int letter, int size);

    mutable std::map<std::pair<int, int>, QImage> m_cache;
};

}  // namespace quendric
