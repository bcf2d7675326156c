#include "notation/FenPosition.h"
#include "notation/FenSequenceScript.h"
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

TEST(PlayFenSequence, SecondLineWithAPawnMovedPlaysThatMove) {
    FileTestGame t;
    // The first line is not set up: the move is played from the board, whatever its other fields say.
    t.loader.PlayFenSequence("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 7 40\r\nrnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\r\n",
                             nullptr);
    EXPECT_EQ(t.Moves(), "e4");
    EXPECT_EQ(t.RecordTypes(), (std::vector<int>{EventResetBoard, EventMove}));
}

TEST(PlayFenSequence, FindsTheMoveOfEveryKind) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        int fromRow, fromCol, toRow, toCol;
        char queen;
    };
    const Case cases[] = {
        {"king side castling moves the king", "4k3/8/8/8/8/8/8/4K2R", "4k3/8/8/8/8/8/8/5RK1", 7, 4, 7, 6, 0},
        {"queen side castling moves the king", "4k3/8/8/8/8/8/8/R3K3", "4k3/8/8/8/8/8/8/2KR4", 7, 4, 7, 2, 0},
        {"en passant moves the capturing pawn", "4k3/8/8/3pP3/8/8/8/4K3", "4k3/8/3P4/8/8/8/8/4K3", 3, 4, 2, 3, 0},
        {"black en passant", "4k3/8/8/8/3pP3/8/8/4K3", "4k3/8/8/8/8/4p3/8/4K3", 4, 3, 5, 4, 0},
        {"promotion to a queen is chosen", "4k3/P7/8/8/8/8/8/4K3", "Q3k3/8/8/8/8/8/8/4K3", 1, 0, 0, 0, 'Q'},
        {"black promotion to a queen", "4k3/8/8/8/8/8/p7/4K3", "4k3/8/8/8/8/8/8/q3K3", 6, 0, 7, 0, 'q'},
        {"promotion to a knight is asked", "4k3/P7/8/8/8/8/8/4K3", "N3k3/8/8/8/8/8/8/4K3", 1, 0, 0, 0, 0},
        {"capture", "4k3/8/8/3p4/4P3/8/8/4K3", "4k3/8/8/3P4/8/8/8/4K3", 4, 4, 3, 3, 0},
    };
    for (const Case& c : cases) {
        GameLoadStep step;
        ASSERT_TRUE(FenSequenceScript::FindMove(FenSequenceScript::Expand(c.before), FenSequenceScript::Expand(c.after), step))
            << c.name;
        EXPECT_EQ(step.kind, GameLoadStep::Kind::SquareMove) << c.name;
        EXPECT_EQ((std::vector<int>{step.fromRow, step.fromCol, step.toRow, step.toCol}),
                  (std::vector<int>{c.fromRow, c.fromCol, c.toRow, c.toCol}))
            << c.name;
        EXPECT_EQ(step.presetQueen, c.queen) << c.name;
    }
    GameLoadStep step;
    EXPECT_FALSE(FenSequenceScript::FindMove(FenSequenceScript::Expand("8/8"), FenSequenceScript::Expand("8/8"), step));
    EXPECT_FALSE(FenSequenceScript::FindMove(FenSequenceScript::Expand("[Event"), FenSequenceScript::Expand("[Site"), step));
}

// The position list of a game, read back from the initial position, gives the same game: the
// FEN and EPD writers and the sequence player agree, castling, en passant and promotion included.
TEST(PlayFenSequence, GamePositionListPlaysBackTheGame) {
    const char* moves = "e4 d5 e5 f5 exf6 Nc6 fxg7 Be6 gxh8=Q Qd7 Nf3 O-O-O Bc4 a6 O-O";
    for (PositionFormat format : {PositionFormat::Fen, PositionFormat::Epd}) {
        FileTestGame played;
        PlayMoves(played, moves);
        ASSERT_EQ(played.game.LastMoveIndex(), 14) << played.Moves();
        played.game.Record(3).SetComment("with\r\na break");
        const std::string list = WriteGamePositions(played.game, format, true);

        FileTestGame t;
        t.loader.PlayFenSequence(list, nullptr);
        EXPECT_EQ(t.Moves(), played.Moves());
        EXPECT_EQ(t.Placement(), played.Placement());
        EXPECT_EQ(t.prompts.messages.size(), 0u);
        // Without a line break after the last line its move is still played.
        FileTestGame u;
        u.loader.PlayFenSequence(list.substr(0, list.size() - 2), nullptr);
        EXPECT_EQ(u.Moves(), played.Moves());
    }
}

TEST(PlayFenSequence, UnturnsTheBoardAndIgnoresLinesPastTheLimit) {
    FileTestGame t;
    t.display.TurnBoard(!t.display.IsBoardTurned());
    std::string text;
    for (int i = 0; i < FenSequenceScript::kMaxLines + 50; ++i)
        text += i % 2 == 0 ? "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR\n" : "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R\n";
    t.loader.PlayFenSequence(text, nullptr);
    EXPECT_FALSE(t.display.IsBoardTurned());
    // g1-f3 and back again, one move per pair of lines read.
    EXPECT_EQ(t.game.LastMoveIndex(), FenSequenceScript::kMaxLines - 2);
}

}  // namespace
}  // namespace quendric::test
