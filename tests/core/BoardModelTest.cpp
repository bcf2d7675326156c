// The board model: geometry, orientation, state flags, reset and new game.
#include "tests/support/TestPorts.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

TEST(BoardModel, ResetPutsTheInitialPosition) {
    TestGame t;
    EXPECT_EQ(t.Placement(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    // Row 0 is rank 8 and column 0 the a-file, so (7, 4) is e1, (0, 3) is d8 and (4, 4) is the
    // empty e4.
    const BoardSquare& king = t.game.At(7, 4);
    EXPECT_EQ(king.GetPiece(), (PieceCode{'K', kWhite, kKing}));
    EXPECT_EQ(t.game.At(0, 3).GetPiece(), (PieceCode{'q', kBlack, kQueen}));
    EXPECT_EQ(t.game.At(4, 4).GetPiece(), kEmptyPiece);
    EXPECT_EQ(t.game.TurnColor(), kWhite);
    // Both indexes count half-moves from 0, so -1 stands for the position before the first move.
    EXPECT_EQ(t.game.HistoryIndex(), -1);
    EXPECT_EQ(t.game.LastMoveIndex(), -1);
    EXPECT_FALSE(t.game.HasLastMoveMarkers());
    EXPECT_EQ(t.prompts.LastStatus(3), "0:0:0");
    EXPECT_EQ(t.prompts.LastStatus(5), "0:0:0");
    EXPECT_GE(t.hooks.resets, 1);
}

TEST(BoardModel, ResetOnATurnedBoardKeepsItTurned) {
    TestGame t;
    t.display.TurnBoard(!t.display.IsBoardTurned());
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.game.ResetBoard();
    EXPECT_TRUE(t.display.IsBoardTurned());
    EXPECT_EQ(t.Placement(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
}

TEST(BoardModel, StateFlagsPackAndUnpackEveryBit) {
    TestGame t;
    // The flags are packed into the current move's record, so a move has to be made before
    // Record(0) can be used.
    ASSERT_EQ(t.Move("g1", "f3"), 0);
    for (int bit = 0; bit < 12; ++bit) {
        const std::uint32_t flags = 1u << bit;
        t.game.ApplyStateFlags(flags);
        t.game.PackStateFlags();
        EXPECT_EQ(t.game.Record(0).flags, flags);
        // Clearing the live flags first means the bit read back can only have come from the
        // record.
        t.game.ApplyStateFlags(0);
        t.game.UnpackStateFlags();
        EXPECT_EQ(t.game.CurrentStateFlags(), flags) << "bit " << bit;
    }
    t.game.TakeBack(false);
    EXPECT_EQ(t.game.CurrentStateFlags(), 0u);  // the start position of a new game has every right
}

TEST(BoardModel, NewGameAsksToSaveOnlyAfterMoves) {
    TestGame t;
    t.game.NewGameCommand();
    EXPECT_TRUE(t.prompts.questions.empty());
    ASSERT_EQ(t.events.records.size(), 1u);
    EXPECT_EQ(t.events.records[0], PeerRecord{EventNewGame});

    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.events.records.clear();
    // Cancel has to stop the command before it touches the board or the history or tells the peer.
    t.prompts.answers = {Answer::Cancel};
    t.game.NewGameCommand();
    EXPECT_EQ(t.prompts.questions.back(), "Do you want to save the playing game");
    EXPECT_EQ(t.LetterAt("e4"), 'P');
    EXPECT_EQ(t.game.HistoryIndex(), 0);
    EXPECT_TRUE(t.events.records.empty());

    t.prompts.answers = {Answer::Yes};
    t.game.NewGameCommand();
    EXPECT_EQ(t.hooks.saves, 1);
    EXPECT_EQ(t.LetterAt("e4"), '.');
    EXPECT_EQ(t.game.HistoryIndex(), -1);
    EXPECT_EQ(t.events.records.back(), PeerRecord{EventNewGame});
}

TEST(BoardModel, ResetWithAPeerKeepsTheLocalColour) {
    TestGame t;
    t.hooks.peerConnected = true;
    // With a peer the turn colour is the local player's own colour. It stays Black through the
    // reset, and since White begins, the local player may not move yet.
    t.game.SetTurnColor(kBlack);
    EXPECT_EQ(t.game.StartNewGame(), 0);
    EXPECT_EQ(t.game.TurnColor(), kBlack);
    EXPECT_FALSE(t.game.MayMove());
}

}  // namespace
}  // namespace quendric::test
