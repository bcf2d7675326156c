/*
 * Plays whole matches between scripted engine processes and judges them by what they leave behind:
 * the exit status, the printed lines, the PGN and EPD files, and the processes themselves. A test
 * builds a command line from engine descriptions and passes it to RunMatch, then searches the
 * captured output. Engines are told to record themselves in a shared directory of process ids,
 * which serves both to count how many were started and to check that none is still alive. That
 * directory belongs to the fixture and fills up over successive matches in one test, so a test
 * that counts more than once has to empty it in between.
 */
#include "tests/match/MatchHarness.h"

#include "book/BookMaker.h"
#include "match/MatchCommandLine.h"
#include "notation/PgnText.h"
#include "notation/PgnTreeReader.h"
#include "notation/SanMoves.h"
#include "tests/support/EventLoopWaits.h"
#include "tests/support/FailingDisks.h"

#include <algorithm>
#include <fstream>

namespace quendric::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own for input files, output files and process ids, and the
// helpers that turn scripts into command-line words.
class MatchRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test programs running side by side out of
        // each other's directories.
        m_dir = fs::temp_directory_path() /
                ("quendric_match_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Remains of an earlier run that had the same process id would add to the engine count, so
        // they go first.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "pids");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned. An existing file of that name is overwritten.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name)) << text;
        return Path(name);
    }
    // An -engine option of the scripted engine; script is its arguments, blank-separated.
    std::string Engine(const std::string& name, const std::string& script, const std::string& keys = "tc=10+0.1") const {
        // The text begins with a blank so that several engines can be joined with +. The engine
        // macro must be a string literal, as it is pasted to its neighbours at compile time.
        std::string words = " -engine name=" + name + " cmd=" QUENDRIC_MATCH_ENGINE " proto=uci " + keys +
                            " arg=--pid-dir arg=" + Path("pids");
        std::istringstream in(script);
        // Each word needs its own arg=, so "--score 12" becomes "arg=--score arg=12".
        for (std::string w; in >> w;) words += " arg=" + w;
        return words;
    }
    // Counts files rather than living processes. The files outlast their engines, so the result is
    // the number started since the directory was last emptied, even after the match has ended.
    int EnginesStarted() const {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dir / "pids")) ++n;
        return n;
    }
    // The file names are process ids, and a name that is no number would make stoll throw. The
    // check covers just the processes whose files are still there, and it reports every survivor
    // instead of stopping at the first.
    void ExpectNoEngineLeft() const {
        for (const auto& entry : fs::directory_iterator(m_dir / "pids"))
            EXPECT_FALSE(ProcessAlive(std::stoll(entry.path().filename().string()))) << entry.path();
    }

    fs::path m_dir;
};

// Every way a game ends, each from a pair of scripted engines and, where needed, a start
// position; the printed line, the PGN's Result and Termination, and the engines ended.
TEST_F(MatchRunTest, GamesEndByTheRulesAdjudicationsAndFaults) {
    // The rows below fill these members by position, so a new member belongs at the end or every
    // row has to change. Black has no keys of its own and plays with the default time control.
    struct Case {
        const char* what;
        std::string white, black;  // scripts
        std::string options;       // more options of the match
        std::string whiteKeys = "tc=10+0.1";
        std::string openingFen;    // an EPD opening when not empty
        std::string finished;      // the end of the "Finished game 1" line
        std::string termination;
    };
    // The time rows work against tc=1, which is 1000 ms. A sleep of 1500 oversteps it and loses,
    // but with timemargin=1000 the limit is 2000 ms and the game runs on to its move limit. In the
    // repetition row the knights go out and back twice, so the start position stands on the board
    // at the start, after 4 half-moves and after 8. Rows where an engine crashes, exits or stalls
    // carry -recover, because the loop expects status 0 and a failed engine would otherwise end
    // the match with 1.
    const Case cases[] = {
        {"checkmate", "--moves f2f3,g2g4", "--moves e7e5,d8h4", "", "tc=10+0.1", "", "0-1 {Black mates}", "normal"},
        {"stalemate", "--moves c5c7", "", "", "tc=10+0.1", "k7/8/8/2Q5/8/8/8/K7 w - -", "1/2-1/2 {Draw by stalemate}",
         "normal"},
        {"insufficient material", "--moves a1b2", "", "", "tc=10+0.1", "k7/8/8/8/8/8/1r6/K7 w - -",
         "1/2-1/2 {Draw by insufficient mating material}", "normal"},
        {"repetition", "--moves g1f3,f3g1,g1f3,f3g1", "--moves g8f6,f6g8,g8f6,f6g8", "", "tc=10+0.1", "",
         "1/2-1/2 {Draw by 3-fold repetition}", "normal"},
        {"illegal move", "--moves e2e5", "", "", "tc=10+0.1", "", "0-1 {White makes an illegal move: e2e5}",
         "illegal move"},
        {"null move", "", "--moves 0000", "", "tc=10+0.1", "", "1-0 {Black makes an illegal move: 0000}",
         "illegal move"},
        {"junk before every move", "--junk 3 --score 12", "--junk 1", "-maxmoves 3", "tc=10+0.1", "",
         "1/2-1/2 {Draw by adjudication: move limit}", "adjudication"},
        {"time loss", "--sleep-at 2 1500", "", "", "tc=1", "", "0-1 {White loses on time}", "time forfeit"},
        {"time margin", "--sleep-at 2 1500", "", "-maxmoves 4", "tc=1 timemargin=1000", "",
         "1/2-1/2 {Draw by adjudication: move limit}", "adjudication"},
        {"crash", "", "--crash-at 1", "-recover", "tc=10+0.1", "", "1-0 {Black's engine crashed}", "abandoned"},
        {"exit", "", "--exit-at 2", "-recover", "tc=10+0.1", "", "1-0 {Black disconnects}", "abandoned"},
        {"stall without a clock", "--stall-at 2", "", "-stall 300 -recover", "depth=3", "",
         "0-1 {White's connection stalls}", "stalled connection"},
        {"no readyok", "--no-readyok", "", "-stall 300 -recover", "tc=10+0.1", "", "0-1 {White's connection stalls}",
         "stalled connection"},
        {"resign adjudication", "--score 700", "--score -700", "-resign movecount=3 score=600", "tc=10+0.1", "",
         "1-0 {White wins by adjudication}", "adjudication"},
        {"two-sided resign needs both", "--score 0", "--score -700",
         "-resign movecount=3 score=600 twosided=true -maxmoves 6", "tc=10+0.1", "",
         "1/2-1/2 {Draw by adjudication: move limit}", "adjudication"},
        {"draw adjudication", "--score 5", "--score -3", "-draw movenumber=1 movecount=2 score=10", "tc=10+0.1", "",
         "1/2-1/2 {Draw by adjudication}", "adjudication"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the text of the case before could satisfy the searches below when the
        // current match writes nothing.
        fs::remove(Path("games.pgn"));
        std::string line = Engine("W", c.white, c.whiteKeys) + Engine("B", c.black) + " -pgnout " + Path("games.pgn") +
                           " " + c.options;
        if (!c.openingFen.empty())
            line += " -openings file=" + Write("open.epd", c.openingFen + "\n") + " format=epd";
        const MatchRun run = RunMatch(line);
        // The newline in the searched text pins the end of the line, so extra words after the
        // reason would fail the case.
        EXPECT_NE(run.out.find("Finished game 1 (W vs B): " + c.finished + "\n"), std::string::npos) << run.out << run.err;
        const std::string pgn = ReadText(Path("games.pgn"));
        // The part before the first blank is the result: "0-1 {Black mates}" gives "0-1" for the
        // tag, and the part from the brace on is looked for as a comment in the PGN.
        const std::string result = c.finished.substr(0, c.finished.find(' '));
        EXPECT_NE(pgn.find("[Result \"" + result + "\"]"), std::string::npos) << pgn;
        EXPECT_NE(pgn.find("[Termination \"" + c.termination + "\"]"), std::string::npos) << pgn;
        EXPECT_NE(pgn.find(c.finished.substr(c.finished.find('{'))), std::string::npos) << pgn;
        if (!c.openingFen.empty()) {
            EXPECT_NE(pgn.find("[SetUp \"1\"]"), std::string::npos) << pgn;
        }
        EXPECT_EQ(run.status, 0) << run.err;
    }
    // The process ids of all the cases have gathered in one directory by now, so a single check
    // covers every engine started above.
    ExpectNoEngineLeft();
}

TEST_F(MatchRunTest, AFailingEngineEndsTheMatchUnlessRecovering) {
    // B crashes in each game it plays. The first match must therefore stop within game 1, and the
    // second gets through all four games only by replacing the engine.
    const std::string line = Engine("W", "") + Engine("B", "--crash-at 1") + " -games 4";
    const MatchRun stop = RunMatch(line);
    EXPECT_EQ(stop.status, 1);
    EXPECT_NE(stop.err.find("Engine B failed"), std::string::npos) << stop.err;
    EXPECT_EQ(stop.out.find("Started game 2 "), std::string::npos) << stop.out;
    // With -recover a new process plays each next game (and crashes in it too).
    const MatchRun go = RunMatch(line + " -recover");
    EXPECT_EQ(go.status, 0) << go.err;
    EXPECT_NE(go.out.find("Finished game 4 "), std::string::npos) << go.out;
    ExpectNoEngineLeft();
}

TEST_F(MatchRunTest, EnginesAreStartedOncePerBoardUnlessRestarted) {
    // The move limit makes each game a quick draw, so the number of processes depends just on
    // boards and restarts.
    const std::string two = Engine("W", "--score 0") + Engine("B", "--score 0") + " -games 4 -maxmoves 3";
    RunMatch(two);
    // One board keeps its two engines for all four games.
    EXPECT_EQ(EnginesStarted(), 2);
    // Starts the count again from zero. The directory has to be made anew, since iterating over a
    // missing one throws.
    fs::remove_all(m_dir / "pids");
    fs::create_directories(m_dir / "pids");
    RunMatch(two + " -each restart=on");
    // With restart=on, 4 games times 2 engines make 8 processes.
    EXPECT_EQ(EnginesStarted(), 8);
    fs::remove_all(m_dir / "pids");
    fs::create_directories(m_dir / "pids");
    const MatchRun both = RunMatch(two + " -concurrency 2");
    // Two boards, each with its own pair: 2 * 2 = 4.
    EXPECT_EQ(EnginesStarted(), 4);
    EXPECT_NE(both.out.find("Score of W vs B: 0 - 0 - 4  [0.500] 4"), std::string::npos) << both.out;
    ExpectNoEngineLeft();
}

TEST_F(MatchRunTest, ATournamentKeepsOnlyTheEnginesOfTheGameInPlay) {
    // Three engines make three pairings, and with two games each there are 6 games. The second
    // game of a pairing swaps colours, which is why game 6 is C against B.
    const MatchRun run = RunMatch(Engine("A", "--score 0") + Engine("B", "--score 0") + Engine("C", "--score 0") +
                                  " -games 2 -maxmoves 2 -wait 20");
    EXPECT_EQ(run.status, 0);
    for (const char* score : {"Score of A vs B: 0 - 0 - 2", "Score of A vs C: 0 - 0 - 2", "Score of B vs C: 0 - 0 - 2"})
        EXPECT_NE(run.out.find(score), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Started game 6 of 6 (C vs B)"), std::string::npos) << run.out;
    // A, B for the first pairing; C joins and B leaves; B comes back.
    EXPECT_EQ(EnginesStarted(), 4);
    ExpectNoEngineLeft();
}

TEST_F(MatchRunTest, InterruptingPrintsTheScoreSoFarAndEndsEveryEngine) {
    // So many games can't end within the half second before the interruption, so the match is
    // certain to be cut off while playing.
    const std::string line = Engine("W", "--score 0") + Engine("B", "--score 0") + " -games 10000 -maxmoves 2 -concurrency 2";
    const MatchRun run = RunMatch(line, [](CMatchRunner& runner) {
        // The runner is also the timer's context object, so the callback is dropped if the runner
        // is destroyed before the time is up.
        QTimer::singleShot(500, &runner, [&runner] { runner.Interrupt(); });
    });
    // This status sets an interrupted match apart from a finished one, which gives 0, and from one
    // ended by a failed engine, which gives 1.
    EXPECT_EQ(run.status, 130);
    EXPECT_NE(run.out.find("Interrupted\nScore of W vs B: 0 - 0 - "), std::string::npos) << run.out.substr(run.out.size() - 300);
    EXPECT_EQ(run.out.find("of 10000 (W vs B)\nFinished game 10000"), std::string::npos);
    EXPECT_GE(EnginesStarted(), 2);
    ExpectNoEngineLeft();
}

TEST_F(MatchRunTest, EnginesThatIgnoreQuitAreEndedAllTheSame) {
    // A restart for every game means 3 * 2 = 6 processes that will not leave when told to quit.
    // Ending them has to work between games as well as at the end of the match.
    const MatchRun run = RunMatch(Engine("W", "--ignore-quit --score 0") + Engine("B", "--ignore-quit --score 0") +
                                  " -games 3 -maxmoves 2 -each restart=on");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(EnginesStarted(), 6);
    ExpectNoEngineLeft();
}

// An engine started by a wrapper script that does not pass "quit" on: ending the script alone
// would leave the engine running.
TEST_F(MatchRunTest, AnEngineBehindAWrapperScriptDoesNotOutliveTheMatch) {
    const std::string script = Path("wrapper.sh");
    // The script runs the engine without exec, so the shell stays as its parent and the engine is
    // a grandchild of the match. "$@" hands the arguments on unchanged, among them the process id
    // directory.
    std::ofstream(script) << "#!/bin/sh\n\"" QUENDRIC_MATCH_ENGINE "\" \"$@\"\n";
    // A file made by a stream has no execute permission, and the match could not start it.
    fs::permissions(script, fs::perms::owner_all);
    std::string line;
    // The words are written out by hand because the Engine helper always names the scripted engine
    // itself as the command.
    for (const char* name : {"W", "B"})
        line += std::string(" -engine name=") + name + " cmd=" + script + " proto=uci tc=10+0.1 arg=--ignore-quit arg=--score arg=0 arg=--pid-dir arg=" +
                Path("pids");
    const MatchRun run = RunMatch(line + " -games 2 -maxmoves 2");
    EXPECT_EQ(run.status, 0) << run.err;
    // The files come from the engines and not from the shells around them, so two wrapped engines
    // count as 2.
    EXPECT_EQ(EnginesStarted(), 2);
    // They are no children of the program: the kill reaches them a moment later.
    const auto allGone = [this] {
        for (const auto& entry : fs::directory_iterator(m_dir / "pids"))
            if (ProcessAlive(std::stoll(entry.path().filename().string()))) return false;
        return true;
    };
    // Polls for up to five seconds. If that runs out, the check after it names the processes still
    // alive.
    EXPECT_TRUE(WaitUntil(allGone, 5000));
    ExpectNoEngineLeft();
}

TEST_F(MatchRunTest, AnEngineThatCannotStartEndsTheMatchWithItsReason) {
    // The path lies in the test's fresh directory, so no such program can exist. W may already be
    // running when X fails, and it has to be ended too.
    const MatchRun run =
        RunMatch(Engine("W", "") + " -engine name=X cmd=" + Path("missing-engine") + " proto=uci tc=10");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Could not start engine X"), std::string::npos) << run.err;
    ExpectNoEngineLeft();
}

// The Result tag's value and whether the game's text ends with it: a game cut off does not.
bool EndsWithItsResult(const std::string& game) {
    const std::size_t tag = game.find("[Result \"");
    if (tag == std::string::npos) return false;
    // The opening of the tag, up to and including its quote, is 9 characters long.
    const std::size_t from = tag + 9;
    const std::string result = game.substr(from, game.find('"', from) - from);
    // Trailing line ends and blanks are skipped, so a game ending in "1-0" and an empty line has
    // its last character at the 0, and the three characters up to there are compared with the tag.
    const std::size_t last = game.find_last_not_of("\r\n ");
    // The size check has to come before the subtraction, which is unsigned and would wrap around
    // for a text shorter than its result.
    return last != std::string::npos && last + 1 >= result.size() && game.compare(last + 1 - result.size(), result.size(), result) == 0;
}

// A disk that fills up during a match leaves whole games in the PGN file, never part of one, and
// the match says it could not write.
TEST_F(MatchRunTest, AGameThatDoesNotFitLeavesNoPartOfItInThePgnFile) {
    // Both matches share these engines and the move limit, so the size of the single game predicts
    // that of the games in the second match.
    const std::string engines = Engine("A", "--score 0") + Engine("B", "--score 0") + " -maxmoves 12";
    const MatchRun one = RunMatch(engines + " -games 1 -pgnout " + Path("one.pgn"));
    ASSERT_EQ(one.status, 0) << one.err;
    const long gameSize = static_cast<long>(ReadText(Path("one.pgn")).size());
    // A file with hardly any text in it would make the limit below meaningless.
    ASSERT_GT(gameSize, 200);
    ASSERT_TRUE(EndsWithItsResult(ReadText(Path("one.pgn"))));

    const std::string pgn = Path("full.pgn");
    MatchRun run;
    // One and a half games fit: with a game of 400 bytes the limit is 600, so the first game is
    // written whole and the second runs out of room halfway. The limit is in force for the match
    // alone, and the results are read after it.
    WithFileSizeLimit(gameSize + gameSize / 2, [&] { run = RunMatch(engines + " -games 4 -pgnout " + pgn); });
    // "File too large" is the system's text for a write beyond the file size limit, so the message
    // must carry the real cause of the failure.
    EXPECT_NE(run.err.find("Could not write " + pgn + ": File too large\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 1);
    const std::string text = ReadText(pgn);
    const auto games = SplitPgnFileGames(text);
    ASSERT_EQ(games.size(), 1u) << text;
    EXPECT_TRUE(EndsWithItsResult(std::string(games[0]))) << text;
    // The search starts at 1 to step over the first game's own tag at position 0.
    EXPECT_EQ(text.find("[Event ", 1), std::string::npos) << "nothing of a second game";
    ExpectNoEngineLeft();
}

TEST_F(MatchRunTest, OpeningsAreRepeatedWithColoursSwappedAndShardsAddUpToTheWhole) {
    // The three openings differ in kind: plain moves, a position set by FEN, and moves with a
    // comment and a variation. The last two extras must be dropped, leaving 1. d4 d5 2. c4 dxc4.
    const std::string openings = Write("o.pgn",
                                       "[Event \"a\"]\n\n1. e4 e5 2. Nf3 *\n\n"
                                       "[Event \"b\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n[SetUp \"1\"]\n\n1. e4 *\n\n"
                                       "[Event \"c\"]\n\n1. d4 d5 {comment} 2. c4 (2. Nf3) dxc4 *\n");
    // Two games in each of three rounds make 6, and -repeat gives both games of a pair the same
    // opening with colours swapped, so the three openings are used once per pair.
    const std::string base = Engine("A", "--score 0") + Engine("B", "--score 0") + " -games 2 -rounds 3 -repeat -maxmoves 6" +
                             " -openings file=" + openings + " -sprt elo0=0 elo1=10 -ratinginterval 0";
    const MatchRun whole = RunMatch(base + " -pgnout " + Path("whole.pgn"));
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string pgn = ReadText(Path("whole.pgn"));
    const auto games = SplitPgnFileGames(pgn);
    ASSERT_EQ(games.size(), 6u);
    // Games 1 and 2 from the first opening, 3 and 4 from the position, 5 and 6 from the third.
    EXPECT_NE(games[0].find("\n1. e4 e5 2. Nf3 "), std::string::npos) << games[0];
    EXPECT_NE(games[0].find("[White \"A\"]"), std::string::npos);
    EXPECT_NE(games[1].find("[White \"B\"]"), std::string::npos);
    EXPECT_NE(games[1].find("\n1. e4 e5 2. Nf3 "), std::string::npos);
    EXPECT_NE(games[2].find("[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]"), std::string::npos);
    EXPECT_NE(games[3].find("[SetUp \"1\"]"), std::string::npos);
    EXPECT_NE(games[4].find("\n1. d4 d5 2. c4 dxc4 3. "), std::string::npos) << games[4];

    // Both shards get the options of the whole match, so they divide the same six games between
    // them.
    for (int i = 1; i <= 2; ++i) {
        const MatchRun part = RunMatch(base + " -shard " + std::to_string(i) + "/2 -pgnout " + Path("part" + std::to_string(i) + ".pgn"));
        ASSERT_EQ(part.status, 0) << part.err;
    }
    const std::string part1 = ReadText(Path("part1.pgn")), part2 = ReadText(Path("part2.pgn"));
    EXPECT_EQ(SplitPgnFileGames(part1).size() + SplitPgnFileGames(part2).size(), 6u);
    // Game 3 is played by the first shard... or the second; either way with the same opening.
    const std::string both = part1 + part2;
    // The round number is that of the whole match and does not start again within a shard.
    EXPECT_NE(both.find("[Round \"3\"]"), std::string::npos);
    EXPECT_NE(both.find("[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]"), std::string::npos);
    // The parts merged print what the whole match printed at its end.
    std::ostringstream merged, mergeErr;
    // The PGN files hold the games, while -repeat and the SPRT settings have to be given to the
    // merge again for it to print the same figures.
    ASSERT_EQ(RunMatchMergeCommandLine(MatchWords("-repeat -sprt elo0=0 elo1=10 " + Path("part1.pgn") + " " +
                                                  Path("part2.pgn")),
                                       merged, mergeErr),
              0)
        << mergeErr.str();
    // The block compared runs from the last score line up to "Finished match". Searching backwards
    // skips the score lines printed while the match was going on.
    const std::size_t end = whole.out.rfind("Finished match");
    const std::size_t from = whole.out.rfind("Score of", end);
    EXPECT_EQ(merged.str(), whole.out.substr(from, end - from));
    EXPECT_NE(merged.str().find("SPRT: llr"), std::string::npos);
    ExpectNoEngineLeft();
}

TEST_F(MatchRunTest, TablesAdjudicateSmallEndingsAndTheFinalPositionsGoToTheEpdFile) {
    const std::string tables = QUENDRIC_SYZYGY_DATA;
    // The skip leaves the test at once, so a machine without the tables reports it as skipped and
    // not as failed.
    if (!fs::exists(fs::path(tables) / "KQvK.rtbw")) GTEST_SKIP() << "no Syzygy tables at " << tables;
    struct Case {
        const char* fen;
        const char* move;
        const char* options;
        const char* finished;
        const char* epd;
    };
    // In the first row the queen's move leaves three pieces and a lost position for Black, so the
    // game ends there. The EPD line shows the position after that move: the half-move clock is 1,
    // and the move number is still 1 because Black has not replied.
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/3QK3 w - -", "d1d2", "", "1-0 {White wins by adjudication: SyzygyTB}",
         "4k3/8/8/8/8/8/3Q4/4K3 b - - hmvc 1; fmvn 1; c0 \"1-0\";"},
        {"4k3/8/r7/8/8/8/8/R3K3 w - -", "a1b1", "", "1/2-1/2 {Draw by adjudication: SyzygyTB}",
         "4k3/8/r7/8/8/8/8/1R2K3 b - - hmvc 1; fmvn 1; c0 \"1/2-1/2\";"},
        // Four pieces are more than -tbpieces allows: the game goes on to the move limit.
        {"4k3/8/r7/8/8/8/8/R3K3 w - -", "a1b1", "-tbpieces 3 -maxmoves 1", "1/2-1/2 {Draw by adjudication: move limit}",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        // The final check compares the entire file, so nothing from the case before may remain in
        // it.
        fs::remove(Path("out.epd"));
        const MatchRun run = RunMatch(Engine("W", std::string("--moves ") + c.move) + Engine("B", "") + " -tb " + tables +
                                      " " + c.options + " -epdout " + Path("out.epd") + " -openings format=epd file=" +
                                      Write("o.epd", std::string(c.fen) + "\n"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(std::string("Finished game 1 (W vs B): ") + c.finished), std::string::npos) << run.out;
        // A null pointer marks the row whose final position is not checked.
        if (c.epd) {
            EXPECT_EQ(ReadText(Path("out.epd")), std::string(c.epd) + "\n");
        }
    }
}

TEST_F(MatchRunTest, APonderingEngineIsToldOfHitsAndMissesAndItsStoppedSearchIsNotPlayed) {
    // White guesses Black's first legal reply; Black's scripted moves differ from it at first.
    const std::string line = Engine("W", "--ponder --log " + Path("w.log"), "tc=10+0.1 ponder") +
                             Engine("B", "--ponder --moves h7h5,h5h4 --log " + Path("b.log"), "tc=10+0.1 ponder") +
                             " -maxmoves 8 -pgnout " + Path("g.pgn");
    const MatchRun run = RunMatch(line);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Finished game 1 (W vs B): 1/2-1/2 {Draw by adjudication: move limit}"), std::string::npos)
        << run.out;
    const std::string log = ReadText(Path("w.log"));
    // The three searches cover both outcomes: a search started on a guess, a guess that came true,
    // and one that did not, where stop is followed by the real position.
    EXPECT_NE(log.find("go ponder wtime"), std::string::npos) << log;
    EXPECT_NE(log.find("\nponderhit\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\nstop\nposition startpos moves "), std::string::npos) << log;
    // White played the first legal move of every real position, never the move of a search
    // it was told to stop (the last legal move of the guessed position).
    const std::string pgn = ReadText(Path("g.pgn"));
    // Replays the game from the start position, since a move in SAN has meaning only together with
    // the position it is played in.
    Position pos = Position::Start();
    const std::string movetext = CleanPgnText(std::string(SplitPgnGame(pgn).movetext));
    PgnTokenizer tokens(movetext);
    int whiteMoves = 0;
    for (std::string token; tokens.Next(token);) {
        const auto move = ParseSan(pos, token);
        if (!move) continue;  // move numbers and the result
        if (pos.SideToMove() == Color::White) {
            // The comparison has to come before Play, which changes both the side to move and the
            // list of legal moves.
            EXPECT_EQ(*move, pos.LegalMoves()[0]) << token;
            ++whiteMoves;
        }
        pos.Play(*move);
    }
    // The count keeps the loop from passing emptily: if no token could be read as a move, nothing
    // above would have been compared. It also shows that -maxmoves counts full moves, 8 for each
    // side.
    EXPECT_EQ(whiteMoves, 8) << pgn;
    // Black's guesses of White's first legal moves come true.
    EXPECT_NE(ReadText(Path("b.log")).find("\nponderhit\n"), std::string::npos);
    ExpectNoEngineLeft();
}

TEST_F(MatchRunTest, TheMatchStopsOnceTheSequentialTestHasDecided) {
    // A loses each game with White (an illegal first move) and mates with Black: one point a
    // pair, against elo1 = 50 with wide error rates H0 comes within a few games.
    const MatchRun run = RunMatch(Engine("A", "--moves e7e5,d8h4") + Engine("B", "--moves f2f3,g2g4") +
                                  " -games 100 -sprt elo0=0 elo1=50 alpha=0.45 beta=0.45 -ratinginterval 1");
    ASSERT_EQ(run.status, 0) << run.err;
    // Everything after this position was printed after the decision, so a "Started game" found
    // from here on would mean the match kept playing.
    const std::size_t decided = run.out.find("SPRT: H0 was accepted\n");
    ASSERT_NE(decided, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Started game", decided), std::string::npos) << run.out;
    // Each game prints at least a line when it starts and one when it ends, so the full 100 games
    // would give 200 lines or more.
    EXPECT_LT(std::count(run.out.begin(), run.out.end(), '\n'), 60) << run.out;
    // The last SPRT line before the decision is at or beyond the lower bound (-100%).
    const std::size_t line = run.out.rfind("SPRT: llr ", decided);
    ASSERT_NE(line, std::string::npos);
    // stod starts just after the bracket and stops at the first character that can't belong to a
    // number, so the percent sign does no harm.
    EXPECT_LE(std::stod(run.out.substr(run.out.find('(', line) + 1)), -100.0) << run.out.substr(line, 80);
}

TEST_F(MatchRunTest, BookMovesArePlayedFirstUpToTheBooksDepth) {
    std::string games;
    // The same game is written three times, so each of its moves occurs three times in the book's
    // source.
    for (int i = 0; i < 3; ++i) games += "[Result \"1/2-1/2\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1/2-1/2\n\n";
    std::ostringstream out, err;
    ASSERT_EQ(RunMakeBookCommandLine(Write("book.pgn", games), Path("book.bin"), BookLimits{20, 3}, out, err), 0) << err.str();
    const MatchRun run = RunMatch(Engine("W", "--score 0") + Engine("B", "--score 0") + " -book file=" + Path("book.bin") +
                                  " depth=3 -maxmoves 4 -pgnout " + Path("g.pgn"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string pgn = ReadText(Path("g.pgn"));
    // The depth counts half-moves: with depth=3 the book supplies e4, e5 and Nf3.
    EXPECT_NE(pgn.find("\n1. e4 {book} e5 {book} 2. Nf3 {book} "), std::string::npos) << pgn;
    // An engine may still choose Nc6 by itself. What must not appear is the book mark on this
    // fourth half-move.
    EXPECT_EQ(pgn.find("Nc6 {book}"), std::string::npos) << pgn;
    // A book that is not one is refused before any engine starts.
    Write("bad.bin", "short");
    const MatchOptionsRead bad = ParseMatchOptions(MatchWords(Engine("W", "") + Engine("B", "") + " -book file=" + Path("bad.bin")));
    // Reading the options succeeds because the book's contents are not examined until Prepare.
    ASSERT_TRUE(bad.options.has_value());
    std::ostringstream o, e;
    CMatchRunner runner(*bad.options, o, e);
    EXPECT_FALSE(runner.Prepare());
    EXPECT_NE(e.str().find("quendric: "), std::string::npos);
    // These two are from the match played above. The refused runner added none.
    EXPECT_EQ(EnginesStarted(), 2);
}

}  // namespace
}  // namespace quendric::test
