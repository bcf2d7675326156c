// The window opens where it was when it last closed.
#include "tests/app/WindowDriver.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quendric::test {
namespace {

// GoogleTest builds a new fixture for each test, so a test starts with an empty settings folder,
// already in force when its first window is made.
class WindowPlace : public ::testing::Test {
protected:
    std::string SettingsPath() const {
        return QDir(folder.Path()).filePath(QStringLiteral("Quendric/Quendric.ini")).toStdString();
    }
    std::string SettingsText() const {
        return QFile::exists(QString::fromStdString(SettingsPath())) ? ReadFile(SettingsPath()) : std::string();
    }
    void WriteSettings(const std::string& text) {
        // Opening a file for writing creates no folders, so this one must be there first.
        QDir(folder.Path()).mkpath(QStringLiteral("Quendric"));
        WriteFile(SettingsPath(), text);
    }

    PrivateSettingsFolder folder;
};

TEST_F(WindowPlace, AMovedWindowOpensWhereItWasClosed) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Counted from the screen's corner, as the primary screen need not begin at 0,0.
    const QPoint place = screen.topLeft() + QPoint(123, 87);
    QSize size;
    {
        Window w;
        w.frame.move(place);
        size = w.frame.size();
        w.frame.close();
    }
    const std::string line = "WindowGeometry=" + std::to_string(place.x()) + "," + std::to_string(place.y()) + "," +
                             std::to_string(size.width()) + "," + std::to_string(size.height()) + "\r\n";
    EXPECT_NE(SettingsText().find(line), std::string::npos) << SettingsText();

    Window again;
    EXPECT_EQ(again.frame.pos(), place);
    EXPECT_EQ(again.frame.size(), size);
}

TEST_F(WindowPlace, AWindowNeverMovedLeavesTheFileAsItWas) {
    const std::string before = "[Quendric]\r\nAutoSave=1\r\n";
    WriteSettings(before);
    const std::string original = ReadFile(SettingsPath());
    QPoint placed;
    {
        Window w;
        placed = w.frame.pos();
        w.frame.close();
    }
    EXPECT_EQ(ReadFile(SettingsPath()), original) << "byte for byte";
    EXPECT_EQ(ReadFile(SettingsPath()).find("WindowGeometry"), std::string::npos);
    Window again;
    EXPECT_EQ(again.frame.pos(), placed);
}

TEST_F(WindowPlace, APlaceOffEveryScreenOrNotReadableIsNotTaken) {
    QPoint placed;
    {
        // With no settings written yet, this window shows the default place that the bad values
        // below must fall back to.
        Window w;
        placed = w.frame.pos();
    }
    QRect all;
    for (QScreen* screen : QGuiApplication::screens()) all |= screen->geometry();
    // In turn: a point 500 pixels beyond the right and bottom edges of the screens' union, a width
    // that is no number, a missing fourth number, and a width of zero.
    for (const std::string& value : {std::to_string(all.right() + 500) + "," + std::to_string(all.bottom() + 500) + ",400,400",
                                     std::string("12,34,fifty,400"), std::string("12,34,400"), std::string("12,34,0,400")}) {
        WriteSettings("[Quendric]\r\nWindowGeometry=" + value + "\r\n");
        Window w;
        EXPECT_EQ(w.frame.pos(), placed) << value;
    }
}

}  // namespace
}  // namespace quendric::test
