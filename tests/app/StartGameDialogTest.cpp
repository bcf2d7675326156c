// File > Start a game...'s dialog: the time texts kept in the settings, the fields reached by
// their labels, the presets, what it refuses, and the last choice shown again.

#include "app/CStartGameDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// A choice must survive the trip to text and back unchanged, since the settings keep only the
// text. The accepted list holds the top of the range, 600+600, and a game with only an increment,
// 0+5.
TEST(GameTimeChoice, TextsComeBackAndBadOnesAreRefused) {
    for (const char* text : {"1+0", "3+2", "15+10", "0+5", "600+600", "depth 12", "movetime 5", "movetime 3600"}) {
        const std::optional<GameTimeChoice> choice = GameTimeChoice::FromText(text);
        // The assertion must stop the test here, because the next line reads through the optional.
        ASSERT_TRUE(choice) << text;
        EXPECT_EQ(choice->Text(), text);
    }
    // The refused texts sit just past each limit (601, depth 0 and 100), lack a number, carry a
    // sign or spaces, or give no time at all, as 0+0 does. The last number does not fit in 32
    // bits, so it must be refused and not wrap into the range.
    for (const char* text : {"", "0+0", "3", "+2", "3+", "601+0", "3+601", "-1+2", "3 + 2", "depth 0", "depth 100",
                             "movetime 0", "depth x", "99999999999+1"})
        EXPECT_FALSE(GameTimeChoice::FromText(text)) << text;
}

// Stands in for the FEN check the dialog is given: an empty text means there is no objection.
std::string NoProblem(const std::string&) { return {}; }

TEST(StartGameDialog, EveryFieldHasItsLabelAndThePresetsFillInTheTime) {
    CStartGameDialog dialog({"Stockfish 15.1", "Fairy-Max 5.0b"}, StartGameChoice(), NoProblem);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Start a game"));
    // PlayerBox takes the colour as a number: 2 is White and 1 is Black, as the choice read
    // further down shows.
    const std::vector<QWidget*> fields = {dialog.PlayerBox(2), dialog.PlayerBox(1), dialog.StartBox(), dialog.FenBox(),
                                          dialog.TimeBox(), dialog.MinutesBox(), dialog.IncrementBox(),
                                          dialog.DepthBox(), dialog.MoveSecondsBox()};
    for (QWidget* field : fields) {
        bool labelled = false;
        // A label's buddy is the field that gets the focus when the label's Alt letter is pressed,
        // so a field without one could not be reached that way.
        for (QLabel* label : dialog.findChildren<QLabel*>()) labelled = labelled || label->buddy() == field;
        EXPECT_TRUE(labelled) << field->metaObject()->className();
    }
    EXPECT_EQ(dialog.PlayerBox(1)->itemText(0), QStringLiteral("Human"));
    EXPECT_EQ(dialog.PlayerBox(1)->itemText(1), QStringLiteral("Stockfish 15.1"));
    dialog.TimeBox()->setCurrentText(QStringLiteral("3+2"));
    EXPECT_EQ(dialog.MinutesBox()->value(), 3);
    EXPECT_EQ(dialog.IncrementBox()->value(), 2);
    EXPECT_FALSE(dialog.MinutesBox()->isEnabled()) << "a preset is not edited";
    // Entry 0 is Human, so entry 1 is the first engine of the list. White's box is not touched and
    // must still give a human.
    dialog.PlayerBox(1)->setCurrentIndex(1);
    const StartGameChoice choice = dialog.Choice();
    EXPECT_EQ(choice.white, StartGameChoice::kHuman);
    EXPECT_EQ(choice.black, "Stockfish 15.1");
    EXPECT_TRUE(choice.IsEngine(1));
    EXPECT_FALSE(choice.IsEngine(2));
    EXPECT_EQ(choice.time.Text(), "3+2");
}

TEST(StartGameDialog, TheLastChoiceIsShownAgainAndAGoneEngineBecomesAHuman) {
    StartGameChoice last;
    last.white = "Fairy-Max 5.0b";
    // This name is not in the list handed to the dialog below, so Black must fall back to a human
    // instead of naming an engine that cannot be started.
    last.black = "An engine since removed";
    last.start = StartGameChoice::Start::Fen;
    last.fen = "8/8/8/8/8/8/k7/K7 w - - 0 1";
    // 7+3 matches no preset, so the dialog has to show it as Custom with the minutes open for
    // editing.
    last.time = *GameTimeChoice::FromText("7+3");
    CStartGameDialog dialog({"Stockfish 15.1", "Fairy-Max 5.0b"}, last, NoProblem);
    const StartGameChoice shown = dialog.Choice();
    EXPECT_EQ(shown.white, "Fairy-Max 5.0b");
    EXPECT_EQ(shown.black, StartGameChoice::kHuman);
    EXPECT_EQ(shown.start, StartGameChoice::Start::Fen);
    EXPECT_EQ(shown.fen, last.fen);
    EXPECT_EQ(shown.time, last.time);
    EXPECT_EQ(dialog.TimeBox()->currentText(), QStringLiteral("Custom"));
    EXPECT_TRUE(dialog.MinutesBox()->isEnabled());

    // The other kinds of time come back too: a fixed depth must select its own entry and open the
    // depth box. Only the time is checked here.
    last.time = *GameTimeChoice::FromText("depth 12");
    CStartGameDialog depth({"Stockfish 15.1"}, last, NoProblem);
    EXPECT_EQ(depth.Choice().time.Text(), "depth 12");
    EXPECT_TRUE(depth.DepthBox()->isEnabled());
}

TEST(StartGameDialog, OkRefusesABadFenAFixedDepthForHumansAndNoTime) {
    StartGameChoice last;
    // The check returns the reason for refusing a FEN, and the dialog puts its own words in front
    // of it.
    CStartGameDialog dialog({"Stockfish 15.1"}, last, [](const std::string& fen) {
        return fen == "good" ? std::string() : std::string("no kings");
    });
    // The dialog has to be shown first: a refused OK is recognised by the dialog still being
    // visible, which it would never be without this.
    dialog.show();
    // Entry 2 is the start from a FEN, which opens the FEN box.
    dialog.StartBox()->setCurrentIndex(2);
    EXPECT_TRUE(dialog.FenBox()->isEnabled());
    dialog.FenBox()->setText(QStringLiteral("bad"));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ProblemLabel()->text(), QStringLiteral("The FEN cannot start a game: no kings"));
    // The steps build on each other: with the FEN now accepted, only the time can be the reason
    // for the next refusals.
    dialog.FenBox()->setText(QStringLiteral("good"));
    dialog.TimeBox()->setCurrentText(QStringLiteral("Fixed depth (engines)"));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()) << "two humans have no engine to search";
    dialog.TimeBox()->setCurrentText(QStringLiteral("Custom"));
    dialog.MinutesBox()->setValue(0);
    dialog.IncrementBox()->setValue(0);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    // 0+5 is enough to play with, although the minutes are still 0.
    dialog.IncrementBox()->setValue(5);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The keyboard reaches every choice by its label's letter; Enter is OK.
TEST(StartGameDialog, TheKeyboardChoosesThePlayersAndTheTimeAndStarts) {
    CStartGameDialog dialog({"Stockfish 15.1"}, StartGameChoice(), NoProblem);
    dialog.show();
    dialog.activateWindow();
    // Key presses reach the focus widget only in an active window; without this wait focusWidget
    // could still be null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), dialog.PlayerBox(1));
    // Down on the closed box moves from Human to the first engine.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), dialog.TimeBox());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // from 5+0 to 3+2
    // Return is sent to the time box, which has the focus, and must still press the dialog's OK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Choice().black, "Stockfish 15.1");
    EXPECT_EQ(dialog.Choice().time.Text(), "3+2");
}

}  // namespace
}  // namespace quendric::test
