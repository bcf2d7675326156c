// The main window: menus with their keys and prompts, toolbars, status panes, Extended View.
#include "app/CMainFrame.h"
#include "app/CStatusPanes.h"
#include "app/CCommandRegistry.h"
#include "app/GameSession.h"
#include "app/MenuTable.h"
#include "app/CClocksDock.h"
#include "app/CMovesDock.h"
#include "app/NetworkAdapter.h"
#include "tests/app/WindowDriver.h"
#include "tests/view/ViewHarness.h"
#include "view/CQuendricView.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace quendric::test {
namespace {

// Checks the main window from outside, through its actions, menus, toolbars, panes and docks. Most
// tests build a CMainFrame of their own, trigger commands by their names or send the Qt events
// that a mouse or a modal window would cause, and compare what the window then shows. The helpers
// turn menus and toolbars into lists of strings, so that a whole order can be compared at once.
// Tests that measure geometry show the window first and let pending events run, because positions
// are settled only by the layout.
std::vector<std::string> Texts(const QList<QAction*>& actions) {
    std::vector<std::string> texts;
    // A separator becomes "-", so its place in the menu is compared as well.
    for (QAction* action : actions) texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return texts;
}

// The title is compared with its ampersand, as in "&File". The result is null if no menu has that
// title.
QMenu* MenuNamed(CMainFrame& frame, const QString& title) {
    for (QAction* action : frame.menuBar()->actions())
        if (action->text() == title) return action->menu();
    return nullptr;
}

// Turns the toolbar back into command names by comparing each action with the one the frame holds
// for a name. A separator gives "|".
std::vector<std::string> ToolbarCommands(CMainFrame& frame) {
    std::vector<std::string> names;
    for (QAction* action : frame.ToolBar()->actions()) {
        if (action->isSeparator()) {
            names.push_back("|");
            continue;
        }
        // Stays empty if no name in the list below matches. A command newly put on a toolbar must
        // be added to that list too, or it will appear here as "".
        std::string name;
        for (const char* command : {"NewGame", "StartGame", "Open", "Save", "SendMessage", "MoveFirst", "Undo", "Redo", "MoveLast",
                                    "LoadFirstGame", "LoadPrevGame", "LoadNextGame", "LoadLastGame", "ReloadGame", "Hide",
                                    "Preferences", "Server", "Client", "FlipBoard", "History", "Disconnect", "PauseClock",
                                    "About", "ContextHelp"})
            if (frame.Action(command) == action) name = command;
        names.push_back(name);
    }
    return names;
}

TEST(MainFrame, TheMenuBarInOrderWithItsItems) {
    CMainFrame frame;
    EXPECT_EQ(frame.windowTitle(), "Quendric by Orvell");
    EXPECT_EQ(Texts(frame.menuBar()->actions()),
              (std::vector<std::string>{"&File", "&Edit", "&White Engine", "&Black Engine", "E&ngines", "&ICS", "&Tools",
                                        "&View", "&Help"}));
    // The engine list has a menu of its own beside the two engines'.
    EXPECT_EQ(Texts(MenuNamed(frame, "E&ngines")->actions()), std::vector<std::string>{"&Manage engines..."});
    EXPECT_EQ(Texts(MenuNamed(frame, "&File")->actions()),
              (std::vector<std::string>{"&New game", "Start a &game...", "&Open...", "Rec&ent files", "-", "&Save", "S&ave As..",
                                        "Save Positio&n", "Save &History", "-", "&Print",
                                        "-", "&Load games", "Load &First Game", "&Reload the game", "Load Pre&v Game",
                                        "Load Ne&xt Game", "Load Las&t Game", "&Goto Game", "&Convert", "-", "E&xit"}));
    QMenu* edit = MenuNamed(frame, "&Edit");
    // The submenu is found by having a menu at all, not by its title, which works while Edit has a
    // single submenu.
    QMenu* manual = nullptr;
    for (QAction* action : edit->actions())
        if (action->menu() != nullptr) manual = action->menu();
    ASSERT_NE(manual, nullptr);
    const std::vector<std::string> editTexts = Texts(edit->actions());
    const auto paste = std::find(editTexts.begin(), editTexts.end(), "&Paste");
    ASSERT_NE(paste, editTexts.end());
    // Only the neighbourhood matters: the entry must come straight after Paste, wherever Paste
    // stands in the menu.
    EXPECT_EQ(*(paste + 1), "Enter PGN &data");
    EXPECT_EQ(Texts(manual->actions()),
              (std::vector<std::string>{"&Start Editing", "&Undo", "&Redo", "Move &First", "Move &Last", "&Empty",
                                        "&Player Turn", "P&ause clock", "&Check Legal Move"}));
    EXPECT_EQ(Texts(MenuNamed(frame, "&Tools")->actions()),
              (std::vector<std::string>{"&Client", "&Server", "&Disconnect", "&Are you OK?", "-", "Send &Message",
                                        "&Resign", "&Draw"}));
    // The space at the end belongs to the menu text.
    EXPECT_EQ(MenuNamed(frame, "&Black Engine")->actions().first()->text(), "&Black as engine ");
}

// A misspelt name on either side leaves a menu item disabled for ever, or a handler that
// nothing can run.
TEST(MainFrame, EveryMenuCommandHasAHandlerAndEveryHandlerAPlaceToBeRunFrom) {
    CMainFrame frame;
    const CCommandRegistry& commands = frame.Commands();
    // Collects the names that a menu or toolbar can run. The loops check on the way that each has
    // a handler, and the last loop checks the other direction against the registry.
    QSet<QString> reachable;
    for (const MenuRow& row : MenuBarRows()) {
        if (row.kind != MenuRow::Command) continue;
        reachable.insert(row.id);
        EXPECT_TRUE(commands.HasHandler(row.id)) << row.id << " (" << row.text << ") has no handler";
    }
    for (const auto* toolbar : {&NormalToolbar(), &ExtendedToolbar()})
        for (const char* name : *toolbar) {
            // An empty name is a toolbar place bound to no command, and "|" is a separator;
            // neither needs a handler.
            if (*name == '\0' || std::string(name) == "|") continue;
            reachable.insert(name);
            EXPECT_TRUE(commands.HasHandler(name)) << name << " (a toolbar button) has no handler";
        }
    for (const QString& name : commands.CommandNames())
        EXPECT_TRUE(reachable.contains(name)) << name.toStdString() << " is in no menu and on no toolbar";
}

TEST(MainFrame, KeysAreBoundAsTheWindowHasAlwaysBoundThem) {
    CMainFrame frame;
    const std::pair<const char*, const char*> bindings[] = {
        {"NewGame", "Ctrl+N"}, {"Open", "Ctrl+O"},     {"Save", "Ctrl+S"},          {"Copy", "Ctrl+C"},
        {"Paste", "Ctrl+V"},   {"Preferences", "Ctrl+P"}, {"ConnectionStatus", "Ctrl+R"}, {"Disconnect", "Ctrl+D"},
        {"Server", "Ctrl+E"},  {"Client", "Ctrl+Alt+C"}, {"Draw", "Ctrl+Alt+D"},    {"Resign", "Ctrl+Alt+R"},
        {"SendMessage", "Ctrl+M"}, {"Hide", "Ctrl+H"}, {"History", "Ctrl+I"},       {"PauseClock", "Ctrl+K"},
        {"LostPieces", "Ctrl+L"}, {"EnterMove", "Ctrl+T"}, {"Empty", "Alt+X"},      {"Redo", "Ctrl+Y"},
        {"Undo", "Ctrl+Z"}};
    for (const auto& [command, keys] : bindings) {
        // Asserted before use, so that a misspelt command name ends the test with its name instead
        // of a crash on a null action.
        ASSERT_NE(frame.Action(command), nullptr) << command;
        // Both sides are compared as key sequences, not as text, so the spelling that Qt would
        // show on a platform has no influence.
        EXPECT_EQ(frame.Action(command)->shortcut(), QKeySequence(keys)) << command;
    }
}

TEST(MainFrame, PromptsGoToTheMessagePaneAndTooltipsToTheButtons) {
    CMainFrame frame;
    EXPECT_EQ(frame.Action("NewGame")->statusTip(), "Start new game in the same session");
    EXPECT_EQ(frame.Action("Client")->statusTip(), "Enter Server IP and Port");
    EXPECT_EQ(frame.Action("Client")->toolTip(), "Client");
    EXPECT_EQ(frame.Action("Hide")->toolTip(), "Hide");
    EXPECT_EQ(frame.Action("ExtendedView")->statusTip(), "View complete window");
    EXPECT_EQ(frame.Action("PauseClock")->statusTip(), "Pause/Start clock");
    EXPECT_EQ(frame.Action("Log")->statusTip(), "View Quendric actions");

    frame.Panes().SetPaneText(0, "MOVE: e4");
    // Qt sends this event when the pointer rests on a menu item or button. Sending it directly
    // needs no real mouse.
    QStatusTipEvent tip(frame.Action("Hide")->statusTip());
    QCoreApplication::sendEvent(&frame, &tip);
    EXPECT_EQ(frame.Panes().PaneText(0), "Hide the current active window");
    EXPECT_EQ(frame.Panes().PaneText(2), "WHITE") << "the other panes stay";
    // An empty tip is Qt's sign that the pointer has left the item. The braces matter: with round
    // brackets the line would declare a function.
    QStatusTipEvent gone{QString()};
    QCoreApplication::sendEvent(&frame, &gone);
    // The message written before the tip comes back, so the tip only covered the pane's text and
    // did not replace it.
    EXPECT_EQ(frame.Panes().PaneText(0), "MOVE: e4");
}

TEST(MainFrame, APromptGoesWithItsMenuOrThePointer) {
    CMainFrame frame;
    frame.Panes().SetPaneText(0, "MOVE: e4");
    QMenu* tools = MenuNamed(frame, "&Tools");
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    tools->popup(QPoint(10, 10));
    QStatusTipEvent tip(frame.Action("Client")->statusTip());
    QCoreApplication::sendEvent(&frame, &tip);
    EXPECT_EQ(frame.Panes().PaneText(0), "Enter Server IP and Port");
    // Chosen: the menu closes and the command may open a modal window before the pointer moves.
    tools->hide();
    EXPECT_EQ(frame.Panes().PaneText(0), "MOVE: e4");

    // A prompt left by a button under the pointer goes when a modal window opens or the
    // pointer leaves the window; messages that came meanwhile show then.
    for (QEvent::Type away : {QEvent::WindowBlocked, QEvent::Leave}) {
        QCoreApplication::sendEvent(&frame, &tip);
        // Written while the prompt covers the pane: the prompt must stay visible, and the new text
        // must be kept for when it goes.
        frame.Panes().SetPaneText(0, "MOVE: e5");
        EXPECT_EQ(frame.Panes().PaneText(0), "Enter Server IP and Port");
        QEvent event(away);
        QCoreApplication::sendEvent(&frame, &event);
        EXPECT_EQ(frame.Panes().PaneText(0), "MOVE: e5");
    }
}

TEST(MainFrame, BrowsingWaitsForACollectionAndTheBoardCommandsFollowTheirRules) {
    CMainFrame frame;
    frame.View()->InitialUpdate();
    // These commands move through a loaded collection of games, and none has been loaded, so they
    // start disabled.
    for (const char* browsing : {"LoadFirstGame", "LoadNextGame", "LoadPrevGame", "LoadLastGame", "ReloadGame", "GotoGame", "Convert"})
        EXPECT_FALSE(frame.Action(browsing)->isEnabled()) << browsing;
    for (const char* now : {"LoadGames", "GameInfo", "NewGame", "Print", "Exit", "GameState", "EnterMove", "FlipBoard", "LostPieces", "ReplayGoto",
                            "ReplayStart", "ReplayStop", "ReplayPause", "Hide", "ExtendedView", "Learning", "Letter", "Number", "Undo", "PauseClock", "Open", "Save",
                            "Copy", "Paste", "Server", "Client", "History", "Comment", "SendMessage", "Preferences", "Log",
                            "Image", "About", "HowToPlay", "WebPage", "IcsConfigure", "IcsConsole", "SeekList", "WhiteAsEngine", "BlackAsEngine",
                            "Levels", "TimeControl"})
        EXPECT_TRUE(frame.Action(now)->isEnabled()) << now;
    EXPECT_TRUE(frame.Action("PauseClock")->isChecked()) << "the game starts paused";
    EXPECT_TRUE(frame.Action("Letter")->isChecked());
    EXPECT_TRUE(frame.Action("StartEditing")->isChecked());

    ScriptedPrompts prompts;
    // The view now reports to the scripted prompts, which record the status texts that are checked
    // below.
    frame.View()->SetPrompts(&prompts);
    frame.Action("PauseClock")->trigger();
    EXPECT_FALSE(frame.Action("PauseClock")->isChecked());
    EXPECT_EQ(prompts.LastStatus(0), "Game started!");
    // Editing is on at the start, as checked above, so this trigger switches it off, and the
    // commands of the manual submenu go with it.
    frame.Action("StartEditing")->trigger();
    for (const char* editing : {"Undo", "Redo", "MoveFirst", "MoveLast", "Empty", "PlayerTurn", "PauseClock", "CheckLegalMove"})
        EXPECT_FALSE(frame.Action(editing)->isEnabled()) << editing;
    frame.Session().Network().Links().SetObserving(true);
    // Setting the observing flag doesn't touch the menus by itself; the states are asked for again
    // here.
    frame.UpdateCommandStates();
    EXPECT_FALSE(frame.Action("StartEditing")->isEnabled());
    // An observer loads no game of its own.
    for (const char* loading : {"LoadGames", "Open", "Paste", "EnterPgnData"})
        EXPECT_FALSE(frame.Commands().IsEnabled(loading)) << loading;
}

TEST(MainFrame, ACommandPluggedInLaterIsEnabledAndRuns) {
    CMainFrame frame;
    int runs = 0;
    bool allowed = true;
    // Replaces the handler of an existing command and the condition for enabling it. Both lambdas
    // hold references to the local variables, so the test can count the runs and change the
    // condition from outside.
    frame.Commands().SetCommand("Open", [&runs] { ++runs; }, [&allowed] { return allowed; });
    EXPECT_TRUE(frame.Action("Open")->isEnabled());
    frame.Action("Open")->trigger();
    EXPECT_EQ(runs, 1);
    allowed = false;
    // The condition is not watched. A change to what it depends on shows in the action only after
    // this call.
    frame.UpdateCommandStates();
    EXPECT_FALSE(frame.Action("Open")->isEnabled());
}

TEST(MainFrame, ExtendedViewSwitchesSizeToolbarAndPanes) {
    CMainFrame frame;
    frame.show();
    EXPECT_EQ(frame.pos(), QPoint(40, 10));
    EXPECT_EQ(frame.View()->size(), QSize(380, 380));
    // Kept to compare with the height after the extended view has been left again.
    const int normalHeight = frame.height();
    std::vector<std::string> normal = ToolbarCommands(frame);
    // Compares the first 18 entries, and the size check below then shows that nothing follows
    // them. The places bound to no command would appear as extra empty names.
    EXPECT_EQ(std::vector<std::string>(normal.begin(), normal.begin() + 18),
              (std::vector<std::string>{"NewGame", "StartGame", "Open", "Save", "SendMessage", "|", "MoveFirst", "Undo",
                                        "Redo", "MoveLast", "|", "Hide", "Preferences", "Server", "Client", "FlipBoard", "History",
                                        "Disconnect"}));
    EXPECT_EQ(normal.size(), 18u) << "the places bound to no command show no blank button";
    for (int pane = 0; pane < 6; ++pane)
        EXPECT_EQ(frame.Panes().PaneWidth(pane), CMainFrame::kNormalWidthsAtStart[static_cast<std::size_t>(pane)]);

    // A time that the view did not set itself. After the switch the pane must read "0:0:0", which
    // shows that the panes are filled anew and not carried over.
    frame.Panes().SetPaneText(3, "0:3:10");
    frame.Action("ExtendedView")->trigger();
    EXPECT_TRUE(frame.IsExtendedView());
    EXPECT_TRUE(frame.Action("ExtendedView")->isChecked());
    EXPECT_EQ(frame.View()->size(), QSize(600, 425));
    // In this layout the frame is exactly as wide as its view.
    EXPECT_EQ(frame.width(), 600);
    EXPECT_GT(frame.height(), normalHeight);
    EXPECT_EQ(frame.pos(), QPoint(40, 10));
    EXPECT_EQ(ToolbarCommands(frame),
              (std::vector<std::string>{"NewGame", "StartGame", "Open", "Save", "SendMessage", "|", "MoveFirst", "Undo",
                                        "Redo", "MoveLast", "|", "LoadFirstGame", "LoadPrevGame", "LoadNextGame", "LoadLastGame",
                                        "ReloadGame", "|", "Hide", "Preferences", "Server", "Client", "FlipBoard",
                                        "History", "Disconnect", "PauseClock", "About", "ContextHelp"}));
    // The pane held "0:3:10" before the switch.
    EXPECT_EQ(frame.Panes().PaneText(3), "0:0:0");
    EXPECT_EQ(frame.Panes().PaneText(4), "BLACK");
    for (int pane = 0; pane < 6; ++pane)
        EXPECT_EQ(frame.Panes().PaneWidth(pane), CMainFrame::kExtendedWidths[static_cast<std::size_t>(pane)]);

    frame.Action("ExtendedView")->trigger();
    EXPECT_EQ(frame.View()->size(), QSize(380, 380));
    EXPECT_EQ(frame.height(), normalHeight);
    // Written out here instead of taken from kNormalWidthsAtStart: these are the widths expected
    // after a return from the extended view, not those of a new window.
    const int widths[] = {140, 60, 30, 40, 30, 40};
    for (int pane = 0; pane < 6; ++pane) EXPECT_EQ(frame.Panes().PaneWidth(pane), widths[pane]);
}

// The window cannot be widened, so the compact menu bar and toolbar must show every menu and
// every button bound to a command, in both layouts, on one line each.
TEST(MainFrame, EveryMenuAndToolbarButtonFitsTheWindowInBothLayouts) {
    CMainFrame frame;
    frame.show();
    const auto check = [&frame](const char* layout) {
        // Lets the layout finish after show() or the switch of views; the geometry read earlier
        // would be that of the old layout.
        QCoreApplication::processEvents();
        int menuBottom = 0;
        for (QAction* action : frame.menuBar()->actions()) {
            const QRect item = frame.menuBar()->actionGeometry(action);
            EXPECT_FALSE(item.isEmpty()) << layout << ": " << action->text().toStdString();
            EXPECT_LE(item.right(), frame.menuBar()->width()) << layout << ": " << action->text().toStdString();
            // Keeps the lowest edge of all the menus. If one wrapped to a second line, its bottom
            // would lie below the height of the bar.
            menuBottom = std::max(menuBottom, item.bottom());
        }
        EXPECT_LE(menuBottom, frame.menuBar()->height()) << layout << ": the menus wrapped";
        for (QAction* action : frame.ToolBar()->actions()) {
            // An action without text is a place bound to no command, which this test leaves out.
            if (action->isSeparator() || action->text().isEmpty()) continue;
            QWidget* button = frame.ToolBar()->widgetForAction(action);
            ASSERT_NE(button, nullptr) << layout;
            EXPECT_TRUE(button->isVisible()) << layout << ": " << action->text().toStdString();
            EXPECT_LE(button->geometry().right(), frame.ToolBar()->width()) << layout << ": " << action->text().toStdString();
            // A button on the first line starts at the top of the bar, so a y other than 0 would
            // mean a second line or an offset.
            EXPECT_EQ(button->y(), 0) << layout << ": " << action->text().toStdString();
            EXPECT_LE(button->height(), 24) << layout << ": " << action->text().toStdString();
        }
    };
    check("normal");
    frame.Action("ExtendedView")->trigger();
    check("extended");
}

// The pictures are made when a button first goes on a toolbar, so each layout must bring its own.
TEST(MainFrame, EveryBoundToolbarButtonShowsAPictureInBothLayouts) {
    CMainFrame frame;
    frame.show();
    const auto check = [&frame](const char* layout) {
        for (QAction* action : frame.ToolBar()->actions()) {
            if (action->isSeparator() || action->text().isEmpty()) continue;
            // ARGB32 gives each pixel an alpha value that qAlpha can read, whatever format the
            // icon came in.
            const QImage picture = action->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            // One pixel that isn't fully transparent is enough, and the condition in both loops
            // ends the search there. An icon that is missing gives an empty picture, the loops
            // don't run, and the flag stays false.
            bool drawn = false;
            for (int y = 0; y < picture.height() && !drawn; ++y)
                for (int x = 0; x < picture.width() && !drawn; ++x) drawn = qAlpha(picture.pixel(x, y)) != 0;
            EXPECT_TRUE(drawn) << layout << ": " << action->text().toStdString();
        }
    };
    check("normal");
    frame.Action("ExtendedView")->trigger();
    check("extended");
    EXPECT_NE(frame.Action("Undo")->icon().pixmap(16, 16).toImage(), frame.Action("Redo")->icon().pixmap(16, 16).toImage());
}

// The first window shows the whole toolbar, the buttons bound to nothing included: none is left
// behind the toolbar's arrow, and the board stays in the middle of the wider window.
TEST(MainFrame, TheFirstWindowShowsTheWholeToolbar) {
    CMainFrame frame;
    frame.show();
    // The size a window gets on the screen is certain only once it is exposed, so the widths are
    // measured after this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QCoreApplication::processEvents();
    QToolBar* bar = frame.ToolBar();
    // Qt's own object name for the arrow button that shows what doesn't fit on a toolbar. The test
    // depends on that name and stops at the assertion below if it is not found.
    auto* arrow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->isVisible()) << "toolbar " << bar->width() << " wide in a window " << frame.width() << " wide";
    int hidden = 0;
    for (QAction* action : bar->actions()) {
        // Unlike the tests above, this one skips only separators, so the buttons without text are
        // counted as well.
        if (action->isSeparator()) continue;
        QWidget* button = bar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        // A button also counts as hidden if it is visible but its right edge lies beyond the bar.
        if (!button->isVisible() || button->geometry().right() > bar->width()) ++hidden;
    }
    EXPECT_EQ(hidden, 0);
    EXPECT_GE(frame.width(), bar->sizeHint().width());
    const QPoint boardAt = frame.View()->mapTo(&frame, QPoint(0, 0));
    // With a frame 501 wide and a view 380 wide, the left edge should be at (501 - 380) / 2 = 60.
    // The difference of 1 allows for the rounding of an odd remainder.
    EXPECT_LE(std::abs(boardAt.x() - (frame.width() - frame.View()->width()) / 2), 1) << boardAt.x();
}

// The normal window can be made larger, never smaller than at first, and the board grows with
// it; leaving the extended view's smallest window gives back the smallest normal window.
TEST(MainFrame, TheNormalWindowGrowsAndTheBoardWithIt) {
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QCoreApplication::processEvents();
    // The size the window opens with is also its smallest; the later steps are measured against
    // it.
    const QSize first = frame.size();
    EXPECT_EQ(frame.minimumSize(), first);
    EXPECT_EQ(frame.View()->Geometry().SquareSize(), 40);

    frame.resize(first + QSize(300, 300));
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.size(), first + QSize(300, 300));
    const QSize grown = frame.View()->size();
    // The menus, toolbar and panes keep their height, so all 300 extra pixels go to the view, in
    // both directions.
    EXPECT_EQ(grown, QSize(380 + 300, 380 + 300)) << "as high as the window lets it, and as wide";
    const QPoint viewAt = frame.View()->mapTo(&frame, QPoint(0, 0));
    EXPECT_LE(std::abs(viewAt.x() - (frame.width() - grown.width()) / 2), 1) << "in the middle";
    // The view must have worked out its geometry again from the new size; a board still drawn for
    // 380 by 380 would fail here.
    EXPECT_EQ(frame.View()->Geometry(), BoardGeometry::Fitting(grown.width(), grown.height()));
    EXPECT_GT(frame.View()->Geometry().SquareSize(), 60);
    // The grabbed view shows the larger board: the far corners of a1 (dark) and h1 (light).
    const QImage image = frame.View()->grab().toImage();
    // Rows count from the top of the board and columns from the left, so with White below, row 7
    // and column 0 is a1, and row 7 and column 7 is h1.
    const Rect a1 = frame.View()->Geometry().SquareRect(7, 0);
    const Rect h1 = frame.View()->Geometry().SquareRect(7, 7);
    // Three pixels in from the corner the square's own colour shows, beside the rook that stands
    // on it.
    EXPECT_EQ(image.pixelColor(a1.right - 3, a1.bottom - 3), QColor(64, 128, 128));
    EXPECT_EQ(image.pixelColor(h1.right - 3, h1.bottom - 3), QColor(192, 192, 192));

    // Far below the minimum, so Qt holds the window at its smallest size instead of following the
    // request.
    frame.resize(100, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.size(), first) << "never smaller than the first window";

    frame.Action("ExtendedView")->trigger();
    EXPECT_EQ(frame.View()->size(), QSize(600, 425));
    EXPECT_EQ(frame.minimumSize(), frame.size()) << "the extended view's smallest window";
    frame.Action("ExtendedView")->trigger();
    // The minimum set for the extended view must be taken back on the way out, or the window could
    // not return to its first size.
    EXPECT_EQ(frame.size(), first);
    EXPECT_EQ(frame.View()->Geometry().SquareSize(), 40);
}

// Each bound button shows a picture of its own (no two alike, no letters standing for a
// word) and says what it does when the mouse rests on it.
TEST(MainFrame, EveryToolbarButtonHasItsOwnPictureAndTip) {
    CMainFrame frame;
    frame.show();
    for (bool extended : {false, true}) {
        if (extended) frame.Action("ExtendedView")->trigger();
        // Begun anew for each layout. A command that is on both toolbars has the same picture in
        // both and would otherwise be found to look like itself.
        std::vector<std::pair<std::string, QImage>> pictures;
        for (QAction* action : frame.ToolBar()->actions()) {
            if (action->isSeparator() || action->text().isEmpty()) continue;
            // Without the ampersand of the menu text, so that "Move &First" can be compared with
            // the plain names below.
            const std::string name = action->text().remove(QLatin1Char('&')).toStdString();
            EXPECT_FALSE(action->toolTip().isEmpty()) << name;
            const QImage picture = action->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            // Each picture is compared with those before it and added only afterwards, so no
            // button meets itself and each pair is looked at once.
            for (const auto& [other, seen] : pictures) {
                // The first and last game buttons share the move buttons' pictures by design.
                const bool kin = (name == "Load First Game" && other == "Move First") ||
                                 (name == "Load Last Game" && other == "Move Last");
                // The exception is written for one order only: the move buttons stand before the
                // game buttons on the extended toolbar, so the game button is the later of the
                // two.
                if (!kin) EXPECT_NE(picture, seen) << name << " looks like " << other;
            }
            pictures.emplace_back(name, picture);
        }
    }
}

TEST(MainFrame, ClosingTellsTheEnginesToQuit) {
    CMainFrame frame;
    frame.show();
    // The spy has to be connected before Exit runs, since it records only what is emitted from
    // then on.
    QSignalSpy closing(&frame, &CMainFrame::closing);
    frame.Action("Exit")->trigger();
    EXPECT_EQ(closing.count(), 1);
    // Exit closes the window but doesn't destroy it; the frame lives on the stack until the test
    // ends, so it can still be asked.
    EXPECT_FALSE(frame.isVisible());
}

TEST(MainFrame, TheStatusPanesShowTheBoardsMessagesAndClocks) {
    CMainFrame frame;
    frame.View()->InitialUpdate();
    // The game starts paused, so this command sets the clocks going.
    frame.View()->PauseClockCommand();
    EXPECT_EQ(frame.Panes().PaneText(0), "Game started!");
    EXPECT_EQ(frame.Panes().PaneText(3), "0:0:0");
    // One tick called directly stands for one second, so the test needs no waiting: from five
    // minutes the clock goes to 0:4:59. Pane 3 showed 0:0:0 until then.
    frame.View()->Clock().CountdownTick();
    EXPECT_EQ(frame.Panes().PaneText(3), "0:4:59");
    EXPECT_EQ(frame.Panes().PaneText(5), "0:4:59");
}

// A user's first start (no settings file yet): the Moves and Clocks panels beside the board and
// the window about two thirds of the screen high, the board as large as that allows; the next
// start shows the panels again.
TEST(MainFrame, TheFirstWindowShowsTheMovesAndClocksBesideALargeBoard) {
    // Declared outside the inner block so that both windows use the same settings folder: the
    // first finds no settings, the second finds what the first left.
    PrivateSettingsFolder settings(true);
    {
        // The inner block destroys this window before the next one is built, as when the program
        // is closed and started again.
        CMainFrame frame;
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QCoreApplication::processEvents();
        const QRect area = frame.screen()->availableGeometry();
        // Two thirds in whole numbers: an area 900 pixels high gives 600. The tolerance of 2
        // covers rounding in the layout.
        EXPECT_NEAR(frame.height(), area.height() * 2 / 3, 2);
        EXPECT_LE(frame.width(), area.width());
        ASSERT_NE(frame.MovesDock(), nullptr);
        // The casts give both docks one common type, which a braced list in a range for needs.
        for (QWidget* dock : {static_cast<QWidget*>(frame.MovesDock()), static_cast<QWidget*>(frame.ClocksDock())}) {
            EXPECT_TRUE(dock->isVisible()) << dock->objectName().toStdString();
            // A docked panel's geometry is given in the frame's coordinates, so it can be compared
            // with the frame's own rectangle; a panel pushed past the edge would fail.
            EXPECT_TRUE(frame.rect().contains(dock->geometry())) << dock->objectName().toStdString();
        }
        // 380 is the height of the view in the normal window without the panels.
        EXPECT_GT(frame.View()->height(), 380) << "the board grew with the window";
        EXPECT_TRUE(frame.rect().contains(frame.View()->geometry()));
    }
    CMainFrame again;
    // This window is never shown, so isVisible() would be false for any panel. isHidden() tells
    // whether the panel itself was hidden, which is what the settings decide.
    EXPECT_FALSE(again.MovesDock()->isHidden());
    EXPECT_FALSE(again.ClocksDock()->isHidden());
}

}  // namespace
}  // namespace quendric::test
