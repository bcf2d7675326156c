// Replays long games through PlayMoveText with every outward port doing nothing. Then the game
// against Position on the same work: a 200-half-move game replayed move by move through
// ChessGame::PlayMove and through Position::IsLegal and Play, and perft(4) through the game's
// PlayMove and TakeBack beside Position::Perft(4) (goal: the game at no less than a third of
// Position's speed). Last, perft(6) on a Position beside Debian's stockfish counting the same tree,
// and perft from Chess960 positions.
#include "core/ChessGame.h"
#include "core/Chess960.h"
#include "core/Position.h"
#include "notation/GameEndJudge.h"
#include "notation/GamePosition.h"
#include "notation/MoveTextPlayer.h"
#include "notation/MoveWriter.h"
#include "notation/PositionFen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

using namespace quendric;

namespace {

// Master-style games of 56 to 85 half-moves, in SAN.
const char* const kGames[] = {
    // A Ruy Lopez with long manoeuvring and an endgame.
    "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Nb8 d4 Nbd7 c4 c6 cxb5 axb5 Nc3 Bb7 "
    "Bg5 b4 Nb1 h6 Bh4 c5 dxe5 Nxe4 Bxe7 Qxe7 exd6 Qf6 Nbd2 Nxd6 Nc4 Nxc4 Bxc4 Nb6 Ne5 Rae8 Bxf7+ Rxf7 "
    "Nxf7 Rxe1+ Qxe1 Kxf7 Qe3 Qg5 Qxg5 hxg5 b3 Ke6 a3 Kd6 axb4 cxb4 Ra5 Nd5 f3 Bc8 Kf2 Bf5 Ra7 g6 Ra6+ "
    "Kc5 Ke1 Nf4 g3 Nxh3 Kd2 Kb5 Rd6 Kc5 Ra6 Nf2 g4 Bd3 Re6",
    // A Queen's Gambit Declined that ends in a long rook endgame.
    "d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 h6 Bh4 b6 cxd5 Nxd5 Bxe7 Qxe7 Nxd5 exd5 Rc1 Be6 Qa4 c5 "
    "Qa3 Rc8 Bb5 a6 dxc5 bxc5 O-O Ra7 Be2 Nd7 Nd4 Qf8 Nxe6 fxe6 e4 d4 f4 Qe7 e5 Rb8 Bc4 Kh8 Qh3 Nf8 "
    "b3 a5 f5 exf5 Rxf5 Nh7 Rcf1 Qd8 Qg3 Re7 h4 Rbb7 e6 Rbc7 Qe5 Qe8 a4 Qd8 R1f2 Qe8 R2f3 Qd8 Bd3 Qe8 "
    "Qe4 Nf6 Rxf6 gxf6 Rxf6 Kg8 Bc4 Kh8 Qf4",
    // A Sicilian with castling on opposite wings and many captures.
    "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Be3 e5 Nb3 Be6 f3 Be7 Qd2 O-O O-O-O Nbd7 g4 b5 g5 b4 Ne2 Ne8 "
    "f4 a5 f5 a4 Nbd4 exd4 Nxd4 b3 Kb1 bxc2+ Nxc2 Bb3 axb3 axb3 Na3 Rxa3 bxa3 Qa5 Qd3 Nc5 Qxb3 Nxb3 "
    "Rd3 Qxa3 Bc1 Qa4 Rxb3 Qxe4+ Bd3 Qxh1",
};

// Splits at whitespace, so the space that ends each row of a kGames literal is needed: the
// compiler joins the rows, and without it the moves on both sides of a row break would read as
// one.
std::vector<std::string> SplitMoves(const char* text) {
    std::vector<std::string> moves;
    std::istringstream in(text);
    for (std::string m; in >> m;) moves.push_back(m);
    return moves;
}

// Members are built in the order they are declared, so the four ports exist before game receives
// them, and game exists before writer does. Keep that order when adding a member.
class NullWiring {
public:
    NullWiring() : game(prompts, events, display, hooks), writer(game) {
        // Set here and not in the initializer list, because game is built first and writer does
        // not exist until after it.
        game.SetMoveTextWriter(&writer);
    }
    NullPrompts prompts;
    NullGameEvents events;
    NullDisplay display;
    NullHooks hooks;
    ChessGame game;
    GameMoveWriter writer;
};

// Counts leaves by trying each from and to square, playing the legal moves on the game itself and
// taking each one back, so g is back at its starting position on return. Depth must be at least 1:
// 0 would miss the depth == 1 stop and recurse on.
long long Perft(ChessGame& g, int depth) {
    long long nodes = 0;
    const int side = g.TurnColor();
    for (int fr = 0; fr < 8; ++fr)
        for (int fc = 0; fc < 8; ++fc) {
            if (g.At(fr, fc).m_nColor != side) continue;
            for (int tr = 0; tr < 8; ++tr)
                for (int tc = 0; tc < 8; ++tc) {
                    if (g.At(tr, tc).m_nColor == side) continue;
                    // A promotion counts once, as a queen, instead of four times. From the initial
                    // position at depth 4 this changes nothing: each side has two moves, and a
                    // pawn needs five to promote.
                    const BoardMove move{fr, fc, tr, tc, kQueen};
                    if (!g.IsLegalMove(move)) continue;
                    // PlayMove returns 0 when the move was made. A refused move must skip the
                    // TakeBack below, which would otherwise undo a move of the caller.
                    if (g.PlayMove(move) != 0) continue;
                    // Leaves are played and taken back too, not just counted from the legality
                    // test, so the time covers making and undoing moves at the last ply as well.
                    nodes += depth == 1 ? 1 : Perft(g, depth - 1);
                    g.TakeBack(false);
                }
        }
    return nodes;
}

// A long game made by the program itself: seeded random legal moves, written as SAN. It
// shows that the work per move does not grow with the length of the game.
std::vector<std::string> GenerateGame(int halfMoves, unsigned seed) {
    NullWiring w;
    w.game.ResetBoard();
    std::vector<std::string> moves;
    for (int ply = 0; ply < halfMoves; ++ply) {
        ChessGame& g = w.game;
        std::vector<int> candidates;
        for (int from = 0; from < 64; ++from) {
            if (g.At(from / 8, from % 8).m_nColor != g.TurnColor()) continue;
            for (int to = 0; to < 64; ++to) {
                if (g.At(to / 8, to % 8).m_nColor == g.TurnColor()) continue;
                // A move is packed into one int: from 52 and to 36 give 52 * 64 + 36 = 3364, which
                // / 64 and % 64 below split into 52 and 36 again.
                if (g.IsLegalMove(BoardMove{from / 8, from % 8, to / 8, to % 8, kNoPiece})) candidates.push_back(from * 64 + to);
            }
        }
        bool moved = false;
        while (!candidates.empty() && !moved) {
            // Unsigned arithmetic wraps, so overflow is harmless here, and a given seed yields the
            // same game in each run. The shift drops the low bits, which repeat with short periods
            // in a generator of this kind.
            seed = seed * 1103515245u + 12345u;
            const std::size_t pick = (seed >> 8) % candidates.size();
            const int from = candidates[pick] / 64;
            const int to = candidates[pick] % 64;
            // Removing the pick before playing it guarantees that the loop ends: each pass either
            // makes a move or shortens the list.
            candidates.erase(candidates.begin() + static_cast<long>(pick));
            moved = g.PlayMove(BoardMove{from / 8, from % 8, to / 8, to % 8, kQueen}) == 0;
        }
        // With no playable move left the game simply ends, so the result can be shorter than
        // halfMoves. Callers should count with its size().
        if (!moved) break;
        // Written after the move has been played, so HistoryIndex() is the index of that move.
        moves.push_back(WriteSan(g, g.HistoryIndex()));
    }
    return moves;
}

// Adds to played and never clears it, so one counter can run over several calls. The time includes
// the ResetBoard of each round.
double ReplaySeconds(NullWiring& w, const std::vector<std::string>& moves, int rounds, long long& played) {
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        w.game.ResetBoard();
        // Even indexes are White's moves, since each game starts from the reset board. The result
        // of PlayMoveText is not looked at; a move that fails shows up as a shortfall in played.
        for (std::size_t i = 0; i < moves.size(); ++i) PlayMoveText(w.game, moves[i], i % 2 == 0 ? kWhite : kBlack);
        // HistoryIndex() is the zero-based index of the last move and -1 on a fresh board, so
        // adding 1 gives the number of moves made.
        played += w.game.HistoryIndex() + 1;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Leaf counts from a position on a Position value, one core; best of three runs.
void PrintPositionPerft(int depth, const Position& start = Position::Start(), const char* from = "the initial position") {
    double best = 1e9;
    std::uint64_t nodes = 0;
    for (int run = 0; run < 3; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        nodes = start.Perft(depth);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    std::printf("Position perft(%d) from %s: %llu nodes in %.3f s: %.1f million nodes per second\n",
                depth, from, static_cast<unsigned long long>(nodes), best, nodes / best / 1e6);
}

// The same count from Debian's stockfish, timed around the whole process (its start-up included).
void PrintStockfishPerft(int depth) {
    const char* engine = "/usr/games/stockfish";
    if (access(engine, X_OK) != 0) {
        std::printf("stockfish perft(%d): %s is not installed\n", depth, engine);
        return;
    }
    // The doubled backslashes leave \n for the shell's printf, which turns each into the line end
    // that closes a UCI command.
    const std::string command = "printf 'uci\\nposition startpos\\ngo perft " + std::to_string(depth) +
                                "\\nquit\\n' | " + engine + " 2>/dev/null";
    const auto t0 = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return;
    char line[512];
    // Changes only on a line that begins with the total's label; the other output lines fail the
    // sscanf match and leave it alone.
    unsigned long long nodes = 0;
    while (std::fgets(line, sizeof line, pipe)) std::sscanf(line, "Nodes searched: %llu", &nodes);
    // Waits for the pipeline to finish, so the clock read below covers the engine's exit too.
    pclose(pipe);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("stockfish perft(%d) from the initial position: %llu nodes in %.3f s: %.1f million nodes per second\n",
                depth, nodes, seconds, nodes / seconds / 1e6);
}

// The game as the window has it: its move text and the judge of every rule of the game's end
// listen to each move (its tree follows every game with a move text).
class WindowWiring : public NullWiring {
public:
    WindowWiring() {
        game.SetGameEndJudge(&judge);
    }
    GameEndJudge judge;
};

// A seeded random game of exactly halfMoves legal moves on a Position (a game that ends sooner
// is played again from the next seed), which the window's game also plays to its end: none of
// the rules of the game's end stops it early.
std::vector<Move> RandomMoves(int halfMoves, unsigned seed) {
    for (;; ++seed) {
        std::mt19937 random(seed);
        Position pos = Position::Start();
        std::vector<Move> moves;
        while (static_cast<int>(moves.size()) < halfMoves) {
            const MoveList legal = pos.LegalMoves();
            if (legal.empty()) break;
            moves.push_back(legal[static_cast<int>(random() % static_cast<unsigned>(legal.size()))]);
            pos.Play(moves.back());
        }
        if (static_cast<int>(moves.size()) < halfMoves) continue;
        WindowWiring w;
        w.game.ResetBoard();
        std::size_t played = 0;
        while (played < moves.size() && w.game.PlayMove(ToBoardMove(moves[played])) == 0) ++played;
        if (played == moves.size()) return moves;
    }
}

// How many times a second work can be done: it is repeated for at least a quarter of a second,
// three times over, and the fastest of the three counts (the one least disturbed).
double TimesPerSecond(const std::function<void()>& work) {
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        long long times = 0;
        double seconds = 0;
        do {
            work();
            ++times;
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        } while (seconds < 0.25);
        best = std::max(best, times / seconds);
    }
    return best;
}

// The half-moves of moves the game played, from its start position; a refused move ends it.
int ReplayThroughGame(ChessGame& game, const std::vector<Move>& moves) {
    game.ResetBoard();
    int played = 0;
    for (Move m : moves) {
        if (game.PlayMove(ToBoardMove(m)) != 0) break;
        ++played;
    }
    return played;
}

// The same on a Position, each move asked for with IsLegal before it is played.
int ReplayOnPosition(const std::vector<Move>& moves) {
    Position pos = Position::Start();
    int played = 0;
    for (Move m : moves) {
        if (!pos.IsLegal(m)) break;
        pos.Play(m);
        ++played;
    }
    return played;
}

void PrintSpeedRatio(double game, double position) {
    std::printf("  game / Position: %.4f = 1/%.0f   (goal: at least 1/3)\n", game / position, position / game);
}

// The one game replayed move by move through the game and on a Position; false when a move of
// it was refused.
bool PrintReplayBesidePosition(int halfMoves) {
    const std::vector<Move> moves = RandomMoves(halfMoves, 20270105u);
    const int plies = static_cast<int>(moves.size());
    NullWiring bare;
    WindowWiring window;
    int refused = 0;
    const auto count = [&](int played) { refused += played != plies; };
    const double game = plies * TimesPerSecond([&] { count(ReplayThroughGame(bare.game, moves)); });
    const double windowGame = plies * TimesPerSecond([&] { count(ReplayThroughGame(window.game, moves)); });
    const double position = plies * TimesPerSecond([&] { count(ReplayOnPosition(moves)); });
    std::printf("replay of a random %d-half-move game, move by move:\n", plies);
    std::printf("  through ChessGame::PlayMove (its tree follows):       %12.0f half-moves per second\n", game);
    std::printf("  the same with the window's end judge:                 %12.0f half-moves per second\n", windowGame);
    std::printf("  on a Position (IsLegal, Play):                        %12.0f half-moves per second\n", position);
    PrintSpeedRatio(game, position);
    if (refused != 0) std::printf("WARNING: %d replays stopped at a refused move\n", refused);
    return refused == 0;
}

// Perft through the game's own doors: the moves at each node are listed on the position the
// game stands at, each is played with PlayMove and taken back with TakeBack; the last ply is
// counted, not played, as Position::Perft counts it.
std::uint64_t GamePerft(ChessGame& game, int depth) {
    const std::optional<Position> pos = CurrentPosition(game);
    if (!pos) return 0;
    const MoveList moves = pos->LegalMoves();
    if (depth <= 1) return static_cast<std::uint64_t>(moves.size());
    std::uint64_t nodes = 0;
    for (Move m : moves) {
        if (game.PlayMove(ToBoardMove(m)) != 0) continue;
        nodes += GamePerft(game, depth - 1);
        game.TakeBack(false);
    }
    return nodes;
}

// Perft(depth) from the initial position through the game and on a Position; false when the
// counts differ. The game's tree is walked twice: with its moves listed on its position and the
// last ply counted, the same work as Position::Perft; and with IsLegalMove asked of every pair of
// squares and every ply played, the only way the game itself tells which moves are legal.
bool PrintPerftBesidePosition(int depth) {
    NullWiring w;
    std::uint64_t listed = 0, positionNodes = 0;
    long long asked = 0;
    const double listedRate = TimesPerSecond([&] {
        w.game.ResetBoard();
        listed = GamePerft(w.game, depth);
    });
    const double askedRate = TimesPerSecond([&] {
        w.game.ResetBoard();
        asked = Perft(w.game, depth);
    });
    const Position start = Position::Start();
    const double positionRate = TimesPerSecond([&] { positionNodes = start.Perft(depth); });
    const double position = static_cast<double>(positionNodes) * positionRate;
    std::printf("perft(%d) from the initial position:\n", depth);
    std::printf("  on a Position (Perft, the last ply counted):        %9llu nodes, %9.3f million nodes per second\n",
                static_cast<unsigned long long>(positionNodes), position / 1e6);
    std::printf("  through ChessGame, moves listed on its position,\n"
                "  PlayMove and TakeBack, the last ply counted:        %9llu nodes, %9.3f million nodes per second\n",
                static_cast<unsigned long long>(listed), static_cast<double>(listed) * listedRate / 1e6);
    PrintSpeedRatio(static_cast<double>(listed) * listedRate, position);
    std::printf("  through ChessGame, IsLegalMove of every pair of\n"
                "  squares, every ply played:                          %9lld nodes, %9.3f million nodes per second\n",
                asked, static_cast<double>(asked) * askedRate / 1e6);
    PrintSpeedRatio(static_cast<double>(asked) * askedRate, position);
    const bool same = listed == positionNodes && asked == static_cast<long long>(positionNodes);
    if (!same) std::printf("WARNING: the game and the Position counted different trees\n");
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    std::vector<std::vector<std::string>> games;
    for (const char* g : kGames) games.push_back(SplitMoves(g));

    const std::vector<std::string> longGame = GenerateGame(1000, 20261215u);

    NullWiring w;
    long long halfMoves = 0;
    long long played = 0;
    double seconds = 0;
    for (const auto& moves : games) {
        seconds += ReplaySeconds(w, moves, rounds, played);
        halfMoves += static_cast<long long>(moves.size()) * rounds;
    }
    std::printf("replay of %zu master games: %lld half-moves in %.3f s: %.0f half-moves per second\n", games.size(),
                halfMoves, seconds, halfMoves / seconds);

    const int longRounds = rounds / 10 + 1;
    long long longPlayed = 0;
    const double longSeconds = ReplaySeconds(w, longGame, longRounds, longPlayed);
    const long long longHalfMoves = static_cast<long long>(longGame.size()) * longRounds;
    std::printf("replay of a generated %zu-half-move game: %.0f half-moves per second\n", longGame.size(),
                longHalfMoves / longSeconds);
    halfMoves += longHalfMoves;
    played += longPlayed;
    if (played != halfMoves) std::printf("WARNING: %lld half-moves were not played\n", halfMoves - played);

    const bool replayed = PrintReplayBesidePosition(200);
    const bool counted = PrintPerftBesidePosition(4);
    PrintPositionPerft(6);
    // Chess960 beside it: a start with the king on g1 and a game's position where both sides
    // may still castle on both wings.
    PrintPositionPerft(6, *Chess960Start(0), "Chess960 start 0");
    if (const std::optional<Position> game = ReadFen("bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9"))
        PrintPositionPerft(5, *game, "a Chess960 game's position");
    PrintStockfishPerft(6);
    return played == halfMoves && replayed && counted ? 0 : 1;
}
