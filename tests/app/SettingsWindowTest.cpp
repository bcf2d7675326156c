// The settings in the running window: Preferences reaching the drawing, the files and the log,
// the settings file across a restart, and the small windows of the View and Help menus.
#include "analysis/CAnalysisPanel.h"
#include "app/AnalysisAdapter.h"
#include "app/GameFilesAdapter.h"
#include "app/GameSession.h"
#include "app/SettingsAdapter.h"
#include "app/windows/CAboutDialog.h"
#include "app/windows/CLogDialog.h"
#include "app/windows/CPreferencesDialog.h"
#include "analysis/CPreviewBoard.h"
#include "app/settings/SettingsFile.h"
#include "engine/CEngines.h"
#include "notation/PositionFen.h"
#include "tests/engine/EngineFakes.h"
#include "tests/app/WindowDriver.h"
#include "tests/settings/ScriptedDialogPorts.h"
#include "view/CQuendricView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace quendric::test {
namespace {

// Each test gets a settings folder and a current folder (where the log goes) of its own.
class SettingsWindow : public ::testing::Test {
protected:
    // The old values are taken in the initialiser list, before the body changes them. The variable
    // must be set before a test makes its first Window, as each window is expected to find its
    // settings in this test's folder.
    SettingsWindow() : m_oldConfig(qgetenv("XDG_CONFIG_HOME")), m_oldCurrent(QDir::currentPath()) {
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        QDir::setCurrent(m_current.path());
    }
    // This body runs before the members are destroyed, so the process has already left m_current
    // when QTemporaryDir removes that folder. Without it later tests would inherit a current
    // folder that no longer exists.
    ~SettingsWindow() override {
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        QDir::setCurrent(m_oldCurrent);
    }

    // The colour of the middle of e4, an empty light square at the start.
    static QColor LightSquareColour(Window& w) {
        // grab() renders the widget into a pixmap, so the colour doesn't depend on what else
        // covers the screen. The two coordinates are equal because e is the fifth file from the
        // left and rank 4 the fifth row from the top.
        const QImage image = w.View().grab().toImage();
        return image.pixelColor(210, 210);
    }

    // Opens Preferences, lets answer work on the dialog, and waits for it to close.
    static void InPreferences(Window& w, ScriptedDialogPorts& ports, std::function<void(CPreferencesDialog&)> answer) {
        // Only the address of the ports is handed over, so the caller's object must outlive the
        // dialog. The tests fill in ports.colors before calling this.
        w.frame.Session().Settings().SetDialogPorts(&ports);
        // The answer has to be armed before the command runs, since the dialog is worked and
        // closed while Run is still busy. That also lets the lambdas capture the test's locals by
        // reference.
        const auto done = WhenDialogOpens<CPreferencesDialog>(std::move(answer));
        w.Run("Preferences");
        // Fails when the answer never ran. ASSERT_TRUE returns from this helper only, so the
        // calling test goes on after such a failure.
        ASSERT_TRUE(*done);
    }

    // Members are built in this order and destroyed in reverse. Both folders therefore exist by
    // the time the constructor body asks for their paths.
    QTemporaryDir m_config;
    QTemporaryDir m_current;
    QByteArray m_oldConfig;
    QString m_oldCurrent;
};

TEST_F(SettingsWindow, AColourIsDrawnAtOnceAndKeptForTheNextStartOnlyAfterApplySave) {
    const QColor red(200, 30, 40);
    const QColor grey(192, 192, 192);
    {
        // Each window lives in its own block, so it's gone before the next one is built. That
        // stands in for a restart: a colour seen in the next window can only have come through the
        // settings file.
        Window w;
        EXPECT_EQ(LightSquareColour(w), grey);
        ScriptedDialogPorts ports;
        ports.colors = {red};
        InPreferences(w, ports, [](CPreferencesDialog& d) {
            // The button takes its colour from ports.colors, so no real colour chooser has to be
            // driven.
            d.whiteColorButton->click();
            d.okButton->click();
        });
        EXPECT_EQ(LightSquareColour(w), red) << "drawn at once";
    }
    {
        Window w;
        // Grey here shows that the red of the first window lived in memory only. The same choice
        // is then repeated with Apply before OK, and that one extra click is the whole difference
        // between the two blocks.
        EXPECT_EQ(LightSquareColour(w), grey) << "OK alone writes no file";
        ScriptedDialogPorts ports;
        ports.colors = {red};
        InPreferences(w, ports, [](CPreferencesDialog& d) {
            d.whiteColorButton->click();
            d.applyButton->click();
            d.okButton->click();
        });
    }
    Window restarted;
    EXPECT_EQ(LightSquareColour(restarted), red);
}

// The "Chess clock" box of Preferences: only the side to move's clock runs on the window's own
// timer, and a side whose time runs out loses.
TEST_F(SettingsWindow, WithTheChessClockTheSideWhoseTimeRunsOutLoses) {
    Window w;
    ScriptedDialogPorts ports;
    InPreferences(w, ports, [](CPreferencesDialog& d) {
        EXPECT_FALSE(d.chessClockBox->isChecked()) << "off at first";
        d.chessClockBox->setChecked(true);
        d.okButton->click();
    });
    GameClock& clock = w.View().Clock();
    ASSERT_TRUE(clock.ChessClockOn());
    // Gives each side 1500 ms with no increment. It's set after the dialog has switched the chess
    // clock on, and the 5000 ms wait below leaves ample room for Black's time to run out.
    clock.SetClockControl(TimeControl::Classical(0, 1500, 0));
    w.Drag("e2", "e4");
    // Read once White has moved and Black's time is running. With no increment to add, the same
    // figure must still stand when the game ends.
    const std::int64_t white = clock.RemainingMs(kWhite);
    EXPECT_GT(white, 0);
    ASSERT_TRUE(WaitUntil([&] { return w.Game().IsOver(); }, 5000)) << "Black's flag never fell";
    EXPECT_TRUE(w.HasMessage("Black's time is up: White wins"));
    EXPECT_EQ(clock.RemainingMs(kWhite), white) << "White's clock stood still";
    EXPECT_EQ(w.prompts.LastStatus(GameClock::kBlackClockPane), "0:0:0.0");
    // The loss on time also has to reach the game's tags, not just the message.
    EXPECT_EQ(w.frame.Files().Tags()[GameTag::Result], "1-0");
}

// The Analysis group: the book, its number of moves and the table folders reach the analysis
// panel; a number of book moves out of range is refused with the platform's words.
TEST_F(SettingsWindow, TheAnalysisFieldsReachThePanelAndTheEngines) {
    Window w;
    ScriptedDialogPorts ports;
    // These tables may be absent on a machine, so the folder is checked for existence before
    // anything is expected of them further down.
    const std::string syzygy = std::string(QUENDRIC_SHARED_DATA) + "/syzygy";
    InPreferences(w, ports, [&](CPreferencesDialog& d) {
        for (QLineEdit* edit : {d.bookFileEdit, d.bookMovesEdit, d.syzygyFolderEdit, d.gaviotaFolderEdit}) {
            bool labelled = false;
            // A label's buddy is the field that gets the focus from the label's shortcut, so a
            // field without one couldn't be reached that way.
            for (QLabel* label : d.findChildren<QLabel*>()) labelled = labelled || label->buddy() == edit;
            EXPECT_TRUE(labelled) << "every field is reached by its label";
        }
        EXPECT_TRUE(d.evalCommentsBox->isChecked()) << "on at first";
        // 999 lies outside 0 to 200, so OK must leave the dialog open. The same dialog is then
        // corrected to 4 and accepted, and the refusal is found in ports.messages instead of in a
        // message box that would block the test.
        d.bookMovesEdit->setText("999");
        d.okButton->click();
        EXPECT_TRUE(d.isVisible()) << "refused";
        d.bookMovesEdit->setText("4");
        d.bookFileEdit->setText("/nonexistent/book.bin");
        d.syzygyFolderEdit->setText(QString::fromStdString(syzygy));
        d.evalCommentsBox->setChecked(false);
        d.okButton->click();
    });
    EXPECT_EQ(ports.messages, QStringList{QStringLiteral("Please enter an integer between 0 and 200.")});
    const Settings& values = w.frame.Session().Settings().Values();
    EXPECT_EQ(values.bookMoves, 4);
    EXPECT_EQ(values.syzygyFolder, syzygy);
    // One check box has to arrive in two places: as 0 in the stored settings and as false in the
    // options of the game files.
    EXPECT_EQ(values.evalComments, 0);
    EXPECT_FALSE(w.frame.Files().Settings().saveEvaluations);
    CAnalysisPanel& panel = *w.frame.Session().Analysis().Panel();
    // A book that can't be opened doesn't stop the dialog from being accepted. The failure shows
    // up in the panel's book status, with the path in it.
    EXPECT_TRUE(panel.BookStatus()->text().contains(QStringLiteral("/nonexistent/book.bin"))) << "the book's failure is told";
    if (std::filesystem::exists(syzygy)) {
        // King and queen against a bare king with White to move, three men in all, is a win for
        // the side to move.
        QGuiApplication::clipboard()->setText(QStringLiteral("8/8/8/4k3/8/8/8/KQ6 w - - 0 1"));
        w.Run("Paste");
        panel.Redraw();
        EXPECT_TRUE(panel.TablebaseText()->text().startsWith(QStringLiteral("Win"))) << panel.TablebaseText()->text().toStdString();
    }
}

// Edit > Time Control is kept for the next run once it changed, and the next run starts with it.
TEST_F(SettingsWindow, TheTimeControlIsKeptForTheNextRunOnceSet) {
    // The default folder is asked for here, after the fixture has redirected XDG_CONFIG_HOME, so
    // it's the folder the windows of this test write to.
    const std::string path = SettingsFile::DefaultFolder() + "/" + SettingsFile::kFileName;
    {
        Window w;
        ScriptedEngineDialogs dialogs;
        w.frame.Session().Engines().SetDialogs(&dialogs);
        // Default values equal what the window already has, so pressing OK changes nothing and no
        // TimeControl line may appear.
        dialogs.timeControl = TimeControlValues{};
        w.Run("TimeControl");
        EXPECT_EQ(ReadFile(path).find("TimeControl"), std::string::npos) << "OK with nothing changed keeps nothing";

        dialogs.timeControlClick = TimeControlValues::kIncremental;
        dialogs.timeControl.baseMinutes = 3;
        dialogs.timeControl.incrementSeconds = 2;
        dialogs.timeControl.wtime = 90;
        w.Run("TimeControl");
        // The whole line is compared, so it pins the order of the fields as well as their values:
        // the increment of 2 is the fifth number and the wtime of 90 the seventh. Reordering the
        // fields would misread files already kept.
        EXPECT_NE(ReadFile(path).find("TimeControl=3,40,5,3,2,20,90,300,12,12,20,0\r\n"), std::string::npos) << ReadFile(path);
        // dialogs is declared after w and so destroyed before it. Clearing the pointer keeps the
        // window from holding a dead object while it closes.
        w.frame.Session().Engines().SetDialogs(nullptr);
    }
    Window again;
    const TimeControlValues& kept = again.frame.Session().Engines().Pair().TimeControl();
    EXPECT_EQ(kept.mode, TimeControlValues::kIncremental);
    EXPECT_EQ(kept.baseMinutes, 3);
    EXPECT_EQ(kept.incrementSeconds, 2);
    EXPECT_EQ(kept.wtime, 90);
    GameClock& clock = again.View().Clock();
    EXPECT_EQ(clock.m_nTimeControlMode, TimeControlValues::kIncremental);
    // The kept minutes and seconds reach the clock as milliseconds: 3 minutes become 180000 and 2
    // seconds become 2000.
    EXPECT_EQ(clock.Control(), TimeControl::Classical(0, 3 * 60000, 2000));
}

// The analysis panel's "Score from" and its previewed line are kept for the next run once chosen.
TEST_F(SettingsWindow, TheScoreViewAndThePreviewAreKeptForTheNextRunOnceChosen) {
    const std::string path = SettingsFile::DefaultFolder() + "/" + SettingsFile::kFileName;
    const std::string fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";
    // Longer than the file keeps a value: cut after a whole move.
    std::string line = "1. e4 e5 2. Nf3 Nc6";
    // Adds moves 3 to 19: seven of 11 characters and ten of 12 after the opening 19, which makes
    // 216 characters. If SettingsFile::kValueLimit ever grows past that, nothing is cut and the
    // checks at the end fail.
    for (int move = 3; move < 20; ++move) line += " " + std::to_string(move) + ". Nc3 Nf6";
    {
        Window w;
        CAnalysisPanel& panel = *w.frame.Session().Analysis().Panel();
        EXPECT_EQ(panel.CurrentScoreView(), ScoreView::White);
        EXPECT_TRUE(panel.Preview()->isHidden());
        for (const char* key : {"ScoreFrom", "PreviewPosition", "PreviewLine"})
            EXPECT_EQ(ReadFile(path).find(key), std::string::npos) << key << ": nothing chosen, nothing kept";

        // A key press on the box chooses the next entry the way a user would, moving from White to
        // SideToMove.
        QTest::keyClick(panel.ScoreViewBox(), Qt::Key_Down);
        ASSERT_EQ(panel.CurrentScoreView(), ScoreView::SideToMove);
        EXPECT_NE(ReadFile(path).find("ScoreFrom=1\r\n"), std::string::npos) << ReadFile(path);
        // The signal is emitted by hand, so no engine has to supply a line. The file is read while
        // the window is still open, which shows that the choice is written at once and not at
        // closing.
        emit panel.previewShown(fen, line);
        EXPECT_NE(ReadFile(path).find("PreviewPosition=" + fen + "\r\n"), std::string::npos) << ReadFile(path);
    }
    Window again;
    CAnalysisPanel& panel = *again.frame.Session().Analysis().Panel();
    EXPECT_EQ(panel.CurrentScoreView(), ScoreView::SideToMove);
    EXPECT_FALSE(panel.Preview()->isHidden());
    EXPECT_EQ(ToFen(panel.Preview()->Shown()), fen);
    const std::string shown = panel.PreviewLine()->text().toStdString();
    EXPECT_LE(shown.size(), SettingsFile::kValueLimit);
    // Guards the subtraction below: size() is unsigned, so with fewer than four characters size()
    // - 4 would wrap round to a huge number.
    ASSERT_GT(shown.size(), 4u);
    const std::string kept = shown.substr(0, shown.size() - 4);
    EXPECT_EQ(shown.substr(kept.size()), " ...");
    // rfind from position 0 finds a match only at the very start, so this says that kept is a
    // prefix of the line. The next check wants a space right after it in the full line, so no move
    // was split.
    EXPECT_EQ(line.rfind(kept, 0), 0u) << shown;
    EXPECT_EQ(line[kept.size()], ' ') << "cut after a whole move: " << shown;
}

TEST_F(SettingsWindow, TheIntervalAndTheMailFormatReachTheGameFiles) {
    Window w;
    ScriptedDialogPorts ports;
    InPreferences(w, ports, [](CPreferencesDialog& d) {
        d.intervalEdit->setText("1");
        d.pgnMailBox->click();
        d.okButton->click();
    });
    EXPECT_EQ(w.frame.Files().Settings().intervalSeconds, 1);
    w.Drag("e2", "e4");
    // The mail format shows in the move list as well: there's no space between the number and the
    // move.
    EXPECT_EQ(w.View().MoveListControl()->RowText(0), "1.e4");

    // A game opened now plays in at one move per second.
    const std::string path = QDir(QDir::currentPath()).filePath("slow.pgn").toStdString();
    WriteFile(path, "1. d4 d5 2. c4 *\r\n");
    w.prompts.answers.push_back(Answer::No);  // do not save the game of e4
    w.fileDialogs.opens.push_back(path);
    w.Run("Open");
    // The index counts from zero, so the file's three half-moves d4, d5 and c4 are 0, 1 and 2.
    // Finding 0 here with the loader still busy shows that the game didn't come in all at once.
    EXPECT_EQ(w.Game().HistoryIndex(), 0);
    EXPECT_TRUE(w.frame.Files().Loader().IsLoading());
    ASSERT_TRUE(WaitUntil([&w] { return w.Game().HistoryIndex() == 1; }, 3000));
    ASSERT_TRUE(WaitUntil([&w] { return !w.frame.Files().Loader().IsLoading(); }, 3000));
    EXPECT_EQ(w.Game().HistoryIndex(), 2);
}

TEST_F(SettingsWindow, WithLoggingOnTheStatusLinesGoToTheLogWhichViewLogShows) {
    Window w;
    ScriptedDialogPorts ports;
    InPreferences(w, ports, [](CPreferencesDialog& d) {
        // click() toggles the box, so this switches logging on only because it starts off.
        d.logBox->click();
        d.okButton->click();
    });
    // The relative name resolves against the current folder, which the fixture has moved to a
    // fresh temporary one. A log from another run can't be mistaken for this one.
    EXPECT_FALSE(QFile::exists("_Log.txt")) << "nothing logged yet";
    w.View().SetPrompts(nullptr);  // the window's own status panes, which log
    w.Drag("e2", "e4");
    const std::string log = ReadFile("_Log.txt");
    EXPECT_NE(log.find(": MOVE: e4"), std::string::npos) << log;

    QString shown;
    const auto done = WhenDialogOpens<CLogDialog>([&shown](CLogDialog& d) {
        // The text is copied out while the dialog is open, because the reference isn't to be used
        // after OK has closed it.
        shown = d.text->toPlainText();
        d.okButton->click();
    });
    w.Run("Log");
    ASSERT_TRUE(*done);
    EXPECT_TRUE(shown.contains("MOVE: e4")) << shown.toStdString();
}

TEST_F(SettingsWindow, AboutShowsTheProgramAndItsVersion) {
    Window w;
    QStringList texts;
    QString title;
    const auto done = WhenDialogOpens<CAboutDialog>([&texts, &title](CAboutDialog& d) {
        title = d.windowTitle();
        // All label texts are gathered and joined, so the checks don't depend on which label holds
        // which words. The version is spelled out below and has to be changed along with the
        // program's.
        for (const QLabel* label : d.findChildren<QLabel*>()) texts << label->text();
        d.accept();
    });
    w.Run("About");
    ASSERT_TRUE(*done);
    EXPECT_EQ(title, "About Quendric");
    EXPECT_TRUE(texts.join('\n').contains("Quendric Version 2.0"));
    EXPECT_TRUE(texts.join('\n').contains("Developed by Orvell"));
}

}  // namespace
}  // namespace quendric::test
