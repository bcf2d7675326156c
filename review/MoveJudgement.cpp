#include "review/MoveJudgement.h"

#include "review/WinChances.h"

namespace quendric {

namespace {

// The drops of winning chances (on [-1, +1]) from which a move is judged, worst first.
constexpr double kBlunderDrop = 0.3;
constexpr double kMistakeDrop = 0.2;
constexpr double kInaccuracyDrop = 0.1;

// How far from even the other figure must be for a mate's coming or going to count for less.
constexpr int kFarLost = -999;
constexpr int kLost = -700;

std::optional<MoveVerdict> JudgeByChances(int before, int after, Color mover) {
    const double whiteDrop = WinningChances(before) - WinningChances(after);
    const double drop = mover == Color::White ? whiteDrop : -whiteDrop;
    if (drop >= kBlunderDrop) return MoveVerdict{Judgement::Blunder, JudgementReason::WinningChances};
    if (drop >= kMistakeDrop) return MoveVerdict{Judgement::Mistake, JudgementReason::WinningChances};
    if (drop >= kInaccuracyDrop) return MoveVerdict{Judgement::Inaccuracy, JudgementReason::WinningChances};
    return std::nullopt;
}

// cp: the mover's centipawn figure on the side of the mate's change (0 where that is a mate).
Judgement MateJudgement(int moverCentipawns) {
    if (moverCentipawns < kFarLost) return Judgement::Inaccuracy;
    if (moverCentipawns < kLost) return Judgement::Mistake;
    return Judgement::Blunder;
}

}  // namespace

std::optional<MoveVerdict> JudgeMove(const EngineScore& before, const EngineScore& after, Color mover) {
    if (!before.IsMate() && !after.IsMate()) return JudgeByChances(before.value, after.value, mover);

    // The mate rules look from the mover's side.
    const EngineScore mine = mover == Color::White ? before : before.Inverted();
    const EngineScore next = mover == Color::White ? after : after.Inverted();
    const int mineCentipawns = mine.IsMate() ? 0 : mine.value;
    const int nextCentipawns = next.IsMate() ? 0 : next.value;
    if (!mine.IsMate() && next.MateSign() < 0)
        return MoveVerdict{MateJudgement(mineCentipawns), JudgementReason::MateCreated};
    // A mate kept, even a slower one, is no fault; a mate lost is judged by what is left.
    if (mine.MateSign() > 0 && next.MateSign() <= 0)
        return MoveVerdict{MateJudgement(-nextCentipawns), JudgementReason::MateLost};
    return std::nullopt;
}

std::uint8_t JudgementNag(Judgement judgement) {
    switch (judgement) {
    case Judgement::Inaccuracy: return 6;
    case Judgement::Mistake: return 2;
    case Judgement::Blunder: return 4;
    }
    return 0;
}

const char* JudgementName(Judgement judgement) {
    switch (judgement) {
    case Judgement::Inaccuracy: return "Inaccuracy";
    case Judgement::Mistake: return "Mistake";
    case Judgement::Blunder: return "Blunder";
    }
    return "";
}

}  // namespace quendric
