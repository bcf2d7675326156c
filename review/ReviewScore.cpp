/*
 * Turns an engine's figure into the value and the whole command that a move's comment carries.
 */
#include "review/ReviewScore.h"

#include <cstdlib>

namespace quendric {

std::string EvalValueText(const EngineScore& score) {
    switch (score.kind) {
    case EngineScore::Kind::MateOnBoard:
        return {};
    case EngineScore::Kind::Mate:
        return "#" + std::to_string(score.value);
    case EngineScore::Kind::Centipawns:
        break;
    }
    // Integer arithmetic keeps "-0.05" exact where a double might print "-0.0499".
    const long long cp = score.value;
    // long long gives even INT_MIN a magnitude. The sign is written separately, since -5 / 100 is
    // 0 and would lose it; -5 becomes "-", "0", ".", "0" and "5".
    const long long magnitude = std::llabs(cp);
    std::string text = cp < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += '.';
    const long long hundredths = magnitude % 100;
    if (hundredths < 10) text += '0';
    text += std::to_string(hundredths);
    return text;
}

std::string EvalCommandText(const EngineScore& score) {
    const std::string value = EvalValueText(score);
    return value.empty() ? std::string() : "[%eval " + value + "]";
}

}  // namespace quendric
