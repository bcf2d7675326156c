// What the analysis panel shows of each engine side: which thinking lines reach its rows (those
// of the position searched now, never an older search's), the number of lines an engine is
// asked for, and the texts of a row.
#include "engine/AnalysisLineReader.h"
#include "engine/AnalysisRowText.h"
#include "engine/EngineAnalysis.h"
#include "engine/UciEngine.h"
#include "tests/engine/EngineFakes.h"

#include "notation/PositionFen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace quendric::test {
namespace {

using Lines = std::vector<std::string>;

// The tests compare these texts letter for letter with what the program writes. The second names
// e3 as its en passant square although no black pawn can capture there, so the program has to
// write that square after the double step, as it does with e6 after e7e5 further down.
const std::string kInitialFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const std::string kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

class EngineAnalysisRouting : public testing::Test {
protected:
    // White's engine analyses the board; the user plays both colours.
    void AnalyseWithUci() {
        t.StartEngine(kWhite, kUci2);
        // The option line has to arrive before a test asks for more lines: OffersLineCount() goes
        // by the options the engine has listed.
        t.EngineSays(kWhite, "option name MultiPV type spin default 1 min 1 max 500");
        t.engines.Side(kWhite).SendAnalyze(true);
        // Empties the record of what the start of the analysis sent, so a later Take() holds only
        // what the test itself set off.
        t.white.Take();
    }
    const EngineAnalysis& White() const { return t.engines.Analysis(kWhite); }

    EngineTestGame t;
};

TEST_F(EngineAnalysisRouting, UciLinesOfTheSearchedPositionBecomeRowsByLineNumber) {
    int told = 0;
    // A call for White adds 1 and a call for another colour 100, so a total of 2 means exactly two
    // calls, both for White.
    t.engines.SetAnalysisListener([&](int color) { told += color == kWhite ? 1 : 100; });
    AnalyseWithUci();
    t.EngineSays(kWhite, "info depth 14 seldepth 19 multipv 1 score cp 31 nodes 180000 nps 900000 hashfull 12 "
                         "tbhits 0 time 200 pv e2e4 e7e5 g1f3");
    t.EngineSays(kWhite, "info depth 14 seldepth 18 multipv 2 score cp 25 lowerbound nodes 180000 pv d2d4 d7d5");
    t.EngineSays(kWhite, "info depth 15 currmove e2e4 currmovenumber 1");
    ASSERT_EQ(White().Rows().size(), 2u);
    EXPECT_EQ(White().Fen(), kInitialFen);
    EXPECT_EQ(White().Rows().at(2).pv, (std::vector<std::string>{"d2d4", "d7d5"}));
    // Only the first line sent nps and hashfull. The later lines leave them out, which must keep
    // the last known numbers rather than clear them.
    EXPECT_EQ(White().Status().nps, 900000);
    EXPECT_EQ(White().Status().hashFullPerMille, 12);
    EXPECT_EQ(told, 2) << "a line that changes nothing shown tells nobody";
}

// After a move the old search goes on until its "bestmove": its lines are dropped, and the first
// line of the new search replaces the rows of the old position.
TEST_F(EngineAnalysisRouting, LinesOfTheSearchLeftBehindAreDropped) {
    AnalyseWithUci();
    t.EngineSays(kWhite, "info depth 20 multipv 1 score cp 30 pv e2e4 e7e5");
    t.EngineSays(kWhite, "info depth 20 multipv 2 score cp 20 pv d2d4 d7d5");
    // Move() gives 0 for a move that was played, whatever its number in the game: the third and
    // fifth moves of a later test expect 0 too.
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    // The new search is ordered at once, without waiting for the old one to end. Until the next
    // "bestmove" the engine therefore has two searches open, and its lines still belong to the
    // first.
    EXPECT_EQ(t.white.Take(), (Lines{"stop", "position fen " + kAfterE4, "go infinite"}));
    t.EngineSays(kWhite, "info depth 21 multipv 1 score cp 33 pv e2e4 c7c5");
    EXPECT_EQ(White().Fen(), kInitialFen) << "still the old search";
    EXPECT_EQ(White().Rows().at(1).depth, 20);
    t.EngineSays(kWhite, "bestmove e2e4 ponder c7c5");
    // Depth 8 takes the place of depth 20: what counts is the search a line belongs to, not how
    // deep it went.
    t.EngineSays(kWhite, "info depth 8 multipv 1 score cp -28 pv c7c5 g1f3");
    EXPECT_EQ(White().Fen(), kAfterE4);
    ASSERT_EQ(White().Rows().size(), 1u) << "the old position's second line went with it";
    EXPECT_EQ(White().Rows().at(1).depth, 8);
    EXPECT_EQ(t.game.HistoryIndex(), 0) << "an analysing engine's best move is never played";
}

TEST_F(EngineAnalysisRouting, AnEngineThatPlaysShowsTheSearchOfItsOwnMoveOnly) {
    t.StartEngine(kBlack, kUci2);
    t.EngineSays(kBlack, "info depth 3 score cp 10 pv e7e5");
    EXPECT_TRUE(t.engines.Analysis(kBlack).Rows().empty()) << "no search asked for yet";
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    // A line without a multipv number counts as row 1, which is where the last check looks for it.
    t.EngineSays(kBlack, "info depth 9 score cp -20 time 50 pv c7c5 g1f3");
    EXPECT_EQ(t.engines.Analysis(kBlack).Fen(), kAfterE4);
    t.EngineSays(kBlack, "bestmove c7c5");
    t.EngineSays(kBlack, "info depth 10 score cp 99 pv g1f3");
    EXPECT_EQ(t.engines.Analysis(kBlack).Rows().at(1).depth, 9) << "nothing searches after the answer";
}

// The move an engine plays keeps its evaluation, from White's point of view, in its comment.
TEST_F(EngineAnalysisRouting, AnEnginesMoveGetsItsEvaluationAsItsComment) {
    t.engines.SetEvaluationComments(true);
    t.StartEngine(kBlack, kUci2);
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    // The score is from Black's side, so -20 centipawns become +0.20 for White. The depth is 9,
    // without the 12 of seldepth, and 1250 ms lie exactly halfway between two tenths and go up to
    // 1.3s; a format that rounds ties to even would write 1.2s.
    t.EngineSays(kBlack, "info depth 9 seldepth 12 score cp -20 time 1250 pv c7c5 g1f3");
    t.EngineSays(kBlack, "bestmove c7c5");
    ASSERT_EQ(t.game.HistoryIndex(), 1);
    EXPECT_EQ(t.game.Record(1).comment, "+0.20/9 1.3s");
    EXPECT_TRUE(t.game.Record(0).comment.empty());

    // Without a row of the position it moved in, its move gets none.
    ASSERT_EQ(t.Move("g1", "f3"), 0);
    // The only row left is that of the position after e2e4. Taking it here would give this move,
    // Record(3), the evaluation of the one before.
    t.EngineSays(kBlack, "bestmove b8c6");
    ASSERT_EQ(t.game.HistoryIndex(), 3);
    EXPECT_TRUE(t.game.Record(3).comment.empty()) << t.game.Record(3).comment;

    t.engines.SetEvaluationComments(false);
    ASSERT_EQ(t.Move("f1", "b5"), 0);
    // This line does make a row for the position Black moves in, so only the setting can keep
    // Record(5) without a comment.
    t.EngineSays(kBlack, "info depth 7 score mate 3 pv a7a6");
    t.EngineSays(kBlack, "bestmove a7a6");
    EXPECT_TRUE(t.game.Record(5).comment.empty()) << "the setting is off";
}

// xboard lines carry no mark of their search: one that cannot start from the board's position is
// an older search's.
TEST_F(EngineAnalysisRouting, XboardThinkingLinesThatDoNotFitTheBoardAreDropped) {
    t.StartEngine(kWhite, kWinBoard2);
    t.EngineSays(kWhite, "feature ping=1 setboard=1 done=1");
    t.engines.Side(kWhite).SendAnalyze(true);
    // The columns are depth, score in centipawns, time in hundredths of a second, nodes and the
    // moves. The moves are all that can tell which position the line is about.
    t.EngineSays(kWhite, " 9    +31     120     345678 e2e4 e7e5 g1f3");
    ASSERT_EQ(White().Rows().size(), 1u);
    EXPECT_EQ(White().Rows().at(1).depth, 9);
    t.EngineSays(kWhite, "10    +20     150     445678 e7e5 g1f3");
    EXPECT_EQ(White().Rows().at(1).depth, 9) << "Black's move first: not this position";
    // The fit is also checked for moves in short notation: Nf3 and then d5 can be played from the
    // initial position, so this line replaces the row of depth 9.
    t.EngineSays(kWhite, "10    +35     180     545678 Nf3 d5");
    EXPECT_EQ(White().Rows().at(1).depth, 10);
}

TEST_F(EngineAnalysisRouting, TheNumberOfLinesIsAskedOnlyOfUciEnginesThatOfferIt) {
    AnalyseWithUci();
    EngineSide& side = t.engines.Side(kWhite);
    EXPECT_TRUE(side.OffersLineCount());
    ASSERT_TRUE(side.SetLineCount(3));
    EXPECT_EQ(t.white.Take(), (Lines{"stop", "setoption name MultiPV value 3", "position fen " + kInitialFen,
                                     "go infinite"}))
        << "options are taken between searches: the analysis starts again";

    t.StartEngine(kBlack, kUci2);
    EXPECT_FALSE(t.engines.Side(kBlack).OffersLineCount()) << "no MultiPV option listed";
    EXPECT_FALSE(t.engines.Side(kBlack).SetLineCount(2));
    // StartEngine() emptied this link, so an empty list shows that the refused request wrote
    // nothing at all.
    EXPECT_EQ(t.black.Take(), Lines{});
}

// The book answers for an engine in its first moves: the engine is told the moves, never asked to
// think about them, and thinks again once the book has no move.
class BookMoves : public testing::Test {
protected:
    void SetUp() override {
        // Calls put off until the current event is over are collected here, and a test decides
        // with RunLater() when they happen. That makes the moment between a move and the book's
        // answer visible.
        t.engines.SetDeferral([this](std::function<void()> call) { later.push_back(std::move(call)); });
        // The book knows one position only. In these tests it therefore ends because it has no
        // answer after g1f3, not because the limit of 5 is reached.
        t.engines.SetBook(
            [](const std::string& fen) -> std::optional<std::string> {
                if (fen == kAfterE4) return std::string("e7e5");
                return std::nullopt;
            },
            5);
    }
    void RunLater() {
        std::vector<std::function<void()>> calls;
        // The list is emptied before its calls run. A call that puts off another one then adds to
        // the fresh list, not to the one being walked, and the new call waits for the next
        // RunLater().
        calls.swap(later);
        for (auto& call : calls) call();
    }

    EngineTestGame t;
    std::vector<std::function<void()>> later;
};

TEST_F(BookMoves, AUciEngineIsNotAskedToSearchWhileTheBookAnswers) {
    t.StartEngine(kBlack, kUci2);
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    EXPECT_EQ(t.black.Take(), Lines{}) << "no search for a position the book answers";
    EXPECT_EQ(t.game.HistoryIndex(), 0) << "the book's move waits for the event to end";
    RunLater();
    ASSERT_EQ(t.game.HistoryIndex(), 1);
    EXPECT_EQ(t.game.Record(1).moved.color, kBlack);
    EXPECT_EQ(t.Fen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2");
    ASSERT_EQ(t.Move("g1", "f3"), 0);
    const Lines sent = t.black.Take();
    ASSERT_EQ(sent.size(), 2u) << "out of the book: the engine searches";
    // Only the beginning is compared, as what follows "go " is not this test's concern. The line
    // before it, sent[0], is left for the position.
    EXPECT_EQ(sent[1].rfind("go ", 0), 0u) << sent[1];
    t.EngineSays(kBlack, "bestmove b8c6");
    EXPECT_EQ(t.game.HistoryIndex(), 3);
}

TEST_F(BookMoves, AnXboardEngineIsToldTheBookMoveInForceModeAndThenAskedToGo) {
    t.StartEngine(kBlack, kWinBoard2);
    t.EngineSays(kBlack, "feature ping=1 setboard=1 done=1");
    // Drops the answers to the feature line, so that the next Take() starts with the user's move.
    t.black.Take();
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    RunLater();
    ASSERT_EQ(t.game.HistoryIndex(), 1);
    const Lines toldFirst = t.black.Take();
    ASSERT_FALSE(toldFirst.empty());
    EXPECT_EQ(std::count(toldFirst.begin(), toldFirst.end(), "go"), 0) << "never asked to think";
    // An xboard engine outside force mode answers a move it receives by thinking. Force mode lets
    // it take both e2e4 and e7e5 as plain moves on its board.
    EXPECT_NE(std::find(toldFirst.begin(), toldFirst.end(), "force"), toldFirst.end());
    EXPECT_EQ(toldFirst.back(), "e7e5") << "the book's move is the engine's board too";
    ASSERT_EQ(t.Move("g1", "f3"), 0);
    // The "go" ends force mode and has the engine think for the side to move, so it must come
    // after g1f3; before it, the engine would take White's side.
    EXPECT_EQ(t.black.Take(), (Lines{"g1f3", "go"}));
}

TEST_F(BookMoves, MoveNowAtTheStartTakesTheBooksMove) {
    // Replaces the fixture's book, which has no answer for the initial position.
    t.engines.SetBook(
        [](const std::string& fen) -> std::optional<std::string> {
            if (fen == kInitialFen) return std::string("d2d4");
            return std::nullopt;
        },
        1);
    t.StartEngine(kWhite, kUci2);
    t.menus.MoveNowCommand(kWhite);
    RunLater();
    ASSERT_EQ(t.game.HistoryIndex(), 0);
    EXPECT_EQ(t.game.Record(0).moved.color, kWhite);
    for (const std::string& line : t.white.Take()) EXPECT_NE(line.rfind("go", 0), 0u) << line;
}

TEST_F(BookMoves, ABookMoveForAPositionLeftBehindIsNotPlayed) {
    t.StartEngine(kBlack, kUci2);
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    // The book's call is already queued when the move is taken back. It has to notice that the
    // position is gone, or e7e5 would be tried on the initial board; index -1 means that no move
    // is left.
    t.game.UndoCommand();
    RunLater();
    EXPECT_EQ(t.game.HistoryIndex(), -1);
    // This book answers every position, so only the limit of 0 can keep it silent. Nothing may be
    // put off either, which the empty list at the end shows.
    t.engines.SetBook([](const std::string&) { return std::optional<std::string>("e7e5"); }, 0);
    t.black.Take();
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    EXPECT_EQ(t.black.Take().size(), 2u) << "no book moves wanted: the engine searches";
    EXPECT_TRUE(later.empty());
}

TEST(UciOptions, MultiPvIsFoundByItsWholeNameInAnyCase) {
    EXPECT_TRUE(uci::OffersMultiPv({"option name Hash type spin default 16 min 1 max 2048",
                                    "option name MultiPV type spin default 1 min 1 max 500"}));
    EXPECT_TRUE(uci::OffersMultiPv({"option name multipv type spin default 1 min 1 max 4"}));
    // The name runs up to the word "type", so this option is called "MultiPV Search", not MultiPV.
    EXPECT_FALSE(uci::OffersMultiPv({"option name MultiPV Search type check default false"}));
    // Neither line counts: the first name only ends in MultiPV, and the second line breaks off
    // before its type.
    EXPECT_FALSE(uci::OffersMultiPv({"option name UCI_MultiPV type spin", "option name MultiPV"}));
}

TEST(EngineAnalysisRows, OnlyTheFirstFiveLinesAndThoseWantedAreKept) {
    EngineAnalysis analysis;
    // Of the numbers 0 to 7, the rows 1 to 5 stay: 0 is below the first line, 6 and 7 are beyond
    // the fifth.
    for (int n = 0; n <= 7; ++n) {
        const std::string line = "info depth 5 multipv " + std::to_string(n) + " score cp 1 pv e2e4";
        analysis.TakeLine(line, true, kInitialFen);
    }
    EXPECT_EQ(analysis.Rows().size(), 5u);
    // Lowering the number removes rows already held, here 3 to 5, without waiting for a new line.
    // The rows are ordered by number, so the last key is the highest one left.
    analysis.KeepLines(2);
    ASSERT_EQ(analysis.Rows().size(), 2u);
    EXPECT_EQ(analysis.Rows().rbegin()->first, 2);
    EXPECT_FALSE(analysis.TakeLine("info depth 5 score cp 1 pv e2e4", true, std::nullopt))
        << "a line of no known search is no row";
}

// One row of the table: a position, an info line about it and the texts expected. The cut mark has
// a field of its own because the expected line gives just its text.
struct RowCase {
    const char* fen;
    std::string line;
    ScoreView view;
    AnalysisRowText expected;
    bool cut;
};

TEST(AnalysisRowTexts, EachColumnAsThePanelWritesIt) {
    // With Black to move, -35 reads +0.35 for White but stays -0.35 for the side to move, and
    // numbering starts with "1...". 125000 ms are 2 minutes and 5 seconds, and a missing time
    // leaves its column empty. Nodes are written in full below a thousand, then with three digits:
    // 12345 gives 12.3k. 3100000000 is too large for a signed 32-bit number. In the last case the
    // second e2e4 cannot be played, so the text ends after "1. e4" and is marked as cut, without
    // trying d2d4.
    const RowCase cases[] = {
        {kAfterE4.c_str(), "info depth 18 seldepth 24 score cp -35 time 1234 nodes 1520000 pv c7c5 g1f3 d7d6",
         ScoreView::White, {"18/24", "+0.35", "1.2s", "1.52M", {"1... c5 2. Nf3 d6"}}, false},
        {kAfterE4.c_str(), "info depth 18 score cp -35 upperbound time 125000 nodes 999 pv c7c5",
         ScoreView::SideToMove, {"18", "\u2264-0.35", "2:05", "999", {"1... c5"}}, false},
        {"7k/8/6K1/8/8/8/8/R7 w - - 0 1", "info depth 3 score mate 1 nodes 12345 pv a1a8", ScoreView::White,
         {"3", "M1", "", "12.3k", {"1. Ra8#"}}, false},
        {kInitialFen.c_str(), "info depth 2 score cp 5 nodes 3100000000 pv e2e4 e2e4 d2d4", ScoreView::White,
         {"2", "+0.05", "", "3.10G", {"1. e4"}}, true},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.line);
        EngineStatus status;
        const std::optional<AnalysisLine> row = ReadUciInfoLine(c.line, status);
        ASSERT_TRUE(row.has_value());
        // The position is needed to number the moves and write them in short notation. It is used
        // unchecked, so each fen in the table must be readable.
        const AnalysisRowText text = RowText(*row, *ReadFen(c.fen), c.view);
        EXPECT_EQ(text.depth, c.expected.depth);
        EXPECT_EQ(text.score, c.expected.score);
        EXPECT_EQ(text.time, c.expected.time);
        EXPECT_EQ(text.nodes, c.expected.nodes);
        EXPECT_EQ(text.line.text, c.expected.line.text);
        EXPECT_EQ(text.line.cut, c.cut);
    }
}

TEST(AnalysisRowTexts, TheHeaderShowsWhatTheEngineSent) {
    EngineStatus status;
    // A status in which nothing was set adds nothing to the name, not even a separator.
    EXPECT_EQ(EngineHeaderText("Fruit", status), "Fruit");
    // 1234567 shortens to 1.23M, and 453 per mille is written as 45.3%.
    status.nps = 1'234'567;
    status.hashFullPerMille = 453;
    status.tbHits = 12;
    EXPECT_EQ(EngineHeaderText("Stockfish 16", status), "Stockfish 16 \u00b7 1.23M n/s \u00b7 hash 45.3% \u00b7 tb 12");
}

}  // namespace
}  // namespace quendric::test
