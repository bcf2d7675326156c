// A real consumer of the PGN that Save writes: pgn-extract reads it without a complaint and
// finds the same moves.
#include "games/GameDiskFiles.h"
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace quendric::test {
namespace {

const std::string kPgnExtract = QUENDRIC_PGN_EXTRACT;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PgnExtract : public ::testing::Test {
protected:
    void SetUp() override {
        if (kPgnExtract.empty() || !std::filesystem::exists(kPgnExtract)) GTEST_SKIP() << "pgn-extract is not installed";
        char pattern[] = "/tmp/quendric-pgn-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }

    // Saves the game through File > Save to a real file and lets pgn-extract read it. Returns
    // the moves it found; errors gets what it said on its error stream.
    std::string ExtractMoves(FileTestGame& t, std::string& errors) {
        GameDiskFiles disk;
        GameSaveCommands save(t.game, t.tags, t.settings, t.prompts, t.display, t.dialogs, disk);
        const std::filesystem::path file = m_dir / "game.pgn";
        t.dialogs.saves = {file.string()};
        save.Save();
        const std::filesystem::path out = m_dir / "out.txt", err = m_dir / "err.txt";
        const std::string command = "'" + kPgnExtract + "' -s -C -N -V --notags --nomovenumbers --noresults --nochecks -w 100000 '" +
                                    file.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        errors = ReadAll(err);
        std::istringstream words(ReadAll(out));
        std::string moves;
        for (std::string w; words >> w;) moves += w + " ";
        return moves;
    }

    std::filesystem::path m_dir;
};

TEST_F(PgnExtract, ReadsWhatSaveWritesWithTheSameMoves) {
    struct Case {
        const char* moves;
        bool comments;
        bool mailFormat;
    };
    const Case cases[] = {
        {"e4 d5 e5 f5 exf6 Nc6 fxg7 Be6 gxh8=Q Qd7 Nf3 O-O-O Bc4 a6 O-O dxc4 d3 cxd3 Qxd3 Bf5 Qxf5", true, false},
        {"d4 Nf6 c4 e6 Nc3 Bb4 Qc2 O-O a3 Bxc3+ Qxc3 b6", false, true},
        {"Nf3 Nf6 Nc3 Nc6 Ng1 Nb8 Nb1", true, true},
    };
    for (const Case& c : cases) {
        FileTestGame t;
        t.tags[GameTag::Event] = "Club";
        t.tags[GameTag::White] = "Ann";
        t.tags[GameTag::Result] = "1-0";
        t.settings.saveWithComments = c.comments;
        t.settings.pgnMailFormat = c.mailFormat;
        PlayMoves(t, c.moves);
        for (int i = 0; i <= t.game.LastMoveIndex(); i += 3) t.game.Record(i).SetComment("note " + std::to_string(i));
        std::string errors;
        const std::string extracted = ExtractMoves(t, errors);
        EXPECT_EQ(errors, "") << c.moves;
        std::string ours;
        for (int i = 0; i <= t.game.LastMoveIndex(); ++i) ours += std::regex_replace(WriteSan(t.game, i), std::regex("[+#]"), "") + " ";
        EXPECT_EQ(extracted, ours) << c.moves;
        EXPECT_EQ(std::count(ours.begin(), ours.end(), ' '), std::count(c.moves, c.moves + std::strlen(c.moves), ' ') + 1)
            << "the whole game was played";
    }
}

// A lesson from a position with Black to move, opened and saved again: the saved file numbers
// its moves from the FEN tag, so pgn-extract plays them for the right side.
TEST_F(PgnExtract, ReadsAGameThatBeganWithBlackAsSaved) {
    FileTestGame t;
    t.loader.LoadFileText("lesson.pgn",
                          "[FEN \"r1bq1rk1/3np1bp/p2p1pp1/1PpP3n/4PP1B/2N2Q2/PP1N2PP/R3KB1R b KQ - 1 1\"]\n"
                          "[SetUp \"1\"]\n\n1... Nxf4 2. Qxf4 g5 3. Qf2 gxh4 *\n");
    ASSERT_EQ(t.Moves(), "Nxf4 Qxf4 g5 Qf2 gxh4");
    t.settings.saveWithComments = true;
    t.game.Record(0).SetComment("the fork");
    std::string errors;
    EXPECT_EQ(ExtractMoves(t, errors), "Nxf4 Qxf4 g5 Qf2 gxh4 ");
    EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace quendric::test
