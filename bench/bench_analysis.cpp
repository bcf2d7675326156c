// Reads 100,000 UCI info lines of a MultiPV 5 search with 20-move PVs into analysis rows and
// writes each PV in SAN from the position searched (Black to move): lines per second and the
// time per line, with reading alone beside it to show what the SAN costs.
#include "MedianTime.h"

#include "core/Position.h"
#include "engine/AnalysisLine.h"
#include "engine/AnalysisLineReader.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace quendric;

namespace {

constexpr int kLines = 100'000;
constexpr int kMultiPv = 5;
constexpr int kPvMoves = 20;
constexpr int kDistinctPvs = 1'000;

// A PV of legal moves in coordinates, picked at random; lines where the game ends early are
// thrown away so that every PV has its full length.
std::string RandomPv(const Position& from, std::mt19937& random) {
    for (;;) {
        Position pos = from;
        std::string pv;
        int played = 0;
        for (; played < kPvMoves; ++played) {
            const MoveList moves = pos.LegalMoves();
            if (moves.empty()) break;
            const Move move = moves[static_cast<int>(random() % moves.size())];
            if (!pv.empty()) pv += ' ';
            pv += ToCoordinate(move);
            pos.Play(move);
        }
        if (played == kPvMoves) return pv;
    }
}

}  // namespace

int main() {
    const Position from =
        *ReadFen("r1b1kb1r/pp3ppp/2n1pn2/q1pp4/2PP4/P1N1PN2/1P3PPP/R1BQKB1R b KQkq - 0 7");
    std::mt19937 random(20261216);
    std::vector<std::string> pvs;
    for (int i = 0; i < kDistinctPvs; ++i) pvs.push_back(RandomPv(from, random));

    std::vector<std::string> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        const int depth = 1 + i / kMultiPv;
        const int multiPv = 1 + i % kMultiPv;
        lines.push_back("info depth " + std::to_string(depth) + " seldepth " +
                        std::to_string(depth + 6) + " multipv " + std::to_string(multiPv) +
                        " score cp " + std::to_string(static_cast<int>(random() % 200) - 100) +
                        " nodes " + std::to_string(1000 * i) + " nps 1250000 hashfull " +
                        std::to_string(i % 1000) + " tbhits 0 time " + std::to_string(i) +
                        " pv " + pvs[i % kDistinctPvs]);
    }

    std::size_t sink = 0;
    int cutRows = 0;
    const double readMs = bench::MedianMs(
        5, [] {},
        [&] {
            EngineStatus status;
            for (const std::string& line : lines)
                if (const auto row = ReadUciInfoLine(line, status)) sink += row->pv.size();
        });
    const double sanMs = bench::MedianMs(
        5, [] {},
        [&] {
            EngineStatus status;
            for (const std::string& line : lines) {
                if (const auto row = ReadUciInfoLine(line, status)) {
                    const SanLine san = PvToSan(from, row->pv);
                    sink += san.text.size();
                    if (san.cut) ++cutRows;
                }
            }
        });
    // Every PV is legal: a cut row would mean the figures time something else.
    if (sink == 0 || cutRows > 0) {
        std::printf("rows were not read as they should be (%d cut)\n", cutRows);
        return 1;
    }

    std::printf("%d UCI info lines, MultiPV %d, %d-move PVs (median of 5 runs)\n", kLines, kMultiPv,
                kPvMoves);
    std::printf("  read into rows:          %8.1f ms  %10.0f lines/s  %6.2f us/line\n", readMs,
                kLines / (readMs / 1000.0), readMs * 1000.0 / kLines);
    std::printf("  read with the PV in SAN: %8.1f ms  %10.0f lines/s  %6.2f us/line\n", sanMs,
                kLines / (sanMs / 1000.0), sanMs * 1000.0 / kLines);
    return 0;
}
