// Move text: SAN and coordinate moves written from the history, and move texts read and played.
#include "notation/MoveTextPlayer.h"
#include "notation/MoveWriter.h"
#include "tests/support/TestPorts.h"

#include <gtest/gtest.h>

#include <random>

namespace quendric::test {
namespace {

// Each case is played by squares on one game, and its last record is written as SAN and as
// coordinates. The SAN is then played on a second game that holds the moves before it, and both
// boards must end up equal. This ties WriteSan to PlayMoveText, so a change to the text of one has
// to be matched in the other.
TEST(MoveNotation, WritesSanAndCoordinatesOfRecordedMoves) {
    struct Case {
        const char* name;
        const char* placement;
        const char* castling;
        MoveList moves;  // the last one is written
        const char* san;
        const char* coordinates;
        // Expected while SetIcsEchoPending is true. It differs from san only where a second pawn
        // could make the same capture: e4xd5 becomes exd5 and e7xd8=Q becomes exd8=Q.
        const char* sanWithIcsEcho;
    };
    // White moves first in every case, so the en passant one spends e1f1 to hand Black the turn;
    // d7d5 then comes right before e5xd6, as the capture requires. The two "needed" cases without
    // a capture differ in what tells the pieces apart: knights on b1 and f3 stand on different
    // files, giving Nbd2, while rooks on a1 and a8 share one, giving R1a3.
    const std::vector<Case> cases = {
        {"piece", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "KQkq", {{"g1", "f3"}}, "Nf3", "g1f3", "Nf3"},
        {"pawn push", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "KQkq", {{"e2", "e4"}}, "e4", "e2e4", "e4"},
        {"pawn capture", "4k3/8/8/3p4/4P3/8/8/4K3", "-", {{"e4", "d5"}}, "exd5", "e4d5", "exd5"},
        {"pawn capture another pawn could make", "4k3/8/8/3p4/2P1P3/8/8/4K3", "-", {{"e4", "d5"}}, "e4xd5", "e4d5",
         "exd5"},
        {"piece capture", "4k3/8/8/8/8/5p2/8/4K1N1", "-", {{"g1", "f3"}}, "Nxf3", "g1f3", "Nxf3"},
        {"file needed", "4k3/8/8/8/8/5N2/8/1N2K3", "-", {{"b1", "d2"}}, "Nbd2", "b1d2", "Nbd2"},
        {"rank needed with capture", "4k3/8/8/8/8/p7/8/R3K2R", "-", {{"a1", "a3"}}, "Rxa3", "a1a3", "Rxa3"},
        {"rank needed", "R7/7k/8/8/8/8/8/R3K3", "-", {{"a1", "a3"}}, "R1a3", "a1a3", "R1a3"},
        {"king side castling", "4k3/8/8/8/8/8/8/4K2R", "K", {{"e1", "g1"}}, "O-O", "e1g1", "O-O"},
        {"queen side castling", "4k3/8/8/8/8/8/8/R3K3", "Q", {{"e1", "c1"}}, "O-O-O", "e1c1", "O-O-O"},
        {"castling with check", "5k2/8/8/8/8/8/8/4K2R", "K", {{"e1", "g1"}}, "O-O+", "e1g1", "O-O+"},
        {"straight promotion", "8/3P3k/8/8/8/8/8/4K3", "-", {{"d7", "d8"}}, "d8=Q", "d7d8q", "d8=Q"},
        {"capturing promotion", "3r4/4P3/7k/8/8/8/8/4K3", "-", {{"e7", "d8"}}, "exd8=Q", "e7d8q", "exd8=Q"},
        {"capturing promotion another pawn could make", "3r4/2P1P3/7k/8/8/8/8/4K3", "-", {{"e7", "d8"}}, "e7xd8=Q",
         "e7d8q", "exd8=Q"},
        {"capturing promotion with check another pawn could make", "3r3k/2P1P3/8/8/8/8/8/4K3", "-", {{"e7", "d8"}},
         "e7xd8=Q+", "e7d8q", "exd8=Q+"},
        {"en passant", "4k3/3p4/8/4P3/8/8/8/4K3", "-", {{"e1", "f1"}, {"d7", "d5"}, {"e5", "d6"}}, "exd6", "e5d6",
         "exd6"},
        {"check", "4k3/8/8/8/8/8/8/4K2R", "-", {{"h1", "h8"}}, "Rh8+", "h1h8", "Rh8+"},
    };
    for (const Case& k : cases) {
        TestGame t;
        t.SetPosition(k.placement, kWhite, k.castling);
        // A move given by squares names no promotion piece, so the game asks for one. The queen
        // waiting here matches the =Q in the table.
        t.prompts.picks.push_back(PieceFromLetter('Q'));
        PlayAll(t, k.moves);
        // The index counts from 0: it is 0 after a single move and 2 after the three moves of the
        // en passant case.
        const int last = t.game.HistoryIndex();
        EXPECT_EQ(WriteSan(t.game, last), k.san) << k.name;
        EXPECT_EQ(WriteCoordinateMove(t.game, last), k.coordinates) << k.name;
        // What is written plays the same move when read back, as a saved game is opened again.
        TestGame reader;
        reader.SetPosition(k.placement, kWhite, k.castling);
        // Plays everything but the last move; for a one-move case the list is empty and the reader
        // stays at the start position.
        PlayAll(reader, MoveList(k.moves.begin(), k.moves.end() - 1));
        // The reader has no pick waiting, so a promotion succeeds only if the piece comes from the
        // text itself.
        PlayMoveText(reader.game, k.san, t.game.Record(last).moved.color);
        EXPECT_EQ(reader.game.HistoryIndex(), last) << k.name << ": " << k.san << " read back";
        EXPECT_EQ(reader.Placement(), t.Placement()) << k.name << ": " << k.san << " read back";
        t.game.SetIcsEchoPending(true);
        EXPECT_EQ(WriteSan(t.game, last), k.sanWithIcsEcho) << k.name;
        // The writers read the record only: turning the board changes nothing.
        t.game.SetIcsEchoPending(false);
        t.display.TurnBoard(!t.display.IsBoardTurned());
        EXPECT_EQ(WriteSan(t.game, last), k.san) << k.name;
    }
}

TEST(MoveNotation, MoveListLines) {
    TestGame t;
    PlayAll(t, {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}});
    // White's lines carry the move number; Black's are indented instead and have none.
    EXPECT_EQ(t.display.lines, (std::vector<std::string>{"1. e4", "            e5", "2. Nf3"}));
    EXPECT_EQ(t.display.selected, 2);
    // In this format the space after the move number goes: "2. Nf3" becomes "2.Nf3".
    t.writer.SetPgnMailFormat(true);
    EXPECT_EQ(t.writer.MoveListLine(2), "2.Nf3");
    // After going back, a new move rebuilds the list from the game.
    t.game.TakeBack(false);
    // The first step back removes Nf3 and the second e5, so c5 becomes Black's answer to e4 and
    // both old lines must vanish from the list.
    t.game.TakeBack(false);
    t.writer.SetPgnMailFormat(false);
    PlayAll(t, {{"c7", "c5"}});
    EXPECT_EQ(t.display.lines, (std::vector<std::string>{"1. e4", "            c5"}));
}

struct PlayCase {
    const char* name;
    const char* placement;
    // Used both as the side to move in the position and as the side the text is played for.
    int side;
    const char* text;
    const char* expected;  // placement afterwards; nullptr: nothing played
};

// Plays one text on a fresh game and compares the whole placement, so a wrong piece moved to the
// right square also fails. Turning the board must not change the result.
void ExpectPlays(const PlayCase& k, bool turned) {
    TestGame t;
    if (turned) t.display.TurnBoard(!t.display.IsBoardTurned());
    // All castling rights are given to every case, even where no rook stands; the castling cases
    // depend on them.
    t.SetPosition(k.placement, k.side, "KQkq");
    const std::string before = t.Placement();
    PlayMoveText(t.game, k.text, k.side);
    EXPECT_EQ(t.Placement(), k.expected ? k.expected : before) << k.name << (turned ? " (turned)" : "");
    // One played move gives index 0, and a text that plays nothing leaves -1.
    EXPECT_EQ(t.game.HistoryIndex(), k.expected ? 0 : -1) << k.name;
    // The promotion texts in the table name their piece, so asking for one would be an error, also
    // for a text that is refused.
    EXPECT_EQ(t.prompts.pickDialogs, 0) << k.name;
}

TEST(MoveNotation, PlaysMoveTexts) {
    const char* const start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
    // Both knights reach f3. A bare Nf3 is not refused as ambiguous but moves the one on d2, while
    // Ngf3 and N1f3 pick the one on g1.
    const char* const twoKnights = "4k3/8/8/8/8/8/3N4/4K1N1";
    const char* const promote = "4k3/P7/8/8/8/8/8/4K3";
    // A check mark is accepted without being verified: Nf3+ plays from the start position although
    // it gives no check. Nc3 plays nothing in the pinned case because the knight on e2 shields its
    // king on e1 from the rook on e8.
    const std::vector<PlayCase> cases = {
        {"pawn push", start, kWhite, "e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR"},
        {"one step", start, kWhite, "e3", "rnbqkbnr/pppppppp/8/8/8/4P3/PPPP1PPP/RNBQKBNR"},
        {"black pawn push", start, kBlack, "d5", "rnbqkbnr/ppp1pppp/8/3p4/8/8/PPPPPPPP/RNBQKBNR"},
        {"piece", start, kWhite, "Nf3", "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R"},
        {"piece with check mark", start, kWhite, "Nf3+", "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R"},
        {"coordinates", start, kWhite, "g1f3", "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R"},
        {"nearer rank found first", twoKnights, kWhite, "Nf3", "4k3/8/8/8/8/5N2/8/4K1N1"},
        {"file chosen", twoKnights, kWhite, "Ngf3", "4k3/8/8/8/8/5N2/3N4/4K3"},
        {"rank chosen", twoKnights, kWhite, "N1f3", "4k3/8/8/8/8/5N2/3N4/4K3"},
        {"capture", "4k3/8/8/3p4/4P3/8/8/4K3", kWhite, "exd5", "4k3/8/8/3P4/8/8/8/4K3"},
        {"short castling", "r3k2r/8/8/8/8/8/8/R3K2R", kWhite, "O-O", "r3k2r/8/8/8/8/8/8/R4RK1"},
        {"long castling", "r3k2r/8/8/8/8/8/8/R3K2R", kBlack, "O-O-O", "2kr3r/8/8/8/8/8/8/R3K2R"},
        {"castling with check mark", "r3k2r/8/8/8/8/8/8/R3K2R", kWhite, "O-O-O+", "r3k2r/8/8/8/8/8/8/2KR3R"},
        {"promotion with =", promote, kWhite, "a8=Q", "Q3k3/8/8/8/8/8/8/4K3"},
        {"promotion without =", promote, kWhite, "a8N", "N3k3/8/8/8/8/8/8/4K3"},
        {"promotion with check", promote, kWhite, "a8=R+", "R3k3/8/8/8/8/8/8/4K3"},
        {"capturing promotion", "1n2k3/P7/8/8/8/8/8/4K3", kWhite, "axb8=Q+", "1Q2k3/8/8/8/8/8/8/4K3"},
        {"capturing promotion from a named square", "1n2k3/P1P5/8/8/8/8/8/4K3", kWhite, "c7xb8=N",
         "1N2k3/P7/8/8/8/8/8/4K3"},
        {"the same with check", "1n1k4/P1P5/8/8/8/8/8/4K3", kWhite, "c7xb8=Q+", "1Q1k4/P7/8/8/8/8/8/4K3"},
        {"seven characters that are no capturing promotion", twoKnights, kWhite, "Ng1xf3Q", nullptr},
        {"zero is not castling", "r3k2r/8/8/8/8/8/8/R3K2R", kWhite, "0-0", nullptr},
        {"no piece can go there", start, kWhite, "Nf4", nullptr},
        {"pinned piece is not found", "4r1k1/8/8/8/8/8/4N3/4K3", kWhite, "Nc3", nullptr},
        {"promotion text for no pawn", start, kWhite, "a8=Q", nullptr},
        {"fourth character x", start, kWhite, "Nfxe", nullptr},
        {"off the board", start, kWhite, "Ni9", nullptr},
        {"too short", start, kWhite, "e", nullptr},
        {"too long", start, kWhite, "Ng1f3xx+", nullptr},
    };
    for (const PlayCase& k : cases) {
        ExpectPlays(k, false);
        ExpectPlays(k, true);
    }
}

TEST(MoveNotation, PlayingAMoveTextSaysWhetherTheMoveWasPlayed) {
    TestGame t;
    PlayAll(t, {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}});
    struct Case {
        const char* text;
        int side;
        bool played;
    };
    // The rows share one game, so their order matters. Black's Nxe5 takes the knight away from c6,
    // which opens the line from b5 to the king on e8; only then does Bb5 pin the pawn on d7. The
    // refused d6 leaves the turn with Black, and c6 can still be played.
    const Case kCases[] = {
        {"Zz9", kWhite, false},   // names nothing
        {"Nf6", kWhite, false},   // no white knight reaches f6
        {"Nxe5", kWhite, true},
        {"Nxe5", kWhite, false},  // e5 now holds White's own knight
        {"Nxe5", kBlack, true},
        {"Bb5", kWhite, true},    // pins the d-pawn to the king
        {"d6", kBlack, false},    // the pinned pawn: refused
        {"c6", kBlack, true},
    };
    for (const Case& c : kCases) {
        // Read anew for each row, since the played rows move the index on and the refused ones
        // must leave it alone.
        const int before = t.game.HistoryIndex();
        EXPECT_EQ(PlayMoveText(t.game, c.text, c.side), c.played) << c.text;
        EXPECT_EQ(t.game.HistoryIndex(), before + (c.played ? 1 : 0)) << c.text;
    }
}

// The q at the end of a7a8q does not choose the piece: the prompt still appears, and its bishop is
// what lands on a8.
TEST(MoveNotation, CoordinatePromotionAsksAsABoardMoveWould) {
    TestGame t;
    t.SetPosition("4k3/P7/8/8/8/8/8/4K3", kWhite, "-");
    t.prompts.picks = {PieceFromLetter('B')};
    PlayMoveText(t.game, "a7a8q", kWhite);
    EXPECT_EQ(t.prompts.pickDialogs, 1);
    EXPECT_EQ(t.LetterAt("a8"), 'B');
}

TEST(MoveNotation, APromotionTextWithoutItsPieceIsAskedBeforeTheMove) {
    {  // Cancel: nothing is played, recorded, sent or refused
        TestGame t;
        t.SetPosition("4k3/P7/8/8/8/8/8/4K3", kWhite, "-");
        // No pick is waiting, which the prompt reports as a Cancel. The question therefore has to
        // come before the move, or there would be something to undo.
        EXPECT_FALSE(PlayMoveText(t.game, "a8", kWhite));
        EXPECT_EQ(t.prompts.pickDialogs, 1);
        EXPECT_EQ(t.game.HistoryIndex(), -1);
        EXPECT_TRUE(t.events.records.empty());
        EXPECT_TRUE(t.prompts.messages.empty());
        EXPECT_EQ(t.game.TurnColor(), kWhite);
    }
    {  // a promotion the rules refuse is refused without asking
        TestGame t;
        // The knight on a8 blocks the pawn's push, so the rules are consulted before the prompt.
        // This refusal shows a message, whereas a Cancel shows none.
        t.SetPosition("n3k3/P7/8/8/8/8/8/4K3", kWhite, "-");
        EXPECT_FALSE(PlayMoveText(t.game, "a8", kWhite));
        EXPECT_EQ(t.prompts.pickDialogs, 0);
        EXPECT_EQ(t.prompts.messages.size(), 1u);
    }
    {  // a piece of the other colour counts as a Cancel
        TestGame t;
        t.SetPosition("4k3/P7/8/8/8/8/8/4K3", kWhite, "-");
        // The lower case letter is a black queen, while White is promoting.
        t.prompts.picks = {PieceFromLetter('q')};
        EXPECT_FALSE(PlayMoveText(t.game, "a8", kWhite));
        EXPECT_EQ(t.game.HistoryIndex(), -1);
    }
}

TEST(MoveNotation, EnPassantTextPlaysTheCaptureAndIsWrittenBack) {
    TestGame t;
    PlayAll(t, {{"e2", "e4"}, {"a7", "a6"}, {"e4", "e5"}, {"d7", "d5"}});
    PlayMoveText(t.game, "exd6", kWhite);
    // The captured pawn stands on d5, beside the target square d6, so an empty d5 shows that this
    // was a capture and not a plain diagonal step.
    EXPECT_EQ(t.LetterAt("d5"), '.');
    EXPECT_EQ(WriteSan(t.game, 4), "exd6");
}

TEST(MoveNotation, APromotionWithoutItsPieceAsksForAPieceOfTheMover) {
    for (const int mover : {kWhite, kBlack}) {
        TestGame t;
        t.SetPosition(mover == kWhite ? "7k/4P3/8/8/8/8/8/K7" : "K7/8/8/8/8/8/4p3/7k", mover, "-");
        // Letter and colour must both be the mover's, because a piece of the other colour would
        // count as a Cancel.
        t.prompts.picks = {PieceCode{mover == kWhite ? 'R' : 'r', mover, kRook}};
        ASSERT_TRUE(PlayMoveText(t.game, mover == kWhite ? "e8" : "e1", mover));
        // The prompt is asked exactly once and is told the mover's colour, for Black as well as
        // for White.
        EXPECT_EQ(t.prompts.promotionColors, std::vector<int>{mover});
        EXPECT_EQ(t.LetterAt(mover == kWhite ? "e8" : "e1"), mover == kWhite ? 'R' : 'r');
    }
}

// A push text looks for its piece on the square behind the target without requiring a pawn. Here
// it finds the knight on e3, and the rules then refuse the move with a message naming that knight.
TEST(MoveNotation, APushTextMovesWhateverStandsBehind) {
    TestGame t;
    t.SetPosition("4k3/8/8/8/8/4N3/8/4K3", kWhite, "-");
    PlayMoveText(t.game, "e4", kWhite);
    EXPECT_EQ(t.prompts.messages.back(), "Invalid move! e3 N cannot move to e4");
    EXPECT_EQ(t.game.HistoryIndex(), -1);
}

// EnterMove takes no side, so the second text, e5, has to be played for Black from the game's own
// turn.
TEST(MoveNotation, EnterMovePlaysForTheSideToMove) {
    TestGame t;
    EnterMove(t.game, "e4");
    EnterMove(t.game, "e5");
    EnterMove(t.game, "Nf3");
    EXPECT_EQ(t.Placement(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R");
}

// Whatever a file, an engine, a server or a user sends: a move or nothing, never a crash.
TEST(MoveNotation, AnyTextIsSafe) {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    // Mostly characters found in move texts, so that many strings get past the first checks; the
    // last two lie outside ASCII.
    const std::string alphabet = "abcdefghKQRBNPOx=+#-0123456789 \t\n\x80\xff";
    TestGame t;
    t.game.SetCheckLegalMoves(false);  // let odd texts reach DropPiece too
    for (int i = 0; i < 20000; ++i) {
        // A new board every 500 texts, 40 in all, keeps pieces available for the later ones.
        if (i % 500 == 0) t.game.ResetBoard();
        // Lengths run from 0 to 11, so empty texts and overlong ones both occur.
        const std::size_t length = random() % 12;
        std::string text;
        for (std::size_t k = 0; k < length; ++k) {
            // About one character in four may be any byte, zero included, so the text cannot be
            // treated as ending at the first zero.
            const bool anyByte = random() % 4 == 0;
            text += anyByte ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        }
        // The side is drawn for each text regardless of whose turn it is.
        const int side = random() % 2 ? kWhite : kBlack;
        PlayMoveText(t.game, text, side);
        // Kings of both colours are counted together. With the legality check off one may be
        // captured, so fewer than two is accepted; a third would mean that a move had created one.
        int kings = 0;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) kings += t.game.At(r, c).m_nType == kKing;
        ASSERT_LE(kings, 2) << "text " << text;
    }
}

}  // namespace
}  // namespace quendric::test
