// A scripted chess engine for the tests and the benchmark. It speaks UCI or the xboard protocol,
// records every line it receives, and answers at once with the next move of a fixed cycle (the
// program, not this engine, knows the rules).
//
//   quendric_test_engine [--uci] [--log FILE] [--moves m1,m2,...] [--features "..."]
//                        [--flood N] [--ignore-quit] [--exit-after N] [--silent]
//                        [--games "m1,m2,...=result;..."]
//
// --moves      the answers, in a cycle (default g8f6,f6g8: a knight going back and forth)
// --features   the xboard feature line sent after "protover 2" (default "ping=1 setboard=1 done=1")
// --flood N    N analysis lines before each answer
// --multipv-flood N  N info lines of a MultiPV 5 search with 20-move lines (from the position
//              after 1. e4) before each answer
// --flood-bytes N  N bytes without a line end before each answer (then one line end)
// --ignore-quit  "quit" and the end of input are ignored (the program must end it)
// --exit-after N  exits after its N-th answer
// --silent     never answers a move
// --games      whole games, both sides' moves, one game after the other: the answer is the move
//              of the game's script at the current half-move (counted from the moves it is told),
//              and the engine that plays a game's last move then claims its result ("1-0",
//              "0-1" or "1/2-1/2"). A new game ("new", "ucinewgame") after moves starts the next
//              script, round the list.
// --timing FILE  writes "recv <ns> <line>" for every line received and "send <ns> <move>" for every
//              answer, in nanoseconds of the monotonic clock (the same clock in every process)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Options {
    bool uci = false;
    std::string log;
    std::vector<std::string> moves{"g8f6", "f6g8"};
    std::string features = "ping=1 setboard=1 done=1";
    long flood = 0;
    long multiPvFlood = 0;
    long floodBytes = 0;
    bool ignoreQuit = false;
    long exitAfter = -1;
    bool silent = false;
    std::string timing;
    std::vector<std::vector<std::string>> games;
    std::vector<std::string> results;
};

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string part;
    for (char ch : text) {
        if (ch == sep) {
            out.push_back(part);
            part.clear();
        } else {
            part += ch;
        }
    }
    out.push_back(part);
    return out;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--uci") o.uci = true;
        else if (a == "--log") o.log = next();
        else if (a == "--moves") o.moves = Split(next(), ',');
        else if (a == "--features") o.features = next();
        else if (a == "--flood") o.flood = std::atol(next().c_str());
        else if (a == "--flood-bytes") o.floodBytes = std::atol(next().c_str());
        else if (a == "--multipv-flood") o.multiPvFlood = std::atol(next().c_str());
        else if (a == "--ignore-quit") o.ignoreQuit = true;
        else if (a == "--exit-after") o.exitAfter = std::atol(next().c_str());
        else if (a == "--silent") o.silent = true;
        else if (a == "--timing") o.timing = next();
        else if (a == "--games") {
            for (const std::string& game : Split(next(), ';')) {
                const std::size_t eq = game.find('=');
                o.games.push_back(Split(game.substr(0, eq), ','));
                o.results.push_back(eq == std::string::npos ? "" : game.substr(eq + 1));
            }
        }
    }
    return o;
}

long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

bool IsMove(const std::string& s) {
    return s.size() >= 4 && s.size() <= 5 && s[0] >= 'a' && s[0] <= 'h' && s[1] >= '1' && s[1] <= '8' &&
           s[2] >= 'a' && s[2] <= 'h' && s[3] >= '1' && s[3] <= '8';
}

// The half-moves made before a FEN position, from its side to move and move number.
std::size_t MovesBeforeFen(const std::string& fen) {
    const std::vector<std::string> fields = Split(fen, ' ');
    const long number = fields.size() > 5 ? std::atol(fields[5].c_str()) : 1;
    const bool black = fields.size() > 1 && fields[1] == "b";
    return static_cast<std::size_t>(std::max(0L, number - 1) * 2 + (black ? 1 : 0));
}

// The half-moves made before the position of a UCI "position startpos|fen F [moves a b c]" line.
std::size_t MovesInPosition(const std::string& line) {
    const std::size_t at = line.find(" moves ");
    std::size_t n = 0;
    if (line.rfind("position fen ", 0) == 0) n = MovesBeforeFen(line.substr(13, at == std::string::npos ? std::string::npos : at - 13));
    if (at == std::string::npos) return n;
    for (const std::string& word : Split(line.substr(at + 7), ' ')) n += IsMove(word);
    return n;
}

// Where a scripted game stands: which game, and how many half-moves of it have been made.
struct Script {
    std::size_t game = 0;
    std::size_t ply = 0;
    bool started = false;

    void NewGame() {
        if (started) ++game;
        started = false;
        ply = 0;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    std::FILE* log = o.log.empty() ? nullptr : std::fopen(o.log.c_str(), "a");
    std::FILE* timing = o.timing.empty() ? nullptr : std::fopen(o.timing.c_str(), "a");
    if (o.ignoreQuit) std::signal(SIGHUP, SIG_IGN);
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    long answers = 0;
    std::size_t next = 0;
    bool force = false;
    Script script;
    bool searching = false;
    // True when it answered.
    auto answer = [&](const char* prefix) {
        if (o.silent) return false;
        for (long i = 0; i < o.flood; ++i)
            std::printf("info depth %ld score cp %ld nodes %ld pv e2e4 e7e5 g1f3 b8c6\n", i % 30 + 1, i % 100, i * 7);
        // Five openings after 1. e4, twenty half-moves each.
        static const char* const kLines[] = {
            "e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 d7d6 c2c3 e8g8 h2h3 c6a5 b3c2 c7c5 d2d4",
            "c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6 c1e3 e7e5 d4b3 c8e6 f2f3 f8e7 d1d2 e8g8 e1c1 b8d7 g2g4",
            "e7e6 d2d4 d7d5 b1c3 g8f6 c1g5 f8e7 e4e5 f6d7 g5e7 d8e7 f2f4 e8g8 g1f3 c7c5 d1d2 b8c6 e1c1 c5c4 f4f5",
            "c7c6 d2d4 d7d5 b1c3 d5e4 c3e4 c8f5 e4g3 f5g6 h2h4 h7h6 g1f3 b8d7 h4h5 g6h7 f1d3 h7d3 d1d3 e7e6 c1d2",
            "d7d6 d2d4 g8f6 b1c3 g7g6 f2f4 f8g7 g1f3 e8g8 f1d3 b8a6 e1g1 c7c5 d4d5 a6c7 a2a4 a7a6 d1e1 b7b5 a4b5",
        };
        for (long i = 0; i < o.multiPvFlood; ++i) {
            const long pv = i % 5;
            std::printf("info depth %ld seldepth %ld multipv %ld score cp %ld nodes %ld nps 1500000 hashfull %ld "
                        "tbhits 0 time %ld pv %s\n",
                        i / 5 % 100 + 1, i / 5 % 100 + 4, pv + 1, 30 - pv * 7, i * 1000, i % 1000, i, kLines[pv]);
        }
        if (o.floodBytes > 0) {
            static const std::string chunk(1 << 16, 'x');
            for (long left = o.floodBytes; left > 0; left -= static_cast<long>(chunk.size()))
                std::fwrite(chunk.data(), 1, static_cast<std::size_t>(std::min<long>(left, chunk.size())), stdout);
            std::printf("\n");
        }
        std::string move;
        std::string claim;
        if (o.games.empty()) {
            move = o.moves[next % o.moves.size()];
        } else {
            const std::size_t g = script.game % o.games.size();
            if (script.ply >= o.games[g].size()) return false;  // the game is over
            move = o.games[g][script.ply];
            script.started = true;
            if (++script.ply == o.games[g].size()) claim = o.results[g];
        }
        std::printf("%s%s\n", prefix, move.c_str());
        if (!claim.empty()) std::printf("%s {scripted}\n", claim.c_str());
        ++next;
        std::fflush(stdout);
        if (timing != nullptr) std::fprintf(timing, "send %lld %s\n", Now(), move.c_str());
        if (o.exitAfter >= 0 && ++answers >= o.exitAfter) std::exit(0);
        return true;
    };
    char buffer[1 << 16];
    for (;;) {
        if (std::fgets(buffer, sizeof buffer, stdin) == nullptr) {
            if (!o.ignoreQuit) return 0;
            ::pause();
            continue;
        }
        const long long received = Now();
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (timing != nullptr) std::fprintf(timing, "recv %lld %s\n", received, line.c_str());
        if (log != nullptr) {
            std::fprintf(log, "%s\n", line.c_str());
            std::fflush(log);
        }
        if (line == "quit" && !o.ignoreQuit) {
            if (timing != nullptr) std::fclose(timing);
            return 0;
        }
        if (o.uci) {
            if (line == "uci") std::printf("id name Quendric Test Engine\noption name Hash type spin default 1 min 1 max 8\nuciok\n");
            else if (line == "isready") std::printf("readyok\n");
            else if (line == "ucinewgame") script.NewGame();
            else if (line.rfind("position ", 0) == 0) {
                script.ply = MovesInPosition(line);
                script.started = script.started || script.ply > 0;
            } else if (line.rfind("go", 0) == 0) {
                searching = !answer("bestmove ");
            } else if (line == "stop" && searching && !o.silent) {
                // A search that found nothing still ends with a bestmove when it is stopped.
                std::printf("bestmove 0000\n");
                searching = false;
            }
        } else {
            if (line == "protover 2") std::printf("feature %s\n", o.features.c_str());
            else if (line.rfind("setboard ", 0) == 0) script.ply = MovesBeforeFen(line.substr(9));
            else if (line.rfind("ping ", 0) == 0) std::printf("pong %s\n", line.c_str() + 5);
            else if (line == "new") {
                force = false;
                script.NewGame();
            }
            else if (line == "force") force = true;
            else if (line == "go") {
                force = false;
                answer("move ");
            } else if (IsMove(line)) {
                ++script.ply;
                script.started = true;
                if (!force) answer("move ");
            }
        }
        std::fflush(stdout);
    }
}
