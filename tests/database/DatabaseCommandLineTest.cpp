// The database commands of the command line: what they print, what they write, and the
// arguments they refuse.
#include "database/DatabaseCommandLine.h"
#include "tests/database/DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quendric::test {
namespace {

// What one command left behind: the status it returned and the full text of both streams, so a
// test can compare the output exactly and show err when the status is wrong.
struct CommandRun {
    int status;
    std::string out, err;
};

// Runs the command inside the test process, with string streams in place of the console, so no
// program has to be started to see what would be printed.
CommandRun Command(const std::string& command, const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = RunDatabaseCommandLine(command, arguments, out, err);
    return CommandRun{status, out.str(), err.str()};
}

// The expected texts below depend on these details. Ames and Bell meet with both colours, so a
// filter on Black alone tells games 1 and 2 apart. Only game 1 has Elo tags, and only game 3 lacks
// a date and carries a comment and a variation.
const char* const kGames =
    "[White \"Ames\"]\n[Black \"Bell\"]\n[Result \"1-0\"]\n[Date \"2000.01.01\"]\n[WhiteElo \"2100\"]\n"
    "[BlackElo \"2300\"]\n[ECO \"C20\"]\n\n1. e4 e5 2. Nf3 1-0\n\n"
    "[White \"Bell\"]\n[Black \"Ames\"]\n[Result \"0-1\"]\n[Date \"2001.01.01\"]\n[ECO \"B20\"]\n\n1. e4 c5 0-1\n\n"
    "[White \"Cole\"]\n[Black \"Bell\"]\n[Result \"1/2-1/2\"]\n[ECO \"D00\"]\n\n1. d4 {quiet} d5 (1... Nf6) 1/2-1/2\n\n";

// Every test starts from its own folder and a database filled by the import command itself, so a
// test may write files without disturbing the others.
class CommandLineDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(m_folder.File("games.pgn"), kGames);
        const CommandRun import = Command("--db-import", {Db(), m_folder.File("games.pgn")});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a broken import is
        // reported once here and not again as wrong search results.
        ASSERT_EQ(import.status, 0) << import.err;
        EXPECT_EQ(import.out, "3 games imported; 3 in " + Db() + "\n");
    }
    std::string Db() const { return m_folder.File("games.qdb"); }
    ScratchFolder m_folder;
};

// The FEN is the position after 1. e4, which games 1 and 2 reach after one half-move. Each line
// therefore says ply 1 and names the reply played there, e5 or c5; game 3 opened with d4 and is
// left out.
TEST_F(CommandLineDatabase, SearchPrintsTheGamesWithTheMoveNext) {
    const CommandRun run = Command("--db-search", {Db(), "--fen", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "2 games\n1\tply 1\te5\tAmes - Bell\t1-0\t2000.01.01\t\n2\tply 1\tc5\tBell - Ames\t0-1\t2001.01.01\t\n");
    // Both filters must hold, and the name matches in lower case. Games 1 and 3 have Bell as Black
    // with C20 and D00; game 2 has Ames as Black, and its B20 lies outside the range as well.
    const CommandRun filtered = Command("--db-search", {Db(), "--black", "bell", "--eco", "C00-D99"});
    EXPECT_EQ(filtered.out, "2 games\n1\tAmes - Bell\t1-0\t2000.01.01\t\n3\tCole - Bell\t1/2-1/2\t\t\n");
}

TEST_F(CommandLineDatabase, SearchWritesTheGamesFound) {
    const std::string out = m_folder.File("found.pgn");
    const CommandRun run = Command("--db-search", {Db(), "--player", "Cole", "--pgnout", out});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string text = ReadFile(out);
    EXPECT_NE(text.find("[White \"Cole\"]"), std::string::npos) << text;
    // The source has a plain d5, but the writer repeats the number as 1... d5 because a comment
    // stands between White's move and Black's.
    EXPECT_NE(text.find("1. d4 {quiet} 1... d5 (1... Nf6) 1/2-1/2"), std::string::npos) << text;
    // Ames plays in both of the other games, so a missing name shows that neither was written.
    EXPECT_EQ(text.find("Ames"), std::string::npos) << text;
}

TEST_F(CommandLineDatabase, ExportWritesTheFilteredGames) {
    const std::string out = m_folder.File("out.pgn");
    const CommandRun run = Command("--db-export", {Db(), out, "--result", "0-1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1 games written to " + out + "\n");
    EXPECT_NE(ReadFile(out).find("1. e4 c5 0-1"), std::string::npos);
}

// The e4 row joins games 1 and 2: one win for each side gives 50% and 50%. Its 2200 is the mean of
// 2100 and 2300 from game 1, as game 2 has no ratings. The d4 game has neither ratings nor a date,
// hence the dashes.
TEST_F(CommandLineDatabase, TreeAsATableAndAsJson) {
    const CommandRun table = Command("--db-tree", {Db()});
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out,
              "3 games\n"
              "Move         Games   White    Draw   Black    Elo  Years\n"
              "e4               2   50.0%    0.0%   50.0%   2200  2000-2001\n"
              "d4               1    0.0%  100.0%    0.0%      -  -\n");
    // A lower Elo limit also drops games without ratings, so only game 1 is left and d4 vanishes
    // from the moves.
    const CommandRun json = Command("--db-tree", {Db(), "--json", "--min-elo", "2000"});
    EXPECT_EQ(json.out,
              "{\"fen\": \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\", \"games\": 1, \"moves\": "
              "[{\"san\": \"e4\", \"uci\": \"e2e4\", \"games\": 1, \"whiteWins\": 1, \"draws\": 0, \"blackWins\": 0, "
              "\"averageElo\": 2200, \"firstYear\": 2000, \"lastYear\": 2000}]}\n");
}

TEST(DatabaseCommandLine, ArgumentsThatDoNotReadAreRefused) {
    ScratchFolder folder;
    struct Refused {
        const char* command;
        std::vector<std::string> arguments;
        const char* message;
    };
    // The test never creates x.qdb, so a refusal that names the argument shows the arguments are
    // checked before the database is looked for. The FEN case is a board without kings.
    const Refused cases[] = {
        {"--db-import", {"x.qdb"}, "--db-import needs the PGN files to import"},
        {"--db-import", {}, "--db-import needs the database to use"},
        {"--db-export", {"x.qdb"}, "--db-export needs one name: the PGN file to write"},
        {"--db-search", {"x.qdb", "--min-elo", "strong"}, "--min-elo does not take strong"},
        {"--db-search", {"x.qdb", "--eco", "Z99"}, "--eco does not take Z99"},
        {"--db-search", {"x.qdb", "--fen", "8/8/8/8/8/8/8/8 w - - 0 1"}, "--fen does not take"},
        {"--db-search", {"x.qdb", "--result"}, "--result needs a value"},
        {"--db-tree", {"x.qdb", "--pgnout", "y.pgn"}, "unknown option --pgnout for --db-tree"},
        {"--db-import", {"x.qdb", "a.pgn", "--json"}, "unknown option --json for --db-import"},
        {"--db-tree", {"x.qdb", "extra"}, "unexpected extra"},
    };
    for (const Refused& c : cases) {
        const CommandRun run = Command(c.command, c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Here the arguments read well but the work cannot be done, which gives status 1 instead of
    // the 2 used for bad arguments.
    const CommandRun missing = Command("--db-search", {folder.File("none.qdb")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no such database"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace quendric::test
