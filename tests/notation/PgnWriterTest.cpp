/*
 * Checks the exact text that a game is written as, down to spaces and line ends, and that it loads
 * again as the same game. A test fills a FileTestGame by playing moves, loading text or setting a
 * position, then changes its tags and settings and compares the result. WritePgn gives the tags
 * that are set and the moves, WritePgnFile adds the seven tags and the result, and
 * WritePgnMoveList gives one line per move. Tags and settings stay as they were set, so later
 * checks in a test depend on the changes before them.
 */
#include "notation/EvalComment.h"
#include "notation/PgnWriter.h"
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// The tags are set out of order on purpose: the writer's own order decides, not the order of
// setting.
TEST(WritePgn, TagsThenMovesOnOneLine) {
    FileTestGame t;
    t.tags[GameTag::EventDate] = "2001.05.01";
    t.tags[GameTag::Event] = "Cup";
    t.tags[GameTag::WhiteElo] = "2100";
    t.tags[GameTag::Eco] = "C60";
    PlayMoves(t, "e4 e5 Nf3 Nc6 Bb5");
    EXPECT_EQ(WritePgn(t.game, t.tags, t.settings),
              "[Event \"Cup\"]\r\n[ECO \"C60\"]\r\n[WhiteElo \"2100\"]\r\n[EventDate \"2001.05.01\"]\r\n"
              "1. e4 e5 2. Nf3 Nc6 3. Bb5");
    t.settings.pgnMailFormat = true;
    t.tags.Clear();
    EXPECT_EQ(WritePgn(t.game, t.tags, t.settings), "1.e4 e5 2.Nf3 Nc6 3.Bb5");
    // A file has the seven tags whatever is known.
    const std::string unknownSix = "[Event \"?\"]\r\n[Site \"?\"]\r\n[Date \"????.??.??\"]\r\n[Round \"?\"]\r\n"
                                   "[White \"?\"]\r\n[Black \"?\"]\r\n";
    EXPECT_EQ(WritePgnFile(t.game, t.tags, t.settings),
              unknownSix + "[Result \"*\"]\r\n1.e4 e5 2.Nf3 Nc6 3.Bb5 *\r\n");
    // The result is written twice, in its tag and after the last move, and both must follow this
    // value; while it is empty both are *.
    t.tags[GameTag::Result] = "1-0";
    EXPECT_EQ(WritePgnFile(t.game, t.tags, t.settings),
              unknownSix + "[Result \"1-0\"]\r\n1.e4 e5 2.Nf3 Nc6 3.Bb5 1-0\r\n");
}

TEST(WritePgn, CommentsOnlyWithSaveWithComments) {
    FileTestGame t;
    PlayMoves(t, "e4 e5 Nf3");
    t.game.Record(0).SetComment("text");
    // The line break is kept inside the braces, and such a comment gets a space before its closing
    // brace.
    t.game.Record(1).SetComment("two\nlines");
    EXPECT_EQ(WritePgn(t.game, t.tags, t.settings), "1. e4 e5 2. Nf3");
    t.settings.saveWithComments = true;
    // A comment on White's move makes the writer repeat the number for Black, here with two spaces
    // after the dots. Mail format leaves those two spaces alone.
    EXPECT_EQ(WritePgn(t.game, t.tags, t.settings), "1. e4 {text} 1...  e5 {two\nlines } 2. Nf3");
    t.settings.pgnMailFormat = true;
    EXPECT_EQ(WritePgn(t.game, t.tags, t.settings), "1.e4 {text} 1...  e5 {two\nlines } 2.Nf3");
}

// Engines' evaluations are kept in the file without the user's other comments, and read back.
TEST(WritePgn, EvaluationCommentsWithoutSaveWithComments) {
    FileTestGame t;
    PlayMoves(t, "e4 e5 Nf3");
    t.game.Record(0).SetComment("+0.35/18 1.2s");
    t.game.Record(1).SetComment("my own note");
    // Starts with an evaluation and goes on in words; it is kept whole, not cut after the numbers.
    t.game.Record(2).SetComment("-M3/20 0.4s the end is near");
    t.settings.saveEvaluations = true;
    const std::string written = WritePgnFile(t.game, t.tags, t.settings);
    EXPECT_NE(written.find("1. e4 {+0.35/18 1.2s} 1...  e5 2. Nf3 {-M3/20 0.4s the end is near} 2... "),
              std::string::npos)
        << written;
    FileTestGame u;
    u.loader.LoadFileText("game.pgn", written);
    ASSERT_EQ(u.Moves(), "e4 e5 Nf3");
    const std::optional<MoveEvaluation> first = ReadEvaluationComment(u.game.Record(0).comment);
    ASSERT_TRUE(first.has_value()) << u.game.Record(0).comment;
    // The value is in hundredths: +0.35 reads as 35, and the 18 after the slash is the depth.
    EXPECT_EQ(first->value, 35);
    EXPECT_EQ(first->depth, 18);
    EXPECT_TRUE(u.game.Record(1).comment.empty()) << u.game.Record(1).comment;
    t.settings.saveEvaluations = false;
    EXPECT_EQ(WritePgn(t.game, t.tags, t.settings), "1. e4 e5 2. Nf3");
}

// Another program reading the tag must not be allowed a castling that this game does not allow.
TEST(WritePgn, NoMovesGivesTheBoardAsFenTagWithItsRights) {
    FileTestGame t;
    EXPECT_EQ(WritePgn(t.game, t.tags, t.settings),
              "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 \"]\r\n1...");
    t.SetPosition("4k3/8/8/8/8/8/8/4K3", kBlack, "-");
    EXPECT_EQ(WritePgn(t.game, t.tags, t.settings), "[FEN \"4k3/8/8/8/8/8/8/4K3 b - - 0 1 \"]\r\n1...");
    t.SetPosition("r3k2r/8/8/8/8/8/8/R3K2R", kWhite, "Kq");
    EXPECT_EQ(WritePgn(t.game, t.tags, t.settings), "[FEN \"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1 \"]\r\n1...");
    FileTestGame u;
    // White has no rook on a1, so the Q of KQkq is dropped and Kkq is written; the counters 5 and
    // 40 are kept.
    u.load.LoadGameText("[FEN \"r3k2r/8/8/8/8/8/8/4K2R b KQkq - 5 40\"]\n*");
    EXPECT_EQ(WritePgn(u.game, u.tags, u.settings), "[FEN \"r3k2r/8/8/8/8/8/8/4K2R b Kkq - 5 40 \"]\r\n1...");
}

// A game that began with Black's move is numbered from its FEN tag's fullmove number, so that
// other programs read its moves for the right side.
TEST(WritePgn, GameThatBeganWithBlackIsNumberedFromItsPosition) {
    FileTestGame t;
    t.load.LoadGameText("[FEN \"2r1k3/8/8/8/8/8/4P3/4K3 b - - 3 20\"]\n20... Rc7 21. Kd2 Ke7 22. e4 *");
    ASSERT_EQ(t.Moves(), "Rc7 Kd2 Ke7 e4");
    EXPECT_EQ(WritePgn(t.game, t.tags, t.settings),
              "[FEN \"2r1k3/8/8/8/8/8/4P3/4K3 b - - 3 20\"]\r\n20... Rc7 21. Kd2 Ke7 22. e4");
    t.settings.pgnMailFormat = true;
    t.settings.saveWithComments = true;
    t.game.Record(1).SetComment("c");
    // Only White's 21st move has a comment, so Black's reply is the only later move that gets its
    // number repeated.
    EXPECT_EQ(WritePgn(t.game, t.tags, t.settings),
              "[FEN \"2r1k3/8/8/8/8/8/4P3/4K3 b - - 3 20\"]\r\n20...Rc7 21.Kd2 {c} 21...  Ke7 22.e4");
    std::vector<std::string> lines;
    WritePgnMoveList(t.game, t.settings, lines);
    // Black's moves are indented and carry no number, even the first move of the game. The comment
    // on Kd2 is left out although comments are switched on.
    EXPECT_EQ(lines, (std::vector<std::string>{"            Rc7", "21.Kd2", "            Ke7", "22.e4"}));

    // Read back, the same moves from the same position.
    FileTestGame u;
    // Mail format and comments are still on, so this also reads numbers that touch their moves, as
    // in 20...Rc7.
    u.loader.LoadFileText("game.pgn", WritePgnFile(t.game, t.tags, t.settings));
    EXPECT_EQ(u.Moves(), t.Moves());
    EXPECT_EQ(u.Placement(), t.Placement());
}

TEST(WritePgn, GameFromASetUpPositionKeepsItsFenTag) {
    FileTestGame t;
    t.load.LoadGameText("[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n1. e4 Kd7 *");
    // The tag is written as it was loaded, without the space before the closing quote that a tag
    // made from the board has. A Black move at the end leaves a space after it.
    EXPECT_EQ(WritePgn(t.game, t.tags, t.settings), "[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\r\n1. e4 Kd7 ");
}

TEST(WritePgn, WritesUpToTheCurrentMoveWhileTheMoveListShowsAll) {
    FileTestGame t;
    PlayMoves(t, "d4 d5 c4 e6");
    // Two of the four moves are taken back, which leaves d4 d5 as the current position while c4 e6
    // stay in the record.
    t.game.TakeBack(true);
    t.game.TakeBack(true);
    EXPECT_EQ(WritePgn(t.game, t.tags, t.settings), "1. d4 d5 ");
    // The move list is added to what the vector already holds, so a caller who wants only the
    // moves has to pass an empty one.
    std::vector<std::string> lines{"kept"};
    WritePgnMoveList(t.game, t.settings, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"kept", "1. d4", "            d5", "2. c4", "            e6"}));
}

}  // namespace
}  // namespace quendric::test
