#include "net/PeerRecords.h"
#include "notation/PgnGameScript.h"
#include "notation/PgnText.h"
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

TEST(CleanPgnText, LeavesTagsMoveNumbersAndMoves) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"1.e4 e5 2.Nf3", "1. e4 e5 2. Nf3"},
        {"1. e4 {best {by} test} e5", "1. e4  e5"},
        {"1. e4 (1. d4 (1. c4) d5) e5", "1. e4  e5"},
        {"1. e4 $14 e5 $2\n2. Nf3", "1. e4 e5 2. Nf3"},
        {"1. e4!? e5?? 2. Nf3!", "1. e4 e5 2. Nf3"},
        {"1. e4 {x} 1... e5 12... Nf6", "1. e4   e5  Nf6"},
        {"1. e4 ; rest of line\ne5", "1. e4 e5"},
        // A comment inside a variation goes as a whole, whatever brackets it holds.
        {"1. e4 (1. d4 {sad :-(} d5) e5", "1. e4  e5"},
        {"1. e4 (1. d4 {:-)} (1. c4 {(} c5) d5) e5", "1. e4  e5"},
        {"1. e4 (1. d4 ; no :-(\nd5) e5 2. Nf3", "1. e4  e5 2. Nf3"},
        {"%escape\n1. e4 <reserved> e5", "1. e4  e5"},
        {"[Event \"A. B {1}\"]\r\n1. e4", "[Event \"A. B {1}\"]\n\n1. e4"},
        {"[A \"1\"][B \"2\"]", "[A \"1\"]\n[B \"2\"]\n"},
        // Nothing is read past the end of an unclosed construct.
        {"1. e4 {open", "1. e4 "}, {"1. e4 (open", "1. e4 "}, {"[Event \"x", "[Event \"x"}, {"e4 $", "e4 "},
        {"e4 <x", "e4 "}, {"1.", "1. "}, {"1..", "1. . "}, {"...", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanPgnText(c.in), c.out) << c.in;
}

TEST(PgnTokenizer, SplitsOnWhitespaceAndCutsLongTokens) {
    const std::string text = " a\tbb\r\n" + std::string(300, 'x') + " [Event \"Big Cup\"] {x}\nc";
    PgnTokenizer tokens(text);
    std::string t;
    ASSERT_TRUE(tokens.Next(t));
    EXPECT_EQ(t, "a");
    ASSERT_TRUE(tokens.Next(t));
    EXPECT_EQ(t, "bb");
    ASSERT_TRUE(tokens.Next(t));
    EXPECT_EQ(t, std::string(255, 'x'));
    ASSERT_TRUE(tokens.Next(t));
    EXPECT_EQ(t, "[Event");
    EXPECT_EQ(tokens.ReadRestOfLine(), " \"Big Cup\"] {x}");
    ASSERT_TRUE(tokens.Next(t));
    EXPECT_EQ(t, "c");
    EXPECT_FALSE(tokens.Next(t));
}

TEST(ReadPgn, TagsAreReadAsTheFileWritesThem) {
    FileTestGame t;
    t.tags[GameTag::Eco] = "kept";
    t.loader.ReadPgn("[Event \"World Cup 2001\"]\n[EventDate \"2001.05.??\"]\n[White \"Kim, Lee\"]\n"
                     "[Unknown \"x\"]\n[FEN \"8/8/8/8/8/8/8/K6k w - - 0 1\"]\n[event \"lower\"]\n", nullptr);
    EXPECT_EQ(t.tags[GameTag::Event], "World Cup 2001");
    EXPECT_EQ(t.tags[GameTag::EventDate], "2001.05.??");
    EXPECT_EQ(t.tags[GameTag::White], "Kim, Lee");
    EXPECT_EQ(t.tags[GameTag::Fen], "8/8/8/8/8/8/8/K6k w - - 0 1");
    EXPECT_EQ(t.tags[GameTag::Eco], "kept");  // tags not present keep their values
    EXPECT_EQ(t.Placement(), "8/8/8/8/8/8/8/K6k");
}

TEST(ReadPgn, RecordsGoOutInOrderWithTheirLayouts) {
    FileTestGame t;
    t.loader.ReadPgn("[Event \"E\"]\n[Site \"S\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n\n1. e4 Kd7 *", nullptr);
    ASSERT_EQ(t.RecordTypes(), (std::vector<int>{EventResetBoard, EventGameInfo, EventFen, EventMove, EventMove}));
    EXPECT_EQ(t.events.records[0], (PeerRecord{3, 1}));
    PeerRecord info{33, 1, 'E', 1, 'S', 0, 0, 0, 0, 0, 31};
    const std::string fen = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
    info.insert(info.end(), fen.begin(), fen.end());
    info.insert(info.end(), {0, 0, 0, 0, 0});
    EXPECT_EQ(t.events.records[1], info);
    PeerRecord fenRecord{39};
    fenRecord.insert(fenRecord.end(), fen.begin(), fen.end());
    EXPECT_EQ(t.events.records[2], fenRecord);
    EXPECT_EQ(t.Moves(), "e4 Kd7");
}

TEST(ReadPgn, PlaysTheMovesOfTheFirstGameOnly) {
    struct Case {
        const char* text;
        const char* moves;
    };
    const Case cases[] = {
        {"1.e4 e5 2.Nf3 Nc6 1-0", "e4 e5 Nf3 Nc6"},
        {"1. e4 {A {nested} comment} (1. d4 d5 (1... Nf6)) e5 $1 2. Nf3!? 1/2-1/2", "e4 e5 Nf3"},
        {"[Event \"a\"]\n1. e4 e5 *\n\n[Event \"b\"]\n1. d4 d5 *", "e4 e5"},
        // The triple that meets the next game's first tag is not played.
        {"1. e4 e5 2. Nf3 [Event \"next\"] 1. d4", "e4 e5"},
        {"1. e4 e5 2. Nf3 0-1 3. Nc3", "e4 e5 Nf3"},
        // A move that does not fit is passed over; the next one is tried for the other side.
        {"1. e4 Qh4 2. Nf3 e5 *", "e4 Nf3 e5"},
        // The last move is played even when nothing follows it.
        {"1. e4 e5 2. Nf3", "e4 e5 Nf3"},
        {"1. e4 e5", "e4 e5"},
        {"1. e4", "e4"},
        {"1.", ""},
        {"no moves at all", ""},
        // A smiley in a comment of a variation does not swallow the rest of the game.
        {"1. e4 e5 (1... c5 {not today :-(}) 2. Nf3 Nc6 3. Bb5 *", "e4 e5 Nf3 Nc6 Bb5"},
        // Broken tags leave words before the moves; they are no moves.
        {"[Annotator \"a]Kasparov b\"]\n[Event\"x\"]\n[Site \"s\"]\n1. e4 e5 *", "e4 e5"},
        // A game without moves ends at its result: the next game's moves are not its own.
        {"[Event \"a\"]\n*\n\n[Event \"b\"]\n1. d4 d5 *", ""},
    };
    for (const Case& c : cases) {
        FileTestGame t;
        t.loader.ReadPgn(c.text, nullptr);
        EXPECT_EQ(t.Moves(), c.moves) << c.text;
    }
}

// An engine's evaluation after a move stays with the move (for the evaluation graph); other
// comments, and comments inside variations, are not taken into the game.
TEST(ReadPgn, EvaluationCommentsStayWithTheirMoves) {
    FileTestGame t;
    t.loader.ReadPgn("{opening remark} 1. e4 {+0.35/18 1.2s} e5 {just text} (1... c5 {-0.10/5}) "
                     "2. Nf3 {#-3/20} {and more\n on two lines} Nc6 *",
                     nullptr);
    ASSERT_EQ(t.Moves(), "e4 e5 Nf3 Nc6");
    EXPECT_EQ(t.game.Record(0).comment, "+0.35/18 1.2s");
    EXPECT_EQ(t.game.Record(1).comment, "");
    EXPECT_EQ(t.game.Record(2).comment, "#-3/20 and more on two lines");
    EXPECT_EQ(t.game.Record(3).comment, "");
}

// Puzzles and lessons begin from a set-up position at any move number, often with Black's move.
// The FEN tag's side plays first, also in files whose numbers say otherwise.
TEST(ReadPgn, GameFromASetUpPositionPlaysFromItsFirstMove) {
    struct Case {
        const char* fen;
        const char* moves;
        const char* played;
        int turn;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", "1... Kd7 2. e4 Ke6 *", "Kd7 e4 Ke6", kWhite},
        {"2r1k3/8/8/8/8/8/4P3/4K3 b - - 3 20", "20... Rc7 21. Kd2 Ke7 22. e4", "Rc7 Kd2 Ke7 e4", kBlack},
        {"2r1k3/8/8/8/8/8/4P3/4K3 b - - 3 20", "{Black to play} 20... Rc7 {good} 21. Kd2 *", "Rc7 Kd2", kBlack},
        {"4k3/8/8/8/8/8/4P3/3QK3 w - - 0 6", "6. Qa4+ Kf7 7. e4 1-0", "Qa4+ Kf7 e4", kBlack},
        // As earlier versions of this program saved such a game: numbered as if White began.
        {"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", "1. Kd7 e4 2. Ke6 *", "Kd7 e4 Ke6", kWhite},
        {"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", "*", "", kBlack},
    };
    for (const Case& c : cases) {
        FileTestGame t;
        t.loader.ReadPgn(std::string("[FEN \"") + c.fen + "\"]\n[SetUp \"1\"]\n\n" + c.moves, nullptr);
        EXPECT_EQ(t.Moves(), c.played) << c.moves;
        EXPECT_EQ(t.game.TurnColor(), c.turn) << c.moves;
        EXPECT_EQ(t.prompts.messages.size(), 0u) << c.moves;
    }
}

TEST(PgnGameScript, SpacesMovesWithAWaitBeforeEveryMoveButTheFirst) {
    PgnGameScript script("[Event \"x\"]\n1. e4 e5 2. Nf3 *");
    GameTags tags;
    ASSERT_TRUE(script.ReadTags(tags));
    std::string steps;
    for (GameLoadStep s; script.Next(s);)
        steps += s.kind == GameLoadStep::Kind::Wait ? "wait " : s.text + (s.side == kWhite ? "/w " : "/b ");
    EXPECT_EQ(steps, "e4/w wait e5/b wait Nf3/w ");

    PgnGameScript black("[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 9\"]\n9... Kd7 10. e4 Ke6 *");
    ASSERT_TRUE(black.ReadTags(tags));
    steps.clear();
    for (GameLoadStep s; black.Next(s);)
        steps += s.kind == GameLoadStep::Kind::Wait ? "wait " : s.text + (s.side == kWhite ? "/w " : "/b ");
    EXPECT_EQ(steps, "Kd7/b wait e4/w wait Ke6/b ");
}

TEST(GameInfoRecord, ValuesAreCutToFitTheRecord) {
    GameTags tags;
    for (std::size_t i = 0; i < kGameTagCount; ++i) tags[GameTags::At(i)] = std::string(300, 'a' + static_cast<char>(i));
    const PeerRecord record = MakeGameInfoEvent(tags);
    EXPECT_EQ(record.size(), kMaxGameInfoRecord);
    std::size_t pos = 1;
    for (std::size_t i = 0; i < kGameTagCount; ++i) {
        ASSERT_LT(pos, record.size());
        pos += 1 + record[pos];
    }
    EXPECT_EQ(pos, record.size());
    EXPECT_EQ(record[1], 255);
    EXPECT_EQ(MakeFenEvent(std::string(2000, 'f')).size(), kMaxFenRecord);
}

}  // namespace
}  // namespace quendric::test
