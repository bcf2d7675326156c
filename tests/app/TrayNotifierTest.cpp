// The tray icon's notice of received data, and hiding the window to the tray.
#include "app/CMainFrame.h"
#include "app/CTrayNotifier.h"
#include "tests/view/ViewHarness.h"
#include "view/CQuendricView.h"

#include <QTest>

#include <set>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

TEST(TrayNotifier, ReceivedDataBlinksUntilTheBoardIsClicked) {
    CMainFrame frame;
    frame.show();
    CTrayNotifier& tray = frame.Tray();
    CQuendricView& view = *frame.View();
    view.InitialUpdate();
    view.PauseClockCommand();

    view.NotifyReceivedData();
    EXPECT_TRUE(tray.IconAdded());
    EXPECT_EQ(tray.Tip(), "Received data");
    EXPECT_TRUE(tray.IsBlinking());
    EXPECT_EQ(tray.BlinkTimer().interval(), 1000);
    EXPECT_TRUE(tray.OpponentMoved());

    // Each blink changes the picture and puts back the program's tip.
    tray.BlinkTimer().setInterval(1);
    // A busy machine may take a while to deliver the first blink.
    EXPECT_TRUE(QTest::qWaitFor([&tray] { return tray.Tip() == "Quendric by Orvell"; }, 2000));
    std::set<int> seen;
    // Waits of changing length, so that a busy machine cannot keep sampling the same phase.
    for (int i = 0; i < 400 && seen.size() < 2; ++i) {
        QTest::qWait(1 + i % 4);
        seen.insert(tray.IconShown());
    }
    EXPECT_EQ(seen, (std::set<int>{128, 149}));

    SendMouse(view, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(tray.IconAdded());
    EXPECT_FALSE(tray.IsBlinking());
    EXPECT_FALSE(tray.OpponentMoved());
}

TEST(TrayNotifier, HideWhileDataIsPendingAddsNoSecondIcon) {
    CMainFrame frame;
    frame.show();
    CTrayNotifier& tray = frame.Tray();
    tray.StartReceivedNotice();
    frame.HideCommand();
    EXPECT_EQ(tray.Tip(), "Received data") << "the icon that was there stays";
    EXPECT_TRUE(tray.IsBlinking());

    tray.IconClicked();
    EXPECT_FALSE(tray.IconAdded());
    EXPECT_FALSE(tray.OpponentMoved());
    EXPECT_TRUE(frame.isVisible());
}

TEST(TrayNotifier, HideAddsTheProgramIconAndItsViewBringsTheWindowBack) {
    CMainFrame frame;
    frame.show();
    CTrayNotifier& tray = frame.Tray();
    frame.Action("Hide")->trigger();
    EXPECT_TRUE(tray.IconAdded());
    EXPECT_EQ(tray.Tip(), "Quendric by Orvell");
    EXPECT_FALSE(tray.IsBlinking());
    // Data arriving now finds the icon there: it blinks, and its tip is not changed.
    tray.StartReceivedNotice();
    EXPECT_EQ(tray.Tip(), "Quendric by Orvell");
    EXPECT_TRUE(tray.IsBlinking());
    tray.ShowFromTray();
    EXPECT_FALSE(tray.IconAdded());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_FALSE(frame.isMinimized());

    // A board reset clears the flag but leaves the icon to the user.
    tray.StartReceivedNotice();
    frame.View()->Game().ResetBoard();
    EXPECT_FALSE(tray.OpponentMoved());
    EXPECT_TRUE(tray.IconAdded());
}

TEST(TrayNotifier, CloseFromTheShellMenuClosesTheWindow) {
    CMainFrame frame;
    frame.show();
    frame.Tray().StartReceivedNotice();
    frame.Tray().CloseFromTray();
    EXPECT_FALSE(frame.Tray().IconAdded());
    EXPECT_FALSE(frame.isVisible());
}

}  // namespace
}  // namespace quendric::test
