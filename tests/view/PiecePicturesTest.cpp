// The twelve piece pictures and their stretching.
#include "view/PiecePictures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Capitals are White's pieces and small letters Black's; the loops run to the closing null
// character.
const char kLetters[] = "RNBQKPrnbqkp";

bool Ink(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) != 0; }

// The target pixel, at 25 of 32, whose share of the source holds source pixel x: the targets
// split the source into runs of one or two pixels.
int TargetOf(int x) {
    // For x = 3 the run starts are 1, 2, 3 and then 5, so t stops at 3; x = 4 stops there too, and
    // both share target 3. The last source pixel, 31, gives 24, the last target.
    int t = 0;
    while ((t + 1) * 32 / 25 <= x) ++t;
    return t;
}

int InkCount(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += Ink(image, x, y) ? 1 : 0;
    return n;
}

TEST(PiecePictures, EveryPieceLetterHasAPictureAndNothingElseHas) {
    const PiecePictures& pictures = PiecePictures::Instance();
    for (const char* l = kLetters; *l != '\0'; ++l) {
        EXPECT_TRUE(PiecePictures::HasPicture(*l)) << *l;
        const QImage image = pictures.Ink(*l, 32);
        ASSERT_EQ(image.size(), QSize(32, 32));
        const int ink = InkCount(image);
        // Between 40 and 512 of the 1024 pixels must be ink, which rules out a blank picture and a
        // solid block.
        EXPECT_GT(ink, 40) << *l;
        EXPECT_LT(ink, 32 * 32 / 2) << *l;
    }
    // Unknown letters must give a null image, not a picture of another piece.
    for (int letter : {-1, 0, int('x'), int('A'), int('Z')}) {
        EXPECT_FALSE(PiecePictures::HasPicture(letter)) << letter;
        EXPECT_TRUE(pictures.Ink(letter, 25).isNull());
    }
}

TEST(PiecePictures, BlackPiecesAreFilledAndWhiteOnesOutlined) {
    const PiecePictures& pictures = PiecePictures::Instance();
    for (const char* l = "RNBQKP"; *l != '\0'; ++l) {
        const int white = InkCount(pictures.Ink(*l, 32));
        // Adding 'a' - 'A' turns White's letter into Black's, 'R' into 'r'.
        const int black = InkCount(pictures.Ink(*l + ('a' - 'A'), 32));
        EXPECT_GT(black, white) << *l;
    }
}

TEST(PiecePictures, ShrinkingKeepsEveryInkPixelAndGrowingRepeatsThem) {
    const PiecePictures& pictures = PiecePictures::Instance();
    for (const char* l = kLetters; *l != '\0'; ++l) {
        const QImage source = pictures.Ink(*l, 32);
        const QImage small = pictures.Ink(*l, 25);
        const QImage large = pictures.Ink(*l, 64);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Tested one way only: a blank source pixel may share its target with an inked
                // neighbour.
                if (Ink(source, x, y)) {
                    EXPECT_TRUE(Ink(small, TargetOf(x), TargetOf(y))) << *l << " " << x << "," << y;
                }
                // At 64 each source pixel fills a block of two by two. The check reads its lower
                // right pixel, so source 31 is read at 63.
                EXPECT_EQ(Ink(large, 2 * x + 1, 2 * y + 1), Ink(source, x, y)) << *l;
            }
        }
    }
}

TEST(PiecePictures, OnABackgroundTheSetBitsTakeTheBackgroundColour) {
    // Ink comes out black and the rest takes the given colour. (1, 2, 3) is almost black yet
    // distinct, so the comparison must match exactly.
    const QImage image = PiecePictures::Instance().OnBackground('k', 32, QColor(1, 2, 3));
    const QImage ink = PiecePictures::Instance().Ink('k', 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(image.pixelColor(x, y), Ink(ink, x, y) ? QColor(Qt::black) : QColor(1, 2, 3));
}

}  // namespace
}  // namespace quendric::test
