// Moving pieces: legality, refusals with their messages, castling, en passant, promotion,
// check notes, the records dispatched and the halfmove count.
#include "tests/support/TestPorts.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Sets up positions on a TestGame, plays moves through it and compares the board, the history, the
// status text and the dispatched records with exact expected values. Tests share no game: each
// builds its own, and the table-driven ones build a fresh one per case, so no case inherits
// another's history or castling rights. A move returns 0 when it is made and -1 when it is
// refused. Squares are (row, col), with row 0 on rank 8 and column 0 on file a, so e2 is (6, 4)
// and e4 is (4, 4).
const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
const std::string kEmpty(1, '\xFF');  // how an empty square's letter shows in the message

// Takes a snapshot after the preparatory moves and compares everything with it after one refused
// move. A refusal has to leave the board, history, redo limit, turn and flags as they were, and
// still tell the player why.
TEST(MoveRules, RefusedMovesShowTheirMessageAndChangeNothing) {
    struct Case {
        const char* placement;
        int turn;
        MoveList before;
        const char* from;
        const char* to;
        std::string message;
    };
    // Two wordings are pinned down here. Stepping next to the other king (f6 to g7) counts as a
    // move the king cannot make, while stepping onto a square a rook attacks (e1 to e2) gives the
    // check message. A rook on g1 with an open file to the king on g8 may not take it either.
    const std::vector<Case> cases = {
        {kStart, kWhite, {}, "e1", "d1", "Invalid move! From piece color is same as to piece_color"},
        {kStart, kWhite, {}, "e2", "e5", "Invalid move! e2 P cannot move to e5"},
        {kStart, kWhite, {}, "d2", "e3", "Invalid move! d2 P cannot move to e3"},
        {kStart, kWhite, {}, "c1", "e3", "Invalid move! c1 B cannot move to e3"},
        {"6k1/8/8/8/8/8/8/4K1R1", kWhite, {}, "g1", "g8", "Invalid move! g1 R cannot move to g8"},
        {"6k1/8/5K2/8/8/8/8/8", kWhite, {}, "f6", "g7", "Invalid move! f6 K cannot move to g7"},
        {"6k1/8/7K/8/8/8/8/8", kWhite, {}, "h6", "h7", "Invalid move! h6 K cannot move to h7"},
        {"4k3/8/8/8/8/8/r7/4K3", kWhite, {}, "e1", "e2", "Invalid move! King is on check after this move"},
        {"4r1k1/8/8/8/8/8/4N3/4K3", kWhite, {}, "e2", "c3", "Invalid move! King is on check after this move"},
        // En passant that would uncover a check along the rank.
        {"8/2p5/8/KP5r/8/8/8/7k", kBlack, {{"c7", "c5"}}, "b5", "c6", "Invalid move! King is on check after this move"},
    };
    for (const Case& k : cases) {
        TestGame t;
        // The castling argument "-" means no rights, so no case can be affected by castling. In
        // the en passant case Black starts, because c7 to c5 has to be the move just played.
        // Taking on c6 would then empty both b5 and c5 and open the rank from h5 to the king on
        // a5.
        t.SetPosition(k.placement, k.turn, "-");
        PlayAll(t, k.before);
        const std::string before = t.Placement();
        const int index = t.game.HistoryIndex();
        const int turn = t.game.TurnColor();
        const auto flags = t.game.CurrentStateFlags();
        // The preparatory moves may have left messages and records behind. Clearing them here lets
        // the checks below demand exactly one message and no record from the refused move alone.
        t.prompts.messages.clear();
        t.events.records.clear();
        EXPECT_EQ(t.Move(k.from, k.to), -1) << k.placement;
        ASSERT_EQ(t.prompts.messages.size(), 1u) << k.placement;
        EXPECT_EQ(t.prompts.messages[0], k.message) << k.placement;
        EXPECT_EQ(t.prompts.LastStatus(0), k.message);
        EXPECT_EQ(t.Placement(), before) << k.placement;
        EXPECT_EQ(t.game.HistoryIndex(), index);
        // The last move index limits how far redo can go, so it is checked apart from the current
        // index: a refusal must not cut off moves that could be redone.
        EXPECT_EQ(t.game.LastMoveIndex(), index);
        EXPECT_EQ(t.game.TurnColor(), turn);
        EXPECT_EQ(t.game.CurrentStateFlags(), flags);
        EXPECT_TRUE(t.events.records.empty());
        // The refused piece must not stay in hand, or the next click would start from a lift that
        // is still open.
        EXPECT_EQ(t.game.LiftedRow(), -1);
        EXPECT_FALSE(t.game.IsLifted());
    }
}

// A release that is no move at all gives -1 like a refusal, but without a message, since the
// player only put the piece back.
TEST(MoveRules, ReleaseOnNoSquareOrTheSameSquarePutsThePieceBack) {
    TestGame t;
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    // Black is to move after e4, yet White's pawn is the one lifted, so putting a piece back does
    // not depend on the turn. Row 8 is the first row past the board's edge and has to be treated
    // like (-1, -1).
    for (auto square : {std::pair<int, int>{-1, -1} /* over no square */, {8, 0}, {4, 4} /* e4 itself */}) {
        t.game.LiftPiece(4, 4);
        EXPECT_EQ(t.game.DropPiece(square.first, square.second), -1);
        EXPECT_TRUE(t.prompts.messages.empty());
        EXPECT_FALSE(t.game.HasLastMoveMarkers());
    }
    // The pawn has already gone to e4, so this lift starts on an empty square. Releasing it there
    // must still end the lift and leave the history at index 0, the single move played.
    t.game.LiftPiece(6, 4);
    EXPECT_EQ(t.game.DropPiece(6, 4), -1);  // released on e2, where it was lifted
    EXPECT_FALSE(t.game.IsLifted());
    EXPECT_EQ(t.game.HistoryIndex(), 0);
}

TEST(MoveRules, EnPassantCaptureRemovesThePassedPawn) {
    TestGame t;
    PlayAll(t, {{"e2", "e4"}, {"a7", "a6"}, {"e4", "e5"}});
    // This asks about e5 to d6 while the black pawn is still on d7. A diagonal pawn step onto an
    // empty square is legal only when the last move was a two-square pawn advance beside it.
    EXPECT_FALSE(t.game.IsLegalMove(BoardMove{3, 4, 2, 3, kNoPiece})) << "no pawn has passed";
    PlayAll(t, {{"d7", "d5"}});
    EXPECT_EQ(t.Move("e5", "d6"), 0);
    EXPECT_EQ(t.LetterAt("d5"), '.');
    EXPECT_EQ(t.LetterAt("d6"), 'P');
    // Record indexes start at 0, so after e4, a6, e5 and d5 the capture is record 4. The flag
    // marks it as the one capture whose victim does not stand on the destination square.
    EXPECT_TRUE(t.game.Record(4).Has(kFlagEnPassant));
    EXPECT_EQ(t.prompts.LastStatus(0), "MOVE: exd6 En passent! ");
}

// Covers both limits of the right. In the first game d5 was just played, but e5 to e6 stays on its
// file and must leave the d5 pawn alone. In the second the black pawn advanced before White
// reached e5 and a7 to a6 was the last move, so nothing can be taken in passing.
TEST(MoveRules, EnPassantIsOnlyForTheMoveRightAfterAndOnlyDiagonally) {
    TestGame t;
    PlayAll(t, {{"e2", "e4"}, {"a7", "a6"}, {"e4", "e5"}, {"d7", "d5"}});
    ASSERT_EQ(t.Move("e5", "e6"), 0);  // straight ahead: takes nothing
    EXPECT_EQ(t.LetterAt("d5"), 'p');
    TestGame late;
    PlayAll(late, {{"e2", "e4"}, {"d7", "d5"}, {"e4", "e5"}, {"a7", "a6"}});
    EXPECT_EQ(late.Move("e5", "d6"), -1);
}

TEST(MoveRules, Castling) {
    struct Case {
        const char* name;
        const char* placement;
        const char* castling;
        MoveList before;
        const char* to;
        bool legal;
        const char* placementAfter;  // checked when legal
    };
    const char* const both = "r3k2r/8/8/8/8/8/8/R3K2R";
    // The squares that matter are those the king stands on, crosses and reaches. A rook on f2
    // attacks f1 and forbids g1, but a rook on b2 attacks only b1, which the castling rook alone
    // crosses, so c1 stays legal. In the two "came back" cases the placement is the starting one
    // again, yet the right is gone: it follows from the moves played, not from where the pieces
    // stand.
    const std::vector<Case> cases = {
        {"king side", both, "KQkq", {}, "g1", true, "r3k2r/8/8/8/8/8/8/R4RK1"},
        {"queen side", both, "KQkq", {}, "c1", true, "r3k2r/8/8/8/8/8/8/2KR3R"},
        {"through an attacked square", "r3k2r/8/8/8/8/8/5r2/R3K2R", "KQkq", {}, "g1", false, nullptr},
        {"out of check", "r3k2r/8/8/8/8/8/4r3/R3K2R", "KQkq", {}, "g1", false, nullptr},
        {"attacked rook square only", "r3k2r/8/8/8/8/8/1r6/R3K2R", "KQkq", {}, "c1", true, "r3k2r/8/8/8/8/8/1r6/2KR3R"},
        {"with the other side's rook", "4k3/8/8/8/8/8/8/4K2r", "KQkq", {}, "g1", false, nullptr},
        {"without the right", both, "Qkq", {}, "g1", false, nullptr},
        {"after the rook went and came back", both, "KQkq", {{"h1", "h2"}, {"a8", "a7"}, {"h2", "h1"}, {"a7", "a8"}},
         "g1", false, nullptr},
        {"after the king went and came back", both, "KQkq", {{"e1", "e2"}, {"a8", "a7"}, {"e2", "e1"}, {"a7", "a8"}},
         "c1", false, nullptr},
    };
    for (const Case& k : cases) {
        TestGame t;
        t.SetPosition(k.placement, kWhite, k.castling);
        PlayAll(t, k.before);
        // The return value is turned into a bool first, so a single line covers both the moves
        // that must be made and those that must be refused.
        EXPECT_EQ(t.Move("e1", k.to) == 0, k.legal) << k.name;
        if (k.legal) {
            if (k.placementAfter) {
                EXPECT_EQ(t.Placement(), k.placementAfter) << k.name;
            }
            EXPECT_TRUE(t.game.Record(t.game.HistoryIndex()).Has(kFlagCastling)) << k.name;
            // Nine characters reach just past "O-O", so the same comparison accepts king side,
            // queen side and any check note that follows.
            EXPECT_EQ(t.prompts.LastStatus(0).substr(0, 9), "MOVE: O-O") << k.name;
        }
    }
}

// Castling rights can be lost without the rook ever moving. The bishop's capture on a8 has to mark
// that corner's rook as gone, and stepping back through the history has to restore the mark along
// with the piece.
TEST(MoveRules, ARookTakenOnItsCornerTakesTheCastlingRightWithIt) {
    TestGame t;
    t.SetPosition("r3k3/8/8/8/8/8/r7/4K2B", kWhite, "q");
    PlayAll(t, {{"h1", "a8"}});
    EXPECT_TRUE(t.game.MovedHomePieces().blackRookA);
    // Another black rook arriving on a8 does not bring the right back.
    PlayAll(t, {{"a2", "a7"}, {"a8", "b7"}, {"a7", "a8"}, {"e1", "e2"}});
    EXPECT_EQ(t.Move("e8", "c8"), -1);
    // Going back to before the capture gives the right back.
    t.game.MoveFirst();
    EXPECT_FALSE(t.game.MovedHomePieces().blackRookA);
    // The position was set up with White to move, so the turn is handed to Black before castling
    // is tried from the restored position.
    t.game.SetTurnColor(kBlack);
    EXPECT_EQ(t.Move("e8", "c8"), 0);
}

// The pawn on e7 can promote straight ahead on e8 or by taking the rook on d8, so one placement
// serves for both plain and capturing promotions.
TEST(MoveRules, PromotionChoices) {
    const char* const placement = "3r3k/4P3/8/8/8/8/8/4K3";
    {  // the Pick piece dialog is asked, and its choice is recorded and dispatched
        TestGame t;
        t.SetPosition(placement, kWhite, "-");
        t.prompts.picks = {PieceFromLetter('N')};
        ASSERT_EQ(t.Move("e7", "e8"), 0);
        EXPECT_EQ(t.prompts.pickDialogs, 1);
        EXPECT_EQ(t.LetterAt("e8"), 'N');
        const MoveRecord& rec = t.game.Record(0);
        EXPECT_EQ(rec.destination, PieceFromLetter('N'));
        EXPECT_TRUE(rec.Has(kFlagPromotion));
        // The record carries the from square (1, 4), the to square (0, 4) and the letter of the
        // chosen piece, so the receiver can make the same promotion without asking its own player.
        EXPECT_EQ(t.events.records.back(), (PeerRecord{0, 0, 1, 4, 0, 4, 1, 'N', 0, 0, 0, 2, 3}));
        EXPECT_EQ(t.prompts.LastStatus(0), "MOVE: e8=N");
    }
    {  // a piece given with the move (the peer's record) is used without asking; one of the
       // other colour is refused as a Cancel is
        TestGame t;
        t.SetPosition(placement, kWhite, "-");
        // The refused queen of the wrong colour must leave nothing behind, because the same move
        // is made on the very next line with the right colour.
        EXPECT_EQ(t.game.PlayMove(BoardMove{1, 4, 0, 3, kNoPiece}, PieceFromLetter('q')), -1);
        ASSERT_EQ(t.game.PlayMove(BoardMove{1, 4, 0, 3, kNoPiece}, PieceFromLetter('Q')), 0);
        EXPECT_EQ(t.prompts.pickDialogs, 0);
        EXPECT_EQ(t.LetterAt("d8"), 'Q');
        EXPECT_EQ(t.prompts.LastStatus(0), "MOVE: exd8=Q+ Check! ");
        t.game.TakeBack(false);
        EXPECT_EQ(t.LetterAt("d8"), 'r') << "Undo brings the captured rook back";
        EXPECT_EQ(t.LetterAt("e7"), 'P');
        // Stepping forward takes the queen from the record. The dialog count of 1 further down
        // would be 2 if this step asked for a piece as well.
        t.game.StepForward(false);
        EXPECT_EQ(t.LetterAt("d8"), 'Q');
        t.game.TakeBack(false);
        // The queen handed over with the earlier move must not linger as a ready answer, or this
        // promotion would skip the dialog and ignore the rook chosen here.
        t.prompts.picks = {PieceFromLetter('R')};
        ASSERT_EQ(t.Move("e7", "e8"), 0);
        EXPECT_EQ(t.prompts.pickDialogs, 1) << "the next promotion asks again";
    }
    {  // Cancel: the move is not made and nothing is sent
        TestGame t;
        t.SetPosition(placement, kWhite, "-");
        // No pick is scripted, and the dialog then answers Cancel.
        ASSERT_EQ(t.Move("e7", "e8"), -1);
        EXPECT_EQ(t.prompts.pickDialogs, 1);
        EXPECT_EQ(t.Placement(), placement);
        EXPECT_EQ(t.game.HistoryIndex(), -1);
        EXPECT_EQ(t.game.LastMoveIndex(), -1);
        EXPECT_EQ(t.game.TurnColor(), kWhite);
        EXPECT_TRUE(t.events.records.empty());
    }
}

// The note has to come from the position after the move, not from the moved piece alone. With Nc3
// it is the rook on e1 that gives check once e2 is empty, and when castling it is the rook
// arriving on f1, facing the king on f8.
TEST(MoveRules, EveryCheckIsMarked) {
    struct Case {
        const char* name;
        const char* placement;
        const char* from;
        const char* to;
        const char* status;
    };
    const std::vector<Case> cases = {
        {"direct", "4k3/8/8/8/8/8/8/R3K3", "a1", "a8", "MOVE: Ra8+ Check! "},
        {"by the castling rook", "5k2/8/8/8/8/8/8/4K2R", "e1", "g1", "MOVE: O-O+ Check! "},
        {"by discovery", "4k3/8/8/8/8/8/4N3/4R1K1", "e2", "c3", "MOVE: Nc3+ Check! "},
        {"rook moving away along the line", "8/8/8/8/k1R4K/8/8/8", "c4", "f4", "MOVE: Rf4+ Check! "},
        {"by the piece promoted to", "7k/1P6/8/8/8/8/8/4K3", "b7", "b8", "MOVE: b8=Q+ Check! "},
        {"no check", "4k3/8/8/8/8/8/8/R3K3", "a1", "a2", "MOVE: Ra2"},
    };
    for (const Case& k : cases) {
        TestGame t;
        t.SetPosition(k.placement, kWhite, "K");
        // A queen is on offer in every case, but only the pawn reaching b8 uses it; the other
        // moves open no dialog.
        t.prompts.picks.push_back(PieceFromLetter('Q'));
        ASSERT_EQ(t.Move(k.from, k.to), 0) << k.name;
        EXPECT_EQ(t.prompts.LastStatus(0), k.status) << k.name;
    }
}

// A second piece of the same kind that can reach the square forces an extra letter or digit.
// Knights on b1 and f3 differ by file, giving Nbd2; knights on b1 and b3 share the file, so the
// rank is used, giving N1d2.
TEST(MoveRules, FindRivalTellsWhatTheMoveTextNeeds) {
    struct Case {
        const char* placement;
        const char* from;
        const char* to;
        const char* san;
    };
    const std::vector<Case> cases = {
        {"4k3/8/8/8/8/5N2/8/1N2K3", "b1", "d2", "Nbd2"},
        {"4k3/8/8/8/8/1N6/8/1N2K3", "b1", "d2", "N1d2"},
        {"4k3/8/8/8/8/8/8/R4RK1", "a1", "d1", "Rad1"},
        {"4k3/8/8/8/8/8/8/R3K2R", "a1", "d1", "Rd1"},  // the other rook is blocked
        {"4k3/8/8/8/8/8/8/1N2K3", "b1", "d2", "Nd2"},
        // A pinned knight is still named a rival: the text names the file all the same.
        {"4k3/4r3/8/8/8/5N2/4N3/4K3", "f3", "d4", "Nfd4"},
    };
    for (const Case& k : cases) {
        TestGame t;
        t.SetPosition(k.placement, kWhite, "-");
        ASSERT_EQ(t.Move(k.from, k.to), 0) << k.san;
        EXPECT_EQ(t.prompts.LastStatus(0), std::string("MOVE: ") + k.san);
    }
}

// Turning the check off lifts the rules of piece movement, so a knight may go from b1 to b3. The
// test for an own piece on the destination still applies: Black's rook cannot take the pawn on a7.
TEST(MoveRules, WithCheckingOffAnyMoveButOntoAnOwnPieceIsMade) {
    TestGame t;
    t.game.SetCheckLegalMoves(false);
    PlayAll(t, {{"b1", "b3"}});
    EXPECT_EQ(t.LetterAt("b3"), 'N');
    EXPECT_EQ(t.Move("a8", "a7"), -1);
    EXPECT_EQ(t.prompts.messages.back(), "Invalid move! From piece color is same as to piece_color");
}

TEST(MoveRules, HalfmoveCount) {
    TestGame t;
    const MoveList moves = {{"g1", "f3"}, {"g8", "f6"}, {"e2", "e4"}, {"b8", "c6"}, {"f3", "g1"}, {"f6", "e4"}};
    // The count returns to 0 on a pawn move (e2 to e4, the third) and on a capture (the knight
    // taking on e4, the sixth), and otherwise grows by one for either side.
    const int expected[] = {1, 2, 0, 1, 2, 0};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        ASSERT_EQ(t.Move(moves[i].first, moves[i].second), 0);
        EXPECT_EQ(t.game.HalfmoveCount(), expected[i]) << i;
        EXPECT_EQ(t.game.Record(static_cast<int>(i)).halfmoveCount, expected[i]);
    }
    // Two steps back lead to the position after b8 to c6, where the count was 1, so the knight
    // move makes it 2. Counting on from the last move played, which had reset it to 0, would give
    // 1.
    t.game.TakeBack(false);
    t.game.TakeBack(false);
    ASSERT_EQ(t.Move("f3", "h4"), 0);  // counted from the position the move was made in
    EXPECT_EQ(t.game.HalfmoveCount(), 2);
}

// Runs the same move through both ways of entering it. A turned board affects only what is drawn;
// records, stored pieces and last-move squares keep the game's coordinates, so both sides of a
// connection agree on them.
TEST(MoveRules, ATurnedBoardRecordsNormalCoordinates) {
    for (const bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "mouse" : "door");
        TestGame t;
        t.display.TurnBoard(!t.display.IsBoardTurned());
        ASSERT_EQ(byMouse ? t.Drop("g1", "f3") : t.Move("g1", "f3"), 0);
        const MoveRecord& rec = t.game.Record(0);
        EXPECT_EQ(rec.fromRow, 7);
        EXPECT_EQ(rec.fromCol, 6);
        EXPECT_EQ(rec.toRow, 5);
        EXPECT_EQ(rec.toCol, 5);
        EXPECT_TRUE(t.display.IsBoardTurned());
        EXPECT_EQ(t.game.At(5, 5).m_nLetter, 'N');  // f3: only the drawing is turned
        EXPECT_TRUE(t.game.IsLastMoveSquare(5, 5));
        EXPECT_TRUE(t.game.IsLastMoveSquare(7, 6));
        // On the turned board f3 is drawn at (7 - 5, 7 - 5) = (2, 2). That must not count as a
        // last-move square, since the query takes the game's coordinates.
        EXPECT_FALSE(t.game.IsLastMoveSquare(2, 2));
        EXPECT_EQ(t.events.records.back(), (PeerRecord{0, 0, 7, 6, 5, 5, 0}));
    }
}

// Without a peer the turn colour passes to the other side. With one it stays the local player's
// own colour, and MayMove alone tells that the peer is now to move.
TEST(MoveRules, TheTurnAlternatesAndWithAPeerOnlyMayMoveChanges) {
    TestGame t;
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    EXPECT_EQ(t.game.TurnColor(), kBlack);
    TestGame net;
    net.hooks.peerConnected = true;
    ASSERT_EQ(net.Move("e2", "e4"), 0);
    EXPECT_EQ(net.game.TurnColor(), kWhite);
    EXPECT_FALSE(net.game.MayMove());
}

TEST(MoveRules, TheHistoryGrowsBeyondFourHundredHalfMoves) {
    TestGame t;
    const MoveList shuffle = {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
    // Four knight moves bring the position back, so they can be repeated without end. After 520 of
    // them the last index is 519, and neither repetition nor a long run without captures stops the
    // game.
    for (int i = 0; i < 520; ++i) ASSERT_EQ(t.Move(shuffle[i % 4].first, shuffle[i % 4].second), 0) << i;
    EXPECT_EQ(t.game.HistoryIndex(), 519);
    EXPECT_EQ(t.display.lines.size(), 520u);
    // Index 400 is even and so a move by White, numbered 400 / 2 + 1 = 201. It is also the first
    // move of the shuffle, as 400 divides by 4.
    EXPECT_EQ(t.display.lines[400], "201. Nf3");
    t.game.MoveFirst();
    EXPECT_EQ(t.Placement(), kStart);
    t.game.MoveLast();
    EXPECT_EQ(t.game.HistoryIndex(), 519);
}

// After one step back the current index is 1 and record 2 still holds h3 to h4 for redo. A new
// move would be written to that same slot, so a refusal must come before anything is stored;
// otherwise stepping forward would play the knight move instead.
TEST(MoveRules, ARefusedMoveKeepsTheRedoLimitAndTheRecordItWouldOverwrite) {
    TestGame t;
    t.SetPosition("4r1k1/p7/8/8/8/8/4N2P/4K3", kWhite, "-");
    PlayAll(t, {{"h2", "h3"}, {"a7", "a6"}, {"h3", "h4"}});
    t.game.TakeBack(false);
    ASSERT_EQ(t.Move("e2", "c3"), -1);  // the knight is pinned
    ASSERT_EQ(t.game.LastMoveIndex(), 2);
    t.game.StepForward(false);
    EXPECT_EQ(t.LetterAt("h4"), 'P');
    EXPECT_EQ(t.LetterAt("e2"), 'N');
    EXPECT_EQ(t.LetterAt("c3"), '.');
}

// Lifting and target marks work in the coordinates of the board as displayed, unlike last-move
// squares. On a turned board (row, col) is shown at (7 - row, 7 - col), so g1, the game's (7, 6),
// is lifted at (0, 1).
TEST(MoveRules, MarkTargetsMarksEveryLegalDestinationWithoutChangingState) {
    TestGame t;
    t.display.TurnBoard(!t.display.IsBoardTurned());
    t.game.LiftPiece(0, 1);  // g1 as displayed on the turned board
    t.game.MarkTargets(true);
    int marks = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) marks += t.game.IsTargetSquare(r, c) ? 1 : 0;
    // The knight's third jump, to e2, is blocked by its own pawn, which leaves f3 and h3.
    EXPECT_EQ(marks, 2);
    EXPECT_TRUE(t.game.IsTargetSquare(2, 2));  // f3 shown turned
    EXPECT_TRUE(t.game.IsTargetSquare(2, 0));  // h3 shown turned
    EXPECT_EQ(t.game.CurrentStateFlags(), 0u);
    t.game.MarkTargets(false);
    EXPECT_FALSE(t.game.IsTargetSquare(2, 2));
}

// A right belongs to one colour's rook on one corner. A rook leaving the opposite corner of the
// same file, or a corner that is home to the other colour, must not cost its side the right, so
// each case castles after such a move.
TEST(MoveRules, OnlyARookLeavingItsOwnHomeCornerTakesACastlingRight) {
    struct Case {
        const char* name;
        const char* placement;
        int turn;
        const char* castling;
        MoveList before;
        const char* kingFrom;
        const char* kingTo;
    };
    const std::vector<Case> cases = {
        {"a white rook leaving a8", "R7/7k/8/8/8/8/8/R3K3", kWhite, "Q", {{"a8", "b8"}, {"h7", "h6"}}, "e1", "c1"},
        {"a white rook leaving h8", "7R/k7/8/8/8/8/8/4K2R", kWhite, "K", {{"h8", "g8"}, {"a7", "a6"}}, "e1", "g1"},
        {"a black rook leaving a1", "r3k3/8/8/8/8/8/7K/r7", kBlack, "q", {{"a1", "b1"}, {"h2", "h3"}}, "e8", "c8"},
        {"a black rook leaving h1", "4k2r/8/8/8/8/8/K7/7r", kBlack, "k", {{"h1", "g1"}, {"a2", "a3"}}, "e8", "g8"},
    };
    for (const Case& k : cases) {
        TestGame t;
        t.SetPosition(k.placement, k.turn, k.castling);
        PlayAll(t, k.before);
        EXPECT_EQ(t.Move(k.kingFrom, k.kingTo), 0) << k.name;
    }
}

// Finding out whether the king ends up in check may mean trying the move, so this guards against
// anything being left over: flags, placement and the board's turning must all match what they were
// before the question.
TEST(MoveRules, AskingWhetherAMoveIsLegalChangesNothing) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        bool legal;
    };
    // White may castle both ways, capture en passant on d6, and move its rooks and king.
    const std::vector<Case> cases = {
        {"castling", "e1", "g1", true},     {"king step", "e1", "f1", true},
        {"rook from its corner", "a1", "a2", true}, {"en passant", "e5", "d6", true},
        {"pawn step", "e5", "e6", true},  {"rook through a piece", "h1", "h3", false},
        {"king step to the queen side", "e1", "d1", true},
    };
    for (const bool turned : {false, true}) {
        for (const Case& k : cases) {
            TestGame t;
            t.SetPosition("r3k2r/pppp1ppp/8/4P3/8/8/7P/R3K2R", kBlack, "KQkq");
            // The position starts with Black so that d7 to d5 is the last move, which is what
            // makes e5 to d6 legal for White.
            PlayAll(t, {{"d7", "d5"}});
            if (turned) t.display.TurnBoard(!t.display.IsBoardTurned());
            // Taken after the preparatory move and the turning, so any difference below can only
            // come from the legality question.
            const std::uint32_t flags = t.game.CurrentStateFlags();
            const std::string placement = t.Placement();
            int fr, fc, tr, tc;
            SquareOf(k.from, fr, fc);
            SquareOf(k.to, tr, tc);
            EXPECT_EQ(t.game.IsLegalMove(BoardMove{fr, fc, tr, tc, kNoPiece}), k.legal) << k.name;
            EXPECT_EQ(t.game.CurrentStateFlags(), flags) << k.name;
            EXPECT_EQ(t.Placement(), placement) << k.name;
            EXPECT_EQ(t.display.IsBoardTurned(), turned) << k.name;
        }
    }
}

// Boards set up by hand that chess cannot be played from still follow the game's own rules of
// moving, oddities included, as they always have.
TEST(MoveRules, BoardsMadeByHandFollowTheGamesOwnRules) {
    struct Case {
        const char* name;
        const char* placement;
        const char* castling;
        const char* from;
        const char* to;
        bool legal;
    };
    // With no king on the board there is nothing to hold in check, so only the piece's own way of
    // moving decides. The last case shows that castling goes by distance: the king moves two
    // files, b1 to d1, towards a rook three files off on e1, the same spacing as e1 and h1.
    const std::vector<Case> cases = {
        {"no black king: up the file", "8/8/8/8/8/8/8/R3K3", "-", "a1", "a8", true},
        {"no black king: not diagonally", "8/8/8/8/8/8/8/R3K3", "-", "a1", "b2", false},
        {"no white king", "4k3/8/8/8/8/8/8/1N6", "-", "b1", "c3", true},
        {"two white kings", "4k3/8/8/8/8/8/8/K3K3", "-", "a1", "a2", true},
        {"a pawn on its first rank steps up", "4k3/8/8/8/8/8/8/P3K3", "-", "a1", "a2", true},
        {"the other side's king in check", "4k3/8/8/8/8/8/8/4RK2", "-", "e1", "e4", true},
        {"castling with the rook three files away, off the home square", "4k3/8/8/8/8/8/8/1K2R3", "K", "b1",
         "d1", true},
    };
    for (const Case& k : cases) {
        TestGame t;
        t.SetPosition(k.placement, kWhite, k.castling);
        int fr, fc, tr, tc;
        SquareOf(k.from, fr, fc);
        SquareOf(k.to, tr, tc);
        EXPECT_EQ(t.game.IsLegalMove(BoardMove{fr, fc, tr, tc, kNoPiece}), k.legal) << k.name;
    }
}

// A piece set down (a position being received) on the square a pawn has just passed is taken
// as itself: the pawn beside it stays.
TEST(MoveRules, APieceSetBehindAPawnThatJustPassedIsTakenAsItself) {
    TestGame t;
    t.SetPosition("4k3/3p4/8/4P3/8/8/8/4K3", kBlack, "-");
    PlayAll(t, {{"d7", "d5"}});
    int r, c;
    SquareOf("d6", r, c);
    // The knight is set down without a move being played, so d7 to d5 remains the last move and e5
    // to d6 still looks like en passant. What stands on d6 has to decide: an occupied square makes
    // it an ordinary capture, and the pawn on d5 stays.
    t.game.PutPiece(r, c, PieceFromLetter('n'));
    ASSERT_EQ(t.Move("e5", "d6"), 0);
    EXPECT_EQ(t.LetterAt("d6"), 'P');
    EXPECT_EQ(t.LetterAt("d5"), 'p');
}

TEST(MoveRules, APromotionTakesOnlyAQueenRookBishopOrKnightOfTheMoversColour) {
    const char* const placement = "3r3k/4P3/8/8/8/8/8/4K3";
    struct Case {
        const char* name;
        PieceCode pick;
    };
    // A choice must be right in letter, colour and kind together. The last entry has the letter of
    // a queen but the kind of a knight; accepting it would put a piece on the board that shows as
    // one thing and moves as another.
    const std::vector<Case> refused = {
        {"the blank button", kEmptyPiece},
        {"a king", PieceFromLetter('K')},
        {"a pawn", PieceFromLetter('P')},
        {"the other side's queen", PieceFromLetter('q')},
        {"codes that disagree", PieceCode{'Q', kWhite, kKnight}},
    };
    for (const Case& k : refused) {
        TestGame t;
        t.SetPosition(placement, kWhite, "-");
        t.prompts.picks = {k.pick};
        EXPECT_EQ(t.Move("e7", "e8"), -1) << k.name;
        EXPECT_EQ(t.Placement(), placement) << k.name;
        EXPECT_EQ(t.game.HistoryIndex(), -1) << k.name;
        EXPECT_EQ(t.game.TurnColor(), kWhite) << k.name;
        EXPECT_TRUE(t.events.records.empty()) << k.name;
    }
    {  // a piece named with the move is used without asking, and a king is refused the same way
        TestGame t;
        t.SetPosition(placement, kWhite, "-");
        // Here the piece is named by its kind inside the move itself, not as a separate piece
        // code, and the colour comes from the pawn: kRook gives a white 'R'. The king is refused
        // without falling back to the dialog, so the count stays 0.
        EXPECT_EQ(t.game.PlayMove(BoardMove{1, 4, 0, 4, kKing}), -1);
        EXPECT_EQ(t.game.PlayMove(BoardMove{1, 4, 0, 4, kRook}), 0);
        EXPECT_EQ(t.prompts.pickDialogs, 0);
        EXPECT_EQ(t.LetterAt("e8"), 'R');
    }
}

}  // namespace
}  // namespace quendric::test
