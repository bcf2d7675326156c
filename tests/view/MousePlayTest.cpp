// Playing on the board with the mouse and the keys, as a user does.
#include "tests/view/ViewHarness.h"
#include "view/CMoveListView.h"
#include "view/CPickPieceDialog.h"
#include "view/CWindowPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Scripted answers, except that the piece is chosen in the real Pick piece dialog.
class PickInDialogPrompts : public ScriptedPrompts {
public:
    // The parent goes only to the real window prompts; all prompts other than the piece choice
    // keep the scripted behaviour of the base.
    explicit PickInDialogPrompts(QWidget* parent) : m_window(parent) {}
    // Counts the call as the scripted version is expected to, so pickDialogs stays usable, then
    // blocks in the real dialog until it is closed.
    PieceCode PickPiece() override {
        ++pickDialogs;
        return m_window.PickPiece();
    }

private:
    CWindowPrompts m_window;
};

// While the next modal dialog is open: click the button of a piece, remember the choice text,
// and press OK.
void ChooseInPickDialog(int letter, QString* shownText) {
    // A zero timer runs its lambda only once an event loop turns, here the dialog's own. So this
    // must be called before the drag that opens the dialog, and shownText must live until the
    // dialog has closed.
    QTimer::singleShot(0, [letter, shownText] {
        auto* dialog = qobject_cast<CPickPieceDialog*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only the lambda, not the test that queued it.
        ASSERT_NE(dialog, nullptr);
        // The click comes before the label is read, because the label is to show the piece just
        // selected.
        dialog->ButtonFor(letter)->click();
        *shownText = dialog->ChoiceLabel()->text();
        // Closing the dialog lets the blocked PickPiece return, and with it the drag that asked
        // for the piece.
        dialog->accept();
    });
}

// Scripted piece choices that note what the game looked like while the choice was open.
class PromptsThatLookAtTheGame : public ScriptedPrompts {
public:
    // Keeps a reference, so the game must outlive these prompts; the test declares its harness
    // first.
    explicit PromptsThatLookAtTheGame(const ChessGame& game) : m_game(game) {}
    PieceCode PickPiece() override {
        // Noted before the answer is given: an index that had already grown here would mean the
        // move was made before the piece was chosen.
        historyWhileAsked.push_back(m_game.HistoryIndex());
        return ScriptedPrompts::PickPiece();
    }
    std::vector<int> historyWhileAsked;

private:
    const ChessGame& m_game;
};

// sendEvent delivers the key straight to the widget and returns when it is handled, so the tests
// can check the board on the next line without focus or an event loop.
void PressKey(QWidget& widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
}

TEST(MousePlay, ThePromotionPieceIsChosenBeforeTheMoveAndCancelPutsThePawnBack) {
    ViewHarness h;
    PromptsThatLookAtTheGame prompts(h.Game());
    h.view.SetPrompts(&prompts);
    // Eight half-moves bring the white pawn from a2 by way of b5 and a6 to b7. Black's knight
    // still stands on b8 and the rook on a8, while c8 is empty because its bishop went to b7 and
    // was taken there.
    for (const auto& move : std::vector<std::pair<const char*, const char*>>{
             {"a2", "a4"}, {"b7", "b5"}, {"a4", "b5"}, {"a7", "a6"}, {"b5", "a6"}, {"c8", "b7"}, {"a6", "b7"}, {"e7", "e6"}})
        h.Drag(move.first, move.second);
    // A drop on the last rank that is not legal asks nothing.
    h.Drag("b7", "b8");
    // c8 is empty, so the pawn has nothing to take on that diagonal; b8 just before was blocked by
    // the knight.
    h.Drag("b7", "c8");
    EXPECT_EQ(prompts.pickDialogs, 0);
    // Drops what the refused moves above may have left, so the empty check below speaks for the
    // cancelled promotion alone.
    prompts.messages.clear();
    const int before = h.Game().HistoryIndex();
    const std::size_t records = h.events.records.size();
    h.Drag("b7", "a8");  // the scripted choice is Cancel
    EXPECT_EQ(prompts.historyWhileAsked, std::vector<int>{before}) << "asked before the move was made";
    EXPECT_EQ(h.Game().HistoryIndex(), before);
    EXPECT_EQ(h.LetterAt("b7"), 'P');
    EXPECT_EQ(h.LetterAt("a8"), 'r');
    EXPECT_EQ(h.events.records.size(), records) << "a cancelled promotion leaves no trace";
    EXPECT_TRUE(prompts.messages.empty());

    prompts.picks = {PieceFromLetter('N')};
    h.Drag("b7", "a8");
    // Both entries are equal because the cancelled try added no move: the second question was
    // asked at the same index as the first.
    EXPECT_EQ(prompts.historyWhileAsked, (std::vector<int>{before, before}));
    EXPECT_EQ(h.Game().HistoryIndex(), before + 1);
    EXPECT_EQ(h.LetterAt("a8"), 'N');
    EXPECT_EQ(prompts.pickDialogs, 2);

    EXPECT_EQ(prompts.pickDialogs, 2);
}

TEST(MousePlay, AShortGameWithCastlingEnPassantAndAPromotionChosenInTheDialog) {
    ViewHarness h;
    PickInDialogPrompts prompts(&h.view);
    h.view.SetPrompts(&prompts);
    // The order matters: f7-f5 comes directly before e5xf6, as en passant requires. Nc6, Qd6 and
    // Bd7 clear Black's queen side for castling, Nf3 and Bc4 clear White's king side, and Black's
    // Nf6 leaves the rook on h8 for the pawn on g7 to take.
    const char* moves[][2] = {{"e2", "e4"}, {"d7", "d5"}, {"e4", "e5"}, {"f7", "f5"}, {"e5", "f6"},
                              {"b8", "c6"}, {"f6", "g7"}, {"d8", "d6"}, {"g1", "f3"}, {"c8", "d7"},
                              {"f1", "c4"}, {"e8", "c8"}, {"e1", "g1"}, {"g8", "f6"}};
    for (const auto& move : moves) {
        const int before = h.Game().HistoryIndex();
        h.Drag(move[0], move[1]);
        // Stops at the first move that is not recorded, since the later ones depend on the
        // position it should have made.
        ASSERT_EQ(h.Game().HistoryIndex(), before + 1) << move[0] << "-" << move[1];
    }
    EXPECT_EQ(h.LetterAt("f5"), '.') << "the pawn taken en passant";
    // Records count from 0, so index 4 is the fifth half-move, e5xf6. The text is compared
    // exactly, with its trailing space.
    EXPECT_EQ(h.Game().Record(4).statusText, "MOVE: exf6 En passent! ");
    // Castling was dragged as a king move only, e8 to c8 and e1 to g1; the rooks must have moved
    // along by themselves.
    EXPECT_EQ(h.LetterAt("c8"), 'k');
    EXPECT_EQ(h.LetterAt("d8"), 'r');
    EXPECT_EQ(h.LetterAt("a8"), '.');
    EXPECT_EQ(h.LetterAt("g1"), 'K');
    EXPECT_EQ(h.LetterAt("f1"), 'R');
    EXPECT_EQ(h.LetterAt("h1"), '.');

    QString choiceText;
    // Queued first, because the drag below does not return until the dialog is closed.
    ChooseInPickDialog('Q', &choiceText);
    h.Drag("g7", "h8");
    EXPECT_EQ(choiceText, "Selected White Queen");
    EXPECT_EQ(prompts.pickDialogs, 1);
    EXPECT_EQ(h.LetterAt("h8"), 'Q');
    EXPECT_EQ(h.LetterAt("g7"), '.');
    EXPECT_EQ(prompts.LastStatus(0), "MOVE: gxh8=Q");
    EXPECT_EQ(h.events.records.back(), (PeerRecord{0, 0, 1, 6, 0, 7, 1, 'Q', 0, 0, 0, 2, 5}));

    const CMoveListView& list = *h.view.MoveListControl();
    // Fourteen moves from the table and the promotion make 15 half-moves: seven full rows and an
    // eighth with White's move alone. Row 5 holds half-moves 10 and 11, counted from 0.
    ASSERT_EQ(list.RowCount(), 8);
    EXPECT_EQ(list.RowText(0), "1. e4 d5");
    EXPECT_EQ(list.RowText(5), "6. Bc4 O-O-O");
    EXPECT_EQ(list.RowText(7), "8. gxh8=Q");
    EXPECT_EQ(list.ShownRow(), 7);
}

TEST(MousePlay, ARefusedMoveShowsItsMessageAndChangesNothing) {
    ViewHarness h;
    h.Drag("e2", "e4");
    h.Drag("e7", "e5");
    const std::string before = h.LetterAt("g1") + std::string(1, h.LetterAt("e2"));
    h.Drag("g1", "g3");
    const std::string text = "Invalid move! g1 N cannot move to g3";
    ASSERT_EQ(h.prompts.messages.size(), 1u);
    EXPECT_EQ(h.prompts.messages[0], text);
    EXPECT_EQ(h.prompts.LastStatus(0), text);
    EXPECT_TRUE(h.prompts.statuses.back().log);
    EXPECT_EQ(h.Game().HistoryIndex(), 1);
    EXPECT_EQ(h.LetterAt("g1"), 'N');
    EXPECT_EQ(h.Game().TurnColor(), kWhite);
    // Row 7, column 6 is g1, as rows count down from the eighth rank. The knight was lifted for
    // the drag, so this checks that it is drawn on its square again.
    EXPECT_TRUE(BoardStyle::ShowsPieceOn(h.Game(), 7, 6));

    // d2 still holds White's own pawn, which gives a different message from a move the piece
    // cannot make.
    h.Drag("d1", "d2");
    EXPECT_EQ(h.prompts.messages.back(), "Invalid move! From piece color is same as to piece_color");
}

TEST(MousePlay, UndoAndRedoWithTheArrowKeysAndTheEndsWithHomeAndEnd) {
    ViewHarness h;
    h.Drag("e2", "e4");
    h.Drag("e7", "e5");
    h.Drag("g1", "f3");
    PressKey(h.view, Qt::Key_Left);
    EXPECT_EQ(h.LetterAt("g1"), 'N');
    EXPECT_EQ(h.LetterAt("f3"), '.');
    EXPECT_EQ(h.Game().TurnColor(), kWhite);
    EXPECT_EQ(h.events.records.back(), (PeerRecord{EventUndo, 1}));
    PressKey(h.view, Qt::Key_Right);
    EXPECT_EQ(h.LetterAt("f3"), 'N');
    EXPECT_EQ(h.events.records.back(), (PeerRecord{EventRedo, 1}));
    PressKey(h.view, Qt::Key_Home);
    // The index is that of the last move made, so -1 means the start position and 2 the third
    // half-move.
    EXPECT_EQ(h.Game().HistoryIndex(), -1);
    EXPECT_EQ(h.LetterAt("e2"), 'P');
    PressKey(h.view, Qt::Key_End);
    EXPECT_EQ(h.Game().HistoryIndex(), 2);
    EXPECT_EQ(h.LetterAt("e5"), 'p');

    // Without manual editing the keys do nothing.
    h.Game().SetEditing(false);
    // The count is compared after the key press, so an undo sent to the peer would be noticed even
    // if the board stayed the same.
    const std::size_t sent = h.events.records.size();
    PressKey(h.view, Qt::Key_Left);
    EXPECT_EQ(h.Game().HistoryIndex(), 2);
    EXPECT_EQ(h.events.records.size(), sent);
}

TEST(MousePlay, MovesOnATurnedBoardAreMadeAtTheSquaresAsShown) {
    ViewHarness h;
    h.view.FlipBoardCommand();
    // On the turned board e2 is near the top of the screen.
    EXPECT_LT(h.Centre("e2").y(), h.Centre("e7").y());
    h.Drag("e2", "e4");
    EXPECT_EQ(h.LetterAt("e4"), 'P');
    // Row 6 is the second rank counted from the top of an unturned board (8 - 2 = 6); a record in
    // screen coordinates would differ.
    EXPECT_EQ(h.Game().Record(0).fromRow, 6) << "the record keeps normal coordinates";
    h.Drag("d7", "d5");
    h.Drag("e4", "d5");
    EXPECT_EQ(h.LetterAt("d5"), 'P');
    EXPECT_EQ(h.prompts.LastStatus(0), "MOVE: exd5");
    EXPECT_TRUE(h.view.IsBoardTurned());
}

TEST(MousePlay, TurnPromptsAndPressesThatPickNothingUp) {
    ViewHarness paused(false);
    paused.Press(paused.Centre("e2"));
    ASSERT_EQ(paused.prompts.messages.size(), 1u);
    EXPECT_EQ(paused.prompts.messages[0], "Enable Clock(Ctrl+K) to (re)start the game");
    EXPECT_FALSE(paused.Game().IsLifted());

    ViewHarness h;
    h.Drag("e2", "e4");
    // After e4 it is Black's turn, so White's pawn on d2 is the wrong colour to lift.
    h.Press(h.Centre("d2"));
    EXPECT_EQ(h.prompts.LastStatus(0), "It is your turn to move");
    EXPECT_FALSE(h.Game().IsLifted()) << "White pieces are not Black's to lift";
    // A press in the corner of a square, outside its circle, lifts nothing either.
    const Rect d7 = h.view.Geometry().SquareRect(1, 3);
    // Two pixels in from the corner is inside the square's rectangle but outside the circle that
    // picks a piece up.
    h.Press(QPoint(d7.left + 2, d7.top + 2));
    EXPECT_FALSE(h.Game().IsLifted());
    h.Press(h.Centre("d7"));
    EXPECT_TRUE(h.Game().IsLifted());
    h.Release(h.Centre("d7"));
    EXPECT_EQ(h.Game().HistoryIndex(), 0) << "dropped where it was lifted: no move";

    h.hooks.replay->running = true;
    h.Press(h.Centre("d7"));
    EXPECT_EQ(h.prompts.LastStatus(0), "Replay is in progress");
    EXPECT_TRUE(h.prompts.statuses.back().log);
    h.hooks.replay->running = false;

    // Black is to move here, so it is Black's engine that blocks the press.
    h.engines.black = true;
    h.Press(h.Centre("d7"));
    EXPECT_EQ(h.prompts.LastStatus(0), "Engine is playing");
    EXPECT_FALSE(h.Game().IsLifted());
    h.engines.blackAnalyzes = true;
    h.Press(h.Centre("d7"));
    EXPECT_TRUE(h.Game().IsLifted()) << "an engine that only analyses lets the user move";
    // Completes the press on d7 as a real move, which leaves White to move for the peer check
    // below.
    h.Release(h.Centre("d5"));
    EXPECT_EQ(h.LetterAt("d5"), 'p');

    h.hooks.peerConnected = true;
    h.Game().SetMayMove(false);
    // e4 holds a pawn of the side to move, so the refusal comes from the peer's turn and not from
    // the piece's colour.
    h.Press(h.Centre("e4"));
    EXPECT_EQ(h.prompts.LastStatus(0), "Your opponnent's turn to move");
}

TEST(MousePlay, AReleaseOutsideTheViewPutsTheLiftedPieceBack) {
    ViewHarness h;
    h.Press(h.Centre("g1"));
    h.MoveTo(QPoint(200, 200));
    // The negative x lies left of the view, so there is no square to drop on.
    h.Release(QPoint(-40, 500));
    EXPECT_FALSE(h.Game().IsLifted());
    EXPECT_EQ(h.LetterAt("g1"), 'N');
    EXPECT_TRUE(BoardStyle::ShowsPieceOn(h.Game(), 7, 6));
    EXPECT_EQ(h.Game().HistoryIndex(), -1);
    // The next move is an ordinary one.
    h.Drag("g1", "f3");
    EXPECT_EQ(h.LetterAt("f3"), 'N');
}

TEST(MousePlay, TheRightButtonPlacesAPieceChosenInPickPiece) {
    ViewHarness h;
    h.prompts.picks = {PieceFromLetter('q')};
    h.Press(h.Centre("e4"), Qt::RightButton);
    EXPECT_EQ(h.LetterAt("e4"), 'q');
    EXPECT_EQ(h.prompts.pickDialogs, 1);
    // Placing a piece is not a move: the turn stays with White although a black queen was put
    // down.
    EXPECT_EQ(h.Game().TurnColor(), kWhite);

    h.Game().SetEditing(false);
    h.Press(h.Centre("d4"), Qt::RightButton);
    EXPECT_EQ(h.prompts.LastStatus(0), "Editing disabled");
    EXPECT_EQ(h.LetterAt("d4"), '.');

    // Editing is allowed again, so that the next refusal can only come from the peer and the
    // engine.
    h.Game().SetEditing(true);
    h.hooks.peerConnected = true;
    h.engines.white = true;
    h.Press(h.Centre("d4"), Qt::RightButton);
    EXPECT_EQ(h.prompts.LastStatus(0), "Connected to network and Engine is playing");
    // Still the one dialog from the first press: both refusals came before a piece was asked for.
    EXPECT_EQ(h.prompts.pickDialogs, 1);
}

}  // namespace
}  // namespace quendric::test
