// The dialogs of the board view: their buttons and texts, and the lost pieces they show.
#include "net/PeerRecords.h"
#include "core/LostPieces.h"
#include "tests/view/ViewHarness.h"
#include "view/CEnterMoveDialog.h"
#include "view/CGameStateDialog.h"
#include "view/CGoToMoveDialog.h"
#include "view/CLostPiecesDialog.h"
#include "view/CPickPieceDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Having chosen nothing is a state of its own with its own text, apart from choosing the blank,
// which is the last case below.
TEST(PickPieceDialog, ThirteenButtonsSetTheChoiceAndItsText) {
    CPickPieceDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Pick piece");
    EXPECT_EQ(dialog.ChoiceLabel()->text(), "Selected nothing");
    EXPECT_EQ(dialog.Choice().letter, kNothingChosen);
    struct Case {
        int letter;
        int type;
        int color;
        const char* text;
    };
    // Capital letters are White's with colour 2, small ones Black's with colour 1. Types run from
    // 1 for the pawn to 6 for the king, and the blank has 0 for both.
    const Case cases[] = {
        {'R', 2, 2, "Selected White Rook"},   {'N', 3, 2, "Selected White Knight"}, {'B', 4, 2, "Selected White Bishop"},
        {'Q', 5, 2, "Selected White Queen"},  {'K', 6, 2, "Selected White King"},   {'P', 1, 2, "Selected White Pawn"},
        {'r', 2, 1, "Selected Black Rook"},   {'n', 3, 1, "Selected Black Knight"}, {'b', 4, 1, "Selected Black Bishop"},
        {'q', 5, 1, "Selected Black Queen"},  {'k', 6, 1, "Selected King Black"},   {'p', 1, 1, "Selected Black Pawn"},
        {-1, 0, 0, "Selected Blank"},
    };
    for (const Case& c : cases) {
        QAbstractButton* button = dialog.ButtonFor(c.letter);
        ASSERT_NE(button, nullptr) << c.text;
        EXPECT_TRUE(button->isEnabled());
        button->click();
        EXPECT_EQ(dialog.ChoiceLabel()->text(), c.text);
        // PieceCode takes the colour before the type, the reverse of Case: the White knight's row
        // {'N', 3, 2} is compared as {'N', 2, 3}. Rooks of White would not reveal a swap, as both
        // their numbers are 2.
        EXPECT_EQ(dialog.Choice(), (PieceCode{c.letter, c.color, c.type})) << c.text;
    }
    EXPECT_EQ(dialog.ButtonFor('x'), nullptr);
}

TEST(PickPieceDialog, APromotionOffersOnlyTheFourPiecesOfTheMover) {
    for (const int mover : {kWhite, kBlack}) {
        CPickPieceDialog dialog(nullptr, mover);
        const std::string offered = mover == kWhite ? "QRBN" : "qrbn";
        // All twelve letters are tried, so the king and pawn of the mover and the whole other side
        // must be without a button.
        for (const char letter : std::string("QRBNKPqrbnkp")) {
            const bool expected = offered.find(letter) != std::string::npos;
            EXPECT_EQ(dialog.ButtonFor(letter) != nullptr, expected) << letter;
        }
        EXPECT_EQ(dialog.ButtonFor(kEmptyLetter), nullptr) << "no blank for a promotion";
        QAbstractButton* knight = dialog.ButtonFor(mover == kWhite ? 'N' : 'n');
        ASSERT_NE(knight, nullptr);
        EXPECT_EQ(knight->accessibleName(), mover == kWhite ? "White Knight" : "Black Knight");
        knight->click();
        EXPECT_EQ(dialog.Choice().type, kKnight);
    }
}

TEST(LostPieces, CapturesEnPassantAndUndoInTheDialog) {
    ViewHarness h;
    EXPECT_TRUE(LostPieces(h.Game()).empty());
    h.Drag("e2", "e4");
    h.Drag("d7", "d5");
    h.Drag("e4", "d5");
    CLostPiecesDialog dialog;
    // The harness stands in for the dialog and keeps the list it was given in lostShown; the test
    // passes that list on to a real dialog to read its slots.
    h.view.LostPiecesCommand();
    dialog.SetLostPieces(h.dialogs.lostShown);
    EXPECT_EQ(dialog.windowTitle(), "Lost Pieces");
    // Slots go by the colour of the lost piece, not of the side that took it: White's capture on
    // d5 fills Black's first slot.
    EXPECT_EQ(dialog.SlotLetter(kBlack, 0), 'p');
    EXPECT_EQ(dialog.SlotLetter(kBlack, 1), kEmptyLetter);
    EXPECT_EQ(dialog.SlotLetter(kWhite, 0), kEmptyLetter);

    // After e5 and f5 White takes en passant on f6: the destination was empty.
    h.Drag("c7", "c6");
    h.Drag("d5", "d6");
    h.Drag("e7", "e5");
    h.Drag("d6", "d7");
    h.Drag("e8", "e7");
    h.Drag("g2", "g4");
    h.Drag("e5", "e4");
    h.Drag("f2", "f4");
    // The double step from f2 to f4 passed f3, which the pawn on e4 attacks. Black therefore lands
    // on the empty f3 and removes the pawn from f4, so a list built from what stood on the
    // destination square would miss it.
    h.Drag("e4", "f3");
    ASSERT_EQ(h.LetterAt("f3"), 'p');
    ASSERT_EQ(h.LetterAt("f4"), '.');
    h.view.LostPiecesCommand();
    dialog.SetLostPieces(h.dialogs.lostShown);
    EXPECT_EQ(dialog.SlotLetter(kWhite, 0), 'P') << "the pawn taken en passant";
    // Undo takes back the en passant capture, and the list asked for afterwards must no longer
    // hold the White pawn.
    h.view.UndoCommand();
    h.view.LostPiecesCommand();
    dialog.SetLostPieces(h.dialogs.lostShown);
    EXPECT_EQ(dialog.SlotLetter(kWhite, 0), kEmptyLetter);
}

TEST(LostPieces, APromotionCountsTheCapturedPieceNotTheNewOne) {
    TestGame t;
    t.SetPosition("1r5k/P7/8/8/8/8/8/4K3", kWhite, "-");
    // The choice of piece is queued first because the promotion asks for it while the move is
    // being made.
    t.prompts.picks = {PieceFromLetter('Q')};
    ASSERT_EQ(t.Move("a7", "b8"), 0);
    // White's pawn has left the board as well, but it became the queen, so the rook from b8 is the
    // one loss.
    EXPECT_EQ(LostPieces(t.game), (std::vector<PieceCode>{PieceFromLetter('r')}));
    t.game.TakeBack(false);
    // The turn is set explicitly so that the second promotion starts with White to move.
    t.game.SetTurnColor(kWhite);
    t.prompts.picks = {PieceFromLetter('N')};
    // This time the pawn steps straight to a8 and takes nothing. A pawn fewer and a knight more
    // must not count as a loss.
    ASSERT_EQ(t.Move("a7", "a8"), 0);
    EXPECT_TRUE(LostPieces(t.game).empty());
}

TEST(LostPieces, SeventeenPiecesOfASideDoNotSpillIntoTheOtherSide) {
    CLostPiecesDialog dialog;
    // One more than the sixteen slots, 0 to 15, that a side can fill. The seventeenth queen must
    // not appear in Black's slot 0.
    std::vector<PieceCode> lost(17, PieceFromLetter('Q'));
    dialog.SetLostPieces(lost);
    EXPECT_EQ(dialog.SlotLetter(kWhite, 15), 'Q');
    EXPECT_EQ(dialog.SlotLetter(kBlack, 0), kEmptyLetter);
}

// Clicks line k of the dialog's list as the user does.
void ClickLine(CGoToMoveDialog& dialog, int k) {
    QListWidget* list = dialog.MoveList();
    // visualItemRect answers in the viewport's coordinates, so the click is sent to the viewport
    // and not to the list itself.
    const QRect line = list->visualItemRect(list->item(k));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
}

TEST(GoToMoveDialog, SelectingALineShowsThePositionAfterItAtOnce) {
    ViewHarness h;
    h.Drag("e2", "e4");
    h.Drag("e7", "e5");
    h.Drag("g1", "f3");
    int selected = -1;
    // The callback receives the line's index from 0, so a click on Black's e5 reports 1.
    CGoToMoveDialog dialog({"1. e4", "            e5", "2. Nf3"}, [&selected](int k) { selected = k; });
    EXPECT_EQ(dialog.windowTitle(), "Go to move number");
    dialog.show();
    ClickLine(dialog, 1);
    EXPECT_EQ(selected, 1);

    h.dialogs.goToSelections = {1, 0};
    h.view.GoToMoveCommand();
    EXPECT_EQ(h.dialogs.goToLines, (std::vector<std::string>{"1. e4", "            e5", "2. Nf3"}));
    EXPECT_EQ(h.Game().HistoryIndex(), 0) << "the last line clicked was the first move";
    EXPECT_EQ(h.LetterAt("e4"), 'P');
    EXPECT_EQ(h.LetterAt("e5"), '.');
    // The peer is sent the move's number counted from 1, so history index 0 travels as 1.
    EXPECT_EQ(h.events.records.back(), (PeerRecord{EventGoToMove, 1, 0, 0, 0}));
}

TEST(GoToMoveDialog, OpeningItMovesNothingOnlyAClickDoes) {
    ViewHarness h;
    h.Drag("e2", "e4");
    h.Drag("e7", "e5");
    h.Drag("g1", "f3");
    // The three drags may already have left records, so those added by the dialog are counted from
    // here.
    const std::size_t dispatched = h.events.records.size();
    h.view.SetDialogs(nullptr);  // the real dialog
    h.view.show();
    bool shown = false;
    bool listFocused = false;
    // The checks below expect 2 and 1, so a callback that did not run would show up as -2.
    int indexWhileOpen = -2;
    int indexAfterClick = -2;
    // GoToMoveCommand does not return until the modal dialog closes, so the clicks are scheduled
    // beforehand and run in the dialog's own event loop. The captured locals are still alive then.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CGoToMoveDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->activateWindow();
        // A widget has the keyboard focus only in an active window, so the activation is awaited
        // before hasFocus is read.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        // Pending events get time to run, so that a move caused by opening the dialog would show
        // in the index read next.
        QTest::qWait(20);
        shown = dialog->isVisible();
        listFocused = dialog->MoveList()->hasFocus();
        indexWhileOpen = h.Game().HistoryIndex();
        ClickLine(*dialog, 1);
        indexAfterClick = h.Game().HistoryIndex();
        ClickLine(*dialog, 2);
        // Ok closes the dialog and lets GoToMoveCommand return to the checks below.
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    h.view.GoToMoveCommand();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(listFocused) << "the list takes the focus as it opens";
    EXPECT_EQ(indexWhileOpen, 2) << "opening the dialog moved the game";
    EXPECT_EQ(indexAfterClick, 1);
    EXPECT_EQ(h.Game().HistoryIndex(), 2) << "the last line clicked was the third move";
    EXPECT_EQ(h.LetterAt("f3"), 'N');
    const std::vector<PeerRecord> sent(h.events.records.begin() + static_cast<std::ptrdiff_t>(dispatched), h.events.records.end());
    EXPECT_EQ(sent, (std::vector<PeerRecord>{MakeGoToMoveEvent(2), MakeGoToMoveEvent(3)})) << "only the clicks reach the peer";
}

TEST(GoToMoveDialog, RefusedWithoutEditingOrWithoutMoves) {
    ViewHarness h;
    h.view.GoToMoveCommand();
    EXPECT_EQ(h.prompts.messages.back(), "No data found!");
    // There are still no moves, yet the message changes: the right to move about in the game is
    // checked before the history.
    h.Game().SetEditing(false);
    h.view.GoToMoveCommand();
    EXPECT_EQ(h.prompts.messages.back(), "Start and pause the Replay or enable editing!");
    // A replay that is both running and paused stands in for editing, so the command gets as far
    // as the empty history again.
    h.hooks.replay->running = h.hooks.replay->paused = true;
    h.view.GoToMoveCommand();
    EXPECT_EQ(h.prompts.messages.back(), "No data found!");
}

TEST(EnterMoveDialog, TheTypedMoveIsPlayedForTheSideToMove) {
    CEnterMoveDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Enter Move");
    dialog.MoveEdit()->setText("Nf3");
    EXPECT_EQ(dialog.MoveText(), "Nf3");

    ViewHarness h;
    // Short notation and from-to squares are both accepted. The three texts serve the first three
    // commands, and the fourth finds none left.
    h.dialogs.moveTexts = {"e4", "e7e5", "Nf3"};
    h.view.EnterMoveCommand();
    h.view.EnterMoveCommand();
    h.view.EnterMoveCommand();
    EXPECT_EQ(h.LetterAt("e4"), 'P');
    EXPECT_EQ(h.LetterAt("e5"), 'p');
    EXPECT_EQ(h.LetterAt("f3"), 'N');
    h.view.EnterMoveCommand();  // Cancel
    // Index 2 is the third move, so the cancelled entry added nothing.
    EXPECT_EQ(h.Game().HistoryIndex(), 2);
}

TEST(GameStateDialog, ShowsTheCastlingStatusAndTakesBackTheMovedFlags) {
    GameStateValues values;
    // Castling needs an unmoved king and rook. The White king's flag rules out both White sides,
    // while the Black h-rook's flag rules out the short side and leaves the long one.
    values.whiteKingMoved = true;
    values.blackRookHMoved = true;
    values.whiteToMove = false;
    CGameStateDialog dialog(values);
    EXPECT_EQ(dialog.windowTitle(), "Game State Information");
    EXPECT_FALSE(dialog.whiteLong->isChecked());
    EXPECT_FALSE(dialog.whiteShort->isChecked());
    EXPECT_TRUE(dialog.blackLong->isChecked());
    EXPECT_FALSE(dialog.blackShort->isChecked());
    EXPECT_TRUE(dialog.blackToMove->isChecked());
    EXPECT_EQ(dialog.blackRookA->text(), "Black Rook (Rank a)");
    // Clicking clears the king's flag. No White rook was marked as moved, so both castlings come
    // back at once.
    dialog.whiteKing->click();
    const GameStateValues taken = dialog.Values();
    EXPECT_FALSE(taken.whiteKingMoved);
    EXPECT_TRUE(taken.WhiteLongCastling());
    EXPECT_TRUE(taken.WhiteShortCastling());
}

TEST(GameStateDialog, OkChangesTheFlagsAndSaysHowToChangeTheTurnCancelChangesNothing) {
    ViewHarness h;
    {
        HomeMoves moved;
        moved.whiteKing = true;
        h.Game().SetMovedHomePieces(moved);
    }
    // No gameState handler is set yet, which the harness treats as Cancel: the values are shown,
    // but the game keeps its flags.
    h.view.GameStateCommand();
    EXPECT_TRUE(h.dialogs.gameStateShown.whiteKingMoved);
    EXPECT_TRUE(h.Game().MovedHomePieces().whiteKing) << "cancelled";
    EXPECT_TRUE(h.prompts.messages.empty());

    // The handler edits the values in place as a user would, and returning true stands for Ok.
    h.dialogs.gameState = [](GameStateValues& v) {
        v.whiteKingMoved = false;
        v.blackRookAMoved = true;
        return true;
    };
    h.view.GameStateCommand();
    EXPECT_FALSE(h.Game().MovedHomePieces().whiteKing);
    EXPECT_TRUE(h.Game().MovedHomePieces().blackRookA);
    EXPECT_EQ(h.prompts.messages.back(), "Changed game state, Use Edit->Manual Edit->Player Turn to chage Player's turn");
    // The newest record is still a pause, so the changed flags produced no record after it.
    EXPECT_EQ(h.events.records.back(), (PeerRecord{EventPause, 0})) << "nothing is sent to the peer";
}

}  // namespace
}  // namespace quendric::test
