// A game ends by the rules after the move that brings the end, whoever played it; the judge's
// repetition count follows Undo and Redo, and a file or the chess server only marks mates.
#include "notation/MoveTextPlayer.h"
#include "notation/MoveWriter.h"
#include "tests/support/TestPorts.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

TEST(GameEnd, EachEndIsAnnouncedInTheWindowsWords) {
    struct Case {
        const char* name;
        const char* fen;
        const char* moves;
        const char* end;      // as the hooks hear it
        const char* message;  // the message box and the status line
    };
    const Case cases[] = {
        {"fool's mate", "", "f3 e5 g4 Qh4", "0-1 Black mates", "Checkmate: Black wins"},
        {"scholar's mate", "", "e4 e5 Bc4 Nc6 Qh5 Nf6 Qxf7", "1-0 White mates", "Checkmate: White wins"},
        {"stalemate", "k7/8/1K6/8/8/8/2Q5/8 w - - 0 1", "Qc7", "1/2-1/2 Stalemate", "Stalemate: draw"},
        {"bare kings", "8/8/8/8/3q4/3K4/8/7k w - - 0 1", "Kxd4", "1/2-1/2 Insufficient material",
         "Draw by insufficient material"},
        {"fifty moves", "8/8/8/4k3/8/8/3K4/R7 w - - 99 80", "Ra2", "1/2-1/2 50 move rule",
         "Draw by the fifty-move rule"},
        {"threefold", "", "Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1 Ng8", "1/2-1/2 Draw by repetition",
         "Draw by threefold repetition"},
    };
    for (const Case& c : cases) {
        TestGame t;
        ASSERT_TRUE(PlaySanLine(t, c.fen, c.moves)) << c.name;
        EXPECT_TRUE(t.game.IsOver()) << c.name;
        EXPECT_EQ(t.hooks.ends, std::vector<std::string>{c.end}) << c.name;
        EXPECT_EQ(t.prompts.messages.back(), c.message) << c.name;
        EXPECT_EQ(t.prompts.LastStatus(0), c.message) << c.name;
        // The engines and every other listener hear of it after the move, from its player.
        ASSERT_TRUE(std::holds_alternative<GameEndEvent>(t.events.events.back())) << c.name;
        EXPECT_TRUE(std::holds_alternative<MoveEvent>(t.events.events[t.events.events.size() - 2])) << c.name;
        EXPECT_EQ(t.events.origins.back(), Origin::Local) << c.name;
        // Nothing of it goes to the peer: it decides on its own board.
        EXPECT_TRUE(t.events.records.back().empty()) << c.name;
    }
}

TEST(GameEnd, AMateIsWrittenWithTheHashAndNoMoreMovesArePlayedUntilUndo) {
    TestGame t;
    ASSERT_TRUE(PlaySanLine(t, "", "f3 e5 g4 Qh4"));
    EXPECT_EQ(WriteSan(t.game, 3), "Qh4#");
    EXPECT_EQ(t.display.lines.back(), "            Qh4#");
    // A checking move that is no mate keeps its "+".
    TestGame check;
    ASSERT_TRUE(PlaySanLine(check, "", "e4 f5 Qh5"));
    EXPECT_EQ(WriteSan(check.game, 2), "Qh5+");

    t.prompts.messages.clear();
    EXPECT_EQ(t.Move("e2", "e4"), -1);
    EXPECT_EQ(t.prompts.messages.back(), "The game is over: Checkmate: Black wins. Undo to play on.");
    EXPECT_EQ(t.game.HistoryIndex(), 3);

    t.game.UndoCommand();
    EXPECT_FALSE(t.game.IsOver());
    EXPECT_EQ(t.hooks.reopened, 1);
    ASSERT_TRUE(PlaySanLine(t, "", "Qe7"));
    EXPECT_EQ(t.game.HistoryIndex(), 3);
}

TEST(GameEnd, RepetitionsAreCountedAlongTheLineUndoAndRedoLeaveThem) {
    TestGame t;
    ASSERT_TRUE(PlaySanLine(t, "", "Nf3 Nf6 Ng1 Ng8 Nf3 Nf6"));
    // Back two moves and forward again: the positions of the line are the same ones.
    t.game.UndoCommand();
    t.game.UndoCommand();
    t.game.RedoCommand();
    t.game.RedoCommand();
    ASSERT_TRUE(PlaySanLine(t, "", "Ng1"));
    EXPECT_FALSE(t.game.IsOver());
    ASSERT_TRUE(PlaySanLine(t, "", "Ng8"));
    EXPECT_EQ(t.hooks.ends, std::vector<std::string>{"1/2-1/2 Draw by repetition"});

    // Taken back and played differently: only the positions of the line played count.
    TestGame other;
    ASSERT_TRUE(PlaySanLine(other, "", "e4 e5 Nf3 Nf6 Ng1 Ng8"));
    for (int i = 0; i < 4; ++i) other.game.UndoCommand();
    ASSERT_TRUE(PlaySanLine(other, "", "Nc3 Nc6 Nb1 Nb8 Nf3 Nf6 Ng1"));
    EXPECT_FALSE(other.game.IsOver());
    ASSERT_TRUE(PlaySanLine(other, "", "Ng8"));
    EXPECT_TRUE(other.game.IsOver());
}

TEST(GameEnd, ANewGameFromAPositionCountsNoPositionOfTheGameBefore) {
    TestGame t;
    ASSERT_TRUE(PlaySanLine(t, "", "Nf3 Nf6 Ng1 Ng8"));
    // Set up after 1. Nf3 Nf6: the start position comes twice more, which is only twice in this game.
    ASSERT_TRUE(PlaySanLine(t, "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 2 2",
                            "Ng1 Ng8 Nf3 Nf6 Ng1 Ng8"));
    EXPECT_FALSE(t.game.IsOver());
    EXPECT_TRUE(t.hooks.ends.empty());
    // Its own first position, a third time, still ends it.
    ASSERT_TRUE(PlaySanLine(t, "", "Nf3 Nf6"));
    EXPECT_EQ(t.hooks.ends, std::vector<std::string>{"1/2-1/2 Draw by repetition"});
}

TEST(GameEnd, MovesOfAFileOrTheChessServerOnlyMarkTheMate) {
    for (const Origin origin : {Origin::File, Origin::ChessServer}) {
        TestGame t;
        t.UseGameEndRules();
        for (const char* m : {"Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1", "Ng8", "f3", "e5", "g4", "Qh4"})
            ASSERT_TRUE(PlayMoveText(t.game, m, t.game.TurnColor() == kWhite ? kWhite : kBlack, origin)) << m;
        EXPECT_FALSE(t.game.IsOver());
        EXPECT_TRUE(t.hooks.ends.empty());
        EXPECT_EQ(WriteSan(t.game, t.game.HistoryIndex()), "Qh4#");
    }
}

TEST(GameEnd, TheBoardOfAPeerOrAnEngineEndsAsWell) {
    for (const Origin origin : {Origin::Peer, Origin::Engine(kBlack)}) {
        TestGame t;
        t.UseGameEndRules();
        for (const char* m : {"f3", "e5", "g4", "Qh4"})
            ASSERT_TRUE(PlayMoveText(t.game, m, t.game.TurnColor() == kWhite ? kWhite : kBlack, origin)) << m;
        EXPECT_TRUE(t.game.IsOver());
        EXPECT_EQ(t.events.origins.back(), origin);
    }
}

}  // namespace
}  // namespace quendric::test
