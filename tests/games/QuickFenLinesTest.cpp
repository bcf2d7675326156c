// The .fen lines the command-line converter writes from a replay on a Position must be exactly
// those of loading the game and saving it as .fen; games the replay leaves alone are loaded.
#include "games/ConvertCommandLine.h"
#include "games/QuickFenPipeline.h"
#include "notation/FenPosition.h"
#include "notation/PgnFenLines.h"
#include "notation/SanMoves.h"
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace quendric::test {
namespace {

// What the converter writes for a collection entry when it loads the game.
std::string LoadedGameLines(const std::string& pgn) {
    FileTestGame t;
    t.loader.LoadCollectionEntry(pgn, false, false, nullptr);
    return WriteGamePositions(t.game, PositionFormat::Fen, false);
}

// A seeded random legal game written as PGN, with check and mate marks and a result.
std::string RandomGamePgn(unsigned seed, int plies) {
    Position pos = Position::Start();
    std::string moves;
    unsigned state = seed * 2654435761u + 1;
    for (int ply = 0; ply < plies; ++ply) {
        const quendric::MoveList legal = pos.LegalMoves();
        if (legal.empty()) break;
        state = state * 1103515245u + 12345u;
        const Move move = legal[static_cast<int>((state >> 8) % static_cast<unsigned>(legal.size()))];
        if (pos.SideToMove() == Color::White) moves += std::to_string(pos.FullmoveNumber()) + ". ";
        moves += ToSan(pos, move) + " ";
        pos.Play(move);
    }
    return "[Event \"Random " + std::to_string(seed) + "\"]\n[Result \"*\"]\n\n" + moves + "*\n";
}

TEST(QuickFenLines, RandomGamesGiveTheLinesOfTheLoadedGame) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const std::string pgn = RandomGamePgn(seed, 40 + static_cast<int>(seed) * 3);
        const std::optional<std::string> quick = PgnGameFenLines(pgn);
        ASSERT_TRUE(quick.has_value()) << pgn;
        ASSERT_EQ(*quick, LoadedGameLines(pgn)) << pgn;
    }
}

// A game given in coordinates ("e2e4 d7d5"), written as PGN in this program's SAN.
std::string PgnOfMoves(const std::string& coordinates) {
    Position pos = Position::Start();
    std::string moves;
    std::istringstream words(coordinates);
    std::string word;
    while (words >> word) {
        const std::optional<Move> move = ParseCoordinate(pos, word);
        if (!move) return "illegal move " + word;
        if (pos.SideToMove() == Color::White) moves += std::to_string(pos.FullmoveNumber()) + ". ";
        moves += ToSan(pos, *move) + " ";
        pos.Play(*move);
    }
    return "[Event \"Moves\"]\n\n" + moves + "*\n";
}

std::string Repeated(const std::string& moves, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += moves + " ";
    return all;
}

// The fields a replay must keep up to date from move to move, each met in a game of its own.
TEST(QuickFenLines, EveryFieldOfTheLineFollowsTheGame) {
    const struct {
        const char* what;
        std::string moves;
    } kGames[] = {
        {"en passant by each side", "e2e4 a7a6 e4e5 d7d5 e5d6 b7b5 g1f3 b5b4 c2c4 b4c3"},
        {"castling on each wing", "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1 f8c5 d2d3 e8g8"},
        {"long castling", "d2d4 d7d5 b1c3 b8c6 c1f4 c8f5 d1d2 d8d7 e1c1 e8c8"},
        {"rights lost by rook moves", "a2a4 h7h5 a1a3 h8h6 h2h4 a7a5 h1h3 a8a6"},
        {"a rook taken on its square", "e2e4 g7g5 d1h5 e7e6 h5h7 g8f6 h7h8 d7d6"},
        {"promotions taking rooks", "a2a4 h7h5 a4a5 h5h4 a5a6 h4h3 a6b7 h3g2 b7a8q g2h1n"},
        // Neither a capture nor a pawn move for long: the halfmove clock reaches three digits.
        {"knights walking", Repeated("g1f3 g8f6 f3d4 f6d5 d4f3 d5f6 f3g1 f6g8 b1c3 b8c6 c3b1 c6b8", 10)},
    };
    for (const auto& game : kGames) {
        const std::string pgn = PgnOfMoves(game.moves);
        const std::optional<std::string> quick = PgnGameFenLines(pgn);
        ASSERT_TRUE(quick.has_value()) << game.what << "\n" << pgn;
        EXPECT_EQ(*quick, LoadedGameLines(pgn)) << game.what << "\n" << pgn;
    }
}

// The queue gives every game back in the order it went in, replayed as on its own, however far
// ahead of the taker the games are put in; a position line comes back as it went.
TEST(QuickFenLines, ThePipelineGivesTheGamesBackInOrder) {
    std::vector<std::pair<std::string, bool>> entries;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        if (seed % 17 == 0) entries.emplace_back("4k3/8/8/8/8/8/8/4K2R w K - 0 1", true);
        else if (seed % 13 == 0) entries.emplace_back("[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"]\n\n1. O-O *\n", false);
        else entries.emplace_back(RandomGamePgn(seed, static_cast<int>(seed % 90)), false);
    }
    for (const std::size_t ahead : {std::size_t{0}, std::size_t{3}, std::size_t{40}, entries.size()}) {
        QuickFenPipeline pipeline;
        std::size_t taken = 0;
        QuickFenPipeline::Result result;
        const auto takeOne = [&] {
            ASSERT_TRUE(pipeline.Take(result));
            const auto& [text, isPositionLine] = entries[taken];
            EXPECT_EQ(result.text, text) << "ahead " << ahead << ", entry " << taken;
            EXPECT_EQ(result.isPositionLine, isPositionLine);
            EXPECT_EQ(result.lines, isPositionLine ? std::nullopt : PgnGameFenLines(text)) << text;
            ++taken;
        };
        for (std::size_t submitted = 0; submitted < entries.size();) {
            pipeline.Submit(entries[submitted].first, entries[submitted].second);
            ++submitted;
            if (submitted - taken > ahead) takeOne();
        }
        while (taken < entries.size()) takeOne();
        EXPECT_FALSE(pipeline.Take(result));
    }
}

TEST(QuickFenLines, GamesItLeavesToTheFullGame) {
    const char* kGames[] = {
        "[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"]\n\n1. O-O *\n",  // a set-up position
        "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. 0-0 *\n",                 // castling written with zeros
        "1. e2e4 e7e5 *\n",                                          // coordinates
        "1. e4 d5 2. exd5 Qxd5 3. Nc3 Qa5 4. Nge2 Nf6 5. Ng3 Nc6 6. Nce4 Nxe4 7. Nxe4 Ne5 8. Ng3 Nd3+ "
        "9. cxd3 Qe5+ 10. Qe2 Qxe2+ 11. Nxe2 *\n",                 // plain SAN with disambiguation
    };
    EXPECT_FALSE(PgnGameFenLines(kGames[0]).has_value());
    EXPECT_FALSE(PgnGameFenLines(kGames[1]).has_value());
    EXPECT_FALSE(PgnGameFenLines(kGames[2]).has_value());
    // A game in plain SAN is taken, and gives what loading it gives.
    const std::optional<std::string> plain = PgnGameFenLines(kGames[3]);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, LoadedGameLines(kGames[3]));
    // A game without moves is left to the full game too.
    EXPECT_FALSE(PgnGameFenLines("[Event \"none\"]\n\n*\n").has_value());
}

TEST(QuickFenLines, RealFilesGiveTheLinesOfTheLoadedGameWhereTaken) {
    const std::filesystem::path dir = QUENDRIC_SHARED_DATA;
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no shared data folder at " << dir;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".pgn") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // One game at a time: each starts at an [Event tag.
        const std::string all = text.str();
        std::size_t start = all.find("[Event");
        while (start != std::string::npos) {
            const std::size_t next = all.find("[Event", start + 1);
            const std::string game = all.substr(start, next == std::string::npos ? std::string::npos : next - start);
            if (const std::optional<std::string> quick = PgnGameFenLines(game))
                EXPECT_EQ(*quick, LoadedGameLines(game)) << entry.path() << "\n" << game;
            start = next;
        }
    }
}

// The command line replays on the second core and writes on the first; each file must hold what
// loading its game gives, in the order of the collection, also for games it leaves to the game.
TEST(QuickFenLines, TheCommandLineWritesEveryGameAsLoadingItWould) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quendric-quickfen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> games;
    for (unsigned seed = 100; seed < 140; ++seed) games.push_back(RandomGamePgn(seed, 20 + static_cast<int>(seed % 50)));
    games.insert(games.begin() + 5, "[Event \"set up\"]\n[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"]\n\n1. O-O Kd7 *\n");
    games.insert(games.begin() + 11, "[Event \"zeros\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 4. 0-0 *\n");
    games.insert(games.begin() + 17, "[Event \"notes\"]\n\n1. e4!? c5 2. Nf3 {a comment} d6 (2... Nc6) 3. d4 *\n");
    std::string collection;
    for (const std::string& game : games) collection += game + "\n";
    std::ofstream(dir / "games.pgn", std::ios::binary) << collection;

    std::ostringstream out, err;
    ASSERT_EQ(RunConvertCommandLine((dir / "games.pgn").string(), (dir / "q.fen").string(), out, err), 0) << err.str();
    EXPECT_NE(out.str().find("Converted " + std::to_string(games.size()) + "/" + std::to_string(games.size())),
              std::string::npos);
    for (std::size_t i = 0; i < games.size(); ++i) {
        std::ifstream in(dir / ("q" + std::to_string(i + 1) + ".fen"), std::ios::binary);
        std::stringstream written;
        written << in.rdbuf();
        EXPECT_EQ(written.str(), LoadedGameLines(games[i])) << "game " << i + 1 << "\n" << games[i];
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quendric::test
