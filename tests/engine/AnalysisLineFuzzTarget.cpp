// Fuzz target: arbitrary bytes as engine thinking lines, each read as UCI info and as xboard
// thinking, its PV written in SAN from the start position and from a position with Black to
// move, and its score written from both points of view. Built with libFuzzer when clang is
// there, and always with the seeded loop of tests/support/FuzzLoopMain.cpp.
#include "engine/AnalysisLine.h"
#include "engine/AnalysisLineReader.h"
#include "notation/PositionFen.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckRow(const quendric::AnalysisLine& row, std::size_t lineSize) {
    using namespace quendric;
    Check(row.multiPv >= 1);
    Check(!row.depth || *row.depth >= 0);
    Check(!row.hashFullPerMille || (*row.hashFullPerMille >= 0 && *row.hashFullPerMille <= 1000));
    Check(!row.timeMs || (*row.timeMs >= 0 && *row.timeMs <= kMaxCount));
    Check(!row.nodes || *row.nodes >= 0);
    if (row.score) {
        const int limit = row.score->kind == AnalysisScore::Kind::Mate ? kMaxMateMoves : kMaxCentipawns;
        Check(row.score->value >= -limit && row.score->value <= limit);
    }
    std::size_t pvBytes = 0;
    for (const std::string& move : row.pv) pvBytes += move.size();
    Check(pvBytes <= lineSize);

    static const Position start = Position::Start();
    static const Position blackToMove =
        *ReadFen("r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 3 3");
    for (const Position* from : {&start, &blackToMove}) {
        const SanLine san = PvToSan(*from, row.pv);
        Check(san.moveCount >= 0 && san.moveCount <= static_cast<int>(row.pv.size()));
        Check(san.cut == (san.moveCount < static_cast<int>(row.pv.size())));
        if (row.score) {
            for (ScoreView view : {ScoreView::White, ScoreView::SideToMove})
                Check(!ScoreText(*row.score, from->SideToMove(), view).empty());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    quendric::EngineStatus status;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (const auto row = quendric::ReadUciInfoLine(line, status)) CheckRow(*row, line.size());
        if (const auto row = quendric::ReadXboardThinkingLine(line)) CheckRow(*row, line.size());
        Check(!status.hashFullPerMille || *status.hashFullPerMille <= 1000);
    }
    return 0;
}
