// The game file commands in the real window: Open, Save, Save As, Paste, Copy, the History,
// Comment and Enter PGN data dialogs, the Add button, and a file named on the command line.
#include "app/GameFilesAdapter.h"
#include "app/GameSession.h"
#include "app/RecoveryAdapter.h"
#include "tests/app/WindowDriver.h"
#include "tests/view/ViewHarness.h"
#include "view/CCommentDialog.h"
#include "view/CEnterPgnDataDialog.h"
#include "view/CHistoryDialog.h"
#include "view/CQuendricView.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Runs the game file commands in a real window and checks what reaches the board, the move list,
// the tags, the clipboard and the disk. A test first queues what the window will ask for, a path
// in w.fileDialogs or an Answer in w.prompts, then runs the command by name and reads the state
// through w and Files(). For History, Comment and Enter PGN data, a callback given to
// WhenDialogOpens beforehand works the dialog while the command is still running. The files
// written here go to a temporary folder owned by the fixture.
const char* const kRuyLopez =
    "[Event \"Club match\"]\r\n[White \"Ann\"]\r\n[Black \"Bob\"]\r\n[Result \"1-0\"]\r\n\r\n"
    "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 1-0\r\n";
// Only the first FEN field, to compare with Placement(). Tests that need a whole FEN line add the
// side to move, castling, en passant and counters themselves.
const char* const kInitialPlacement = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// gtest builds a new fixture for each test, so no game, queued answer or file is carried over. The
// window is declared after the folder and therefore destroyed before it, while its files still
// exist.
class GameFilesWindow : public ::testing::Test {
protected:
    // Only builds the path and creates nothing, so it also serves for save targets and for files
    // that must be missing.
    std::string PathOf(const char* name) const { return dir.filePath(name).toStdString(); }
    std::string FileWith(const char* name, const std::string& text) {
        const std::string path = PathOf(name);
        WriteFile(path, text);
        return path;
    }
    // The path has to be queued before the command runs, because Open asks for it during the run.
    void Open(const std::string& path) {
        w.fileDialogs.opens.push_back(path);
        w.Run("Open");
    }
    GameFilesAdapter& Files() { return w.frame.Files(); }

    QTemporaryDir dir;
    Window w;
};

// Counts black pixels where the names are drawn. The rectangle spans x 378 to 597, which lies
// within the 600 pixel wide extended view but almost wholly outside the normal 380 pixel one, so
// callers switch to ExtendedView first. Converting to RGB32 fixes the pixel format whatever grab()
// returns.
int BlackInNamesPanel(CQuendricView& view) {
    return CountColor(view.grab().toImage().convertToFormat(QImage::Format_RGB32), QRect(378, 1, 220, 50), Qt::black);
}

TEST_F(GameFilesWindow, OpenPlaysTheGameInToItsLastMove) {
    w.Run("ExtendedView");
    // Taken before the game is opened as a baseline, since the panel may hold black pixels without
    // any names; only the increase counts.
    const int withoutNames = BlackInNamesPanel(w.View());
    Open(FileWith("club.pgn", kRuyLopez));
    // The index is that of the last half-move played, counted from 0, with -1 for none. Five moves
    // by each side are ten half-moves, so the last is 9.
    EXPECT_EQ(w.Game().HistoryIndex(), 9);
    EXPECT_EQ(w.Placement(), "r1bqk2r/1pppbppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQ1RK1");
    EXPECT_EQ(Files().Tags()[GameTag::White], "Ann");
    EXPECT_EQ(Files().Tags()[GameTag::Result], "1-0");
    // No interval was set here, so the whole game is played in before the command returns, and
    // neither the loader nor the wait cursor may be left active.
    EXPECT_FALSE(Files().Loader().IsLoading());
    EXPECT_FALSE(Files().LoadTimer().ShowsWaitCursor());
    // Five rows of move pairs and one for the result, hence row 4 for move 5 and row 5 for "1-0".
    ASSERT_EQ(w.View().MoveListControl()->RowCount(), 6);
    EXPECT_EQ(w.View().MoveListControl()->RowText(4), "5. O-O Be7");
    EXPECT_EQ(w.View().MoveListControl()->RowText(5), "1-0") << "the result at the end";
    EXPECT_GT(BlackInNamesPanel(w.View()), withoutNames) << "the players' names from the tags";
}

TEST_F(GameFilesWindow, TheMoveListAndSaveFollowThePgnMailFormat) {
    // Files() hands out the live settings, and ApplySettings() then brings the change to the move
    // list. The mail format drops the space after the move number: "1.e4" instead of "1. e4".
    Files().Settings().pgnMailFormat = true;
    Files().ApplySettings();
    w.Drag("e2", "e4");
    EXPECT_EQ(w.View().MoveListControl()->RowText(0), "1.e4");
    w.Run("Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1.e4");
}

TEST_F(GameFilesWindow, ARealProblemFileOpensAtItsFirstGamesMate) {
    const std::string file = std::string(QUENDRIC_SHARED_DATA) + "/mate_in_2.pgn";
    // The shared data may be absent on a machine. GTEST_SKIP leaves the test at once, so the
    // checks below don't fail for want of the file.
    if (!QFile::exists(QFile::decodeName(file.c_str()))) GTEST_SKIP() << "no shared data at " << QUENDRIC_SHARED_DATA;
    Open(file);
    EXPECT_EQ(Files().Tags()[GameTag::White], "Henry Buckle") << "spaces are kept in the tags";
    // A mate in two takes three half-moves, White, Black, White, so the index of the mating move
    // is 2.
    EXPECT_EQ(w.Game().HistoryIndex(), 2);
    EXPECT_EQ(w.Placement(), "r2qkb1r/pp2nB1p/3p1p2/2p1N1B1/3nP3/3P4/PPP2PPP/R2bK2R");
}

TEST_F(GameFilesWindow, WithAnIntervalTheGamePlaysInOnTheTimerWhileTheWindowGoesOn) {
    Files().Settings().intervalSeconds = 1;
    Open(FileWith("slow.pgn", "1. e4 e5 2. Nf3 *\r\n"));
    // The first move is on the board and the rest waits on the timer.
    EXPECT_EQ(w.Game().HistoryIndex(), 0);
    EXPECT_TRUE(Files().Loader().IsLoading());
    EXPECT_TRUE(Files().LoadTimer().ShowsWaitCursor());
    // The window keeps working meanwhile: the board can be turned between two moves.
    w.Run("FlipBoard");
    EXPECT_TRUE(w.View().IsBoardTurned());
    // 400 ms is well inside the one second interval, so a second move on the board by now would
    // mean that the timer was ignored.
    Settle(400);
    EXPECT_EQ(w.Game().HistoryIndex(), 0) << "the next move waits for the interval";
    // The limit of 3000 ms leaves room for a slow machine. The move itself is due after about one
    // second.
    ASSERT_TRUE(WaitUntil([this] { return w.Game().HistoryIndex() == 1; }, 3000));
    // After e5 the move Nf3 is still to come, so the loader must not report the end yet.
    EXPECT_TRUE(Files().Loader().IsLoading());
    ASSERT_TRUE(WaitUntil([this] { return !Files().Loader().IsLoading(); }, 3000));
    EXPECT_EQ(w.Game().HistoryIndex(), 2);
    EXPECT_EQ(w.LetterAt("e4"), 'P');
    EXPECT_EQ(w.LetterAt("e5"), 'p');
    EXPECT_EQ(w.LetterAt("f3"), 'N');
    EXPECT_FALSE(Files().LoadTimer().ShowsWaitCursor());
}

TEST_F(GameFilesWindow, CommandsThatLeaveTheGameAsItIsDoNotStopAGamePlayingIn) {
    Files().Settings().intervalSeconds = 1;
    Open(FileWith("slow.pgn", "1. e4 e5 2. Nf3 *\r\n"));
    ASSERT_TRUE(Files().Loader().IsLoading());
    // PauseClock and CheckLegalMove are switches, so running them twice leaves both as they were.
    // The check inside the loop names the command that stopped the game, if one did.
    for (const char* command : {"PauseClock", "CheckLegalMove", "CheckLegalMove", "PauseClock"}) {
        w.Run(command);
        EXPECT_TRUE(Files().Loader().IsLoading()) << command;
    }
    // Two half-moves are left, at one second each, so 4000 ms is about twice the time needed.
    ASSERT_TRUE(WaitUntil([this] { return !Files().Loader().IsLoading(); }, 4000));
    EXPECT_EQ(w.Game().HistoryIndex(), 2) << "every move of the game played in";
}

TEST_F(GameFilesWindow, NewGameStopsAGameThatIsStillPlayingIn) {
    Files().Settings().intervalSeconds = 1;
    Open(FileWith("slow.pgn", "1. e4 e5 2. Nf3 *\r\n"));
    ASSERT_TRUE(Files().Loader().IsLoading());
    // Queued before NewGame, which asks its question while it runs.
    w.prompts.answers.push_back(Answer::No);  // do not save the game played in so far
    w.Run("NewGame");
    EXPECT_FALSE(Files().Loader().IsLoading());
    EXPECT_FALSE(Files().LoadTimer().IsWaiting());
    EXPECT_FALSE(Files().LoadTimer().ShowsWaitCursor());
    // Waits longer than the one second interval. A timer that was still running would put e5 on
    // the new board in this time, and the two checks below would see it.
    Settle(1300);
    EXPECT_EQ(w.Game().HistoryIndex(), -1);
    EXPECT_EQ(w.Placement(), kInitialPlacement);
}

TEST_F(GameFilesWindow, SaveWritesThePgnThatOpensAgainAsTheSameGame) {
    Open(FileWith("club.pgn", kRuyLopez));
    const std::string saved = PathOf("saved.pgn");
    w.fileDialogs.saves.push_back(saved);
    w.Run("Save");
    EXPECT_EQ(Files().Saving().CurrentFileName(), saved);
    // The opened file had only Event, White, Black and Result. Saving adds Site, Date and Round
    // with their marks for unknown, in the fixed PGN order, and starts the moves right after the
    // tags without an empty line.
    EXPECT_EQ(ReadFile(saved),
              "[Event \"Club match\"]\r\n[Site \"?\"]\r\n[Date \"????.??.??\"]\r\n[Round \"?\"]\r\n[White \"Ann\"]\r\n"
              "[Black \"Bob\"]\r\n[Result \"1-0\"]\r\n"
              "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 1-0\r\n");
    const std::string before = w.Placement();

    w.prompts.answers.push_back(Answer::No);
    w.Run("NewGame");
    // Proves that the board really was emptied; otherwise the index 9 found after reopening could
    // be left over from the first game.
    ASSERT_EQ(w.Game().HistoryIndex(), -1);
    EXPECT_TRUE(Files().Tags()[GameTag::White].empty()) << "a new board empties the tags";
    Open(saved);
    EXPECT_EQ(w.Game().HistoryIndex(), 9);
    EXPECT_EQ(w.Placement(), before);
    EXPECT_EQ(Files().Tags()[GameTag::Black], "Bob");

    // Save now writes to the same name without asking; Save As a FEN name writes the positions.
    const std::string positions = PathOf("game.fen");
    // The .fen ending of the chosen name selects the format: a list of positions instead of PGN.
    w.fileDialogs.saves.push_back(positions);
    w.Run("SaveAs");
    const std::string fen = ReadFile(positions);
    // The + 2 takes the line's own "\r\n" into the comparison. The written line also has a space
    // after the last counter, which is part of the expected text.
    EXPECT_EQ(fen.substr(0, fen.find("\r\n") + 2), std::string(kInitialPlacement) + " w KQkq - 0 1 \r\n");
    // One line for the starting position and one after each of the ten half-moves.
    EXPECT_EQ(std::count(fen.begin(), fen.end(), '\n'), 11);
    // The file ends in "\r\n", so the search starts at size - 3 to pass over that pair and find
    // the line end before it; + 2 is then the start of the last line. Its "kq" shows that only
    // Black may still castle. The counters fit too: 3... a6 was the last pawn move, followed by
    // Ba4, Nf6, O-O and Be7, which gives 4, and move 6 is next.
    EXPECT_EQ(fen.substr(fen.rfind("\r\n", fen.size() - 3) + 2), "r1bqk2r/1pppbppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQ1RK1 w kq - 4 6 \r\n");
}

// Fool's mate played with the mouse ends the game: the message, the mate in the move list, and
// the saved file with its result.
TEST_F(GameFilesWindow, FoolsMateByMouseEndsTheGameAndIsSavedWithItsResult) {
    w.Drag("f2", "f3");
    w.Drag("e7", "e5");
    w.Drag("g2", "g4");
    w.Drag("d8", "h4");
    EXPECT_TRUE(w.HasMessage("Checkmate: Black wins"));
    ASSERT_TRUE(w.Game().IsOver());
    EXPECT_TRUE(w.View().Clock().IsPaused()) << "the clocks stop";
    // Row 1 holds the second pair of moves, g4 and Qh4#; row 2 then holds the result.
    const std::string lastMove = w.View().MoveListControl()->RowText(1).toStdString();
    EXPECT_NE(lastMove.find("Qh4#"), std::string::npos) << lastMove;
    EXPECT_EQ(w.View().MoveListControl()->RowText(2), "0-1") << "the result at the end";
    w.Drag("e1", "f2");
    EXPECT_EQ(w.LetterAt("e1"), 'K') << "no move after the end";

    // The recovery file is written first, as the event loop writes it after the move.
    RecoveryAdapter& recovery = w.frame.Session().Recovery();
    recovery.WritePendingNow();
    const std::string kept = ReadFile(recovery.Store().Path());
    EXPECT_NE(kept.find("[Result \"0-1\"]\r\n"), std::string::npos) << kept;
    // Checked before Save As runs, so the result must come from the end of the game and not from
    // the saving.
    EXPECT_EQ(Files().Tags()[GameTag::Result], "0-1") << "as Game Info shows it";

    const std::string saved = PathOf("fools.pgn");
    w.fileDialogs.saves.push_back(saved);
    w.Run("SaveAs");
    const std::string text = ReadFile(saved);
    EXPECT_NE(text.find("[Result \"0-1\"]\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1. f3 e5 2. g4 Qh4# 0-1\r\n"), std::string::npos) << text;
}

// The same mate with the keyboard alone. Each key goes to the widget that has the window's focus,
// as a keyboard's do: the board, or the move entry a typed letter opens on it.
TEST_F(GameFilesWindow, FoolsMateWithTheKeyboardAloneInTheWindow) {
    w.View().setFocus();
    // The focus is looked up again for each key, since the first letter typed opens the move entry
    // and later letters belong there. A capital such as the Q of Qh4 is sent with Shift, as a
    // keyboard would send it. ASSERT_NE leaves only this lambda, not the test.
    const auto press = [this](int key, const QString& text) {
        QWidget* target = w.frame.focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent event(QEvent::KeyPress, key, text.isEmpty() || !text[0].isUpper() ? Qt::NoModifier : Qt::ShiftModifier, text);
        QCoreApplication::sendEvent(target, &event);
    };
    // A move typed on the board: letters, then Enter.
    const auto type = [&](const std::string& move) {
        // Qt's key codes for letters and digits equal their upper-case Latin-1 codes, so 'f' goes
        // out as Key_F with the text "f", and '3' as Key_3.
        for (char ch : move) press(QChar::fromLatin1(ch).toUpper().unicode(), QString(QChar::fromLatin1(ch)));
        press(Qt::Key_Return, QStringLiteral("\r"));
    };
    // The two entries differ in form on purpose: f3 in short notation, then e7e5 by its squares.
    type("f3");
    type("e7e5");
    // g2-g4 with the cursor: it comes on at White's king, e1.
    for (int key : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Space, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return})
        press(key, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    EXPECT_EQ(w.LetterAt("g4"), 'P');
    type("Qh4");
    EXPECT_EQ(w.Placement(), "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR");
    EXPECT_TRUE(w.HasMessage("Checkmate: Black wins"));
    EXPECT_TRUE(w.Game().IsOver());
    EXPECT_NE(w.View().accessibleDescription().indexOf(QStringLiteral("last move Qh4")), -1)
        << w.View().accessibleDescription().toStdString();
}

TEST_F(GameFilesWindow, AFileThatCannotBeOpenedGivesItsMessage) {
    const std::string missing = PathOf("no-such-game.pgn");
    Open(missing);
    EXPECT_TRUE(w.HasMessage("Could not open the file " + missing));
    EXPECT_EQ(w.Placement(), kInitialPlacement);
    // The folder is never created, so the file can't be either. The end of the expected message is
    // the system's own text for a missing path.
    w.fileDialogs.saves.push_back(PathOf("no-such-folder/game.pgn"));
    w.Drag("e2", "e4");
    w.Run("Save");
    EXPECT_TRUE(w.HasMessage("Could not save " + PathOf("no-such-folder/game.pgn") + ": No such file or directory"));
}

TEST_F(GameFilesWindow, PasteAndCopyGoThroughTheClipboard) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2");
    w.Run("Paste");
    EXPECT_EQ(w.Placement(), "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR");
    EXPECT_EQ(w.Game().TurnColor(), kBlack);
    // A pasted position brings no moves with it, so the history is empty although Black is to
    // move.
    EXPECT_EQ(w.Game().HistoryIndex(), -1);

    w.Run("CopyFenPosition");
    EXPECT_EQ(clipboard->text().toStdString(), "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2 \r\n")
        << "the pasted position's move counters are kept";

    // The input has bare "\n" line ends, no space after the move numbers and a closing "*". Copy
    // below gives back "\r\n", the spaces, and no "*", so the text is written anew from the game.
    clipboard->setText("[White \"Ann\"]\n1.d4 d5 2.c4 *\n");
    w.Run("Paste");
    EXPECT_EQ(w.Game().HistoryIndex(), 2);
    EXPECT_EQ(w.LetterAt("c4"), 'P');
    w.Run("Copy");
    EXPECT_EQ(clipboard->text(), "[White \"Ann\"]\r\n1. d4 d5 2. c4");

    // A clipboard without text changes nothing.
    const std::string before = w.Placement();
    // Two ways of having no text: an empty string placed on the clipboard, and a clipboard with no
    // data at all.
    for (bool empty : {true, false}) {
        if (empty) clipboard->setText(QString());
        else clipboard->clear();
        w.Run("Paste");
        EXPECT_EQ(w.Placement(), before);
        EXPECT_EQ(w.Game().HistoryIndex(), 2);
        EXPECT_TRUE(w.prompts.questions.empty()) << "not even the save question";
    }
}

TEST_F(GameFilesWindow, TheHistoryDialogShowsThePgnTheFenAndTheEpdOfTheGame) {
    w.Drag("e2", "e4");
    w.Drag("e7", "e5");
    std::vector<std::string> shown;
    // The callback must be set up before the command, which doesn't return until the dialog is
    // closed; accept() at the end closes it. If no dialog opened, the checks inside would be
    // skipped unnoticed, so *done is asserted afterwards.
    auto done = WhenDialogOpens<CHistoryDialog>([&shown](CHistoryDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "History");
        EXPECT_TRUE(dialog.PgnButton()->isChecked());
        shown.push_back(dialog.TextField()->toPlainText().toStdString());
        dialog.FenButton()->click();
        shown.push_back(dialog.TextField()->toPlainText().toStdString());
        dialog.EpdButton()->click();
        shown.push_back(dialog.TextField()->toPlainText().toStdString());
        dialog.PgnButton()->click();
        shown.push_back(dialog.TextField()->toPlainText().toStdString());
        dialog.accept();
    });
    w.Run("History");
    ASSERT_TRUE(*done);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], "1. e4 e5 ");
    // The start and one line per half-move. After e2-e4 the en passant field is e3, the square
    // passed over, and after e7-e5 it is e6.
    EXPECT_EQ(shown[1], std::string(kInitialPlacement) + " w KQkq - 0 1 \n"
                        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1 \n"
                        "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2 \n");
    // The EPD lines have the same four fields but no move counters, which leaves two spaces at the
    // end.
    EXPECT_EQ(shown[2], std::string(kInitialPlacement) + " w KQkq -  \n"
                        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3  \n"
                        "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6  \n");
    EXPECT_EQ(shown[3], shown[0]);
    EXPECT_EQ(w.Game().HistoryIndex(), 1) << "the FEN list leaves the game where it stood";
}

TEST_F(GameFilesWindow, TheCommentDialogKeepsLineBreaksAndRefusesTooLongAText) {
    // There is no move yet to attach a comment to, so the command gives a message instead of
    // opening the dialog.
    w.Run("Comment");
    EXPECT_TRUE(w.HasMessage("Move history not available"));

    w.Run("ExtendedView");
    w.Drag("e2", "e4");
    auto tooLong = WhenDialogOpens<CCommentDialog>([this](CCommentDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Comment");
        // One character above the limit of 1024. The first accept() must therefore leave the
        // dialog open, and the second, with the short text, closes it.
        dialog.CommentEdit()->setPlainText(QString(1025, 'x'));
        dialog.accept();
        EXPECT_TRUE(w.HasMessage("Please enter no more than 1024 characters."));
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        dialog.CommentEdit()->setPlainText("Best by test,\nsome say");
        dialog.accept();
    });
    w.Run("Comment");
    ASSERT_TRUE(*tooLong);
    // The record keeps the line break as "\r\n", while the edit fields show and return it as "\n".
    EXPECT_EQ(w.Game().Record(0).comment, "Best by test,\r\nsome say");
    EXPECT_EQ(w.View().CommentBox()->toPlainText(), "Best by test,\nsome say") << "the comment box shows it";

    // The dialog opens on the move's comment; Cancel leaves it.
    std::string opened;
    auto cancelled = WhenDialogOpens<CCommentDialog>([&opened](CCommentDialog& dialog) {
        opened = dialog.CommentEdit()->toPlainText().toStdString();
        // Changes the text before rejecting, so that Cancel has something to throw away.
        dialog.CommentEdit()->setPlainText("changed");
        dialog.reject();
    });
    w.Run("Comment");
    ASSERT_TRUE(*cancelled);
    EXPECT_EQ(opened, "Best by test,\nsome say");
    EXPECT_EQ(w.Game().Record(0).comment, "Best by test,\r\nsome say");
}

TEST_F(GameFilesWindow, TheAddButtonSetsTheCommentThatSaveWrites) {
    w.Run("ExtendedView");
    w.Drag("d2", "d4");
    w.View().CommentBox()->setPlainText("Queen's pawn\nopening");
    w.View().AddButton()->click();
    // The Add button turns the line break into a space, whereas the Comment dialog above keeps it.
    EXPECT_EQ(w.Game().Record(0).comment, "Queen's pawn opening");
    EXPECT_EQ(w.prompts.LastStatus(0), "Comment set to recent played move");

    Files().Settings().saveWithComments = true;
    const std::string saved = PathOf("commented.pgn");
    w.fileDialogs.saves.push_back(saved);
    w.Run("Save");
    // After a comment on White's move the number is repeated as "1... ", as PGN does before
    // Black's reply.
    EXPECT_NE(ReadFile(saved).find("1. d4 {Queen's pawn opening} 1... "), std::string::npos) << ReadFile(saved);
}

TEST_F(GameFilesWindow, EnterPgnDataLoadsWhatItsOpenButtonRead) {
    const std::string path = FileWith("typed.pgn", "1. c4 e5 2. Nc3 *\n");
    // This path is for the dialog's own Open button, which only fills the text field; the game is
    // loaded when the dialog is accepted.
    w.fileDialogs.opens.push_back(path);
    auto done = WhenDialogOpens<CEnterPgnDataDialog>([](CEnterPgnDataDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Enter PGN data");
        dialog.OpenButton()->click();
        EXPECT_EQ(dialog.DataEdit()->toPlainText().toStdString(), "1. c4 e5 2. Nc3 *\n");
        dialog.accept();
    });
    w.frame.RunCommand("EnterPgnData");
    ASSERT_TRUE(*done);
    EXPECT_EQ(w.Game().HistoryIndex(), 2);
    EXPECT_EQ(w.LetterAt("c3"), 'N');
}

TEST_F(GameFilesWindow, AFileNamedOnTheCommandLineOpensAsOpenOpensIt) {
    // Three positions, each one half-move after the last. The moves e4 and e5 are worked out from
    // the differences, which gives the index 1.
    const std::string sequence = FileWith(
        "moves.fen", std::string(kInitialPlacement) + " w KQkq - 0 1\r\n" +
                         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\r\n" +
                         "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2\r\n");
    // A window of its own for each kind of file, because a file on the command line meets a fresh
    // board.
    Window fromFen;
    fromFen.frame.OpenFromCommandLine(sequence);
    EXPECT_EQ(fromFen.Game().HistoryIndex(), 1) << "the positions are played as moves";
    EXPECT_EQ(fromFen.LetterAt("e5"), 'p');

    Window fromEpd;
    fromEpd.frame.OpenFromCommandLine(
        FileWith("one.epd", "4k3/8/8/8/8/8/8/4K2R w K - c0 \"endgame\";\r\n"));
    // A single position holds no moves, so the history stays empty; the operation after the fourth
    // field doesn't disturb the placement.
    EXPECT_EQ(fromEpd.Game().HistoryIndex(), -1);
    EXPECT_EQ(fromEpd.Placement(), "4k3/8/8/8/8/8/8/4K2R");

    Window fromPgn;
    fromPgn.frame.OpenFromCommandLine(FileWith("club.pgn", kRuyLopez));
    EXPECT_EQ(fromPgn.Game().HistoryIndex(), 9);
    EXPECT_EQ(fromPgn.frame.Files().Tags()[GameTag::Black], "Bob");
}

// What is neither a game nor a valid position is refused with its reason, through Open, Paste
// and the command line, and the game, its tags, the turned board and the file name stay.
TEST_F(GameFilesWindow, InputThatIsNoGameOrPositionIsRefusedAndLeavesTheGame) {
    // The literal is split after \x7f because the E that follows is a hex digit and would be read
    // as part of the escape.
    static const char kBinary[] = "\x7f" "ELF\x02\x01\x01\0\0\0 1/8/8";
    Open(FileWith("club.pgn", kRuyLopez));
    // The board is turned and a file name set so that both differ from a fresh window; a refusal
    // that reset them would show in expectKept.
    w.Run("FlipBoard");
    Files().Saving().SetCurrentFileName(PathOf("club.pgn"));
    const std::string placement = w.Placement();
    auto expectKept = [&](const std::string& what) {
        EXPECT_EQ(w.Game().HistoryIndex(), 9) << what;
        EXPECT_EQ(w.Placement(), placement) << what;
        EXPECT_EQ(Files().Tags()[GameTag::White], "Ann") << what;
        EXPECT_TRUE(w.View().IsBoardTurned()) << what;
        EXPECT_EQ(Files().Saving().CurrentFileName(), PathOf("club.pgn")) << what;
        EXPECT_EQ(w.View().MoveListControl()->RowCount(), 6) << what;
    };
    // The binary text is built with its length, since it contains zero bytes and would otherwise
    // end at the first one. sizeof counts the closing zero too, hence the - 1.
    const std::pair<const char*, std::string> files[] = {
        {"binary.pgn", std::string(kBinary, sizeof kBinary - 1)},
        {"empty.pgn", ""},
        {"king.fen", "4k3/8/8/8/8/8/8/8 w - - 0 1\n"},
    };
    for (const auto& [name, text] : files) {
        // Assigned, not appended, so each round starts with exactly one answer whether or not the
        // round before used its own.
        w.prompts.answers = {Answer::No};
        Open(FileWith(name, text));
        expectKept(name);
    }
    EXPECT_TRUE(w.HasMessage("No chess game found in " + PathOf("binary.pgn")));
    EXPECT_TRUE(w.HasMessage("No chess game found in " + PathOf("empty.pgn")));
    EXPECT_TRUE(w.HasMessage("Not a valid position: White has no king"));

    QGuiApplication::clipboard()->setText("this is not chess");
    w.Run("Paste");
    expectKept("pasted words");
    EXPECT_TRUE(w.HasMessage("No chess game found in the clipboard"));
    // Fails for the opposite reason to king.fen: there White had no king, here it has two, on e1
    // and f1.
    QGuiApplication::clipboard()->setText("4k3/8/8/8/8/8/8/4KK2 w - - 0 1");
    w.Run("Paste");
    expectKept("pasted position");
    EXPECT_TRUE(w.HasMessage("Not a valid position: White has more than one king"));

    Window fromCommandLine;
    fromCommandLine.frame.OpenFromCommandLine(FileWith("words.pgn", "not a game\n"));
    EXPECT_TRUE(fromCommandLine.HasMessage("No chess game found in " + PathOf("words.pgn")));
    EXPECT_EQ(fromCommandLine.Placement(), kInitialPlacement);
}

}  // namespace
}  // namespace quendric::test
