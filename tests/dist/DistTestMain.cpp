// The About box needs an application; the checks of files and programs run under it too.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // Listing the tests at build time happens with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
