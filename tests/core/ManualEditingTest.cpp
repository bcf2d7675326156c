// Manual editing: placements, Empty, Player Turn, Check Legal Move and Start Editing.
#include "tests/support/TestPorts.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// The game's row and column of a square given by name, whichever way the board is shown.
void GameSquare(const TestGame&, const std::string& name, int& row, int& col) { SquareOf(name, row, col); }

TEST(ManualEditing, PlacingAPieceIsRecordedAndUndone) {
    TestGame t;
    int row, col;
    GameSquare(t, "e4", row, col);
    t.prompts.picks = {PieceFromLetter('Q')};
    t.game.PlacePiece(0, row, col);
    EXPECT_EQ(t.LetterAt("e4"), 'Q');
    EXPECT_EQ(t.game.HistoryIndex(), 0);
    EXPECT_EQ(t.game.TurnColor(), kWhite);
    const MoveRecord& rec = t.game.Record(0);
    EXPECT_EQ(rec.fromRow, 4);
    EXPECT_EQ(rec.toRow, 4);
    EXPECT_EQ(rec.destination.letter, -1);
    EXPECT_EQ(rec.halfmoveCount, 0);
    EXPECT_EQ(t.events.records.back(), (PeerRecord{0, 0, 4, 4, 4, 4, 2, 'Q', 0, 0, 0, 2, 5}));
    t.game.UndoCommand();
    EXPECT_EQ(t.LetterAt("e4"), '.');
    EXPECT_EQ(t.game.TurnColor(), kBlack);  // every step switches the turn
    t.game.SetTurnColor(kWhite);
    t.game.RedoCommand();
    ASSERT_EQ(t.Move("g1", "f3"), 0);
    EXPECT_EQ(t.game.HalfmoveCount(), 1);
}

TEST(ManualEditing, TheBlankEmptiesASquareAndUndoBringsThePieceBack) {
    TestGame t;
    t.display.TurnBoard(!t.display.IsBoardTurned());
    int row, col;
    GameSquare(t, "a1", row, col);
    t.prompts.picks = {PieceCode{-1, 0, 0}};
    t.game.PlacePiece(0, row, col);
    EXPECT_EQ(t.LetterAt("a1"), '.');
    // The record names a1 as the game's square (7, 0); the board it was placed on is turned
    // only in the drawing, so the record says it is not.
    EXPECT_EQ(t.events.records.back(), (PeerRecord{0, 0, 7, 0, 7, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
    t.game.TakeBack(true);
    EXPECT_EQ(t.LetterAt("a1"), 'R');
}

TEST(ManualEditing, AChosenPieceIsPlacedWithoutAskingAndCancelPlacesNothing) {
    TestGame t;
    int row, col;
    GameSquare(t, "d4", row, col);
    t.game.PlaceChosenPiece(row, col, PieceFromLetter('n'));
    EXPECT_EQ(t.prompts.pickDialogs, 0);
    EXPECT_EQ(t.LetterAt("d4"), 'n');
    GameSquare(t, "d5", row, col);
    t.game.PlacePiece(0, row, col);  // the scripted dialog answers Cancel
    EXPECT_EQ(t.prompts.pickDialogs, 1);
    EXPECT_EQ(t.LetterAt("d5"), '.');
    EXPECT_EQ(t.game.HistoryIndex(), 0);
    t.game.PlacePiece(1, row, col);  // any flag but 0: nothing
    EXPECT_EQ(t.prompts.pickDialogs, 1);
}

TEST(ManualEditing, EmptyKeepsWhatCanBeRedone) {
    TestGame t;
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.game.UndoCommand();
    t.game.EmptyBoard();
    EXPECT_EQ(t.hooks.copies, 1);
    EXPECT_EQ(t.Placement(), "8/8/8/8/8/8/8/8");
    EXPECT_EQ(t.events.records.back(), PeerRecord{EventClearBoard});
    t.game.RedoCommand();
    EXPECT_EQ(t.LetterAt("e4"), 'P');

    t.game.SetEditing(false);
    t.game.EmptyBoard();
    EXPECT_EQ(t.prompts.messages.back(), "Editing disabled");
    EXPECT_EQ(t.hooks.copies, 2);
    EXPECT_EQ(t.LetterAt("e4"), 'P');
}

TEST(ManualEditing, PlayerTurn) {
    TestGame t;
    t.prompts.answers = {Answer::No};
    t.game.PlayerTurn();
    EXPECT_EQ(t.prompts.questions.back(), "Choose Player turn,White turn - Yes,Black turn - No");
    EXPECT_EQ(t.game.TurnColor(), kBlack);

    TestGame net;  // the local player has Black and gives the move to White, the peer
    net.hooks.peerConnected = true;
    net.game.SetTurnColor(kBlack);
    net.prompts.answers = {Answer::Yes};
    net.game.PlayerTurn();
    EXPECT_FALSE(net.game.MayMove());
    EXPECT_EQ(net.game.TurnColor(), kBlack);
    EXPECT_EQ(net.events.records.back(), (PeerRecord{EventTurn, 1}));
}

TEST(ManualEditing, CheckLegalMoveAndStartEditing) {
    TestGame t;
    t.game.SetLocalPlayerName("ann");
    t.game.CheckLegalMoveCommand();
    EXPECT_FALSE(t.game.ChecksLegalMoves());
    EXPECT_EQ(t.prompts.messages.back(), "Disabled checking valid move");
    EXPECT_EQ(t.events.records.back(), (PeerRecord{EventLegalCheck, 0, 'a', 'n', 'n', 0}));

    t.game.StartEditing();  // editing is on: it goes off
    EXPECT_EQ(t.prompts.messages.back(), "Manual editing disabled");
    EXPECT_FALSE(t.game.IsEditing());
    const auto records = t.events.records.size();
    t.game.CheckLegalMoveCommand();  // does nothing with editing off
    EXPECT_EQ(t.events.records.size(), records);
    EXPECT_FALSE(t.game.ChecksLegalMoves());

    t.hooks.peerConnected = true;
    t.prompts.answers = {Answer::Yes};
    t.game.StartEditing();
    EXPECT_EQ(t.prompts.questions.back(), "Requesting for Manual editing. Proceed?");
    EXPECT_FALSE(t.game.IsEditing()) << "on until the peer agrees";
    EXPECT_EQ(t.events.records.back(), (PeerRecord{EventEditRequest, 'a', 'n', 'n', 0}));

    t.hooks.replay->running = true;
    t.game.StartEditing();
    EXPECT_EQ(t.prompts.messages.back(), "Replay is in progress! Puase the demo to activate this feature");
}

}  // namespace
}  // namespace quendric::test
