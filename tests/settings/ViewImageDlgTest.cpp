/*
 * Drives the image dialog as a user would and judges it by the pixels its area paints. Each test
 * writes a file into a temporary folder, queues its path as the chooser's next answer and clicks
 * the select button. It then looks at the messages recorded by the ports, the path remembered and
 * the colours at points of the area. The dialog is really shown, so a display or an offscreen
 * platform of Qt is needed.
 */
#include "app/windows/CImageArea.h"
#include "app/windows/CViewImageDialog.h"
#include "tests/settings/ScriptedDialogPorts.h"
#include "tests/settings/TempFolder.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quendric {
namespace {

using test::ScriptedDialogPorts;
using test::TempFolder;
using test::WriteBytes;

// A picture with a red left half and a blue right half.
QImage TwoColourImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    // The right part takes what is left of the width, so an odd one leaves no column unpainted: 5
    // gives 2 red and 3 blue.
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

// Compares channel by channel, because scaling and JPEG change colours a little. With 24 allowed,
// a red of 231 still passes for 255 and 230 does not.
bool Near(const QColor& a, const QColor& b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The ports are declared before the dialog, which is given them when it is made, so they exist
// first and are destroyed after it.
class ImageViewerFixture : public ::testing::Test {
protected:
    ImageViewerFixture() : dialog(ports) {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // The area as it paints itself now, at points given as fractions of its inner rectangle.
    QColor AreaAt(double x, double y) const {
        const QImage shown = dialog.area->grab().toImage();
        const QRect inner = dialog.area->contentsRect();
        // One less than the width keeps the fraction 1.0 on the last pixel: with 101 columns, 0.98
        // gives column 98.
        return shown.pixelColor(inner.left() + static_cast<int>(x * (inner.width() - 1)),
                                inner.top() + static_cast<int>(y * (inner.height() - 1)));
    }

    void Select(const QString& path) {
        // The answer has to be queued before the click, since the chooser takes it during the
        // click and an empty queue means Cancel.
        ports.files.push_back(path);
        QTest::mouseClick(dialog.selectButton, Qt::LeftButton);
    }

    TempFolder folder;
    ScriptedDialogPorts ports;
    CViewImageDialog dialog;
};

TEST_F(ImageViewerFixture, APngFillsTheAreaAndIsDrawnAgainWhenUncovered) {
    const QString path = QString::fromStdString(folder.File("small.png"));
    ASSERT_TRUE(TwoColourImage(40, 10).save(path, "PNG"));
    Select(path);
    EXPECT_TRUE(ports.messages.isEmpty());
    EXPECT_EQ(dialog.windowTitle(), "View Image");
    EXPECT_EQ(dialog.LastImagePath(), path);
    // Scaled to the whole area, corners included.
    EXPECT_TRUE(Near(AreaAt(0.02, 0.02), Qt::red));
    // The picture is four times as wide as high, so colour in all four corners shows that it is
    // stretched without margins.
    EXPECT_TRUE(Near(AreaAt(0.02, 0.98), Qt::red));
    EXPECT_TRUE(Near(AreaAt(0.98, 0.02), Qt::blue));
    EXPECT_TRUE(Near(AreaAt(0.98, 0.98), Qt::blue));
    // Covered and uncovered: the area paints the picture again.
    dialog.hide();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(Near(AreaAt(0.25, 0.5), Qt::red));
    EXPECT_TRUE(Near(AreaAt(0.75, 0.5), Qt::blue));
}

TEST_F(ImageViewerFixture, AJpegIsShownToo) {
    const QString path = QString::fromStdString(folder.File("photo.jpg"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(0, 160, 0));
    ASSERT_TRUE(image.save(path, "JPEG", 95));
    Select(path);
    EXPECT_TRUE(ports.messages.isEmpty());
    EXPECT_TRUE(Near(AreaAt(0.5, 0.5), QColor(0, 160, 0)));
    EXPECT_TRUE(Near(AreaAt(0.02, 0.98), QColor(0, 160, 0)));
    EXPECT_EQ(dialog.LastImagePath(), path);
}

TEST_F(ImageViewerFixture, AFileThatIsNotAPictureIsRefusedAndTheAreaStaysAsItWas) {
    const QString picture = QString::fromStdString(folder.File("shown.png"));
    ASSERT_TRUE(TwoColourImage(20, 20).save(picture, "PNG"));
    Select(picture);
    const QString notPicture = QString::fromStdString(folder.File("game.pgn"));
    WriteBytes(notPicture.toStdString(), "[Event \"?\"]\r\n1. e4 e5 *\r\n");
    Select(notPicture);
    EXPECT_EQ(ports.messages, QStringList{"The selected image file type is not supported"});
    EXPECT_TRUE(Near(AreaAt(0.25, 0.5), Qt::red));
    // The refused file clears the remembered path, although the earlier picture is still on show.
    EXPECT_TRUE(dialog.LastImagePath().isEmpty());
}

TEST_F(ImageViewerFixture, PicturesThatCannotBeReadAreRefused) {
    const QString truncated = QString::fromStdString(folder.File("broken.png"));
    QByteArray png;
    {
        QImage image = TwoColourImage(64, 64);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // 20 bytes keep the PNG signature but break off within the header, so the file opens and
    // cannot be decoded.
    WriteBytes(truncated.toStdString(), png.left(20).toStdString());
    Select(truncated);
    Select(QString::fromStdString(folder.File("missing.png")));
    Select(QString::fromStdString(folder.Path()));
    // A file that opens but holds no readable picture gets the first message; a missing file and a
    // folder get the other.
    EXPECT_EQ(ports.messages, (QStringList{"The selected image file type is not supported", "Could not open the file",
                                           "Could not open the file"}));
    EXPECT_TRUE(dialog.area->Image().isNull());
}

TEST_F(ImageViewerFixture, CancellingTheChooserForgetsThePathButKeepsThePicture) {
    const QString path = QString::fromStdString(folder.File("kept.png"));
    ASSERT_TRUE(TwoColourImage(20, 20).save(path, "PNG"));
    Select(path);
    // Select has used up the only answer, so this click gets Cancel from the chooser.
    QTest::mouseClick(dialog.selectButton, Qt::LeftButton);
    EXPECT_TRUE(dialog.LastImagePath().isEmpty());
    EXPECT_TRUE(Near(AreaAt(0.75, 0.5), Qt::blue));
    EXPECT_TRUE(ports.messages.isEmpty());
}

}  // namespace
}  // namespace quendric
