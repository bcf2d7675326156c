// The board model: geometry, orientation, state flags, reset and new game.
#include "tests/support/TestPorts.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

TEST(BoardModel, Shades) {
    TestGame t;
    struct Case { int r, c, shade; };
    for (const Case& k : {Case{0, 0, 2}, Case{7, 7, 2}, Case{7, 0, 1}, Case{0, 1, 1}, Case{3, 5, 2}}) {
        EXPECT_EQ(t.game.At(k.r, k.c).GetShade(), k.shade) << k.r << "," << k.c;
    }
}

TEST(BoardModel, ResetPutsTheInitialPosition) {
    TestGame t;
    EXPECT_EQ(t.Placement(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    const BoardSquare& king = t.game.At(7, 4);
    EXPECT_EQ(king.GetPiece(), (PieceCode{'K', kWhite, kKing}));
    EXPECT_EQ(t.game.At(0, 3).GetPiece(), (PieceCode{'q', kBlack, kQueen}));
    EXPECT_EQ(t.game.At(4, 4).GetPiece(), kEmptyPiece);
    EXPECT_EQ(t.game.m_nTurnColor, kWhite);
    EXPECT_EQ(t.game.m_nHistoryIndex, -1);
    EXPECT_EQ(t.game.m_nLastMove, -1);
    EXPECT_FALSE(t.game.HasLastMoveMarkers());
    EXPECT_EQ(t.prompts.LastStatus(3), "0:0:0");
    EXPECT_EQ(t.prompts.LastStatus(5), "0:0:0");
    EXPECT_GE(t.hooks.resets, 1);
}

TEST(BoardModel, ResetOnATurnedBoardKeepsItTurned) {
    TestGame t;
    t.game.FlipBoardCommand();
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.game.ResetBoard();
    EXPECT_TRUE(t.game.m_bFlipped);
    EXPECT_EQ(t.game.At(0, 0).m_nLetter, 'R');  // White at the top of the array
    EXPECT_EQ(t.game.At(1, 3).m_nLetter, 'P');
    EXPECT_EQ(t.game.At(6, 0).m_nLetter, 'p');
    EXPECT_EQ(t.game.At(7, 3).m_nLetter, 'k');  // the black king stands on e8, shown at row 7, column 3
}

TEST(BoardModel, FlippingTwiceRestoresEverySquare) {
    TestGame t;
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.game.At(2, 2).m_bVisible = 0;  // as while a piece is dragged
    t.game.At(5, 5).m_bTarget = 1;
    BoardSquare before[8][8];
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) before[r][c] = t.game.At(r, c);
    t.game.FlipBoard();
    EXPECT_EQ(t.game.At(5, 5).m_bTarget, 1);  // marks stay with the screen squares
    EXPECT_EQ(t.game.At(5, 5).GetShade(), before[5][5].GetShade());
    EXPECT_EQ(t.game.At(5, 5).m_bVisible, 0);  // the invisible piece moved to the mirrored square
    t.game.FlipBoard();
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const BoardSquare& a = t.game.At(r, c);
            const BoardSquare& b = before[r][c];
            EXPECT_TRUE(a.GetPiece() == b.GetPiece() && a.m_bVisible == b.m_bVisible && a.m_bTarget == b.m_bTarget &&
                        a.GetShade() == b.GetShade())
                << r << "," << c;
        }
}

TEST(BoardModel, FlipBoardCommandClearsTheLastMoveFrames) {
    TestGame t;
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    EXPECT_TRUE(t.game.IsLastMoveSquare(4, 4));
    EXPECT_TRUE(t.game.IsLastMoveSquare(6, 4));
    t.game.FlipBoardCommand();
    EXPECT_TRUE(t.game.m_bFlipped);
    EXPECT_FALSE(t.game.HasLastMoveMarkers());
    EXPECT_EQ(t.LetterAt("e4"), 'P');
}

TEST(BoardModel, StateFlagsPackAndUnpackEveryBit) {
    TestGame t;
    ASSERT_EQ(t.Move("g1", "f3"), 0);
    for (int bit = 0; bit < 12; ++bit) {
        const std::uint32_t flags = 1u << bit;
        t.game.ApplyStateFlags(flags);
        t.game.PackStateFlags();
        EXPECT_EQ(t.game.Record(0).flags, flags);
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
    EXPECT_EQ(t.events.records[0], GameEvent{EventNewGame});

    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.events.records.clear();
    t.prompts.answers = {Answer::Cancel};
    t.game.NewGameCommand();
    EXPECT_EQ(t.prompts.questions.back(), "Do you want to save the playing game");
    EXPECT_EQ(t.LetterAt("e4"), 'P');
    EXPECT_EQ(t.game.m_nHistoryIndex, 0);
    EXPECT_TRUE(t.events.records.empty());

    t.prompts.answers = {Answer::Yes};
    t.game.NewGameCommand();
    EXPECT_EQ(t.hooks.saves, 1);
    EXPECT_EQ(t.LetterAt("e4"), '.');
    EXPECT_EQ(t.game.m_nHistoryIndex, -1);
    EXPECT_EQ(t.events.records.back(), GameEvent{EventNewGame});
}

TEST(BoardModel, ResetWithAPeerKeepsTheLocalColour) {
    TestGame t;
    t.game.m_bPeerConnected = true;
    t.game.m_nTurnColor = kBlack;
    EXPECT_EQ(t.game.StartNewGame(), 0);
    EXPECT_EQ(t.game.m_nTurnColor, kBlack);
    EXPECT_FALSE(t.game.m_bMayMove);
}

}  // namespace
}  // namespace quendric::test
