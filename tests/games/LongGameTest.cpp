// A game of 2,000 half-moves goes through every workflow: played, saved, opened again,
// converted as a collection and replayed, with every move kept.
#include "games/CollectionConverter.h"
#include "games/CollectionReader.h"
#include "games/GameDiskFiles.h"
#include "games/GameReplay.h"
#include "notation/FenPosition.h"
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace quendric::test {
namespace {

constexpr int kHalfMoves = 2000;

class TickTimer : public ReplayTimerPort {
public:
    void StartTicks(int) override { running = true; }
    void StopTicks() override { running = false; }
    bool running = false;
};

class OneSecond : public ReplayIntervalDialogPort {
public:
    bool AskReplayInterval(int& seconds) override {
        seconds = 1;
        return true;
    }
};

// One of all the legal moves of the side to move, chosen at random; false when there is none.
bool RandomMove(ChessGame& g, std::mt19937& random) {
    std::vector<BoardMove> legal;
    for (int fr = 0; fr < 8; ++fr)
        for (int fc = 0; fc < 8; ++fc) {
            if (g.At(fr, fc).m_nColor != g.TurnColor()) continue;
            for (int tr = 0; tr < 8; ++tr)
                for (int tc = 0; tc < 8; ++tc) {
                    const BoardMove move{fr, fc, tr, tc, kQueen};
                    if (g.IsLegalMove(move)) legal.push_back(move);
                }
        }
    if (legal.empty()) return false;
    return g.PlayMove(legal[random() % legal.size()]) == 0;
}

// Random legal moves from the first seed that lasts the whole length.
void PlayLongGame(FileTestGame& t) {
    for (unsigned seed = 1; seed < 200; ++seed) {
        t.game.ResetBoard();
        std::mt19937 random(seed);
        while (t.game.LastMoveIndex() + 1 < kHalfMoves && RandomMove(t.game, random)) {
        }
        if (t.game.LastMoveIndex() + 1 == kHalfMoves) return;
    }
    FAIL() << "no seed gave a game of " << kHalfMoves << " half-moves";
}

// The FEN of every position of the game, as Save writes it.
std::string Positions(FileTestGame& t) { return WriteGamePositions(t.game, PositionFormat::Fen, false); }

TEST(LongGame, TwoThousandHalfMovesArePlayedSavedOpenedConvertedAndReplayed) {
    FileTestGame played;
    PlayLongGame(played);
    ASSERT_EQ(played.game.LastMoveIndex() + 1, kHalfMoves);
    const std::string moves = played.Moves();
    const std::string positions = Positions(played);

    char pattern[] = "/tmp/quendric-long-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    GameDiskFiles disk;
    GameSaveCommands save(played.game, played.tags, played.settings, played.prompts, played.display, played.dialogs, disk);
    ASSERT_TRUE(save.SaveTo((dir / "long.pgn").string()));

    // Opened again, as File > Open does.
    FileTestGame opened;
    std::string text;
    ASSERT_TRUE(disk.ReadText((dir / "long.pgn").string(), 1u << 24, text));
    opened.loader.LoadFileText("long.pgn", text);
    EXPECT_EQ(opened.Moves(), moves);
    EXPECT_EQ(Positions(opened), positions);

    // Converted as a collection of one game, to FEN.
    FileTestGame converting;
    GameCollection collection;
    CollectionReader reader;
    ASSERT_TRUE(reader.Open((dir / "long.pgn").string(), collection));
    reader.ReadAll();
    ASSERT_EQ(collection.Count(), 1);
    GameSaveCommands convertSave(converting.game, converting.tags, converting.settings, converting.prompts,
                                 converting.display, converting.dialogs, disk);
    CollectionConverter converter(collection, converting.loader, convertSave);
    converter.Start((dir / "long.fen").string(), (dir / "long.pgn").string());
    while (converter.Step()) {
    }
    ASSERT_EQ(converter.Written(), 1);
    std::ifstream fen(dir / "long1.fen", std::ios::binary);
    std::ostringstream fenText;
    fenText << fen.rdbuf();
    EXPECT_EQ(fenText.str(), positions);

    // Replayed from the start, one tick a move.
    TickTimer timer;
    OneSecond interval;
    opened.game.SetEditing(false);
    GameReplay replay(opened.game, opened.prompts, opened.events, opened.tags, timer, interval);
    const std::string finalPlacement = opened.Placement();
    replay.StartCommand();
    int ticks = 0;
    while (timer.running && ticks < kHalfMoves + 10) {
        replay.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, kHalfMoves + 1) << "one tick a move and one to end";
    EXPECT_EQ(opened.Placement(), finalPlacement);
    EXPECT_EQ(opened.Moves(), moves);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quendric::test
