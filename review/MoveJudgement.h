#pragma once

// Whether a move was an inaccuracy, a mistake or a blunder, by Lichess's advice rules
// (lichess-org/lila modules/tree/src/main/Advice.scala): the drop of the mover's winning chances
// between the figure before and after the move, and its own rules where a mate appears or goes.

#include <cstdint>
#include <optional>

#include "core/ChessValues.h"
#include "review/ReviewScore.h"

namespace quendric {

enum class Judgement { Inaccuracy, Mistake, Blunder };

// Why a move got its judgement.
enum class JudgementReason {
    WinningChances,  // both figures in centipawns: the mover's chances dropped
    MateCreated,     // the opponent now has a forced mate
    MateLost,        // the mover had a forced mate and has it no more
};

struct MoveVerdict {
    Judgement judgement = Judgement::Inaccuracy;
    JudgementReason reason = JudgementReason::WinningChances;
    bool operator==(const MoveVerdict& o) const { return judgement == o.judgement && reason == o.reason; }
};

// The verdict on a move of mover that took the position from before to after (both from White's
// point of view); nothing for a good enough move.
std::optional<MoveVerdict> JudgeMove(const EngineScore& before, const EngineScore& after, Color mover);

// The glyph of a judgement: 6 (?!), 2 (?) or 4 (??).
std::uint8_t JudgementNag(Judgement judgement);
// "Inaccuracy", "Mistake", "Blunder".
const char* JudgementName(Judgement judgement);

}  // namespace quendric
