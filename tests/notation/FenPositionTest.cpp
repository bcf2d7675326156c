/*
 * Checks chess positions written as FEN and EPD lines and read back into a game. Each test brings
 * a fresh game to a position, by moves or by text, and compares the written line, the placement or
 * what the game then allows. The reader stores side, castling rights and move counters in the
 * game, and later moves, undo and redo work on from them, so most errors in reading show up in a
 * line written afterwards. The orientation of the board is display state and must not leak into
 * the text.
 */
#include "notation/FenPosition.h"
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quendric::test {
namespace {

// The placement field alone; the tests append side, rights and counters themselves.
const char kInitial[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// WritePosition flips the side letter it is handed, so each call here starts from a new local one
// taken from the game.
std::string Fen(const ChessGame& game, bool force = false) {
    char side = SideLetter(game);
    return WritePosition(game, PositionFormat::Fen, side, force, false);
}

TEST(WritePosition, LinesAsLaidOutWithTrailingBlankAndCrLf) {
    FileTestGame t;
    char side = 'w';
    EXPECT_EQ(WritePosition(t.game, PositionFormat::Fen, side, false, false),
              std::string(kInitial) + " w KQkq - 0 1 \r\n");
    EXPECT_EQ(side, 'b');  // toggled for the next position
    // The side comes from the caller's letter and not from the game, so the untouched board is now
    // written with "b". EPD leaves out both counters, and two blanks end the line.
    EXPECT_EQ(WritePosition(t.game, PositionFormat::Epd, side, false, true), std::string(kInitial) + " b KQkq -  \r\n");
    EXPECT_EQ(side, 'w');

    PlayMoves(t, "e4");
    // The square behind a pawn's double step is named even when no enemy pawn could capture there.
    EXPECT_EQ(Fen(t.game), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1 \r\n");
    PlayMoves(t, "e5 Nf3");
    EXPECT_EQ(Fen(t.game), "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2 \r\n");
    PlayMoves(t, "Nc6 Bc4 Nf6 O-O");
    // Nf3, Nc6, Bc4, Nf6 and O-O are five half-moves without a pawn move or capture, hence 5, and
    // Black is about to play move 4. Castling has cost White both rights.
    EXPECT_EQ(Fen(t.game), "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4 \r\n");
    // Copy FEN Position forces the castling field whatever the rights.
    EXPECT_EQ(Fen(t.game, true), "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b KQkq - 5 4 \r\n");
}

TEST(WritePosition, EpdCarriesTheLastCommentOnOneLine) {
    FileTestGame t;
    PlayMoves(t, "d4");
    // The carriage return and the line feed each turn into a blank, which gives the two blanks in
    // "solid  and sound". A line break left in would split the record.
    t.game.Record(0).SetComment("solid\r\nand sound");
    char side = 'b';
    EXPECT_EQ(WritePosition(t.game, PositionFormat::Epd, side, false, true),
              "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3  c0 \"solid  and sound\";\r\n");
    // The call above flipped the letter to "w", so it is set again before the same position is
    // written without its comment.
    side = 'b';
    EXPECT_EQ(WritePosition(t.game, PositionFormat::Epd, side, false, false),
              "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3  \r\n");
}

TEST(WritePosition, TurnedBoardStillListsRankEightFirst) {
    FileTestGame t;
    PlayMoves(t, "e4");
    const std::string normal = Fen(t.game);
    t.display.TurnBoard(!t.display.IsBoardTurned());
    EXPECT_EQ(Fen(t.game), normal);
}

TEST(WriteGamePositions, ListsEveryPositionAndLeavesTheGameWhereItStood) {
    FileTestGame t;
    PlayMoves(t, "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Nb8 d4 Nbd7");
    ASSERT_EQ(t.game.LastMoveIndex(), 19);
    // Ten half-moves are played at this point, and since the history index counts from 0 it is 9
    // while the last move stays at 19. Writing the list has to walk through the game, so index,
    // orientation, placement and turn are all compared afterwards.
    t.game.GoToMove(10);
    t.display.TurnBoard(!t.display.IsBoardTurned());
    const std::string placementBefore = t.Placement();
    const std::string lines = WriteGamePositions(t.game, PositionFormat::Fen, false);

    EXPECT_EQ(t.game.HistoryIndex(), 9);
    EXPECT_EQ(t.game.LastMoveIndex(), 19);
    EXPECT_TRUE(t.display.IsBoardTurned());
    EXPECT_EQ(t.Placement(), placementBefore);
    EXPECT_EQ(t.game.TurnColor(), kWhite);

    std::vector<std::string> list;
    // Cuts the text at each line end and keeps the trailing blank of the lines. The variable end
    // gets its value in the condition before it is used.
    for (std::size_t pos = 0, end; (end = lines.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        list.push_back(lines.substr(pos, end - pos));
    // The list runs from the start to the current position and not to the end of the game: the
    // initial position and ten half-moves make 11 lines.
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[0], std::string(kInitial) + " w KQkq - 0 1 ");
    EXPECT_EQ(list[1], "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1 ");
    EXPECT_EQ(list[10], "r1bqk2r/1pppbppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQ1RK1 w kq - 4 6 ");
}

TEST(ReadFenPosition, AFenFileIsShownUnturned) {
    FileTestGame t;
    // The board is turned first so that loading has something to undo. It ends up unturned
    // although Black is to move in this text.
    t.display.TurnBoard(!t.display.IsBoardTurned());
    t.loader.LoadFileText("position.fen", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b Kq - 7 30\n");
    EXPECT_FALSE(t.display.IsBoardTurned());
    EXPECT_EQ(t.Placement(), "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R");
}

TEST(ReadFenPosition, SetsPlacementSideAndCastlingRights) {
    FileTestGame t;
    t.display.TurnBoard(!t.display.IsBoardTurned());
    ReadFenPosition(t.game, "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b Kq - 7 30");
    EXPECT_TRUE(t.display.IsBoardTurned()) << "the reader leaves the drawing to its callers";
    EXPECT_EQ(t.Placement(), "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R");
    EXPECT_EQ(t.game.TurnColor(), kBlack);
    EXPECT_EQ(Fen(t.game), "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b Kq - 7 30 \r\n");
    // Index 0, 0 is a8 even while the board is shown turned, so the black rook is found there.
    EXPECT_EQ(t.game.At(0, 0).GetPiece(), (PieceCode{'r', kBlack, kRook}));
}

// With a peer, TurnColor holds the local side, here Black, and reading a text must not change it.
// The text's side to move decides MayMove instead: "w" makes the local player wait and "b" lets
// him move. Without a peer, as in the test before, TurnColor follows the text.
TEST(ReadFenPosition, WithAPeerTheSideDecidesWhetherWeMayMove) {
    FileTestGame t;
    t.hooks.peerConnected = true;
    t.game.SetTurnColor(kBlack);
    ReadFenPosition(t.game, "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(t.game.TurnColor(), kBlack);
    EXPECT_FALSE(t.game.MayMove());
    ReadFenPosition(t.game, "4k3/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_TRUE(t.game.MayMove());
}

TEST(ReadFenPosition, CastlingFieldDecidesWhichCastlingIsLegal) {
    struct Case {
        const char* castling;
        const char* move;
        bool castles;
    };
    const Case cases[] = {
        {"K", "O-O", true}, {"K", "O-O-O", false}, {"Q", "O-O-O", true}, {"-", "O-O", false}, {"KQkq", "O-O-O", true},
    };
    // King and rooks are at home and the way is free in each case, so the rights read are what
    // decides. A castling that was played leaves the history index at 0; a refused one does not.
    for (const Case& c : cases) {
        FileTestGame t;
        ReadFenPosition(t.game, std::string("r3k2r/8/8/8/8/8/8/R3K2R w ") + c.castling + " - 0 1");
        PlayMoveText(t.game, c.move, kWhite);
        EXPECT_EQ(t.game.HistoryIndex() == 0, c.castles) << c.castling << " " << c.move;
    }
}

TEST(ReadFenPosition, UndoToTheStartKeepsTheRightsRead) {
    FileTestGame t;
    ReadFenPosition(t.game, "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1");
    // White uses K and Black uses q, so both rights are gone before the undo. Going back must
    // restore the "Kq" of the text, not the full rights of a normal start.
    PlayMoves(t, "O-O O-O-O");
    t.game.MoveFirst();
    EXPECT_EQ(Fen(t.game), "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1 \r\n");
}

// A right whose king or rook is not on its home square cannot be used; files that claim one
// must not make this program claim it too.
TEST(ReadFenPosition, DropsRightsWhoseKingOrRookIsNotHome) {
    struct Case {
        const char* fen;
        const char* rights;
    };
    const Case cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "KQkq"},
        {"r3k3/8/8/8/8/8/8/4K2R w KQkq - 0 1", "Kq"},     // no rook on a1 or h8
        {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1", "kq"},   // the White king is on d1
        {"r2k3r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "KQ"},   // the Black king is on d8
        {"1r2k2r/8/8/8/8/8/8/R3K1R1 w KQkq - 0 1", "Qk"},  // rooks on g1 and b8
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", "-"},
        {"4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1", "-"},
        // A letter of the wrong colour on a corner is no rook of that side.
        {"R3k2R/8/8/8/8/8/8/r3K2r w KQkq - 0 1", "-"},
    };
    for (const Case& c : cases) {
        FileTestGame t;
        ReadFenPosition(t.game, c.fen);
        // Splitting at blanks makes the rights the third field; the rest of the line does not
        // matter here.
        std::istringstream fields(Fen(t.game));
        std::string placement, side, rights;
        fields >> placement >> side >> rights;
        EXPECT_EQ(rights, c.rights) << c.fen;
    }
    // A right dropped stays dropped: the king cannot castle with a rook that comes home later.
    FileTestGame t;
    // The text claims q with the rook on a7, so the right is dropped at once. Ra8 then brings the
    // rook home and Kf1 gives Black the turn; the squares between king and rook are empty, so the
    // lost right is what refuses the castling, and the last move index stays 1.
    ReadFenPosition(t.game, "4k3/r7/8/8/8/8/8/4K3 b q - 0 1");
    PlayMoves(t, "Ra8 Kf1");
    ASSERT_EQ(t.game.LastMoveIndex(), 1);
    PlayMoveText(t.game, "O-O-O", kBlack);
    EXPECT_EQ(t.game.LastMoveIndex(), 1) << t.Moves();
}

// The counters of the position read go on in every line written after it.
TEST(ReadFenPosition, MoveCountersOfTheTextGoOn) {
    FileTestGame t;
    ReadFenPosition(t.game, "2r1k3/8/8/8/8/8/4P3/4K3 b - - 3 20");
    EXPECT_EQ(Fen(t.game), "2r1k3/8/8/8/8/8/4P3/4K3 b - - 3 20 \r\n");
    // A quiet move raises the first counter, here 3 to 4, and a move by Black raises the second,
    // 20 to 21. Further down, the pawn move e4 and the capture Kxc2 each set the first back to 0.
    PlayMoves(t, "Rc7");
    EXPECT_EQ(Fen(t.game), "4k3/2r5/8/8/8/8/4P3/4K3 w - - 4 21 \r\n");
    PlayMoves(t, "Kd2");
    EXPECT_EQ(Fen(t.game), "4k3/2r5/8/8/8/8/3KP3/8 b - - 5 21 \r\n");
    PlayMoves(t, "Ke7 e4");
    EXPECT_EQ(Fen(t.game), "8/2r1k3/8/8/4P3/8/3K4/8 b - e3 0 22 \r\n");
    PlayMoves(t, "Rc2+ Kxc2");
    EXPECT_EQ(Fen(t.game), "8/4k3/8/8/4P3/8/2K5/8 b - - 0 23 \r\n");
    // Undo and Redo keep counting from the text's counters.
    t.game.MoveFirst();
    EXPECT_EQ(Fen(t.game), "2r1k3/8/8/8/8/8/4P3/4K3 b - - 3 20 \r\n");
    t.game.StepForward(false);
    EXPECT_EQ(Fen(t.game), "4k3/2r5/8/8/8/8/4P3/4K3 w - - 4 21 \r\n");

    // Six moves are on record but the game stands after the first, so two lines are written, each
    // with the counters it had in play.
    const std::string lines = WriteGamePositions(t.game, PositionFormat::Fen, false);
    EXPECT_EQ(lines, "2r1k3/8/8/8/8/8/4P3/4K3 b - - 3 20 \r\n4k3/2r5/8/8/8/8/4P3/4K3 w - - 4 21 \r\n");

    // Counters that are missing or no counters at all, as in EPD, give 0 and 1; a fullmove
    // number of 0, common in problem collections, counts as 1.
    const std::pair<const char*, const char*> cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 1 0", "1 1"},     {"4k3/8/8/8/8/8/8/4K3 w - -", "0 1"},
        {"4k3/8/8/8/8/8/8/4K3 w - - c0 \"x\";", "0 1"}, {"4k3/8/8/8/8/8/8/4K3 w - - -2 x", "0 1"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 99999999999 99999999999", "0 1"}, {"4k3/8/8/8/8/8/8/4K3 w - - 12 7", "12 7"},
    };
    // A number too large to hold falls back to its default and is not cut to a limit, and the
    // counters are judged separately: "1 0" keeps its 1.
    for (const auto& [text, counters] : cases) {
        FileTestGame u;
        ReadFenPosition(u.game, text);
        EXPECT_EQ(Fen(u.game), std::string("4k3/8/8/8/8/8/8/4K3 w - - ") + counters + " \r\n") << text;
    }
    // A new game counts from the start again.
    t.game.ResetBoard();
    EXPECT_EQ(Fen(t.game), std::string(kInitial) + " w KQkq - 0 1 \r\n");
}

TEST(ReadFenPosition, AnyTextIsReadWithoutHarm) {
    struct Case {
        const char* text;
        const char* placement;
    };
    // In "x2Q/8" the x uses up a8 and the 2 skips b8 and c8, so the queen lands on d8 and the rank
    // is written as "3Q4".
    const Case cases[] = {
        {"rnbqkbnrr/8/8/8/8/8/8/8 w", "rnbqkbnr/8/8/8/8/8/8/8"},  // the ninth square is ignored
        {"8/8/8/8/8/8/8/8/KQ/kq w", "8/8/8/8/8/8/8/8"},          // a ninth rank too
        {"", "8/8/8/8/8/8/8/8"},
        // Other characters take their square and leave it empty: no piece without colour and
        // kind, invisible yet in the way, is made of them.
        {"xyz/9", "8/8/8/8/8/8/8/8"},
        {"x2Q/8", "3Q4/8/8/8/8/8/8/8"},
        {"\xff\x80Z", "8/8/8/8/8/8/8/8"},
    };
    for (const Case& c : cases) {
        FileTestGame t;
        ReadFenPosition(t.game, c.text);
        EXPECT_EQ(t.Placement(), c.placement) << c.text;
    }
    FileTestGame t;
    ReadFenPosition(t.game, "xyz/9");
    // The stored piece is compared whole here, since a stray letter without colour or kind might
    // not show in the placement text. The second square is the one where the "9" falls.
    EXPECT_EQ(t.game.At(0, 0).GetPiece(), kEmptyPiece);
    EXPECT_EQ(t.game.At(1, 0).GetPiece(), kEmptyPiece);
}

// A letter that names no piece comes back with the letter kept but neither colour nor kind. That
// differs from an empty square by its letter, so a caller has to check the kind before putting the
// result on the board.
TEST(FenLetterToPiece, ColourAndKindOfEveryLetter) {
    const std::pair<char, PieceCode> cases[] = {
        {'P', {'P', kWhite, kPawn}},   {'R', {'R', kWhite, kRook}},   {'N', {'N', kWhite, kKnight}},
        {'B', {'B', kWhite, kBishop}}, {'Q', {'Q', kWhite, kQueen}},  {'K', {'K', kWhite, kKing}},
        {'p', {'p', kBlack, kPawn}},   {'k', {'k', kBlack, kKing}},   {'n', {'n', kBlack, kKnight}},
        {'x', {'x', kNoColor, kNoPiece}}, {'1', {'1', kNoColor, kNoPiece}},
    };
    for (const auto& [letter, piece] : cases) EXPECT_EQ(FenLetterToPiece(letter), piece) << letter;
}

}  // namespace
}  // namespace quendric::test
