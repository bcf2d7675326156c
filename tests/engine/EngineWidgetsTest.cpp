// The engine dialogs and consoles as widgets, and CEngines driving the scripted test engine.
#include "engine/CChooseEngineDialog.h"
#include "engine/CEngineConsoleDialog.h"
#include "engine/CEngineLevelDialog.h"
#include "engine/CEngineOptionsDialog.h"
#include "engine/CProtocolDialog.h"
#include "engine/CTimeControlDialog.h"
#include "tests/engine/EnginesHarness.h"
#include "tests/engine/QtWait.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace quendric::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The search line with the Time Control defaults.
const std::string kGo = "go wtime 300000 btime 300000 winc 12000 binc 12000";

// Every label of a dialog names the field it stands for.
void ExpectLabelsTied(QWidget& dialog) {
    // findChildren searches the whole widget tree, so labels inside nested boxes are checked too.
    // A dialog with no labels passes.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().startsWith(QLatin1Char('*'))) continue;  // the "*Time in seconds" note
        // The buddy is the field that takes the focus when the label's Alt letter is pressed, so a
        // label without one leaves its field out of reach that way.
        EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
    }
}

// The dialog writes through the reference it was given, so the inner scope ends the first dialog
// before the second is built from the same variable.
TEST(EngineDialogsPort, ProtocolClickCountsAtOnceAndShowsTheChoiceNextTime) {
    int protocol = kProtocolNotChosen;
    {
        CProtocolDialog dialog(protocol);
        EXPECT_EQ(dialog.windowTitle(), "Engine configuration");
        // Buttons are numbered by protocol value: button 2 gives kWinBoard2, 3 gives kUci1 and 4
        // gives kUci2.
        for (int p = 1; p <= 4; ++p) EXPECT_FALSE(dialog.Button(p)->isChecked());
        EXPECT_EQ(dialog.Button(1)->text(), "WB I");
        EXPECT_EQ(dialog.Button(4)->text(), "UCI II");
        dialog.Button(2)->click();
        // Rejecting after the click shows that Cancel does not take the choice back.
        dialog.reject();
    }
    EXPECT_EQ(protocol, kWinBoard2);
    CProtocolDialog again(protocol);
    EXPECT_TRUE(again.Button(2)->isChecked());
}

TEST(EngineDialogsPort, ProtocolOkIsRefusedUntilAProtocolIsChosen) {
    int protocol = kProtocolNotChosen;
    CProtocolDialog dialog(protocol);
    ASSERT_NE(dialog.OkButton(), nullptr);
    // Qt or the desktop theme may put a mnemonic ampersand into a standard button's text, so it is
    // removed before comparing.
    EXPECT_EQ(dialog.OkButton()->text().remove(QLatin1Char('&')), "OK");
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    dialog.show();
    // The key event goes straight to the dialog, so this step does not depend on the window having
    // the keyboard focus.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &enter);  // Enter refuses too
    EXPECT_TRUE(dialog.isVisible());
    // A dialog that was never finished also has the result Rejected, so it is the visibility check
    // above that shows Enter did not close it.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // setChecked emits toggled but not clicked, so this fails if the dialog listens to clicks
    // alone.
    dialog.Button(3)->setChecked(true);  // by the keyboard as well as by a click
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(protocol, kUci1);
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    int preselected = kUci2;
    CProtocolDialog next(preselected);
    EXPECT_TRUE(next.Button(4)->isChecked());
    EXPECT_TRUE(next.OkButton()->isEnabled());
}

TEST(EngineDialogsPort, OptionsListTheEngineAndCollectCommandsInOrder) {
    CEngineOptionsDialog dialog("option name Hash type spin\r\noption name Ponder type check\r\n");
    EXPECT_EQ(dialog.windowTitle(), "Engine Options");
    // The engine's lines come in with CR LF, while a text box gives its contents back with bare
    // newlines.
    EXPECT_EQ(dialog.OptionsBox()->toPlainText(), "option name Hash type spin\noption name Ponder type check\n");
    EXPECT_TRUE(dialog.OptionsBox()->isReadOnly());
    dialog.CommandBox()->setText("setoption name Hash value 32");
    dialog.AddButton()->click();
    EXPECT_TRUE(dialog.CommandBox()->text().isEmpty());
    dialog.AddButton()->click();  // an empty text is added too
    dialog.CommandBox()->setText("setoption name Ponder value true");
    dialog.AddButton()->click();
    EXPECT_EQ(dialog.Commands(), (Lines{"setoption name Hash value 32", "", "setoption name Ponder value true"}));
    ExpectLabelsTied(dialog);
}

// Each failed accept must leave the dialog open with its values, since the same dialog is
// corrected and accepted again. The first failure is a number out of range (301 against a limit of
// 300), the second a text that is no number, and each has its own message.
TEST(EngineDialogsPort, LevelRefusesValuesOutOfRangeAndStaysOpen) {
    ScriptedPrompts prompts;
    CEngineLevelDialog dialog(EngineLevel{}, prompts);
    EXPECT_EQ(dialog.windowTitle(), "Engine Level");
    EXPECT_EQ(dialog.MovesBox()->text(), "40");
    dialog.show();
    dialog.MovesBox()->setText("301");
    dialog.accept();
    EXPECT_EQ(prompts.messages.back(), "Please enter an integer between 0 and 300.");
    EXPECT_TRUE(dialog.isVisible());
    dialog.MovesBox()->setText("60");
    dialog.MinutesBox()->setText("five");
    dialog.accept();
    EXPECT_EQ(prompts.messages.back(), "Please enter an integer.");
    // 5000 is accepted here, so the limit of 300 on the moves does not hold for the minutes.
    dialog.MinutesBox()->setText("5000");
    dialog.IncrementBox()->setText("100");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Level().moves, 60);
    EXPECT_EQ(dialog.Level().minutes, 5000);
    EXPECT_EQ(dialog.Level().increment, 100);
    ExpectLabelsTied(dialog);
}

TEST(EngineDialogsPort, TimeControlShowsTheModeAndAClickCountsAtOnce) {
    ScriptedPrompts prompts;
    TimeControlValues values;
    values.mode = TimeControlValues::kIncremental;
    std::vector<int> clicks;
    CTimeControlDialog dialog(values, [&](int mode) { clicks.push_back(mode); }, prompts);
    EXPECT_EQ(dialog.windowTitle(), "Time Control");
    EXPECT_TRUE(dialog.ModeButton(TimeControlValues::kIncremental)->isChecked());
    EXPECT_EQ(dialog.ModeButton(TimeControlValues::kIncremental)->text(), "Increamental Clock");
    EXPECT_EQ(dialog.ModeButton(TimeControlValues::kExactSeconds)->text(), "An exact number of seconds per move. ");
    dialog.ModeButton(TimeControlValues::kExactSeconds)->click();
    // Exactly one entry is expected: checking the initial Incremental button while the dialog was
    // built must not be reported as a click.
    EXPECT_EQ(clicks, std::vector<int>{TimeControlValues::kExactSeconds});
    // A refused box keeps the dialog open, and the next accept reads the boxes afresh, so the
    // corrected 1 is what ends up in exactSeconds.
    dialog.Box("Seconds")->setText("x");
    dialog.accept();
    EXPECT_EQ(prompts.messages.back(), "Please enter an integer.");
    dialog.Box("Seconds")->setText("1");
    dialog.Box("wtime")->setText("60");
    dialog.InfiniteBox()->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Values().mode, TimeControlValues::kExactSeconds);
    EXPECT_EQ(dialog.Values().exactSeconds, 1);
    EXPECT_EQ(dialog.Values().wtime, 60);
    EXPECT_TRUE(dialog.Values().infinite);
    ExpectLabelsTied(dialog);
}

TEST(EngineClocks, TheClockDisplayFollowsTheTimeControlModeAtOnce) {
    EnginesHarness h;
    EXPECT_TRUE(h.clock.CountdownRuns());  // conventional at start
    h.dialogs.timeControlClick = TimeControlValues::kIncremental;
    // The scripted dialog clicks a mode and then answers as Cancel, so only the click itself can
    // have changed the clock.
    h.dialogs.timeControlOk = false;
    h.engines->Menus().TimeControlCommand();
    EXPECT_FALSE(h.clock.CountdownRuns());  // a click followed by Cancel counts
    h.dialogs.timeControlClick = TimeControlValues::kExactSeconds;
    h.dialogs.timeControlOk = true;
    h.dialogs.timeControl.minutes = 3;
    h.engines->Menus().TimeControlCommand();
    EXPECT_TRUE(h.clock.CountdownRuns());
    // The new minutes are taken up by a reset: 3 minutes give 3 * 60 = 180 seconds.
    h.clock.Reset();
    EXPECT_EQ(h.clock.m_nWhiteSeconds, 180);  // the conventional minutes reach the next reset
}

// The scripted test engine, recording what it receives into a file.
class TestEngineGame : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test programs running at the same time, and the
        // tests within one, out of each other's files.
        dir = fs::temp_directory_path() / ("quendric_engines_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The engines go first because they may still be writing their logs into the directory
        // removed next. Resetting again after a test that has already done so is harmless.
        h.engines.reset();
        fs::remove_all(dir);
    }
    std::string EngineLine(const std::string& name, const std::string& options) {
        return std::string(QUENDRIC_TEST_ENGINE) + " --log " + (dir / name).string() + " " + options;
    }
    // A file that does not exist gives an empty list, since the first getline fails. Callers index
    // into the result, so they check its size first, and they close the engines before reading.
    Lines Received(const std::string& name) {
        std::ifstream in(dir / name);
        Lines lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path dir;
    EnginesHarness h;
};

TEST_F(TestEngineGame, UciAgainstXboardOnOneBoardEachHearsOnlyTheOther) {
    h.dialogs.optionCommands = {"setoption name Hash value 2"};
    // Each script takes a knight out and back, so the position repeats every four moves and the
    // game can run on for as long as the test needs.
    ASSERT_TRUE(h.StartEngine(kWhite, EngineLine("white", "--uci --moves g1f3,f3g1"), kUci1));
    ASSERT_TRUE(h.StartEngine(kBlack, EngineLine("black", "--moves g8f6,f6g8"), kWinBoard2));
    // Both handshakes must be over before play starts, or the order of the lines checked in the
    // logs below would not be fixed.
    ASSERT_TRUE(WaitUntil([&] { return h.MessagesStartingWith("White UCI engine is ready") == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return h.MessagesStartingWith("feature ping=1") == 1; }));
    EXPECT_EQ(h.tags[GameTag::White], "Quendric Test Engine");
    // This is the only move asked for by hand. From here on, each engine's move is what makes the
    // other one think.
    h.engines->Menus().MoveNowCommand(kWhite);
    // The history index is -1 before the first move, so 19 means that twenty moves have been
    // played.
    ASSERT_TRUE(h.WaitForIndex(19, 10000));
    h.engines->Menus().CloseCommand(kWhite);
    h.engines->Menus().CloseCommand(kBlack);
    Spin(200);
    const Lines moves = h.Moves();
    // The engines go on playing until they are closed, so there may be more than twenty moves and
    // only the first twenty are compared.
    ASSERT_GE(moves.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        const char* expected[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
        EXPECT_EQ(moves[i], expected[i % 4]) << i;
    }
    const Lines white = Received("white");
    ASSERT_GE(white.size(), 8u);
    // The empty third line comes from the option command: it is sent with a newline of its own,
    // and writing the line adds another.
    EXPECT_EQ((Lines{white[0], white[1], white[2], white[3]}), (Lines{"uci", "setoption name Hash value 2", "", "isready"}));
    EXPECT_EQ(white[4], "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(white[5], kGo);
    // rfind with position 0 matches only at the start, which makes this a prefix test. The en
    // passant field and the move counters are left open.
    EXPECT_EQ(white[6].rfind("position fen rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq ", 0), 0u) << white[6];
    EXPECT_EQ(white[7], kGo);
    EXPECT_EQ(white.back(), "quit");
    const Lines black = Received("black");
    ASSERT_GE(black.size(), 13u);
    EXPECT_EQ((Lines{black[0], black[1], black[2]}), (Lines{"xboard", "protover 2", "level 40 5 0"}));
    // Its board is set once (a fresh engine's board is not known), then it hears moves alone.
    EXPECT_EQ(black[3], "force");
    EXPECT_EQ(black[4].rfind("setboard rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - ", 0), 0u) << black[4];
    // After "go" Black answers g8f6, which is not sent back. It then hears White's f3g1, answers
    // f6g8, and hears g1f3 as the script starts over.
    EXPECT_EQ((Lines{black[5], black[6], black[7]}), (Lines{"go", "f3g1", "g1f3"}));
    EXPECT_EQ(black.back(), "quit");
    for (const std::string& line : black) EXPECT_EQ(line.find("g8f6"), std::string::npos) << "its own move came back";
}

TEST_F(TestEngineGame, AnEngineThatDiesMidGameIsReportedAndTheGameStays) {
    // The engine ends after its second answer. By index: e2e4 is 0, its first answer 1, d2d4 2 and
    // its last answer 3.
    ASSERT_TRUE(h.StartEngine(kBlack, EngineLine("black", "--uci --exit-after 2"), kUci2));
    ASSERT_EQ(h.Move("e2", "e4"), 0);
    ASSERT_TRUE(h.WaitForIndex(1, 5000));
    ASSERT_EQ(h.Move("d2", "d4"), 0);
    ASSERT_TRUE(WaitUntil([&] { return h.MessagesStartingWith("Black engine ") == 1; }));
    EXPECT_EQ(h.prompts.messages.back(), "Black engine Quendric Test Engine ended (exit status 0)");
    // The report of the end may come before the last answer is on the board, so the move is waited
    // for separately.
    ASSERT_TRUE(h.WaitForIndex(3, 2000));  // its last answer still counted
    EXPECT_EQ(h.game.HistoryIndex(), 3);
    EXPECT_FALSE(h.engines->Port().IsEngineSide(kBlack));
    EXPECT_FALSE(h.engines->Menus().IsReading(kBlack));
    // Load again, and play on.
    ASSERT_TRUE(h.StartEngine(kBlack, EngineLine("black2", "--uci --moves b8c6"), kUci2));
    // Index 3 was the last move of the old engine, so this one is 4 and the new engine's answer is
    // 5.
    ASSERT_EQ(h.Move("g1", "f3"), 0);
    ASSERT_TRUE(h.WaitForIndex(5, 5000));
}

TEST_F(TestEngineGame, AKilledEngineIsNoticedAtOnce) {
    ASSERT_TRUE(h.StartEngine(kBlack, EngineLine("black", "--silent"), kWinBoard1));
    // With White's move played it is Black's turn, so the engine is killed while its answer is
    // due.
    ASSERT_EQ(h.Move("e2", "e4"), 0);
    ::kill(static_cast<pid_t>(h.engines->Process(kBlack).ProcessId()), SIGKILL);
    ASSERT_TRUE(WaitUntil([&] { return h.MessagesStartingWith("Black engine ") == 1; }));
    EXPECT_EQ(h.game.HistoryIndex(), 0);
    // With no engine name to show, the report gives the whole command line instead, unlike the
    // test above, where the name is known.
    EXPECT_EQ(h.prompts.messages.back(), "Black engine " + EngineLine("black", "--silent") + " ended (crashed)");
    // Black is the human's now.
    EXPECT_EQ(h.Move("e7", "e5"), 0);
}

TEST_F(TestEngineGame, EndingTheEnginesEndsEveryProcess) {
    ASSERT_TRUE(h.StartEngine(kWhite, EngineLine("white", "--ignore-quit"), kWinBoard2));
    h.engines->SetDefaultEnginePath(kBlack, EngineLine("black", "--ignore-quit"));
    h.engines->Menus().AsEngineCommand(kBlack);
    h.engines->Menus().DefaultCommand(kBlack);  // loaded, never started
    // The ids are read now because the process objects are gone after the reset.
    const qint64 white = h.engines->Process(kWhite).ProcessId();
    const qint64 black = h.engines->Process(kBlack).ProcessId();
    // An id of 0 means no running process, and kill with 0 would address the test's own process
    // group, so the checks below would mean nothing.
    ASSERT_GT(white, 0);
    ASSERT_GT(black, 0);
    h.engines.reset();
    // Signal 0 sends nothing and only asks whether the process exists. An ended process that was
    // not yet waited for still counts as existing, so the reset must also have collected both.
    EXPECT_NE(::kill(static_cast<pid_t>(white), 0), 0);
    EXPECT_NE(::kill(static_cast<pid_t>(black), 0), 0);
}

TEST_F(TestEngineGame, AFloodOfAnalysisLinesDoesNotStopTheGame) {
    ASSERT_TRUE(h.StartEngine(kBlack, EngineLine("black", "--uci --flood 30000"), kUci1));
    ASSERT_EQ(h.Move("e2", "e4"), 0);
    ASSERT_TRUE(h.WaitForIndex(1, 20000));
    // The log may run over its limit by a quarter: with a limit of 400 bytes, up to 500 would
    // pass.
    EXPECT_LE(h.engines->Process(kBlack).Log().size(),
              CEngineProcess::kMaxLogBytes + CEngineProcess::kMaxLogBytes / 4);
}

// A long transcript: the box shows its newest lines, whole, and later lines are added to them
// rather than the box being filled again; Copy still gives all of it.
TEST_F(TestEngineGame, ConsoleShowsTheNewestPartOfALongTranscriptAndAddsToIt) {
    ASSERT_TRUE(h.StartEngine(kBlack, EngineLine("black", "--uci --flood 20000"), kUci1));
    CEngineConsoleDialog* console = h.engines->OpenConsole(kBlack);
    ASSERT_EQ(h.Move("e2", "e4"), 0);
    ASSERT_TRUE(h.WaitForIndex(1, 20000));
    const auto logText = [&] {
        return QString::fromStdString(h.engines->Process(kBlack).Log()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    // True if the shown text is the end of the log and begins at a line start. With the log
    // "ab\ncd\n", "cd\n" passes because the character before it, at 6 - 3 - 1 = 2, is a newline;
    // "d\n" fails because index 3 holds 'c'. The size comparison comes first so that a fully shown
    // log is not indexed at -1.
    const auto startsALine = [&](const QString& shown) {
        const QString log = logText();
        return log.endsWith(shown) && (shown.size() == log.size() || log[log.size() - shown.size() - 1] == '\n');
    };
    // Without a log well over the shown size, the box could hold all of it and the checks below
    // would not test the cut.
    ASSERT_GT(static_cast<std::size_t>(logText().size()), 2 * CEngineConsoleDialog::kShownBytes);

    console->Refresh();
    const QString shown = console->LogBox()->toPlainText();
    EXPECT_LE(static_cast<std::size_t>(shown.size()), CEngineConsoleDialog::kShownBytes);
    // Cutting at a line start may cost part of a line, but the box must still be more than half
    // full.
    EXPECT_GT(static_cast<std::size_t>(shown.size()), CEngineConsoleDialog::kShownBytes / 2);
    EXPECT_TRUE(startsALine(shown));

    console->CommandBox()->setText("isready");
    console->Button("Send")->click();
    ASSERT_TRUE(WaitUntil([&] {
        const std::string& log = h.engines->Process(kBlack).Log();
        // Two lines of 7 characters, each with CR LF, make 18 bytes. The size test comes first
        // because on a shorter log the subtraction would wrap round and compare would throw.
        return log.size() >= 18 && log.compare(log.size() - 18, 18, "isready\r\nreadyok\r\n") == 0;
    }));
    console->Refresh();
    const QString later = console->LogBox()->toPlainText();
    // Filling the box again from the newest part would move its first line on, so an unchanged
    // beginning shows that the new lines were appended.
    EXPECT_TRUE(later.startsWith(shown)) << "filled again instead of added to";
    EXPECT_TRUE(later.endsWith("isready\nreadyok\n"));
    EXPECT_TRUE(startsALine(later));

    console->Button("Copy")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), logText());
}

TEST_F(TestEngineGame, ConsoleSendsClearsSavesCopiesAndRefreshes) {
    ASSERT_TRUE(h.StartEngine(kBlack, EngineLine("black", ""), kWinBoard2));
    const std::string saved = (dir / "log.txt").string();
    // Stands in for the file dialog: it fills in the path and returns true, as if the user had
    // confirmed it.
    h.engines->SetConsoleSaveDialog([&](std::string& path) {
        path = saved;
        return true;
    });
    CEngineConsoleDialog* first = h.engines->OpenConsole(kBlack);
    // A second window on the same engine, left alone from here on, shows whether a console follows
    // what was sent from another.
    CEngineConsoleDialog* second = h.engines->OpenConsole(kBlack);
    EXPECT_EQ(first->windowTitle().toStdString(), "BLACK: " + EngineLine("black", ""));
    ASSERT_TRUE(WaitUntil([&] { return h.engines->Process(kBlack).Log().find("done=1") != std::string::npos; }));
    first->CommandBox()->setText("ping 77");
    first->Button("Send")->click();
    // Send keeps the command in its box for repeating, where Add in the options dialog empties it.
    EXPECT_EQ(first->CommandBox()->text(), "ping 77");
    // No waiting here: the window that sent the command must show it at once, without its refresh
    // timer.
    EXPECT_TRUE(first->LogBox()->toPlainText().contains("ping 77"));
    ASSERT_TRUE(WaitUntil([&] { return h.engines->Process(kBlack).Log().find("pong 77") != std::string::npos; }));
    // The other window shows the answer within its refresh time.
    ASSERT_TRUE(WaitUntil([&] { return second->LogBox()->toPlainText().contains("pong 77"); },
                          CEngineConsoleDialog::kRefreshMs + 1000));
    first->Button("Save")->click();
    // Binary mode keeps the CR LF line ends as they were written, so the file can be compared with
    // the log byte for byte.
    std::ifstream in(saved, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), h.engines->Process(kBlack).Log());
    EXPECT_NE(text.str().find("ping 77\r\n"), std::string::npos);
    // A file that cannot be written is named with the reason, and nothing is left half written.
    h.engines->SetConsoleSaveDialog([&](std::string& path) {
        // A directory cannot be opened for writing, which makes the save fail for any user, root
        // included.
        path = dir.string();
        return true;
    });
    first->Button("Save")->click();
    EXPECT_EQ(h.prompts.messages.back(), "Could not save " + dir.string() + ": Is a directory");
    first->Button("Copy")->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("pong 77"));
    // Clear empties the engine's own log and not just this window's box, so it comes after the
    // steps that save and copy the log.
    first->Button("Clear")->click();
    EXPECT_TRUE(h.engines->Process(kBlack).Log().empty());
    EXPECT_TRUE(first->LogBox()->toPlainText().isEmpty());
    ExpectLabelsTied(*first);
    first->Button("OK")->click();
    EXPECT_FALSE(first->isVisible());
}

// Load's engine list by keyboard: the list by its label's letter, the arrows, Enter loads.
TEST(ChooseEngineDialog, TheKeyboardPicksAnEngine) {
    CChooseEngineDialog dialog({QStringLiteral("Stockfish 15.1"), QStringLiteral("Fairy-Max 5.0b")});
    dialog.show();
    dialog.activateWindow();
    // Shortcuts and focus changes need an active window, so without this wait the Alt key below
    // could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), dialog.EngineList());
    // The list starts from its first row, so one step down gives row 1, the second engine.
    QTest::keyClick(dialog.EngineList(), Qt::Key_Down);
    // Enter goes to the list, which has the focus, and must still accept the dialog.
    QTest::keyClick(dialog.EngineList(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenRow(), 1);
    EXPECT_FALSE(dialog.WantsOtherFile());
}

TEST(ChooseEngineDialog, TheKeyboardAsksForAnotherFile) {
    CChooseEngineDialog other({QStringLiteral("Stockfish 15.1")});
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Alt+O asks for another file.
    QTest::keyClick(&other, Qt::Key_O, Qt::AltModifier);
    // A button's letter clicks it a moment later, as it shows itself pressed.
    EXPECT_TRUE(WaitUntil([&] { return other.result() == QDialog::Accepted; }, 2000));
    // Picking an engine also ends in Accepted, so this flag is what tells the two answers apart.
    EXPECT_TRUE(other.WantsOtherFile());
}

}  // namespace
}  // namespace quendric::test
