// The PGN files in ../shared/data were written by other programs. Every game is opened on its
// own and plays through to its last move, also when Black moves first.
#include "games/CollectionConverter.h"
#include "games/CollectionReader.h"
#include "games/GameDiskFiles.h"
#include "notation/GamePosition.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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

// Games whose moves do not fit their own position, as the folder's README says; no program can
// play them, and pgn-extract refuses them too.
bool BrokenInTheFile(const std::string& file, int gameNumber) {
    return file == "lichess_study_lichess-practice-the-fork_by_arex_2017.01.29.pgn" && gameNumber == 1;
}

std::string TagValue(const std::string& game, const std::string& name) {
    std::smatch value;
    if (!std::regex_search(game, value, std::regex("\\[" + name + " \"([^\"]*)\"\\]"))) return "";
    return value[1];
}

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    return fields;
}

std::string WithoutChecks(const std::string& san) { return std::regex_replace(san, std::regex("[+#]"), ""); }

std::string PlayedMoves(const FileTestGame& t) {
    std::string played;
    for (int i = 0; i <= t.game.LastMoveIndex(); ++i) played += WithoutChecks(WriteSan(t.game, i)) + " ";
    return played;
}

struct LoadedGame {
    int number = 0;
    std::string text;
    std::unique_ptr<FileTestGame> t = std::make_unique<FileTestGame>();
};

// Every game of the file, each opened on its own.
std::vector<LoadedGame> LoadEveryGame(const std::string& name) {
    GameDiskFiles disk;
    std::string text;
    EXPECT_TRUE(disk.ReadText((kDataDir / name).string(), 1u << 24, text));
    std::vector<LoadedGame> loaded;
    for (const std::string& game : SplitGames(text)) {
        LoadedGame g;
        g.number = static_cast<int>(loaded.size()) + 1;
        g.text = game;
        g.t->loader.LoadFileText("game.pgn", game);
        loaded.push_back(std::move(g));
    }
    return loaded;
}

class RealPgnFiles : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(kDataDir)) GTEST_SKIP() << "no shared data folder at " << kDataDir;
    }
};

// Also the games that begin with Black's move ("31... Qe6") play every move of their main line.
TEST_P(RealPgnFiles, EveryGamePlaysToItsLastMove) {
    int blackFirst = 0, played = 0;
    const std::vector<LoadedGame> games = LoadEveryGame(GetParam());
    EXPECT_GT(games.size(), 10u);
    for (const LoadedGame& g : games) {
        const FileTestGame& t = *g.t;
        const std::vector<std::string> expected = MainLine(g.text);
        if (BeginsWithBlack(g.text)) ++blackFirst;
        std::string wanted;
        for (const std::string& m : expected) wanted += WithoutChecks(m) + " ";
        const std::string where = std::string(GetParam()) + " game " + std::to_string(g.number) + "\n" + g.text;
        if (BrokenInTheFile(GetParam(), g.number)) {
            EXPECT_LT(t.game.LastMoveIndex() + 1, static_cast<int>(expected.size())) << where;
            continue;
        }
        EXPECT_EQ(PlayedMoves(t), wanted) << where;
        EXPECT_EQ(t.prompts.messages.size(), 0u) << where;
        EXPECT_EQ(t.prompts.pickDialogs, 0) << where;
        if (t.game.LastMoveIndex() + 1 == static_cast<int>(expected.size())) ++played;
    }
    std::printf("%s: %zu games, %d played through, %d begin with Black\n", GetParam(), games.size(), played,
                blackFirst);
}

// Copy FEN starts from the position of the FEN tag: its side to move, its castling rights and
// its counters (a fullmove number of 0 read as 1), whoever moves first.
TEST_P(RealPgnFiles, CopyFenStartsFromTheFenTag) {
    for (const LoadedGame& g : LoadEveryGame(GetParam())) {
        const std::string tag = TagValue(g.text, "FEN");
        if (tag.empty()) continue;
        std::vector<std::string> want = Fields(tag);
        ASSERT_EQ(want.size(), 6u) << tag;
        if (want[5] == "0") want[5] = "1";
        g.t->copy.CopyFen();
        const std::string& lines = g.t->clipboard.text;
        std::vector<std::string> first = Fields(lines.substr(0, lines.find('\n')));
        EXPECT_EQ(first, want) << GetParam() << " game " << g.number;
    }
}

const std::string kPgnExtract = QUENDRIC_PGN_EXTRACT;

// What pgn-extract makes of one game: its moves and the FEN of the position after the last
// one (empty for a game without moves). False when it refuses the game.
bool ExtractGame(const std::filesystem::path& dir, const std::string& game, std::string& moves, std::string& fen) {
    const std::filesystem::path in = dir / "game.pgn", out = dir / "out.txt";
    std::ofstream(in, std::ios::binary) << game;
    const std::string command = "'" + kPgnExtract + "' -F -s -C -N -V --notags --nomovenumbers --noresults " +
                                "--nochecks -w 100000 '" + in.string() + "' > '" + out.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return false;
    std::ifstream text(out, std::ios::binary);
    std::ostringstream all;
    all << text.rdbuf();
    std::smatch comment;
    std::string rest = all.str();
    if (Fields(rest).empty()) return false;
    fen.clear();
    if (std::regex_search(rest, comment, std::regex(R"re(\{ "([^"]*)" \})re"))) {
        fen = comment[1];
        rest = comment.prefix().str() + comment.suffix().str();
    }
    moves.clear();
    for (const std::string& w : Fields(rest))
        if (w != "*") moves += w + " ";
    return true;
}

// A reader written by others agrees: the same moves, and after the last one the same position
// with the same side, rights, en passant square and counters.
TEST_P(RealPgnFiles, PgnExtractPlaysTheSameMovesToTheSamePosition) {
    if (kPgnExtract.empty() || !std::filesystem::exists(kPgnExtract)) GTEST_SKIP() << "pgn-extract is not installed";
    char pattern[] = "/tmp/quendric-real-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    for (const LoadedGame& g : LoadEveryGame(GetParam())) {
        const std::string where = std::string(GetParam()) + " game " + std::to_string(g.number);
        std::string moves, fen;
        if (!ExtractGame(dir, g.text, moves, fen)) {
            EXPECT_TRUE(BrokenInTheFile(GetParam(), g.number)) << where << ": pgn-extract refuses it";
            continue;
        }
        EXPECT_FALSE(BrokenInTheFile(GetParam(), g.number)) << where;
        FileTestGame& t = *g.t;
        EXPECT_EQ(PlayedMoves(t), moves) << where;
        if (fen.empty()) continue;
        t.copy.CopyFenPosition();
        EXPECT_EQ(Fields(t.clipboard.text), Fields(fen)) << where;
    }
    std::filesystem::remove_all(dir);
}

// Loaded as a collection, every game of the file is one entry, and each entry plays every move
// of its game. Converted to PGN, each file holds the same moves for pgn-extract.
TEST_P(RealPgnFiles, AsACollectionEveryGameIsOneEntryAndConvertsToTheSameMoves) {
    const std::vector<LoadedGame> games = LoadEveryGame(GetParam());
    GameCollection collection;
    CollectionReader reader;
    ASSERT_TRUE(reader.Open((kDataDir / GetParam()).string(), collection));
    reader.ReadAll();
    ASSERT_EQ(collection.Count(), static_cast<int>(games.size()));

    char pattern[] = "/tmp/quendric-convert-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    FileTestGame t;
    GameDiskFiles disk;
    GameSaveCommands save(t.game, t.tags, t.settings, t.prompts, t.display, t.dialogs, disk);
    CollectionConverter converter(collection, t.loader, save);
    converter.Start((dir / "out.pgn").string(), (kDataDir / GetParam()).string());
    const bool withPgnExtract = !kPgnExtract.empty() && std::filesystem::exists(kPgnExtract);
    std::vector<std::string> played;
    for (const LoadedGame& g : games) {
        converter.Step();
        played.push_back(PlayedMoves(t));
        EXPECT_EQ(played.back(), PlayedMoves(*g.t)) << GetParam() << " game " << g.number;
    }
    // The files are put in place together when the conversion ends.
    EXPECT_FALSE(converter.IsRunning());
    EXPECT_EQ(converter.Written(), static_cast<int>(games.size()));
    for (std::size_t i = 0; i < games.size() && withPgnExtract; ++i) {
        const LoadedGame& g = games[i];
        if (BrokenInTheFile(GetParam(), g.number)) continue;
        const std::string where = std::string(GetParam()) + " game " + std::to_string(g.number);
        std::ifstream written(dir / ("out" + std::to_string(g.number) + ".pgn"), std::ios::binary);
        std::ostringstream text;
        text << written.rdbuf();
        std::string moves, fen;
        ASSERT_TRUE(ExtractGame(dir, text.str(), moves, fen)) << where << ": pgn-extract refuses\n" << text.str();
        EXPECT_EQ(moves, played[i]) << where;
    }
    std::filesystem::remove_all(dir);
}

// Every move of every game, stepped through on the game, reads the same on a Position: the SAN
// the game writes names that move there, the Position writes the same SAN (but for the mate
// mark), and playing it leads
// to the position the game shows next (placement, side, castling, en passant and counters).
TEST_P(RealPgnFiles, EveryMoveReadsTheSameOnAPosition) {
    for (const LoadedGame& g : LoadEveryGame(GetParam())) {
        if (BrokenInTheFile(GetParam(), g.number)) continue;
        ChessGame& game = g.t->game;
        const std::string where = std::string(GetParam()) + " game " + std::to_string(g.number);
        const int last = game.LastMoveIndex();
        game.GoToMove(0);
        std::string problem;
        std::optional<Position> pos = CurrentPosition(game, &problem);
        ASSERT_TRUE(pos.has_value()) << where << ": " << problem;
        for (int i = 0; i <= last; ++i) {
            const std::string san = WriteSan(game, i);
            const std::optional<Move> move = ParseSan(*pos, san);
            ASSERT_TRUE(move.has_value()) << where << " move " << i << " " << san << " in " << ToFen(*pos);
            // The game marks mate with "+" as it always has; Position writes "#".
            std::string written = ToSan(*pos, *move);
            if (!written.empty() && written.back() == '#') written.back() = '+';
            EXPECT_EQ(written, san) << where << " move " << i;
            pos->Play(*move);
            game.StepForward(false);
            const std::optional<Position> shown = CurrentPosition(game, &problem);
            ASSERT_TRUE(shown.has_value()) << where << " move " << i << ": " << problem;
            ASSERT_EQ(ToFen(*pos), ToFen(*shown)) << where << " after " << san;
            EXPECT_EQ(pos->Key(), shown->Key()) << where << " after " << san;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SharedData, RealPgnFiles,
                         ::testing::Values("lichess_study_beautiful-chess-studies-2_by_thijscom_2018.04.17.pgn",
                                           "mate_in_2.pgn",
                                           "lichess_study_lichess-practice-the-fork_by_arex_2017.01.29.pgn",
                                           "lichess_study_lichess-practice-checkmate-patterns-i_by_arex_2017.01.22.pgn"));

}  // namespace
}  // namespace quendric::test
