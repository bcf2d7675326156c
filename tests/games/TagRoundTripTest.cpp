// Every tag of a game survives `quendric --convert` to PGN: the seven first, then all the others
// in the order the file gave them.
#include "games/CollectionConverter.h"
#include "games/ConvertCommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace quendric::test {
namespace {

namespace fs = std::filesystem;
using Tag = std::pair<std::string, std::string>;

// An online server's export, tags as it orders them.
const char* const kServerGame =
    "[Event \"Rated Blitz game\"]\n[Site \"https://example.org/AbCdEf12\"]\n[Date \"2024.03.05\"]\n"
    "[White \"ann\"]\n[Black \"bob\"]\n[Result \"1-0\"]\n[UTCDate \"2024.03.05\"]\n[UTCTime \"18:02:11\"]\n"
    "[WhiteElo \"2100\"]\n[BlackElo \"2050\"]\n[WhiteTitle \"FM\"]\n[WhiteRatingDiff \"+6\"]\n"
    "[Variant \"Standard\"]\n[TimeControl \"180+2\"]\n[ECO \"C20\"]\n[Opening \"King's Pawn Game\"]\n"
    "[Termination \"Normal\"]\n[Annotator \"example.org\"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n";

const char* const kRoster[] = {"Event", "Site", "Date", "Round", "White", "Black", "Result"};

bool IsRoster(const std::string& name) {
    for (const char* roster : kRoster)
        if (name == roster) return true;
    return false;
}

// The tag lines at the top of each game of a PGN text, name and raw value.
std::vector<std::vector<Tag>> TagsOfGames(const std::string& text) {
    std::vector<std::vector<Tag>> games;
    std::istringstream lines(text);
    std::string line;
    bool inTags = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] != '[') {
            inTags = false;
            continue;
        }
        if (!inTags) games.emplace_back();
        inTags = true;
        const std::size_t space = line.find(' ');
        games.back().emplace_back(line.substr(1, space - 1), line.substr(space + 1, line.size() - space - 2));
    }
    return games;
}

// What the converted game's tags should be: the seven in their order ("?" and the like where the
// file had none), then the rest as the file ordered them, SetUp right before FEN. The FEN value
// is the board's own, so only its name is compared.
std::vector<Tag> ExpectedTags(const std::vector<Tag>& read) {
    std::vector<Tag> expected;
    for (const char* roster : kRoster) {
        std::string value = std::string("\"") + (std::string(roster) == "Date" ? "????.??.??" : std::string(roster) == "Result" ? "*" : "?") + "\"";
        for (const Tag& tag : read)
            if (tag.first == roster) value = tag.second;
        expected.emplace_back(roster, value);
    }
    for (const Tag& tag : read) {
        if (IsRoster(tag.first) || tag.first == "SetUp") continue;
        if (tag.first == "FEN") expected.emplace_back("SetUp", "\"1\"");
        expected.emplace_back(tag.first, tag.first == "FEN" ? "" : tag.second);
    }
    return expected;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TagRoundTrip : public ::testing::Test {
protected:
    TagRoundTrip() {
        char pattern[] = "/tmp/quendric-tags-XXXXXX";
        dir = mkdtemp(pattern);
    }
    ~TagRoundTrip() override { fs::remove_all(dir); }

    // Converts the input to one PGN file per game and checks each game's tags; returns the
    // number of games checked.
    int ConvertAndCheck(const std::string& input) {
        std::ostringstream out, err;
        RunConvertCommandLine(input, (dir / "out.pgn").string(), out, err);
        const std::vector<std::vector<Tag>> read = TagsOfGames(ReadAll(input));
        int checked = 0;
        for (std::size_t i = 0; i < read.size(); ++i) {
            const fs::path written = CollectionConverter::OutputName((dir / "out.pgn").string(), static_cast<int>(i) + 1);
            if (!fs::exists(written)) continue;
            const std::vector<std::vector<Tag>> games = TagsOfGames(ReadAll(written));
            if (games.size() != 1) {
                ADD_FAILURE() << written << " holds " << games.size() << " games";
                continue;
            }
            std::vector<Tag> got = games[0];
            for (Tag& tag : got)
                if (tag.first == "FEN") tag.second.clear();
            EXPECT_EQ(got, ExpectedTags(read[i])) << input << " game " << i + 1;
            ++checked;
        }
        return checked;
    }

    fs::path dir;
};

TEST_F(TagRoundTrip, ConvertKeepsEveryTagInItsOrder) {
    {
        std::ofstream(dir / "server.pgn", std::ios::binary) << kServerGame;
    }
    struct Case {
        std::string input;
        int atLeast;
    };
    const std::string data = QUENDRIC_SHARED_DATA;
    const Case cases[] = {
        {(dir / "server.pgn").string(), 1},
        {data + "/lichess_study_beautiful-chess-studies-2_by_thijscom_2018.04.17.pgn", 39},
        {data + "/lichess_study_lichess-practice-checkmate-patterns-i_by_arex_2017.01.22.pgn", 17},
    };
    for (const Case& c : cases) {
        if (!fs::exists(c.input)) GTEST_SKIP() << "no shared data at " << c.input;
        EXPECT_GE(ConvertAndCheck(c.input), c.atLeast) << c.input;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("out", 0) == 0) fs::remove(entry.path());
    }
}

}  // namespace
}  // namespace quendric::test
