// A UCI engine for the match tests that knows the rules: it plays its scripted moves first, then
// the first legal move of the position, and misbehaves on request.
//
//   quendric_match_engine [--moves m1,m2,...] [--score CP] [--sleep-at N MS] [--crash-at N]
//                         [--exit-at N] [--stall-at N] [--no-readyok] [--pid-dir DIR]
//                         [--ponder] [--log FILE]
//
// --moves      its first answers, sent as they are (legal or not)
// --score CP   an "info" line with this score (side to move's view) before every answer
// --sleep-at N MS, --crash-at N, --exit-at N, --stall-at N
//              at its N-th answer (from 1, counted over all games): sleeps before answering,
//              aborts, exits, or never answers
// --no-readyok never answers "isready"
// --pid-dir    writes an empty file named after its process id there
// --ponder     names the first legal reply as its ponder move; "go ponder" is answered only at
//              "ponderhit" (the move of that position) or "stop" (a move of the pondered one)
// --log FILE   appends every line it receives
// --ignore-quit  "quit" and the end of input are ignored (the program must end it)
// --junk N     N rounds of junk before every answer: a 200 KB line, control and high bytes,
//              numbers out of range, words that only start like commands
#include "core/Position.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using quendric::Position;

struct Script {
    std::vector<std::string> moves;
    bool hasScore = false;
    int score = 0;
    long sleepAt = -1, sleepMs = 0, crashAt = -1, exitAt = -1, stallAt = -1;
    bool noReadyOk = false;
    bool ponder = false;
    std::string log;
    long junk = 0;
    bool ignoreQuit = false;
};

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

Position ReadPosition(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;  // "position"
    in >> word;
    Position pos = Position::Start();
    if (word == "fen") {
        std::string fen, part;
        while (in >> part && part != "moves") fen += (fen.empty() ? "" : " ") + part;
        if (const auto read = quendric::ReadFen(fen)) pos = *read;
        word = part;
    } else {
        in >> word;
    }
    if (word == "moves")
        for (std::string move; in >> move;)
            if (const auto m = quendric::ParseCoordinate(pos, move)) pos.Play(*m);
    return pos;
}

}  // namespace

int main(int argc, char* argv[]) {
    Script script;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--moves") script.moves = Split(next());
        else if (a == "--score") script.hasScore = true, script.score = std::atoi(next().c_str());
        else if (a == "--sleep-at") script.sleepAt = std::atol(next().c_str()), script.sleepMs = std::atol(next().c_str());
        else if (a == "--crash-at") script.crashAt = std::atol(next().c_str());
        else if (a == "--exit-at") script.exitAt = std::atol(next().c_str());
        else if (a == "--stall-at") script.stallAt = std::atol(next().c_str());
        else if (a == "--no-readyok") script.noReadyOk = true;
        else if (a == "--pid-dir") std::ofstream(next() + "/" + std::to_string(getpid()));
        else if (a == "--ponder") script.ponder = true;
        else if (a == "--log") script.log = next();
        else if (a == "--junk") script.junk = std::atol(next().c_str());
        else if (a == "--ignore-quit") script.ignoreQuit = true;
    }
    Position pos = Position::Start();
    long answers = 0;
    std::size_t scripted = 0;
    std::string line;
    bool pondering = false;
    auto answer = [&]() {
        for (long i = 0; i < script.junk; ++i) {
            std::cout << std::string(200000, 'x') << "\n";
            std::string bytes;
            for (int b = 1; b < 256; ++b)
                if (b != '\n') bytes += static_cast<char>(b);
            std::cout << bytes << "\n"
                      << "info depth 99999999999999 score cp 99999999999999999999 pv zz\n"
                      << "info score mate\ninfo depth 3 score cp\nbestmovee2e4\nbestmoves\nreadyokay\n"
                      << "info depth -5 seldepth 1e9 score lowerbound pv " << std::string(5000, 'a') << "\n";
        }
        std::string move;
        if (scripted < script.moves.size()) {
            move = script.moves[scripted++];
        } else {
            const quendric::MoveList moves = pos.LegalMoves();
            move = moves.empty() ? "0000" : quendric::ToCoordinate(moves[0]);
        }
        if (script.hasScore) std::cout << "info depth 5 score cp " << script.score << " time 1 pv " << move << "\n";
        std::string guess;
        if (script.ponder) {
            if (const auto m = quendric::ParseCoordinate(pos, move)) {
                Position after = pos;
                after.Play(*m);
                const quendric::MoveList replies = after.LegalMoves();
                if (!replies.empty()) guess = " ponder " + quendric::ToCoordinate(replies[0]);
            }
        }
        std::cout << "bestmove " << move << guess << std::endl;
    };
    std::ofstream log;
    if (!script.log.empty()) log.open(script.log, std::ios::app);
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (log.is_open()) log << line << std::endl;
        if (line.rfind("go ponder", 0) == 0) {
            pondering = true;
        } else if (line == "ponderhit" && pondering) {
            pondering = false;
            ++answers;
            answer();
        } else if (line == "stop" && pondering) {
            // The search of the guessed position ends with a move of that position.
            pondering = false;
            const quendric::MoveList moves = pos.LegalMoves();
            std::cout << "bestmove " << (moves.empty() ? "0000" : quendric::ToCoordinate(moves[moves.size() - 1]))
                      << std::endl;
        } else if (line == "uci") {
            std::cout << "id name ScriptEngine\nuciok" << std::endl;
        } else if (line == "isready") {
            if (!script.noReadyOk) std::cout << "readyok" << std::endl;
        } else if (line == "ucinewgame") {
            scripted = 0;
        } else if (line.rfind("position", 0) == 0) {
            pos = ReadPosition(line);
        } else if (line.rfind("go", 0) == 0) {
            ++answers;
            if (answers == script.crashAt) std::abort();
            if (answers == script.exitAt) return 0;
            if (answers == script.stallAt) continue;
            if (answers == script.sleepAt) std::this_thread::sleep_for(std::chrono::milliseconds(script.sleepMs));
            answer();
        } else if (line == "quit" && !script.ignoreQuit) {
            return 0;
        }
    }
    while (script.ignoreQuit) pause();
    return 0;
}
