// The radio buttons and check boxes of the dialogs act on what they show, however they are
// operated: a mouse click, the space bar on the focused button, or an assistive tool's toggle
// action (which toggles the button without a click).
#include "app/settings/Settings.h"
#include "app/windows/CPreferencesDialog.h"
#include "engine/CProtocolDialog.h"
#include "engine/CTimeControlDialog.h"
#include "net/CAcceptDialog.h"
#include "net/TossGenerator.h"
#include "tests/settings/ScriptedDialogPorts.h"
#include "tests/support/TestPorts.h"
#include "view/CHistoryDialog.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace quendric {
namespace {

using Operate = std::function<void(QAbstractButton*)>;

// A failed wait ends only this helper: ASSERT_TRUE returns from the function it stands in, so the
// caller still goes on to operate the button, with the failure already recorded.
void ShowAndFocus(QWidget& dialog, QAbstractButton* button) {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    button->setFocus(Qt::TabFocusReason);
}

// On the button's round or square mark: a button stretched wider than its text takes no click
// in the empty space beside its text.
void ByMouse(QAbstractButton* button) {
    // initFrom takes over the button's rectangle, state and layout direction but not its text.
    // That is enough here, because only the place of the mark is asked for.
    QStyleOptionButton option;
    option.initFrom(button);
    // Any button that is not a QRadioButton is treated as a check box, so a plain push button must
    // not be passed in here.
    const QStyle::SubElement mark = qobject_cast<QRadioButton*>(button) != nullptr ? QStyle::SE_RadioButtonIndicator
                                                                                   : QStyle::SE_CheckBoxIndicator;
    // The rectangle is in the button's own coordinates, which is also what mouseClick expects for
    // its position.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                      button->style()->subElementRect(mark, &option, button).center());
}

void ByKeyboard(QAbstractButton* button) { QTest::keyClick(button, Qt::Key_Space); }

// Goes through Qt's accessibility interface as a screen reader would. The action ends in a toggle,
// which emits toggled but not clicked, so a dialog that listened only for clicks would fail here
// while passing the mouse and space bar runs. When an ASSERT fails the function returns early and
// the button stays as it was, so the caller's comparison usually fails as well.
void ByToggleAction(QAbstractButton* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()))
        << button->text().toStdString();
    actions->doAction(QAccessibleActionInterface::toggleAction());
}

// The run without any operation: it shows what a case reads when nobody touches the control, for
// comparison with the expected text.
void Untouched(QAbstractButton*) {}

// One control of one dialog: the dialog is opened with known values, the control operated, and
// what the program took from it written out (as "uciMove=2").
struct ControlCase {
    // Also the source of the test's name, which keeps only letters and digits; two cases must
    // therefore differ in more than spaces or punctuation.
    const char* name;
    // Each call builds its own dialog and values, so the four runs of a case cannot influence each
    // other.
    std::function<std::string(const Operate&)> run;
    std::string expected;
};

// A failing case is named by its dialog and control.
void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

using PreferencesControl = std::function<QAbstractButton*(CPreferencesDialog&)>;
using PreferencesReading = std::function<std::string(const CPreferencesDialog&)>;

// Opens a fresh preferences dialog on the given values, operates the control that the control
// function picks, cancels, and returns what read finds. If valuesChanged was never emitted, "
// unannounced" is added. The expected texts leave that word out, so a case passes only when the
// value changed and the change was signalled too.
std::string PreferencesAfter(const Settings& values, const PreferencesControl& control, const Operate& operate,
                             const PreferencesReading& read) {
    test::ScriptedDialogPorts ports;
    CPreferencesDialog dialog(values, ports);
    // Connected after the constructor has run, so a signal sent while the dialog was being filled
    // is not counted as the user's change.
    QSignalSpy changed(&dialog, &CPreferencesDialog::valuesChanged);
    QAbstractButton* button = control(dialog);
    ShowAndFocus(dialog, button);
    operate(button);
    // Cancel: what the control changed at once stays.
    dialog.reject();
    // Read after the cancel but while the dialog object still exists; reject closes it without
    // destroying it.
    return read(dialog) + (changed.isEmpty() ? " unannounced" : "");
}

// Builds the table without opening anything: the dialogs are made inside the lambdas, when a test
// calls run. The settings are captured by value because the lambdas outlive this function's
// locals.
std::vector<ControlCase> Cases() {
    std::vector<ControlCase> cases;
    // Each value has to differ from what its case expects, since a control that already shows the
    // expected value would prove nothing. Auto save, for example, starts at 0 so that one toggle
    // gives 1.
    Settings start;
    start.autoSave = 0;
    start.saveWithComments = 1;
    start.uciMove = Settings::kUciFenString;
    start.font = Settings::kDefaultBoard;
    start.interval = 3;
    // Choosing the default board is a change only when the font board was set before, hence this
    // second set of starting values.
    Settings fontStart = start;
    fontStart.font = Settings::kFontBoard;

    cases.push_back(
        {"Preferences Auto Save",
         [start](const Operate& operate) {
             return PreferencesAfter(
                 start, [](CPreferencesDialog& d) -> QAbstractButton* { return d.autoSaveBox; }, operate,
                 [](const CPreferencesDialog& d) { return "autoSave=" + std::to_string(d.Values().autoSave); });
         },
         "autoSave=1"});
    // The opposite direction to auto save: the box starts checked at 1, and one toggle has to
    // clear it to 0.
    cases.push_back({"Preferences Save with comments",
                     [start](const Operate& operate) {
                         return PreferencesAfter(
                             start, [](CPreferencesDialog& d) -> QAbstractButton* { return d.saveWithCommentsBox; },
                             operate,
                             [](const CPreferencesDialog& d) {
                                 return "saveWithComments=" + std::to_string(d.Values().saveWithComments);
                             });
                     },
                     "saveWithComments=0"});
    cases.push_back(
        {"Preferences UCI Start Position",
         [start](const Operate& operate) {
             return PreferencesAfter(
                 start, [](CPreferencesDialog& d) -> QAbstractButton* { return d.startPositionRadio; }, operate,
                 [](const CPreferencesDialog& d) { return "uciMove=" + std::to_string(d.Values().uciMove); });
         },
         "uciMove=" + std::to_string(Settings::kUciStartPosition)});
    // The reading also says whether the Font button is enabled, so the case covers the dependent
    // button as well as the stored value.
    cases.push_back({"Preferences Font Board",
                     [start](const Operate& operate) {
                         return PreferencesAfter(
                             start, [](CPreferencesDialog& d) -> QAbstractButton* { return d.fontBoardRadio; }, operate,
                             [](const CPreferencesDialog& d) {
                                 return "font=" + std::to_string(d.Values().font) +
                                        (d.fontButton->isEnabled() ? " Font button on" : "");
                             });
                     },
                     "font=" + std::to_string(Settings::kFontBoard) + " Font button on"});
    // The expected text has no " Font button on", so the case also requires that button to be
    // disabled once the default board is chosen.
    cases.push_back({"Preferences Default Board",
                     [fontStart](const Operate& operate) {
                         return PreferencesAfter(
                             fontStart, [](CPreferencesDialog& d) -> QAbstractButton* { return d.defaultBoardRadio; },
                             operate,
                             [](const CPreferencesDialog& d) {
                                 return "font=" + std::to_string(d.Values().font) +
                                        (d.fontButton->isEnabled() ? " Font button on" : "");
                             });
                     },
                     "font=" + std::to_string(Settings::kDefaultBoard)});
    cases.push_back({"Time Control incremental",
                     [](const Operate& operate) {
                         TimeControlValues values;
                         values.mode = TimeControlValues::kConventional;
                         test::ScriptedPrompts prompts;
                         // Collects each mode the dialog reports through its callback. The whole
                         // list goes into the text, so a change reported twice would read "told"
                         // with two numbers and fail. It is declared before the dialog, which
                         // holds a reference to it through the lambda.
                         std::vector<int> told;
                         CTimeControlDialog dialog(
                             values, [&told](int mode) { told.push_back(mode); }, prompts);
                         QAbstractButton* button = dialog.ModeButton(TimeControlValues::kIncremental);
                         ShowAndFocus(dialog, button);
                         operate(button);
                         dialog.accept();
                         std::string text = "mode=" + std::to_string(dialog.Values().mode) + " told";
                         for (int mode : told) text += " " + std::to_string(mode);
                         return text;
                     },
                     "mode=" + std::to_string(TimeControlValues::kIncremental) + " told " +
                         std::to_string(TimeControlValues::kIncremental)});
    cases.push_back({"Accept Black side",
                     [](const Operate& operate) {
                         TossGenerator toss;
                         test::ScriptedPrompts prompts;
                         CAcceptDialog dialog(QStringLiteral("A player asks to play"), toss, prompts);
                         ShowAndFocus(dialog, dialog.m_blackButton);
                         operate(dialog.m_blackButton);
                         dialog.accept();
                         return "color=" + std::to_string(dialog.ChosenColor());
                     },
                     "color=1"});
    cases.push_back({"Engine configuration UCI II",
                     [](const Operate& operate) {
                         // Read again after the button is operated, with OK never pressed: to give
                         // "protocol=4" the choice must reach this variable while the dialog is
                         // still open.
                         int protocol = 5;  // none chosen yet
                         CProtocolDialog dialog(protocol);
                         ShowAndFocus(dialog, dialog.Button(4));
                         operate(dialog.Button(4));
                         return "protocol=" + std::to_string(protocol) +
                                (dialog.OkButton()->isEnabled() ? " OK on" : "");
                     },
                     "protocol=4 OK on"});
    cases.push_back({"History FEN",
                     [](const Operate& operate) {
                         // Stands in for the game's text: only the FEN format gives "the
                         // positions", so the text field shows which format was last asked for.
                         CHistoryDialog dialog([](GameFileFormat format) {
                             return format == GameFileFormat::Fen ? std::string("the positions")
                                                                  : std::string("the game");
                         });
                         ShowAndFocus(dialog, dialog.FenButton());
                         operate(dialog.FenButton());
                         return "shown=" + dialog.TextField()->toPlainText().toStdString();
                     },
                     "shown=the positions"});
    return cases;
}

class ControlActions : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ControlActions, MouseKeyboardAndToggleActionGiveTheSameSetting) {
    const ControlCase& c = GetParam();
    // An ASSERT, because the three comparisons below mean nothing if the untouched control already
    // gives the expected text. Those are EXPECTs, so one failing way of operating does not hide
    // the other two.
    ASSERT_NE(c.run(Untouched), c.expected) << "the control must change something to be tested";
    EXPECT_EQ(c.run(ByMouse), c.expected) << "mouse";
    EXPECT_EQ(c.run(ByKeyboard), c.expected) << "space bar";
    EXPECT_EQ(c.run(ByToggleAction), c.expected) << "toggle action";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ControlActions, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ControlCase>& info) {
                             std::string name;
                             // GoogleTest refuses spaces in test names, so "Preferences UCI Start
                             // Position" becomes "PreferencesUCIStartPosition". The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (const char* p = info.param.name; *p != '\0'; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// A check box turned off and on again by the tool ends as it began: each change is taken.
TEST(ControlActionsTwice, AutoSaveFollowsEveryToggle) {
    Settings values;
    values.autoSave = 0;
    test::ScriptedDialogPorts ports;
    CPreferencesDialog dialog(values, ports);
    QSignalSpy timer(&dialog, &CPreferencesDialog::autoSaveToggled);
    ShowAndFocus(dialog, dialog.autoSaveBox);
    ByToggleAction(dialog.autoSaveBox);
    EXPECT_EQ(dialog.Values().autoSave, 1);
    ByToggleAction(dialog.autoSaveBox);
    EXPECT_EQ(dialog.Values().autoSave, 0);
    // Must stop the test on failure, as the lines below index both recorded signals.
    ASSERT_EQ(timer.size(), 2);
    EXPECT_TRUE(timer.at(0).at(0).toBool());
    EXPECT_FALSE(timer.at(1).at(0).toBool());
    EXPECT_TRUE(ports.messages.isEmpty());
}

// Opening the dialog only shows the values: setting the boxes to them is not the user's change,
// which would take the controls while the number boxes are still empty and refuse them.
TEST(ControlActionsTwice, OpeningShowsWithoutActing) {
    Settings values;
    values.autoSave = 1;
    values.saveWithComments = 1;
    values.uciMove = Settings::kUciStartPosition;
    values.font = Settings::kFontBoard;
    values.interval = 7;
    test::ScriptedDialogPorts ports;
    CPreferencesDialog dialog(values, ports);
    EXPECT_TRUE(ports.messages.isEmpty()) << ports.messages.join('\n').toStdString();
    EXPECT_TRUE(dialog.autoSaveBox->isChecked());
    EXPECT_TRUE(dialog.startPositionRadio->isChecked());
    EXPECT_TRUE(dialog.fontBoardRadio->isChecked());
    // The interval comes back through Values() as the 7 that was passed in, so showing it neither
    // lost nor replaced it.
    EXPECT_EQ(dialog.Values().interval, 7);
    EXPECT_EQ(dialog.Values().uciMove, Settings::kUciStartPosition);
    EXPECT_EQ(dialog.Values().font, Settings::kFontBoard);
}

// After the toss the sides are the toss's, whatever the buttons are made to say.
TEST(ControlActionsTwice, AcceptKeepsTheTossedSide) {
    TossGenerator toss;
    test::ScriptedPrompts prompts;
    CAcceptDialog dialog(QStringLiteral("A player asks to play"), toss, prompts);
    dialog.show();
    QTest::mouseClick(dialog.m_tossButton, Qt::LeftButton);
    // The toss may fall either way, so the test reads the result and works from it instead of
    // expecting one side.
    const int tossed = dialog.ChosenColor();
    // Picks the side that was not tossed. Colour 1 is Black, as in the "Accept Black side" case,
    // so a toss of 2 takes the black button and a toss of 1 the white one.
    QRadioButton* other = tossed == 2 ? dialog.m_blackButton : dialog.m_whiteButton;
    // Qt offers no toggle action on a disabled button, so without this ByToggleAction would fail
    // at its own check before the dialog was put to the test.
    other->setEnabled(true);
    ByToggleAction(other);
    EXPECT_EQ(dialog.ChosenColor(), tossed);
}

}  // namespace
}  // namespace quendric
