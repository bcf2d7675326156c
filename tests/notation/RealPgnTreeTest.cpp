// The real PGN files of ../shared/data read as trees: every game written back in export form
// reads again as the same tree, and pgn-extract finds our main line in what we write.
#include "notation/PgnTreeReader.h"
#include "notation/PgnTreeWriter.h"
#include "notation/PositionFen.h"
#include "tests/notation/MoveTreeChecks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quendric::test {
namespace {

const std::filesystem::path kDataDir = QUENDRIC_SHARED_DATA;
// The path comes from the build as a macro; when it is empty or names no existing file, the
// comparison with pgn-extract is skipped and the round trip still runs.
const std::string kPgnExtract = QUENDRIC_PGN_EXTRACT;

// Reads bytes unchanged, so carriage returns reach the callers. A file that cannot be opened gives
// an empty string, which SplitGames turns into no games.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A game starts at a tag line that follows moves.
std::vector<std::string> SplitGames(const std::string& text) {
    std::vector<std::string> games;
    std::istringstream in(text);
    std::string line, game;
    bool movesSeen = false;
    while (std::getline(in, line)) {
        const bool tag = !line.empty() && line[0] == '[';
        if (tag && movesSeen) {
            games.push_back(game);
            game.clear();
            movesSeen = false;
        }
        // Blank lines, also those holding only a carriage return, are not moves. The empty line
        // between tags and movetext therefore does not make a later tag line start a new game.
        if (!tag && line.find_first_not_of(" \r\t") != std::string::npos) movesSeen = true;
        // getline drops the newline. It is put back because a ";" comment runs to the end of its
        // line, and ParenthesesOutsideComments looks for that end.
        game += line + "\n";
    }
    // No tag line follows the last game, so it is added here.
    if (!game.empty()) games.push_back(game);
    return games;
}

// Variations counted in the text itself: "(" outside comments.
int ParenthesesOutsideComments(const std::string& text) {
    int count = 0;
    // At most one of the three states is on at a time, and each ends only at its own closing
    // character. In "1. e4 {a (b)} (1. d4) e5" the first "(" falls inside the braces, so the count
    // is 1. Nested variations count once for each "(".
    bool brace = false, rest = false, tag = false;
    for (char ch : text) {
        if (brace) brace = ch != '}';
        else if (rest) rest = ch != '\n';
        else if (tag) tag = ch != ']';
        else if (ch == '{') brace = true;
        else if (ch == ';') rest = true;
        else if (ch == '[') tag = true;
        else if (ch == '(') ++count;
    }
    return count;
}

// Marks are taken off the end only, so "Ra8#" and "Ra8+" both become "Ra8". This matches
// pgn-extract, which is run with --nochecks.
std::string WithoutChecks(std::string san) {
    while (!san.empty() && (san.back() == '+' || san.back() == '#')) san.pop_back();
    return san;
}

// pgn-extract's moves of a game, one SAN after another; false when it refuses the game.
bool ExtractMoves(const std::filesystem::path& dir, const std::string& game, std::string& moves) {
    const std::filesystem::path in = dir / "game.pgn", out = dir / "out.txt";
    // The temporary stream closes at the end of this statement, so the whole game is on disk
    // before the command reads it.
    std::ofstream(in, std::ios::binary) << game;
    const std::string command = "'" + kPgnExtract + "' -s -C -N -V --notags --nomovenumbers --noresults " +
                                "--nochecks -w 100000 '" + in.string() + "' > '" + out.string() + "' 2>/dev/null";
    // On refusal the caller's moves stay as they were; they are cleared only once the command has
    // succeeded.
    if (std::system(command.c_str()) != 0) return false;
    std::istringstream words(ReadAll(out));
    moves.clear();
    for (std::string w; words >> w;)
        if (w != "*") moves += w + " ";
    return true;
}

class RealPgnTrees : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(kDataDir)) GTEST_SKIP() << "no shared data folder at " << kDataDir;
    }
};

TEST_P(RealPgnTrees, EveryGameWritesAndReadsBackAsTheSameTree) {
    const std::vector<std::string> games = SplitGames(ReadAll(kDataDir / GetParam()));
    // SetUp checks only that the folder exists. Without this line a missing or empty file would
    // pass with no game compared.
    ASSERT_GT(games.size(), 10u);
    int variations = 0, comments = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const std::string where = std::string(GetParam()) + " game " + std::to_string(i + 1);
        const PgnTreeGame game = ReadPgnGameTree(games[i]);
        const MoveTree& tree = game.read.tree;
        // The count taken from the text is compared only when the reader had no warnings. The
        // round trip below holds for every game, and what we write must read back without a
        // warning even then.
        if (game.read.warningCount == 0) {
            EXPECT_EQ(tree.VariationCount(), ParenthesesOutsideComments(games[i])) << where << "\n" << games[i];
        }
        const std::string written = WritePgnMovetext(tree);
        // The written movetext carries no tags, so the start position has to be handed over from
        // the first tree.
        const PgnTreeRead again = ReadPgnMovetext(tree.Start(), written);
        EXPECT_EQ(again.warningCount, 0) << where << "\n" << written;
        EXPECT_EQ(again.tree.VariationCount(), tree.VariationCount()) << where;
        EXPECT_EQ(again.tree.CommentCount(), tree.CommentCount()) << where;
        EXPECT_TRUE(again.tree == tree) << where << "\n" << written << DumpTree(tree) << DumpTree(again.tree);
        variations += tree.VariationCount();
        comments += tree.CommentCount();
    }
    std::printf("%s: %zu games, %d variations, %d comments\n", GetParam(), games.size(), variations, comments);
}

// pgn-extract reads what we write and finds the main line we read.
TEST_P(RealPgnTrees, PgnExtractFindsOurMainLineInWhatWeWrite) {
    if (kPgnExtract.empty() || !std::filesystem::exists(kPgnExtract)) GTEST_SKIP() << "pgn-extract is not installed";
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/quendric-tree-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const std::vector<std::string> games = SplitGames(ReadAll(kDataDir / GetParam()));
    int checked = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const std::string where = std::string(GetParam()) + " game " + std::to_string(i + 1);
        const MoveTree tree = ReadPgnGameTree(games[i]).read.tree;
        if (tree.MainLine().empty()) continue;
        std::string ours;
        // Every move is followed by a space, the last one too, as in ExtractMoves: "e4 e5 ". The
        // two strings can then be compared directly.
        for (int n : tree.MainLine()) ours += WithoutChecks(tree.Node(n).san) + " ";
        // Movetext alone implies the usual start position. Any other start needs the FEN and SetUp
        // tags, or pgn-extract would play the moves from the wrong board.
        const bool standard = tree.Start() == Position::Start();
        const std::string text = (standard ? std::string() : "[FEN \"" + ToFen(tree.Start()) + "\"]\n[SetUp \"1\"]\n") +
                                 "\n" + WritePgnMovetext(tree);
        std::string moves;
        ASSERT_TRUE(ExtractMoves(dir, text, moves)) << where << ": pgn-extract refuses\n" << text;
        EXPECT_EQ(moves, ours) << where << "\n" << text;
        ++checked;
    }
    std::printf("%s: pgn-extract read the main lines of %d games\n", GetParam(), checked);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(SharedData, RealPgnTrees,
                         ::testing::Values("lichess_study_beautiful-chess-studies-2_by_thijscom_2018.04.17.pgn",
                                           "mate_in_2.pgn",
                                           "lichess_study_lichess-practice-the-fork_by_arex_2017.01.29.pgn",
                                           "lichess_study_lichess-practice-checkmate-patterns-i_by_arex_2017.01.22.pgn"));

}  // namespace
}  // namespace quendric::test
