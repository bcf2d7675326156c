// The PGN files in ../shared/data were written by other programs. Every game is opened on its
// own; each one whose moves begin with White's plays through to its last move.
#include "games/GameDiskFiles.h"
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

namespace quendric::test {
namespace {

const std::filesystem::path kDataDir = QUENDRIC_SHARED_DATA;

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
        if (!tag && line.find_first_not_of(" \r\t") != std::string::npos) movesSeen = true;
        game += line + "\n";
    }
    if (!game.empty()) games.push_back(game);
    return games;
}

// The main line without tags, comments and variations.
std::string MainLineText(const std::string& game) {
    std::string text;
    int braces = 0, parens = 0;
    bool inTag = false;
    for (char ch : game) {
        if (braces > 0) { braces += ch == '{' ? 1 : ch == '}' ? -1 : 0; continue; }
        if (inTag) { inTag = ch != ']'; continue; }
        if (ch == '{') { ++braces; continue; }
        if (ch == '[' && parens == 0) { inTag = true; continue; }
        if (ch == '(') { ++parens; continue; }
        if (ch == ')') { --parens; continue; }
        if (parens == 0) text += ch;
    }
    return text;
}

// The main line's moves, counted apart from the reader: glyphs, move numbers and results go,
// and every other word is a move.
std::vector<std::string> MainLine(const std::string& game) {
    std::string text = std::regex_replace(MainLineText(game), std::regex(R"(\$\d+|\d+\.(\.\.)?|[!?])"), " ");
    std::vector<std::string> moves;
    std::istringstream words(text);
    for (std::string w; words >> w;)
        if (w != "*" && w != "1-0" && w != "0-1" && w != "1/2-1/2") moves.push_back(w);
    return moves;
}

// The first move number of the main line is a Black one, as in 31... Qe6.
bool BeginsWithBlack(const std::string& game) {
    std::smatch number;
    const std::string text = MainLineText(game);
    return std::regex_search(text, number, std::regex(R"(\d+\.+)")) && number.str().size() > 2 &&
           number.str().substr(number.str().size() - 3) == "...";
}

struct FileResult {
    int games = 0, blackFirst = 0, played = 0;
    std::vector<std::string> short_;
};

FileResult LoadEveryGame(const std::string& name) {
    GameDiskFiles disk;
    std::string text;
    EXPECT_TRUE(disk.ReadText((kDataDir / name).string(), 1u << 24, text));
    FileResult result;
    for (const std::string& game : SplitGames(text)) {
        ++result.games;
        FileTestGame t;
        t.loader.LoadFileText("game.pgn", game);
        const std::vector<std::string> expected = MainLine(game);
        if (BeginsWithBlack(game)) {
            ++result.blackFirst;
            EXPECT_EQ(t.game.m_nLastMove, -1) << game;
            continue;
        }
        // Our SAN never marks mate and writes checks as it found them: compare without both.
        std::string played, wanted;
        for (const std::string& m : expected) wanted += std::regex_replace(m, std::regex("[+#]"), "") + " ";
        for (int i = 0; i <= t.game.m_nLastMove; ++i) played += std::regex_replace(WriteSan(t.game, i), std::regex("[+#]"), "") + " ";
        EXPECT_EQ(played, wanted) << game;
        EXPECT_EQ(t.prompts.messages.size(), 0u) << game;
        EXPECT_EQ(t.prompts.pickDialogs, 0) << game;
        if (t.game.m_nLastMove + 1 == static_cast<int>(expected.size())) {
            ++result.played;
        } else {
            result.short_.push_back(t.tags[GameTag::Event] + ": played " + std::to_string(t.game.m_nLastMove + 1) +
                                    " of " + std::to_string(expected.size()));
        }
    }
    return result;
}

class RealPgnFiles : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(kDataDir)) GTEST_SKIP() << "no shared data folder at " << kDataDir;
    }
};

TEST_P(RealPgnFiles, EveryGameThatBeginsWithWhitePlaysToItsLastMove) {
    const FileResult r = LoadEveryGame(GetParam());
    EXPECT_GT(r.games, 10);
    for (const std::string& s : r.short_) ADD_FAILURE() << s;
    std::printf("%s: %d games, %d played through, %d begin with Black\n", GetParam(), r.games, r.played, r.blackFirst);
}

INSTANTIATE_TEST_SUITE_P(SharedData, RealPgnFiles,
                         ::testing::Values("lichess_study_beautiful-chess-studies-2_by_thijscom_2018.04.17.pgn",
                                           "mate_in_2.pgn",
                                           "lichess_study_lichess-practice-the-fork_by_arex_2017.01.29.pgn",
                                           "lichess_study_lichess-practice-checkmate-patterns-i_by_arex_2017.01.22.pgn"));

}  // namespace
}  // namespace quendric::test
