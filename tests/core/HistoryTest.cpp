// Undo, Redo, Move First, Move Last and Go to move, with the records they dispatch.
#include "tests/support/TestPorts.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Every special move undone and redone: the position before and after each must come back.
TEST(History, UndoAndRedoRestoreEveryKindOfMove) {
    struct Case {
        const char* name;
        const char* placement;
        const char* castling;
        MoveList moves;
    };
    const std::vector<Case> cases = {
        {"en passant", "4k3/3p4/8/4P3/8/8/8/4K3", "-", {{"e1", "e2"}, {"d7", "d5"}, {"e5", "d6"}}},
        {"king side castling", "4k3/8/8/8/8/8/8/4K2R", "K", {{"e1", "g1"}}},
        {"queen side castling beside a second rook", "4k3/8/8/8/8/8/8/R3KR2", "Q", {{"e1", "c1"}}},
        {"promotion", "4k3/P7/8/8/8/8/8/4K3", "-", {{"a7", "a8"}}},
        {"capturing promotion", "1n2k3/P7/8/8/8/8/8/4K3", "-", {{"a7", "b8"}}},
        {"capture", "4k3/8/8/3p4/4P3/8/8/4K3", "-", {{"e4", "d5"}}},
    };
    for (const Case& k : cases) {
        TestGame t;
        t.SetPosition(k.placement, kWhite, k.castling);
        // Only the two promotion cases use the queued queen; the others never open the Pick piece
        // dialog.
        t.prompts.picks.push_back(PieceFromLetter('Q'));
        // Entry 0 is the position before any move and entry i the one after i half-moves, so the
        // en passant case, with three moves, fills four entries.
        std::vector<std::string> positions{t.Placement()};
        for (const auto& m : k.moves) {
            ASSERT_EQ(t.Move(m.first, m.second), 0) << k.name;
            positions.push_back(t.Placement());
        }
        // The list holds at least the starting position, so size() - 1 cannot wrap around. Each
        // undo is compared with the entry one lower, down to entry 0.
        for (std::size_t i = positions.size() - 1; i > 0; --i) {
            t.game.UndoCommand();
            EXPECT_EQ(t.Placement(), positions[i - 1]) << k.name << " undo to " << i - 1;
        }
        for (std::size_t i = 1; i < positions.size(); ++i) {
            t.game.RedoCommand();
            EXPECT_EQ(t.Placement(), positions[i]) << k.name << " redo to " << i;
        }
    }
}

TEST(History, UndoOfQueenSideCastlingLeavesTheOtherRookAlone) {
    TestGame t;
    t.SetPosition("4k3/8/8/8/8/8/8/R3KR2", kWhite, "Q");
    PlayAll(t, {{"e1", "c1"}});
    // White now has rooks on both d1 and f1. Undo must take the one on d1 back to a1, not simply
    // the first rook it meets on the rank.
    EXPECT_EQ(t.Placement(), "4k3/8/8/8/8/8/8/2KR1R2");
    t.game.TakeBack(true);
    EXPECT_EQ(t.LetterAt("a1"), 'R');
    EXPECT_EQ(t.LetterAt("f1"), 'R');
    EXPECT_EQ(t.LetterAt("d1"), '.');
}

TEST(History, UndoAndRedoSendTheirRecordsEvenWithNothingToDo) {
    TestGame t;
    t.game.UndoCommand();
    t.game.RedoCommand();
    EXPECT_EQ(t.Placement(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    ASSERT_EQ(t.events.records.size(), 2u);
    EXPECT_EQ(t.events.records[0], (PeerRecord{EventUndo, 1}));
    EXPECT_EQ(t.events.records[1], (PeerRecord{EventRedo, 1}));
}

// Without a peer, undo hands the turn colour back to the side that moved. With a peer the turn
// colour stays the local player's, and only the permission to move flips.
TEST(History, UndoGivesTheMoveBackOrWithAPeerInvertsMayMove) {
    TestGame t;
    PlayAll(t, {{"e2", "e4"}});
    t.game.UndoCommand();
    EXPECT_EQ(t.game.TurnColor(), kWhite);
    EXPECT_TRUE(t.game.MayMove());

    TestGame net;
    net.hooks.peerConnected = true;
    PlayAll(net, {{"e2", "e4"}});
    ASSERT_FALSE(net.game.MayMove());
    net.game.UndoCommand();
    EXPECT_TRUE(net.game.MayMove());
    EXPECT_EQ(net.game.TurnColor(), kWhite);
}

TEST(History, FirstLastAndGoTo) {
    TestGame t;
    t.SetPosition("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R", kWhite, "KQkq");
    PlayAll(t, {{"e1", "g1"}, {"e8", "c8"}, {"a2", "a3"}, {"h7", "h6"}, {"f1", "e1"}});
    const std::string last = t.Placement();
    // Five half-moves end at index 4, and three undos leave index 1, so MoveLast has three moves
    // to replay.
    for (int i = 0; i < 3; ++i) t.game.UndoCommand();
    t.events.records.clear();
    t.game.MoveLast();
    EXPECT_EQ(t.Placement(), last);
    EXPECT_EQ(t.game.HistoryIndex(), 4);
    EXPECT_EQ(t.events.records.back(), (PeerRecord{EventLastMove, 0}));

    t.game.MoveFirst();
    EXPECT_EQ(t.game.HistoryIndex(), -1);
    EXPECT_EQ(t.game.TurnColor(), kWhite);
    EXPECT_EQ(t.game.CurrentStateFlags(), 0u) << "the rights of the start position";
    EXPECT_EQ(t.events.records.back(), (PeerRecord{EventFirstMove, 0}));
    EXPECT_EQ(t.game.LastMoveIndex(), 4) << "navigation keeps what can be redone";

    // GoToMove counts half-moves from 1 while the history index counts from 0. Going to 2
    // therefore lands on index 1, just after both sides have castled, with Black's king on c8, its
    // rook on d8 and White to move.
    t.game.GoToMove(2);
    EXPECT_EQ(t.game.HistoryIndex(), 1);
    EXPECT_EQ(t.LetterAt("c8"), 'k');
    EXPECT_EQ(t.LetterAt("d8"), 'r');
    EXPECT_EQ(t.game.TurnColor(), kWhite);
    EXPECT_EQ(t.hooks.replay->step, 2);
    EXPECT_EQ(t.events.records.back(), (PeerRecord{EventGoToMove, 2, 0, 0, 0}));

    // A number far beyond the game (say from a peer) stops at the last move at once.
    t.game.GoToMove(2147483647);
    EXPECT_EQ(t.game.HistoryIndex(), 4);
    // A negative number stops at the position before the first move, which is index -1.
    t.game.GoToMove(-5);
    EXPECT_EQ(t.game.HistoryIndex(), -1);
}

TEST(History, ANewMoveAfterUndoCutsTheRedoList) {
    TestGame t;
    PlayAll(t, {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}});
    // Two undos go from index 2 to index 0. The new c7-c5 takes index 1 in place of e7-e5, and the
    // knight move at index 2 is dropped, so the redo below finds nothing to play and the index
    // stays at 1.
    t.game.UndoCommand();
    t.game.UndoCommand();
    PlayAll(t, {{"c7", "c5"}});
    EXPECT_EQ(t.game.LastMoveIndex(), 1);
    t.game.RedoCommand();
    EXPECT_EQ(t.game.HistoryIndex(), 1);
    EXPECT_EQ(t.LetterAt("c5"), 'p');
    EXPECT_EQ(t.LetterAt("f3"), '.');
}

TEST(History, OnATurnedBoardUndoAndRedoKeepTheGamesSquares) {
    TestGame t;
    PlayAll(t, {{"e2", "e4"}});
    t.display.TurnBoard(!t.display.IsBoardTurned());
    t.game.TakeBack(true);
    EXPECT_EQ(t.game.At(6, 4).m_nLetter, 'P');  // e2: only the drawing is turned
    // An empty square has the letter -1. At() takes the game's own rows and columns, so turning
    // the display does not change which indexes name e2 and e4.
    EXPECT_EQ(t.game.At(4, 4).m_nLetter, -1);
    t.game.StepForward(true);
    EXPECT_EQ(t.game.At(4, 4).m_nLetter, 'P');
    EXPECT_EQ(t.game.At(6, 4).m_nLetter, -1);
}

}  // namespace
}  // namespace quendric::test
