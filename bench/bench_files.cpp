// Loads a 300-half-move game at Interval 0 (as Open and as Paste do) and writes its FEN list,
// with every outward port doing nothing. Prints the time of each, in milliseconds.
#include "core/ChessGame.h"
#include "notation/FenPosition.h"
#include "games/GameLoader.h"
#include "notation/MoveWriter.h"
#include "notation/PgnWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace quendric;

namespace {

class NullTimer : public GameLoadTimer {
public:
    void ScheduleStep(int) override {}
    void CancelStep() override {}
    void ShowWaitCursor(bool) override {}
    void RestartClockTimer() override {}
};

struct Wiring {
    Wiring() : game(prompts, events, display, hooks), writer(game), loader(game, events, display, tags, timer, settings) {
        game.SetMoveTextWriter(&writer);
        game.ResetBoard();
    }
    NullPrompts prompts;
    NullEventSink events;
    NullDisplay display;
    NullHooks hooks;
    ChessGame game;
    GameMoveWriter writer;
    GameTags tags;
    GameFileSettings settings;
    NullTimer timer;
    GameLoader loader;
};

// Makes one random legal move for the side to move; false when none was found.
bool RandomMove(ChessGame& g, std::mt19937& random) {
    for (int attempt = 0; attempt < 2000; ++attempt) {
        const int fr = static_cast<int>(random() % 8), fc = static_cast<int>(random() % 8);
        const int tr = static_cast<int>(random() % 8), tc = static_cast<int>(random() % 8);
        if (g.At(fr, fc).m_nColor != g.m_nTurnColor) continue;
        const Move move{fr, fc, tr, tc, kQueen};
        if (g.IsLegalMove(move) && g.PlayMove(move) == 0) return true;
    }
    return false;
}

// The PGN of a game of exactly halfMoves random legal moves.
std::string LongGame(int halfMoves) {
    for (unsigned seed = 1;; ++seed) {
        Wiring w;
        std::mt19937 random(seed);
        while (w.game.m_nLastMove + 1 < halfMoves && RandomMove(w.game, random)) {
        }
        if (w.game.m_nLastMove + 1 == halfMoves) return WritePgnFile(w.game, w.tags, w.settings);
    }
}

double MedianMs(int runs, const std::function<void()>& setup, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        setup();
        const auto start = std::chrono::steady_clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main() {
    const int kHalfMoves = 300;
    const int kRuns = 21;
    const std::string pgn = LongGame(kHalfMoves);
    Wiring w;

    const double open = MedianMs(kRuns, [] {}, [&] { w.loader.LoadFileText("game.pgn", pgn); });
    const int loaded = w.game.m_nLastMove + 1;
    const double paste = MedianMs(kRuns, [] {}, [&] { w.loader.LoadGameText(pgn); });
    std::string fenList;
    const double fen = MedianMs(kRuns, [] {}, [&] { fenList = WriteGamePositions(w.game, PositionFormat::Fen, false); });
    const long lines = std::count(fenList.begin(), fenList.end(), '\n');

    std::printf("game of %d half-moves, %zu bytes of PGN; %d half-moves loaded\n", kHalfMoves, pgn.size(), loaded);
    std::printf("open (ReadPgn) at Interval 0:          %8.3f ms  (median of %d; target 20 ms)\n", open, kRuns);
    std::printf("paste (LoadGameText) at Interval 0:    %8.3f ms  (median of %d; target 20 ms)\n", paste, kRuns);
    std::printf("FEN list of %ld positions:             %8.3f ms  (median of %d; target 20 ms)\n", lines, fen, kRuns);
    return loaded == kHalfMoves ? 0 : 1;
}
