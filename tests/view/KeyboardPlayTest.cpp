// Playing on the board with the keyboard alone: the cursor, typed moves and what a screen reader
// is told.
#include "notation/FenPosition.h"
#include "tests/view/ViewHarness.h"
#include "view/BoardDescription.h"
#include "view/BoardStyle.h"

#include <QStringList>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace quendric::test {
namespace {

// Only the press is sent, with no release. sendEvent delivers it before returning, so a check on
// the next line already sees the result. The text matters for letters, since a real key event
// carries both the key code and the character.
void Key(QWidget& widget, int key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&widget, &press);
}

// Types text into a widget key by key, as a keyboard sends it.
void Type(QWidget& widget, const std::string& text) {
    for (char ch : text) {
        // Qt's key codes for letters are those of the capitals, so 'f' goes out as Key_F with the
        // text "f", and 'Q' as Key_Q with the text "Q" and Shift. Digits pass through toUpper
        // unchanged.
        const QChar qch = QChar::fromLatin1(ch);
        const bool upper = qch.isUpper();
        Key(widget, Qt::Key(qch.toUpper().unicode()), QString(qch), upper ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

// Rows count from the eighth rank and columns from the a-file, so row 0, column 7 is h8.
std::string CursorSquare(ViewHarness& h) { return SquareName(h.view.Input().CursorRow(), h.view.Input().CursorCol()); }

// Walks the cursor with the arrow keys to a square, in the directions the screen shows.
void WalkCursorTo(ViewHarness& h, const std::string& square) {
    const bool turned = h.view.IsBoardTurned();
    // Each pass steps once along the file and once along the rank, and neither needs more than
    // seven steps. The guard of 16 therefore never cuts a good walk short, but ends the loop if
    // the cursor does not move.
    for (int guard = 0; guard < 16 && CursorSquare(h) != square; ++guard) {
        const std::string at = CursorSquare(h);
        // Comparing with turned reverses the key on a turned board. From d1 to d3 the rank must
        // grow, so the test is true; unturned that gives Up, while turned true != true is false
        // and gives Down.
        if (at[0] != square[0]) Key(h.view, (at[0] < square[0]) != turned ? Qt::Key_Right : Qt::Key_Left);
        if (at[1] != square[1]) Key(h.view, (at[1] < square[1]) != turned ? Qt::Key_Up : Qt::Key_Down);
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on, so its later checks
    // may fail as well.
    ASSERT_EQ(CursorSquare(h), square);
}

// One move with the cursor: walk, Space to lift, walk, Enter to drop.
void CursorMove(ViewHarness& h, const std::string& from, const std::string& to) {
    // The cursor must already be on. While it is off, the arrows undo and redo, and the first
    // Space merely switches the cursor on.
    WalkCursorTo(h, from);
    Key(h.view, Qt::Key_Space, QStringLiteral(" "));
    WalkCursorTo(h, to);
    Key(h.view, Qt::Key_Return, QStringLiteral("\r"));
}

// Plays a move through the entry field. The first character goes to the board, which opens the
// entry, and the rest goes to the entry itself: for "Qh4" the view gets "Q" and the entry gets
// "h4" and Enter. The entry must close whether or not the move is accepted, so this also serves
// for refused moves. Call it with the cursor off.
void TypedMove(ViewHarness& h, const std::string& move) {
    Type(h.view, move.substr(0, 1));
    QLineEdit* entry = h.view.MoveEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isVisibleTo(&h.view));
    EXPECT_EQ(entry->text().toStdString(), move.substr(0, 1)) << "the entry starts with the letter typed";
    Type(*entry, move.substr(1));
    Key(*entry, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(entry->isVisibleTo(&h.view));
    // Enter on the board switches the cursor on, so a cursor that is still off shows that the key
    // stopped at the entry.
    EXPECT_FALSE(h.view.Input().CursorOn()) << "the entry's Enter is not passed on to the board";
}

// Searches all statuses recorded so far, not just the newest, because each later move or result
// adds further ones.
bool AnyStatusContains(const ScriptedPrompts& prompts, const std::string& part) {
    return std::any_of(prompts.statuses.begin(), prompts.statuses.end(),
                       [&](const StatusLine& line) { return line.text.find(part) != std::string::npos; });
}

// The end position shared by the cursor test and the typed test, so both ways of playing must
// leave the same board, history and statuses.
void ExpectFoolsMateOnBoard(ViewHarness& h) {
    EXPECT_EQ(h.LetterAt("f3"), 'P');
    EXPECT_EQ(h.LetterAt("g4"), 'P');
    EXPECT_EQ(h.LetterAt("e5"), 'p');
    EXPECT_EQ(h.LetterAt("h4"), 'q');
    EXPECT_EQ(h.LetterAt("d8"), '.');
    // The index is zero-based and is -1 before the first move, so four half-moves end at 3.
    EXPECT_EQ(h.Game().HistoryIndex(), 3);
    EXPECT_TRUE(AnyStatusContains(h.prompts, "MOVE: f3"));
    EXPECT_TRUE(AnyStatusContains(h.prompts, "MOVE: e5"));
    EXPECT_TRUE(AnyStatusContains(h.prompts, "MOVE: g4"));
    EXPECT_TRUE(AnyStatusContains(h.prompts, "MOVE: Qh4"));
    EXPECT_TRUE(AnyStatusContains(h.prompts, "Checkmate!"));
    EXPECT_EQ(h.prompts.LastStatus(0), "Checkmate: Black wins");
}

TEST(KeyboardPlay, FoolsMateWithTheCursorAlone) {
    ViewHarness h;
    EXPECT_EQ(h.view.focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(h.view.Input().CursorOn());
    // This Space only turns the cursor on and lifts nothing; the Space inside CursorMove does the
    // lifting.
    Key(h.view, Qt::Key_Space, QStringLiteral(" "));
    ASSERT_TRUE(h.view.Input().CursorOn());
    EXPECT_EQ(CursorSquare(h), "e1") << "the cursor starts on the king of the side to move";

    CursorMove(h, "f2", "f3");
    EXPECT_EQ(h.LetterAt("f3"), 'P');
    EXPECT_EQ(h.LetterAt("f2"), '.');
    EXPECT_EQ(h.prompts.LastStatus(0), "MOVE: f3");
    // The cursor stays where the last piece was dropped, so this walk starts on f3: one step left
    // and four up to e7.
    CursorMove(h, "e7", "e5");
    CursorMove(h, "g2", "g4");
    CursorMove(h, "d8", "h4");
    ExpectFoolsMateOnBoard(h);
}

TEST(KeyboardPlay, FoolsMateWithTypedMovesAsSanAndCoordinates) {
    ViewHarness h;
    TypedMove(h, "f3");
    EXPECT_EQ(h.prompts.LastStatus(0), "MOVE: f3");
    // The coordinate form must give the same status as SAN, "MOVE: e5", which the shared check
    // looks for.
    TypedMove(h, "e7e5");
    TypedMove(h, "g4");
    TypedMove(h, "Qh4");
    ExpectFoolsMateOnBoard(h);
}

TEST(KeyboardPlay, TheMoveEntryRefusesWhatIsNoMoveAndEscapeClosesIt) {
    ViewHarness h;
    // White's own pawn stands on e2, so the king cannot go there. TypedMove also checks that the
    // entry closes after the refusal.
    TypedMove(h, "Ke2");
    EXPECT_EQ(h.Game().HistoryIndex(), -1);
    EXPECT_EQ(h.prompts.LastStatus(0), "Not a move on this board: Ke2");

    Type(h.view, "e");
    ASSERT_TRUE(h.view.MoveEntry()->isVisibleTo(&h.view));
    // The entry now holds "e4", a legal move, so an unchanged history proves that Escape dropped
    // it.
    Type(*h.view.MoveEntry(), "4");
    Key(*h.view.MoveEntry(), Qt::Key_Escape);
    EXPECT_FALSE(h.view.MoveEntry()->isVisibleTo(&h.view));
    EXPECT_EQ(h.Game().HistoryIndex(), -1) << "Escape plays nothing";
    EXPECT_EQ(h.LetterAt("e2"), 'P');

    // Letters that begin no move, and letters with Ctrl, open nothing.
    h.view.MoveEntry()->clear();
    Type(h.view, "x");
    // The event carries the same text "e" that opened the entry above; only the Ctrl modifier
    // tells it apart.
    Key(h.view, Qt::Key_E, QStringLiteral("e"), Qt::ControlModifier);
    EXPECT_FALSE(h.view.MoveEntry()->isVisibleTo(&h.view));
}

TEST(KeyboardPlay, TheCursorIsDrawnAsAFrameOnlyWhileItIsOn) {
    ViewHarness h;
    // Counts the pixels of the exact cursor colour inside one square. It grabs the view anew at
    // each call, so it shows the state after the latest key.
    const auto frameOn = [&](const std::string& square) {
        const QPoint centre = h.Centre(square);
        const int side = h.view.Geometry().SquareSize();
        const QRect area(centre.x() - side / 2, centre.y() - side / 2, side, side);
        return CountColor(h.Grab(), area, colors::kKeyCursor);
    };
    // Nothing else in the view may use this colour, or the counts below would not measure the
    // cursor alone.
    EXPECT_EQ(CountColor(h.Grab(), h.Grab().rect(), colors::kKeyCursor), 0);
    Key(h.view, Qt::Key_Return, QStringLiteral("\r"));
    // The limit is 80 pixels, four sides of 20, which leaves the exact size and thickness of the
    // frame open.
    EXPECT_GT(frameOn("e1"), 4 * 20) << "a frame round the whole square";
    Key(h.view, Qt::Key_Up);
    // The square the cursor left must be redrawn without its frame.
    EXPECT_EQ(frameOn("e1"), 0);
    EXPECT_GT(frameOn("e2"), 4 * 20);
    Key(h.view, Qt::Key_Escape);
    EXPECT_FALSE(h.view.Input().CursorOn());
    EXPECT_EQ(CountColor(h.Grab(), h.Grab().rect(), colors::kKeyCursor), 0);
}

TEST(KeyboardPlay, ArrowsUndoAndRedoWhileTheCursorIsOffAndMoveItWhileOn) {
    ViewHarness h;
    TypedMove(h, "e4");
    TypedMove(h, "e5");
    Key(h.view, Qt::Key_Left);
    EXPECT_EQ(h.Game().HistoryIndex(), 0) << "Left is Undo without the cursor";
    Key(h.view, Qt::Key_Right);
    EXPECT_EQ(h.Game().HistoryIndex(), 1) << "Right is Redo";

    // After e4 e5 White is to move, so the cursor starts on e1; Left and Up then take it by way of
    // d1 to d2.
    Key(h.view, Qt::Key_Space, QStringLiteral(" "));
    Key(h.view, Qt::Key_Left);
    Key(h.view, Qt::Key_Up);
    EXPECT_EQ(h.Game().HistoryIndex(), 1) << "the arrows move the cursor and undo nothing";
    EXPECT_EQ(CursorSquare(h), "d2");
    // A lifted piece goes back when the cursor is switched off.
    Key(h.view, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(h.Game().IsLifted());
    // One Escape does both: it puts the lifted pawn back and switches the cursor off.
    Key(h.view, Qt::Key_Escape);
    EXPECT_FALSE(h.Game().IsLifted());
    EXPECT_EQ(h.LetterAt("d2"), 'P');
    Key(h.view, Qt::Key_Left);
    EXPECT_EQ(h.Game().HistoryIndex(), 0) << "after Escape Left is Undo again";
}

TEST(KeyboardPlay, OnATurnedBoardTheArrowsFollowTheScreen) {
    ViewHarness h;
    h.view.FlipBoardCommand();
    Key(h.view, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(CursorSquare(h), "e1");
    Key(h.view, Qt::Key_Down);   // towards the screen's bottom: Black's side
    Key(h.view, Qt::Key_Right);  // towards the screen's right: the a-file
    EXPECT_EQ(CursorSquare(h), "d2");
    // The first Up goes from d2 to d1, the top row of the turned board; the second has nowhere to
    // go and changes nothing.
    Key(h.view, Qt::Key_Up);
    Key(h.view, Qt::Key_Up);
    EXPECT_EQ(CursorSquare(h), "d1") << "the cursor stays on the board";
    Key(h.view, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(h.Game().IsLifted());
    WalkCursorTo(h, "d3");
    // Space drops a lifted piece just as Enter does. The pawn on d2 blocks the way from d1 to d3,
    // so the drop is refused.
    Key(h.view, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(h.LetterAt("d1"), 'Q') << "a queen cannot jump over its pawn";
    EXPECT_EQ(h.Game().HistoryIndex(), -1);
}

// The cursor lifts nothing that the mouse could not lift, and says why as the mouse does.
TEST(KeyboardPlay, TheCursorKeepsTheChecksOfTheMouse) {
    // asMessage tells where the refusal is expected: in the list of messages or, if false, as the
    // latest status.
    struct Case {
        const char* name;
        bool started;
        bool engineWhite;
        std::string said;
        bool asMessage;
    };
    for (const Case& c : std::vector<Case>{
             {"paused clock", false, false, "Enable Clock(Ctrl+K) to (re)start the game", true},
             {"engine to move", true, true, "Engine is playing", false},
         }) {
        // Each case gets its own harness, so no text from the case before can satisfy the check.
        ViewHarness h(c.started);
        h.engines.white = c.engineWhite;
        // Switching the cursor on and walking work in both cases; only the lift is refused.
        Key(h.view, Qt::Key_Space, QStringLiteral(" "));
        WalkCursorTo(h, "e2");
        Key(h.view, Qt::Key_Space, QStringLiteral(" "));
        EXPECT_FALSE(h.Game().IsLifted()) << c.name;
        // back() on an empty vector is undefined, so a missing message is compared as an empty
        // text and fails as an ordinary mismatch.
        if (c.asMessage)
            EXPECT_EQ(h.prompts.messages.empty() ? "" : h.prompts.messages.back(), c.said) << c.name;
        else
            EXPECT_EQ(h.prompts.LastStatus(0), c.said) << c.name;
    }
}

TEST(KeyboardPlay, TheAccessibleDescriptionFollowsTheGame) {
    ViewHarness h;
    EXPECT_EQ(h.view.accessibleName().toStdString(), "Chess board");
    EXPECT_EQ(h.view.accessibleDescription().toStdString(),
              "White: King e1, Queen d1, Rooks a1 h1, Bishops c1 f1, Knights b1 g1, Pawns a2 b2 c2 d2 e2 f2 g2 h2; "
              "Black: King e8, Queen d8, Rooks a8 h8, Bishops c8 f8, Knights b8 g8, Pawns a7 b7 c7 d7 e7 f7 g7 h7; "
              "White to move");

    QStringList told;
    // Connected before the first move, so the list holds every description announced during play,
    // whether the move came by mouse or by typing.
    QObject::connect(&h.view, &CQuendricView::accessibleDescriptionChanged, [&](const QString& text) { told << text; });
    h.Drag("e2", "e4");
    TypedMove(h, "e5");
    TypedMove(h, "Nf3");
    // Moved pieces keep their place by file: the e4 pawn stands between d2 and f2, and the knight
    // on f3 follows b1.
    const std::string afterNf3 =
        "White: King e1, Queen d1, Rooks a1 h1, Bishops c1 f1, Knights b1 f3, Pawns a2 b2 c2 d2 e4 f2 g2 h2; "
        "Black: King e8, Queen d8, Rooks a8 h8, Bishops c8 f8, Knights b8 g8, Pawns a7 b7 c7 d7 e5 f7 g7 h7; "
        "Black to move; last move Nf3";
    EXPECT_EQ(h.view.accessibleDescription().toStdString(), afterNf3);
    ASSERT_FALSE(told.isEmpty()) << "screen readers are told of the change";
    EXPECT_EQ(told.back().toStdString(), afterNf3);
    // removeDuplicates returns how many entries it removed, and also changes the list, so it comes
    // after the check of the last entry.
    EXPECT_EQ(told.removeDuplicates(), 0) << "told once for each change, not for each redraw";

    // The cursor is off, so Left undoes Nf3: the knight is back on g1 and the last move is e5
    // again.
    Key(h.view, Qt::Key_Left);
    EXPECT_NE(h.view.accessibleDescription().toStdString().find("Knights b1 g1"), std::string::npos);
    EXPECT_NE(h.view.accessibleDescription().toStdString().find("White to move; last move e5"), std::string::npos);

    // With the cursor on, the description says where it is and what stands there.
    Key(h.view, Qt::Key_Space, QStringLiteral(" "));
    const std::string withCursor = h.view.accessibleDescription().toStdString();
    EXPECT_NE(withCursor.find("; cursor on e1, White King"), std::string::npos) << withCursor;
}

TEST(BoardDescription, NamesASinglePieceInTheSingularAndTheSideToMove) {
    TestGame t;
    // The FEN puts White's king on a1 and knights on c1 and e1, Black's king on h8, with Black to
    // move. One king reads "King", two knights "Knights".
    ReadFenPosition(t.game, "7k/8/8/8/8/8/8/K1N1N3 b - - 0 1");
    // An empty last move leaves that part out, and without a row and column there is no cursor
    // part.
    EXPECT_EQ(DescribeBoard(t.game, ""), "White: King a1, Knights c1 e1; Black: King h8; Black to move");
    // The last move is printed as handed in and not checked against the board: "Kg8" appears
    // although the king stands on h8. Row 0, column 7 is the cursor on h8.
    EXPECT_EQ(DescribeBoard(t.game, "Kg8", 0, 7), "White: King a1, Knights c1 e1; Black: King h8; Black to move; "
                                                 "last move Kg8; cursor on h8, Black King");
}

}  // namespace
}  // namespace quendric::test
