// Analysis rows from the thinking lines real engines print: each line read into its row, its PV
// written in SAN from the position searched, its score from both points of view.
#include "engine/AnalysisLine.h"
#include "engine/AnalysisLineReader.h"

#include "notation/PositionFen.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quendric {
// Found by the test framework next to the type, so failures show the score rather than bytes.
static void PrintTo(const AnalysisScore& s, std::ostream* os) {
    *os << (s.kind == AnalysisScore::Kind::Mate ? "mate " : "cp ") << s.value << " bound "
        << static_cast<int>(s.bound);
}
}  // namespace quendric

namespace quendric::test {
namespace {

// The positions the lines below were searched from; Black is to move in each.
constexpr const char* kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
// White's queen on h5 can be taken by the knight on f6, so engines report large scores for Black
// here. The move number 3 in the FEN is why the expected SAN starts with "3...".
constexpr const char* kQueenHangs =
    "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 3 3";
// Used for the bound rows: three reports from one search, one failing low and two failing high.
constexpr const char* kQueenGambit =
    "r1b1kb1r/pp3ppp/2n1pn2/q1pp4/2PP4/P1N1PN2/1P3PPP/R1BQKB1R b KQkq - 0 7";
// Qd8-h4 is mate at once, which shows how each engine writes its shortest winning mate.
constexpr const char* kBlackMatesInOne =
    "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2";
// The king on h8 has g8 as its only square, and then Ra1-a8 is mate. The side to move is the one
// mated, which gives a negative mate score.
constexpr const char* kBlackMatedInOne = "7k/8/6K1/8/8/8/8/R7 b - - 0 1";

// A FEN that cannot be read fails the test, but the start position is returned so that the caller
// still has a position to work on and no empty optional is dereferenced.
Position At(const char* fen) {
    const std::optional<Position> pos = ReadFen(fen);
    EXPECT_TRUE(pos.has_value()) << fen;
    return pos.value_or(Position::Start());
}

using Bound = ScoreBound;
// The values passed here and to Mate are from the side to move, as the engines print them. A case
// that names no bound expects an exact score.
AnalysisScore Cp(int v, Bound b = Bound::Exact) { return AnalysisScore::Centipawns(v, b); }
// The count is in moves, not plies, and a negative count means that the side to move gets mated:
// Mate(-1) is the expected score for kBlackMatedInOne.
AnalysisScore Mate(int v, Bound b = Bound::Exact) { return AnalysisScore::MateIn(v, b); }

// One engine line with the position it was searched from and everything expected of it: first the
// numbers of the row, then the SAN of its PV and the score text in both views.
struct UciCase {
    const char* fen;
    std::string line;
    int depth;
    int selDepth;
    int multiPv;
    AnalysisScore score;
    // UCI already gives the time in milliseconds, so "time 370" is expected as 370 with no
    // scaling.
    std::int64_t timeMs;
    std::int64_t nodes;
    std::int64_t nps;
    // In thousandths, not percent: "hashfull 839" means the table is 83.9 percent full.
    int hashFull;
    std::string san;
    // Black is to move in each UCI case, so this text has the opposite sign of the score in the
    // line: cp -36 becomes "+0.36". A bound turns round with it.
    std::string whiteView;
    std::string moverView;
};

// Stands in the namespace of UciCase because the framework finds it by argument-dependent lookup.
// It prints the engine line, which identifies the case better than its fields would.
void PrintTo(const UciCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class UciRows : public testing::TestWithParam<UciCase> {};

// Follows a line the whole way: text to row, the row's PV to SAN, the row's score to text. The row
// keeps the engine's own moves and sign; the position is needed only for the last two steps.
TEST_P(UciRows, ReadIntoTheRowWithSanAndScores) {
    const UciCase& c = GetParam();
    // Starts empty, so the figures checked in it below can only have come from this one line.
    EngineStatus status;
    const std::optional<AnalysisLine> row = ReadUciInfoLine(c.line, status);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->depth, c.depth);
    EXPECT_EQ(row->selDepth, c.selDepth);
    EXPECT_EQ(row->multiPv, c.multiPv);
    ASSERT_TRUE(row->score.has_value());
    EXPECT_EQ(*row->score, c.score);
    EXPECT_EQ(row->timeMs, c.timeMs);
    EXPECT_EQ(row->nodes, c.nodes);
    EXPECT_EQ(row->nps, c.nps);
    EXPECT_EQ(row->hashFullPerMille, c.hashFull);
    // A reported zero must be kept as a value. An absent field would compare unequal to 0, so this
    // tells "tbhits 0" apart from a line without tbhits.
    EXPECT_EQ(row->tbHits, std::int64_t{0});
    // Speed and hash use go to two places, the row and the status, even when the line does yield a
    // row.
    EXPECT_EQ(status.nps, c.nps);
    EXPECT_EQ(status.hashFullPerMille, c.hashFull);

    const Position pos = At(c.fen);
    const SanLine san = PvToSan(pos, row->pv);
    EXPECT_EQ(san.text, c.san);
    EXPECT_FALSE(san.cut);
    // Together with cut being false, this shows that no move of the PV was dropped on the way to
    // SAN.
    EXPECT_EQ(san.moveCount, static_cast<int>(row->pv.size()));
    EXPECT_EQ(ScoreText(*row->score, pos.SideToMove(), ScoreView::White), c.whiteView);
    EXPECT_EQ(ScoreText(*row->score, pos.SideToMove(), ScoreView::SideToMove), c.moverView);
}

// Printed by Stockfish 15.1 (Debian 15.1-4), "setoption name MultiPV value 3" and "go depth 12"
// for the MultiPV rows, "go movetime 20000" for the bounds.
INSTANTIATE_TEST_SUITE_P(
    Stockfish, UciRows,
    testing::Values(
        UciCase{kAfterE4,
                "info depth 12 seldepth 15 multipv 1 score cp -36 nodes 116592 nps 315113 "
                "hashfull 51 tbhits 0 time 370 pv c7c5 g1f3 d7d6 f1b5 c8d7 b5d7 d8d7 e1g1 g7g6 "
                "f1e1 f8g7 c2c3 g8f6",
                12, 15, 1, Cp(-36), 370, 116592, 315113, 51,
                "1... c5 2. Nf3 d6 3. Bb5+ Bd7 4. Bxd7+ Qxd7 5. O-O g6 6. Re1 Bg7 7. c3 Nf6",
                "+0.36", "-0.36"},
        UciCase{kAfterE4,
                "info depth 12 seldepth 14 multipv 2 score cp -38 nodes 116592 nps 315113 "
                "hashfull 51 tbhits 0 time 370 pv e7e5 g1f3 g8f6 f3e5 f6e4 f1e2 b8c6 e5c6 b7c6 "
                "e1g1 f8e7 e2f3",
                12, 14, 2, Cp(-38), 370, 116592, 315113, 51,
                "1... e5 2. Nf3 Nf6 3. Nxe5 Nxe4 4. Be2 Nc6 5. Nxc6 bxc6 6. O-O Be7 7. Bf3",
                "+0.38", "-0.38"},
        UciCase{kAfterE4,
                "info depth 11 seldepth 12 multipv 3 score cp -42 nodes 75603 nps 572750 "
                "hashfull 34 tbhits 0 time 132 pv c7c6 b1c3 d7d5 d2d4 d5e4 c3e4 g8f6 e4f6 e7f6 "
                "c2c3 f8e7",
                11, 12, 3, Cp(-42), 132, 75603, 572750, 34,
                "1... c6 2. Nc3 d5 3. d4 dxe4 4. Nxe4 Nf6 5. Nxf6+ exf6 6. c3 Be7", "+0.42",
                "-0.42"},
        UciCase{kQueenGambit,
                "info depth 26 seldepth 32 multipv 1 score cp -3 upperbound nodes 2761703 "
                "nps 494043 hashfull 839 tbhits 0 time 5590 pv a7a6 d4c5",
                26, 32, 1, Cp(-3, Bound::Upper), 5590, 2761703, 494043, 839, "7... a6 8. dxc5",
                "\u2265+0.03", "\u2264-0.03"},
        UciCase{kQueenGambit,
                "info depth 24 seldepth 30 multipv 1 score cp 1 lowerbound nodes 1979297 "
                "nps 515844 hashfull 697 tbhits 0 time 3837 pv a7a6",
                24, 30, 1, Cp(1, Bound::Lower), 3837, 1979297, 515844, 697, "7... a6",
                "\u2264-0.01", "\u2265+0.01"},
        UciCase{kQueenGambit,
                "info depth 24 seldepth 30 multipv 1 score cp 0 lowerbound nodes 1769422 "
                "nps 509186 hashfull 642 tbhits 0 time 3475 pv a7a6",
                24, 30, 1, Cp(0, Bound::Lower), 3475, 1769422, 509186, 642, "7... a6",
                "\u22640.00", "\u22650.00"},
        UciCase{kBlackMatesInOne,
                "info depth 8 seldepth 2 multipv 1 score mate 1 nodes 3710 nps 161304 "
                "hashfull 1 tbhits 0 time 23 pv d8h4",
                8, 2, 1, Mate(1), 23, 3710, 161304, 1, "2... Qh4#", "-M1", "M1"},
        UciCase{kBlackMatedInOne,
                "info depth 6 seldepth 3 multipv 1 score mate -1 nodes 10 nps 2000 hashfull 0 "
                "tbhits 0 time 5 pv h8g8 a1a8",
                6, 3, 1, Mate(-1), 5, 10, 2000, 0, "1... Kg8 2. Ra8#", "M1", "-M1"}));

// The xboard counterpart of UciCase. It has no selective depth, speed or hash figure, since these
// lines carry just four numbers before the moves: depth, score, time and nodes.
struct XboardCase {
    const char* engine;
    const char* fen;
    std::string line;
    int depth;
    AnalysisScore score;
    // In milliseconds, while the line gives hundredths of a second: the 29 in the first Fairy-Max
    // line is expected as 290.
    std::int64_t timeMs;
    std::int64_t nodes;
    // The same SAN style is expected whatever the engine printed: "g8f6" becomes "Nf6", "Ng1-f3"
    // becomes "Nf3" and "c3xb4" becomes "cxb4". Move numbers come from the position, not from the
    // engine's text.
    std::string san;
    std::string whiteView;
};

void PrintTo(const XboardCase& c, std::ostream* os) { *os << c.engine << " \"" << c.line << '"'; }

class XboardRows : public testing::TestWithParam<XboardCase> {};

// Takes no EngineStatus, unlike the UCI test: everything read from an xboard line is in the row
// itself.
TEST_P(XboardRows, ReadIntoTheRowWithSanAndScores) {
    const XboardCase& c = GetParam();
    const std::optional<AnalysisLine> row = ReadXboardThinkingLine(c.line);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->depth, c.depth);
    ASSERT_TRUE(row->score.has_value());
    EXPECT_EQ(*row->score, c.score);
    EXPECT_EQ(row->timeMs, c.timeMs);
    EXPECT_EQ(row->nodes, c.nodes);
    // These lines have no field for a line number, so the row must report the first line, and the
    // selective depth stays absent rather than zero.
    EXPECT_EQ(row->multiPv, 1);
    EXPECT_FALSE(row->selDepth.has_value());

    const Position pos = At(c.fen);
    // The reader must already have removed move numbers, angle brackets and marks such as "!" or
    // "(+)". Anything left over would not be a legal move and would set cut.
    const SanLine san = PvToSan(pos, row->pv);
    EXPECT_EQ(san.text, c.san);
    EXPECT_FALSE(san.cut);
    EXPECT_EQ(ScoreText(*row->score, pos.SideToMove(), ScoreView::White), c.whiteView);
}

// Each engine played Black after "xboard", "protover 2", "post", from the position shown
// (setboard, or the moves where the engine knows no setboard). Debian 12 packages: fairymax
// 5.0b-1, gnuchess 6.2.7-1, phalanx 25-1, sjeng 11.2-8.2, hoichess 0.22.0-3.
INSTANTIATE_TEST_SUITE_P(
    RealEngines, XboardRows,
    testing::Values(
        XboardCase{"Fairy-Max 5.0b", kAfterE4,
                   " 6      3       29     104514 g8f6 b1c3 d7d5 f1d3 b8c6 f2f4", 6, Cp(3), 290,
                   104514, "1... Nf6 2. Nc3 d5 3. Bd3 Nc6 4. f4", "-0.03"},
        XboardCase{"Fairy-Max 5.0b", kBlackMatesInOne, "28 100001        0       1120 d8h4", 28,
                   Mate(1), 0, 1120, "2... Qh4#", "-M1"},
        XboardCase{"GNU Chess 6.2.7", kAfterE4, "5 +15 3 17318 d5 exd5 Nf6 Bb5+ c6 dxc6 Nxc6", 5,
                   Cp(15), 30, 17318, "1... d5 2. exd5 Nf6 3. Bb5+ c6 4. dxc6 Nxc6", "-0.15"},
        XboardCase{"GNU Chess 6.2.7", kAfterE4,
                   "12 -18 394 5363068 Nf6 e5 Nd5 d4 Nc6 c4 Nb6 Nf3 d6 Nc3 Bf5 Bg5", 12, Cp(-18),
                   3940, 5363068,
                   "1... Nf6 2. e5 Nd5 3. d4 Nc6 4. c4 Nb6 5. Nf3 d6 6. Nc3 Bf5 7. Bg5", "+0.18"},
        XboardCase{"Phalanx XXV", kQueenHangs,
                   " 12   1055    52   262818  Nf6xh5  Ng1-f3  d7-d6  d2-d3  Bf8-e7  Bc1-e3  "
                   "Nc6-b4  Nb1-a3  c7-c6  c2-c3  d6-d5  c3xb4  d5xc4  ",
                   12, Cp(1055), 520, 262818,
                   "3... Nxh5 4. Nf3 d6 5. d3 Be7 6. Be3 Nb4 7. Na3 c6 8. c3 d5 9. cxb4 dxc4",
                   "-10.55"},
        XboardCase{"Phalanx XXV", kBlackMatesInOne, "  3  29999     0      836  Qd8-h4             ",
                   3, Mate(1), 0, 836, "2... Qh4#", "-M1"},
        XboardCase{"Sjeng 11.2", kAfterE4, " 8     -14   140   251656  e6 !", 8,
                   Cp(-14, Bound::Lower), 1400, 251656, "1... e6", "\u2264+0.14"},
        XboardCase{"Sjeng 11.2", kAfterE4,
                   " 6     -10    51    22667  e6 <Nc3> <d5> <Nf3> <dxe4> <Nxe4> <Nc6> ", 6,
                   Cp(-10), 510, 22667, "1... e6 2. Nc3 d5 3. Nf3 dxe4 4. Nxe4 Nc6", "+0.10"},
        XboardCase{"Sjeng 11.2", kQueenHangs,
                   "10     892   175  1108975  Nxh5 Nf3 Nf4 O-O Bc5 c3 d5 exd5 Nxd5 b4 Be7 ", 10,
                   Cp(892), 1750, 1108975,
                   "3... Nxh5 4. Nf3 Nf4 5. O-O Bc5 6. c3 d5 7. exd5 Nxd5 8. b4 Be7", "-8.92"},
        XboardCase{"Sjeng 11.2", kBlackMatesInOne, " 3  999998     0      112  Qh4# ", 3, Mate(1), 0,
                   112, "2... Qh4#", "-M1"},
        XboardCase{"HoiChess 0.22.0", kQueenHangs,
                   "9 958 99 1226388 3. ... Nxh5 4. Nf3 Nf6 5. Nc3 Nxe4 6. Nxe4 d5 7. d4 dxe4 8. "
                   "Nxe5 Nxe5 9. dxe5",
                   9, Cp(958), 990, 1226388,
                   "3... Nxh5 4. Nf3 Nf6 5. Nc3 Nxe4 6. Nxe4 d5 7. d4 dxe4 8. Nxe5 Nxe5 9. dxe5",
                   "-9.58"},
        XboardCase{"HoiChess 0.22.0", kBlackMatesInOne, "2 175 0 148 (+) 2. ... Qh4#", 2,
                   Cp(175, Bound::Lower), 0, 148, "2... Qh4#", "\u2264-1.75"},
        XboardCase{"HoiChess 0.22.0", kBlackMatesInOne, "2 99999 0 198 2. ... Qh4#", 2, Mate(1), 0,
                   198, "2... Qh4#", "-M1"}));

// Mate scores in the forms xboard engines print them, each side of the board.
TEST(XboardScores, MateFormsOfEveryEngineFamily) {
    // Two kinds of numeric mate score appear. Above 100000 the excess is the number of moves, so
    // 100003 is mate in 3. Just below 1000000, 100000 or 30000 the gap is in plies and is halved,
    // rounding up: 999996 is 4 plies away, so 2 moves, and -999995 is 5 plies away, so 3 moves
    // against the mover. The last three rows are ordinary scores, one with a plus sign.
    const struct {
        const char* score;
        AnalysisScore expected;
    } cases[] = {
        {"100003", Mate(3)},   {"-100002", Mate(-2)}, {"+M5", Mate(5)},     {"-M3", Mate(-3)},
        {"M1", Mate(1)},       {"#4", Mate(4)},       {"#-4", Mate(-4)},    {"999996", Mate(2)},
        {"-999995", Mate(-3)}, {"99997", Mate(2)},    {"-99998", Mate(-1)}, {"29996", Mate(2)},
        {"-29999", Mate(-1)},  {"+8", Cp(8)},         {"-1500", Cp(-1500)}, {"0", Cp(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        // Only the score field varies; the depth, time, nodes and move around it are valid, so a
        // failure points to the score.
        const auto row = ReadXboardThinkingLine(std::string("7 ") + c.score + " 12 3456 e7e5");
        ASSERT_TRUE(row.has_value());
        ASSERT_TRUE(row->score.has_value());
        EXPECT_EQ(*row->score, c.expected);
    }
}

// Covers a sign attached to the depth, remarks among the moves, and the longer form in which
// further numbers stand before a tab.
TEST(XboardRows, PlyMarksAndTheFieldsBeforeATab) {
    const auto marked = ReadXboardThinkingLine("12& 35 120 98000 e7e5 g1f3");
    ASSERT_TRUE(marked.has_value());
    EXPECT_EQ(marked->depth, 12);
    EXPECT_EQ(marked->pv, (std::vector<std::string>{"e7e5", "g1f3"}));

    // Both the dot after the depth and the move numbers must go. Brackets alone do not decide:
    // "<HT>" is dropped here because it is no move, while the Sjeng lines above put real moves
    // such as "<Nc3>" in the same brackets.
    const auto dotted = ReadXboardThinkingLine("9. -20 45 51000 1. ... e5 2. Nf3 {book} <HT>");
    ASSERT_TRUE(dotted.has_value());
    EXPECT_EQ(dotted->depth, 9);
    EXPECT_EQ(dotted->pv, (std::vector<std::string>{"e5", "Nf3"}));

    // The numbers between the nodes and the tab are, in order, selective depth, speed and
    // tablebase hits. They must not end up in the PV, which starts after the tab.
    const auto extended = ReadXboardThinkingLine("14 -31 250 4100000 22 1640000 7\te7e5 g1f3");
    ASSERT_TRUE(extended.has_value());
    EXPECT_EQ(extended->selDepth, 22);
    EXPECT_EQ(extended->nps, 1640000);
    EXPECT_EQ(extended->tbHits, 7);
    EXPECT_EQ(extended->pv, (std::vector<std::string>{"e7e5", "g1f3"}));
}

// Lines that are no rows: what engines print around their thinking, and broken numbers.
TEST(XboardRows, OtherLinesAreNoRows) {
    // A row needs four leading numbers that all fit. "8 | *R" starts with a number but fails at
    // the second field, and "12 35 120" stops one short. The last four lines have a negative time,
    // a node count too big for 64 bits, a depth too big for 32 bits and a score beyond the
    // centipawn limit. One bad number rejects the whole line here, unlike in UCI lines, where only
    // that field is lost.
    const char* lines[] = {
        // Real lines of Fairy-Max, Sjeng, Phalanx and HoiChess around their thinking.
        "move g8f6",
        "# times @ 2166757007: real=631 cpu=150",
        "tellics whisper d8 -0.10 e6 Nc3 Nc6 d4 d6 n: 794624 qp: 21% fh: 85%",
        "8 | *R | *N | *B | *Q | *K | *B | *N | *R |",
        "Time for move : 300",
        "0-1 {Black mates}",
        "Processor time ......... 0:00:00.00",
        // Broken or out of range.
        "",
        "12",
        "12 35",
        "12 35 120",
        "x 35 120 98000 e7e5",
        "12 abc 120 98000 e7e5",
        "12 35 -4 98000 e7e5",
        "12 35 120 99999999999999999999999 e7e5",
        "99999999999 35 120 98000 e7e5",
        "12 5000000 120 98000 e7e5",
    };
    for (const char* line : lines) EXPECT_FALSE(ReadXboardThinkingLine(line).has_value()) << line;
}

// The bracketed moves are alternatives for the same turn, not a sequence, so reading them as a PV
// would give a line that cannot be played.
TEST(XboardRows, PhalanxBookListIsNoPv) {
    // Phalanx XXV while still in its opening book.
    const auto row = ReadXboardThinkingLine(
        "  0      0     0        0  (e7-e5  c7-c5  e7-e6  c7-c6  Ng8-f6  d7-d5  , book1)");
    // The four numbers are enough for a row even when no move follows them.
    ASSERT_TRUE(row.has_value());
    EXPECT_TRUE(row->pv.empty());
}

// One status is passed through all the lines, in order, so each check depends on the lines read
// before it. A false result means no row; it does not mean that the line was ignored.
TEST(UciInfo, LinesWithoutScoreOrPvOnlyUpdateTheEngineStatus) {
    EngineStatus status;
    // Stockfish 15.1.
    EXPECT_FALSE(ReadUciInfoLine("info string NNUE evaluation using nn-ad9b42354671.nnue enabled",
                                 status));
    // A depth alone makes no row: there must be a score or a PV. Neither this line nor the one
    // before has a speed, so the status stays empty.
    EXPECT_FALSE(ReadUciInfoLine("info depth 23 currmove a7a6 currmovenumber 1", status));
    EXPECT_FALSE(status.nps.has_value());

    // No row comes of this line, yet its three figures must reach the status.
    EXPECT_FALSE(ReadUciInfoLine("info nodes 5000000 nps 1250000 hashfull 412 tbhits 9", status));
    EXPECT_EQ(status.nps, 1250000);
    EXPECT_EQ(status.hashFullPerMille, 412);
    EXPECT_EQ(status.tbHits, 9);

    // A later line that leaves a figure out keeps the one before.
    EXPECT_TRUE(ReadUciInfoLine("info depth 3 score cp 20 nps 900000 pv e2e4", status));
    // The newer speed replaces 1250000, while the hash figure, missing from that line, is still
    // the 412 read earlier.
    EXPECT_EQ(status.nps, 900000);
    EXPECT_EQ(status.hashFullPerMille, 412);

    // "string" ends the fields: what follows is text, not a score.
    EXPECT_FALSE(ReadUciInfoLine("info string score cp 30 pv e2e4", status));
    // "info" must stand as a word of its own; a line that merely begins with those letters is not
    // read, though valid fields follow.
    EXPECT_FALSE(ReadUciInfoLine("infodepth 3 score cp 20 pv e2e4", status));
    EXPECT_FALSE(ReadUciInfoLine("bestmove c7c5 ponder g1f3", status));
}

// Fields that the row has no place for take different numbers of words: three after wdl, one after
// currmove, a list of moves after refutation. The reader must pass over each one and find the next
// field, here nodes and time.
TEST(UciInfo, OtherFieldsAreSkippedWithoutBreakingTheLine) {
    EngineStatus status;
    const auto row = ReadUciInfoLine(
        "info depth 20 seldepth 28 multipv 2 score cp 18 wdl 95 870 35 currmove e2e4 "
        "currmovenumber 1 refutation d2d4 d7d5 nodes 123 time 45 pv e2e4 e7e5 g1f3",
        status);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->depth, 20);
    EXPECT_EQ(row->multiPv, 2);
    EXPECT_EQ(row->score, Cp(18));
    EXPECT_EQ(row->nodes, 123);
    EXPECT_EQ(row->timeMs, 45);
    // The refutation moves d2d4 and d7d5 must not be in here; only the moves after the word "pv"
    // count.
    EXPECT_EQ(row->pv, (std::vector<std::string>{"e2e4", "e7e5", "g1f3"}));
    // A field that the line does not mention stays absent, so it cannot be mistaken for a reported
    // zero.
    EXPECT_FALSE(row->nps.has_value());
    EXPECT_FALSE(row->hashFullPerMille.has_value());
}

// Each bad number costs only its own field. The cases are overflow, a negative count, a hash
// figure above 1000 and numbers with letters in them: "1e3" must not be read as 1, nor "12x" as
// 12.
TEST(UciInfo, NumbersOutOfRangeAreLeftAbsent) {
    EngineStatus status;
    const auto row = ReadUciInfoLine(
        "info depth 99999999999999999999 multipv 0 score cp 9999999999 nodes -5 hashfull 1001 "
        "time 1e3 nps 12x pv e2e4",
        status);
    // The readable PV is what still makes this a row, with the score gone.
    ASSERT_TRUE(row.has_value());
    EXPECT_FALSE(row->depth.has_value());
    // Zero is not a valid line number, so the row keeps 1, the same value as when the field is
    // missing.
    EXPECT_EQ(row->multiPv, 1);
    EXPECT_FALSE(row->score.has_value());
    EXPECT_FALSE(row->nodes.has_value());
    EXPECT_FALSE(row->hashFullPerMille.has_value());
    EXPECT_FALSE(row->timeMs.has_value());
    EXPECT_FALSE(row->nps.has_value());
    EXPECT_EQ(row->pv.size(), 1u);

    // A score word with nothing after it at the end of the line.
    EXPECT_FALSE(ReadUciInfoLine("info depth 5 score", status).has_value());
    // The kind of score without its number is no score, and the depth that remains does not make a
    // row.
    EXPECT_FALSE(ReadUciInfoLine("info depth 5 score mate", status).has_value());
}

// Conversion stops at the first move that cannot be played and does not skip it, since later moves
// would belong to another position. moveCount is the number of moves written, and cut says whether
// any were left: in the first case 3 of 5 are written, so cut is true. An empty PV is complete,
// not cut.
TEST(PvToSan, CutAtTheFirstMoveThatIsNotLegal) {
    const struct {
        const char* fen;
        std::vector<std::string> pv;
        const char* san;
        int moveCount;
        bool cut;
    } cases[] = {
        // Stockfish's pv with its fourth move made impossible (the knight is already on f3).
        {kAfterE4, {"c7c5", "g1f3", "d7d6", "g1f3", "c8d7"}, "1... c5 2. Nf3 d6", 3, true},
        // White's line read as if White were to move in a Black-to-move position.
        {kAfterE4, {"e2e4", "e7e5"}, "", 0, true},
        {kAfterE4, {"e7e5", "e4e5"}, "1... e5", 1, true},
        {kAfterE4, {"e7e5", "zz"}, "1... e5", 1, true},
        // Promotion in coordinates and in SAN, and a mate that ends the line.
        {"8/4P1k1/8/8/8/8/6K1/8 w - - 0 60", {"e7e8q", "g7f6", "e8e6"}, "60. e8=Q Kf6 61. Qe6+", 3,
         false},
        {"8/4P1k1/8/8/8/8/6K1/8 w - - 0 60", {"e8=N+", "g7g6"}, "60. e8=N+ Kg6", 2, false},
        {kBlackMatesInOne, {"d8h4", "e1f2"}, "2... Qh4#", 1, true},
        {kAfterE4, {}, "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.san);
        const SanLine line = PvToSan(At(c.fen), c.pv);
        EXPECT_EQ(line.text, c.san);
        EXPECT_EQ(line.moveCount, c.moveCount);
        EXPECT_EQ(line.cut, c.cut);
    }
    // A position that cannot be read gives no result at all, which differs from a good position
    // with an illegal first move: that gives empty text with cut set.
    EXPECT_FALSE(PvToSanFromFen("not a position", {"e2e4"}).has_value());
    // Coordinates and SAN may be mixed within one PV, as each move is read by itself in the
    // position reached so far.
    const auto fromFen = PvToSanFromFen(kQueenHangs, {"f6h5", "Nf3"});
    ASSERT_TRUE(fromFen.has_value());
    EXPECT_EQ(fromFen->text, "3... Nxh5 4. Nf3");
}

TEST(ScoreText, BothPointsOfView) {
    // With Black to move, White's view negates the score and also turns the bound round: at least
    // +0.35 for Black is at most -0.35 for White. With White to move both texts are the same. A
    // zero score has no sign, but Mate(0) does: the side to move is already mated, so it reads
    // "-M0" for the mover and "M0" for White. The last row is the largest score allowed, 1000000
    // centipawns.
    const struct {
        AnalysisScore score;
        Color toMove;
        const char* white;
        const char* mover;
    } cases[] = {
        {Cp(35), Color::White, "+0.35", "+0.35"},
        {Cp(-120), Color::White, "-1.20", "-1.20"},
        {Cp(-5), Color::Black, "+0.05", "-0.05"},
        {Cp(0), Color::Black, "0.00", "0.00"},
        {Cp(12345), Color::Black, "-123.45", "+123.45"},
        {Mate(5), Color::White, "M5", "M5"},
        {Mate(-3), Color::White, "-M3", "-M3"},
        {Mate(3), Color::Black, "-M3", "M3"},
        {Mate(0), Color::Black, "M0", "-M0"},
        {Cp(35, Bound::Lower), Color::White, "\u2265+0.35", "\u2265+0.35"},
        {Cp(35, Bound::Lower), Color::Black, "\u2264-0.35", "\u2265+0.35"},
        {Mate(2, Bound::Upper), Color::Black, "\u2265-M2", "\u2264M2"},
        {Cp(kMaxCentipawns), Color::Black, "-10000.00", "+10000.00"},
    };
    for (const auto& c : cases) {
        // The mover's text names the case in a failure message, since the loop runs all rows
        // inside one test.
        SCOPED_TRACE(c.mover);
        EXPECT_EQ(ScoreText(c.score, c.toMove, ScoreView::White), c.white);
        EXPECT_EQ(ScoreText(c.score, c.toMove, ScoreView::SideToMove), c.mover);
    }
}

}  // namespace
}  // namespace quendric::test
