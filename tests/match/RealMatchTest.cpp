/*
 * Runs whole matches between installed engines through the match command line and judges them by
 * the PGN they leave. CheckGames replays the games from their text and counts a score of its own,
 * which the tests compare with the lines that the match or the merge printed. A test skips itself
 * where an engine it needs is missing. The harness also hands back the engines' process ids, so
 * the tests can see that none outlives its match.
 */
#include "tests/match/MatchHarness.h"

#include "match/MatchCommandLine.h"
#include "match/MatchGameRecord.h"
#include "notation/PgnText.h"
#include "notation/PgnTreeReader.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <unistd.h>

namespace quendric::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr const char* kFairymax = "/usr/games/fairymax";

bool Executable(const char* path) { return ::access(path, X_OK) == 0; }

std::string TagOf(std::string_view game, const std::string& name) {
    for (const auto& [tag, value] : SplitPgnGame(game).tags)
        if (tag == name) return value;
    return {};
}

// Every game replays legally from its start, and its result fits how it ended. Returns the
// score of the named engine as wins, losses, draws.
Score CheckGames(const std::string& pgn, const std::string& first) {
    Score score;
    for (std::string_view game : SplitPgnFileGames(pgn)) {
        const std::string result = TagOf(game, "Result");
        const std::string termination = TagOf(game, "Termination");
        SCOPED_TRACE(std::string(game.substr(0, 400)));
        Position pos = Position::Start();
        // Without a FEN tag TagOf gives an empty string, and the normal start position stays.
        if (const std::string fen = TagOf(game, "FEN"); !fen.empty()) pos = ReadFen(fen).value();
        // The movetext's tokens: moves (all legal), comments, and the result at the end.
        const std::string clean = CleanPgnText(std::string(SplitPgnGame(game).movetext));
        PgnTokenizer tokens(clean);
        int plies = 0;
        std::string lastToken;
        for (std::string token; tokens.Next(token);) {
            lastToken = token;
            // Move numbers such as "12." begin with a digit and end in a dot, while moves such as
            // "e4" or "O-O" don't. The result is passed over too, as it is no move for ParseSan.
            if (token == result || (token.back() == '.' && std::isdigit(static_cast<unsigned char>(token[0])))) continue;
            const auto move = ParseSan(pos, token);
            if (!move) {
                ADD_FAILURE() << "not legal here: " << token;
                break;
            }
            pos.Play(*move);
            ++plies;
        }
        // lastToken was set before the skip above, so a complete game leaves its result here and
        // one cut short leaves a move.
        EXPECT_EQ(lastToken, result);
        EXPECT_EQ(std::to_string(plies), TagOf(game, "PlyCount"));
        const std::string movetext(SplitPgnGame(game).movetext);
        // Mate is looked at before the draws: a mating move that also brings the clock to 100
        // half-moves still wins. The side to move is the mated one, so White to move means 0-1.
        if (pos.IsCheckmate()) {
            EXPECT_EQ(result, pos.SideToMove() == Color::White ? "0-1" : "1-0");
            EXPECT_EQ(termination, "normal");
        } else if (pos.IsStalemate() || pos.IsInsufficientMaterial() || pos.HalfmoveClock() >= 100) {
            EXPECT_EQ(result, "1/2-1/2");
        } else if (termination == "normal") {
            // Otherwise a normal end is a repetition or a resignation.
            EXPECT_TRUE(movetext.find("{Draw by 3-fold repetition}") != std::string::npos ||
                        movetext.find("resigns}") != std::string::npos)
                << movetext;
        } else {
            EXPECT_TRUE(termination == "adjudication" || termination == "time forfeit") << termination;
        }
        const auto outcome = OutcomeOfResult(result);
        if (!outcome) {
            ADD_FAILURE() << "no result: " << result;
            continue;
        }
        const bool firstWhite = TagOf(game, "White") == first;
        if (*outcome == GameOutcome::Draw) ++score.draws;
        else if ((*outcome == GameOutcome::WhiteWins) == firstWhite) ++score.wins;
        else ++score.losses;
    }
    return score;
}

// Gives a test a directory of its own, named by process id and test name so that tests running
// side by side don't share files. Leftovers under the same name are removed first.
class RealMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("quendric_realmatch_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

TEST_F(RealMatchTest, StockfishAgainstFairymaxPlaysLegalGamesThatAddUp) {
    if (!Executable(kStockfish) || !Executable(kFairymax)) GTEST_SKIP() << "stockfish or fairymax is not installed";
    const MatchRun run = RunMatch(std::string("-engine name=SF cmd=") + kStockfish +
                                  " proto=uci nodes=2000 option.Threads=1 option.Hash=8 tc=30+0.5"
                                  " -engine name=FM cmd=" + kFairymax + " proto=xboard st=0.05 timemargin=200"
                                  " -games 4 -concurrency 2 -maxmoves 60 -pgnout " + Path("g.pgn"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string pgn = ReadText(Path("g.pgn"));
    ASSERT_EQ(SplitPgnFileGames(pgn).size(), 4u) << run.out;
    const Score score = CheckGames(pgn, "SF");
    // The score comes from the replay, not from the program, so a miscounted game shows up as text
    // that isn't found. The score line, the Elo line and the finish must follow one another
    // directly.
    EXPECT_NE(run.out.find(ScoreLine("SF", "FM", score) + "\n" + EloLine(score) + "\nFinished match"),
              std::string::npos)
        << run.out;
    // Stockfish's moves carry its evaluation and time.
    EXPECT_NE(pgn.find("/"), std::string::npos);
    // An empty list would let the loop below pass without checking a process.
    EXPECT_FALSE(run.enginePids.empty());
    for (qint64 pid : run.enginePids) EXPECT_FALSE(ProcessAlive(pid)) << pid;
}

TEST_F(RealMatchTest, StockfishAgainstItselfShardedAndMergedScoresAsTheWhole) {
    if (!Executable(kStockfish)) GTEST_SKIP() << "stockfish is not installed";
    // Two rounds of two games make 4. The names differ although the program is the same, because
    // CheckGames tells the sides apart by name.
    const std::string base = std::string("-engine name=SF1 cmd=") + kStockfish + " nodes=1500 -engine name=SF2 cmd=" +
                             kStockfish + " nodes=800 -each proto=uci option.Threads=1 option.Hash=8"
                             " -games 2 -rounds 2 -repeat -concurrency 2 -maxmoves 50 -draw movenumber=30 movecount=4 score=20"
                             " -resign movecount=3 score=800";
    const MatchRun whole = RunMatch(base + " -pgnout " + Path("whole.pgn"));
    ASSERT_EQ(whole.status, 0) << whole.err;
    const Score score = CheckGames(ReadText(Path("whole.pgn")), "SF1");
    EXPECT_EQ(score.Games(), 4);
    EXPECT_NE(whole.out.find(ScoreLine("SF1", "SF2", score)), std::string::npos) << whole.out;
    // The shards share the settings of the whole run and differ in shard number and output file.
    // Both must succeed, as the merge reads both files.
    for (int i = 1; i <= 2; ++i)
        ASSERT_EQ(RunMatch(base + " -shard " + std::to_string(i) + "/2 -pgnout " + Path("p" + std::to_string(i) + ".pgn"))
                      .status,
                  0);
    std::ostringstream merged, err;
    ASSERT_EQ(RunMatchMergeCommandLine(MatchWords("-repeat " + Path("p1.pgn") + " " + Path("p2.pgn")), merged, err), 0);
    // Engines play the same games again only roughly (timing), so the parts' own results are
    // compared with the merged lines.
    const Score parts = CheckGames(ReadText(Path("p1.pgn")) + ReadText(Path("p2.pgn")), "SF1");
    EXPECT_EQ(parts.Games(), 4);
    // The text up to the first line end is the score line; what the merge prints after it isn't
    // compared.
    EXPECT_EQ(merged.str().substr(0, merged.str().find('\n')), ScoreLine("SF1", "SF2", parts));
    for (qint64 pid : whole.enginePids) EXPECT_FALSE(ProcessAlive(pid));
}

}  // namespace
}  // namespace quendric::test
