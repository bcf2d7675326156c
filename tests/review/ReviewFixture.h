#pragma once

// A short game with fixed figures per position, as a scripted engine would give them: the
// Blackburne Shilling trap, White taking the bait three times.

#include <optional>
#include <string>
#include <vector>

#include "notation/SanMoves.h"
#include "review/GameReview.h"

namespace quendric::test {

// One position's figure in the fixture: centipawns or a mate, the better move's line in SAN
// (empty for none).
struct FixedFigure {
    int value;
    bool mate;
    const char* line;
};

inline const char* kTrapGame = "e4 e5 Nf3 Nc6 Bc4 Nd4 Nxe5 Qg5 Nxf7 Qxg2 Rf1 Qxe4+ Be2 Nf3#";

// Figures for the start and after each move but the mate, White's point of view.
inline std::vector<FixedFigure> TrapFigures() {
    return {
        {20, false, "e4 e5"},     {30, false, "e5"},        {25, false, "Nf3"},   {30, false, "Nc6"},
        {25, false, "Bc4"},       {20, false, "Nf6"},       {80, false, "Nxd4 exd4 O-O"},
        {-250, false, "Qg5"},     {-240, false, "Ng4 d5"},  {-900, false, "Qxg2"},
        {-950, false, "Qe2 Qxh1+"}, {-2, true, "Qxe4+"},    {-1, true, "Be2"},    {-1, true, "Nf3#"},
    };
}

inline ReviewRequest TrapRequest(const std::vector<FixedFigure>& figures = TrapFigures()) {
    ReviewRequest request;
    request.start = Position::Start();
    request.moves = ReadLine(request.start, kTrapGame);
    Position pos = request.start;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        PositionAnalysis analysis;
        analysis.score = figures[i].mate ? EngineScore::MateIn(figures[i].value)
                                         : EngineScore::Centipawns(figures[i].value);
        analysis.line = ReadLine(pos, figures[i].line);
        if (!analysis.line.empty()) analysis.best = analysis.line.front();
        request.analyses.push_back(analysis);
        if (i < request.moves.size()) pos.Play(request.moves[i]);
    }
    request.book = {true, true, true, true};
    return request;
}

}  // namespace quendric::test
