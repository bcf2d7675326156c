// The Clocks panel: its time text, and in the running window the side to move marked, the
// chess clock's times, the flag of a side out of time, the older clocks' pane texts, and
// View > Clocks remembered for the next start.

#include "app/CClocksDock.h"
#include "app/CClocksPanel.h"
#include "app/CStatusPanes.h"
#include "app/ClockFaceText.h"
#include "app/GameFilesAdapter.h"
#include "app/GameSession.h"
#include "app/SettingsAdapter.h"
#include "clock/GameClock.h"
#include "tests/app/WindowDriver.h"
#include "view/CQuendricView.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

TEST(ClockFaceText, MinutesAndSecondsTenthsUnderTenSecondsHoursPastAnHour) {
    // Times are cut, not rounded: 293999 ms is 4 min 53.999 s and reads 4:53, and 99 ms reads
    // 0:00.0. The pairs sit on both sides of each change of format: 10000 has no tenths but 9999
    // has, and 3600000 is where hours begin and minutes get two digits. A negative time reads as
    // zero.
    const std::pair<std::int64_t, const char*> cases[] = {
        {300000, "5:00"},   {293999, "4:53"},   {60000, "1:00"},      {59999, "0:59"},   {10000, "0:10"},
        {9999, "0:09.9"},   {9400, "0:09.4"},   {100, "0:00.1"},      {99, "0:00.0"},    {0, "0:00.0"},
        {-500, "0:00.0"},   {3599999, "59:59"}, {3600000, "1:00:00"}, {3723000, "1:02:03"}, {36000000, "10:00:00"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(ClockFaceText(ms), text) << ms;
}

// The mark is the background role of the widget holding the time label, so the label must stay a
// direct child of the highlighted widget.
bool Marked(CClocksPanel& panel, int color) {
    return panel.TimeLabel(color)->parentWidget()->backgroundRole() == QPalette::Highlight;
}

TEST(ClocksPanelWindow, TheSideToMoveIsMarkedAndTheFlagShowsWhenItsTimeIsUp) {
    // Both windows use this folder; the inner block destroys the first before the second starts
    // and reads what was saved.
    PrivateSettingsFolder settings;
    {
        Window w;
        CClocksDock* dock = w.frame.ClocksDock();
        ASSERT_NE(dock, nullptr);
        EXPECT_TRUE(dock->isHidden()) << "hidden until asked for";
        w.Run("ClocksPanel");
        EXPECT_TRUE(w.Checked("ClocksPanel"));
        CClocksPanel& panel = *dock->Panel();

        // The older clocks: the panel shows what their panes show.
        w.frame.Panes().SetPaneText(GameClock::kWhiteClockPane, QStringLiteral("0:3:10"));
        panel.Refresh();
        EXPECT_EQ(panel.TimeLabel(kWhite)->text(), QStringLiteral("0:3:10"));
        EXPECT_TRUE(Marked(panel, kWhite));
        EXPECT_FALSE(Marked(panel, kBlack));

        GameClock& clock = w.View().Clock();
        clock.SetChessClock(true);
        // Black never answers e2-e4, so a control this short runs out on Black while the test
        // waits for the game to end.
        clock.SetClockControl(TimeControl::Classical(0, 1500, 0));
        w.frame.Files().Tags()[GameTag::White] = "Ann";
        w.Drag("e2", "e4");
        panel.Refresh();
        EXPECT_EQ(panel.NameLabel(kWhite)->text(), QStringLiteral("Ann"));
        EXPECT_EQ(panel.NameLabel(kBlack)->text(), QStringLiteral("Black")) << "no name: the colour";
        // White has moved, so its time stands still and gives the same text when read after
        // Refresh; Black's is running.
        EXPECT_EQ(panel.TimeLabel(kWhite)->text().toStdString(), ClockFaceText(clock.RemainingMs(kWhite)));
        EXPECT_TRUE(Marked(panel, kBlack));
        EXPECT_FALSE(Marked(panel, kWhite));
        // isVisibleTo asks whether the flag would show if the panel did, so the panel need not be
        // on screen.
        EXPECT_FALSE(panel.FlagLabel(kBlack)->isVisibleTo(&panel));
        ASSERT_TRUE(WaitUntil([&] { return w.Game().IsOver(); }, 5000));
        panel.Refresh();
        EXPECT_TRUE(panel.FlagLabel(kBlack)->isVisibleTo(&panel));
        EXPECT_FALSE(panel.FlagLabel(kWhite)->isVisibleTo(&panel));
        EXPECT_EQ(panel.TimeLabel(kBlack)->text(), QStringLiteral("0:00.0"));
        EXPECT_FALSE(Marked(panel, kBlack)) << "nobody is to move once the game is over";
    }
    Window again;
    EXPECT_FALSE(again.frame.ClocksDock()->isHidden()) << "View > Clocks is remembered";
    // The command toggles: here it hides the shown panel, and the setting is 0 while the window is
    // still open.
    again.Run("ClocksPanel");
    EXPECT_EQ(again.frame.Session().Settings().Values().clocksPanel, 0);
}

}  // namespace
}  // namespace quendric::test
