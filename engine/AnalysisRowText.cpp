/*
 * Formats the figures of an analysis row and of the engine's header line for display. RowText
 * fills one text per column and leaves a column empty when the engine did not send its figure,
 * while the moves are always written from the searched position. The functions keep no state, so
 * the caller must pass the position and side to move that belong to the row.
 */
#include "engine/AnalysisRowText.h"

#include <cstdio>

namespace quendric {

namespace {

// value / unit with three figures: "1.52", "15.2", "152".
std::string ThreeFigures(std::int64_t value, std::int64_t unit, const char* suffix) {
    // The number of decimals falls as the value grows: 1,520,000 over a million gives "1.52M", and
    // 12,345 over a thousand gives "12.3k".
    const double scaled = static_cast<double>(value) / static_cast<double>(unit);
    char text[32];
    if (scaled < 10) std::snprintf(text, sizeof text, "%.2f%s", scaled, suffix);
    else if (scaled < 100) std::snprintf(text, sizeof text, "%.1f%s", scaled, suffix);
    else std::snprintf(text, sizeof text, "%.0f%s", scaled, suffix);
    return text;
}

}  // namespace

std::string CountText(std::int64_t count) {
    if (count < 0) return {};
    if (count < 1000) return std::to_string(count);
    if (count < 1'000'000) return ThreeFigures(count, 1000, "k");
    if (count < 1'000'000'000) return ThreeFigures(count, 1'000'000, "M");
    return ThreeFigures(count, 1'000'000'000, "G");
}

std::string DurationText(std::int64_t milliseconds) {
    if (milliseconds < 0) return {};
    char text[40];
    if (milliseconds < 100'000) {
        // Tenths are cut off, not rounded: 12,580 ms gives 12 and 580 / 100 = 5, so "12.5s".
        std::snprintf(text, sizeof text, "%lld.%llds", static_cast<long long>(milliseconds / 1000),
                      static_cast<long long>(milliseconds % 1000 / 100));
    } else {
        // From 100 seconds on the form is minutes and seconds: 125,000 ms is 125 s, so "2:05".
        // Hours are not split off, and one hour reads "60:00".
        const long long seconds = milliseconds / 1000;
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    }
    return text;
}

AnalysisRowText RowText(const AnalysisLine& row, const Position& searched, ScoreView view) {
    AnalysisRowText text;
    if (row.depth) {
        text.depth = std::to_string(*row.depth);
        // The selective depth is written only beside a depth, never alone.
        if (row.selDepth) text.depth += "/" + std::to_string(*row.selDepth);
    }
    if (row.score) text.score = ScoreText(*row.score, searched.SideToMove(), view);
    if (row.timeMs) text.time = DurationText(*row.timeMs);
    if (row.nodes) text.nodes = CountText(*row.nodes);
    text.line = PvToSan(searched, row.pv);
    return text;
}

std::optional<MoveEvaluation> EvaluationOf(const AnalysisLine& row, Color sideToMove) {
    if (!row.score) return std::nullopt;
    MoveEvaluation evaluation;
    evaluation.kind = row.score->kind == AnalysisScore::Kind::Mate ? MoveEvaluation::Kind::Mate
                                                                   : MoveEvaluation::Kind::Centipawns;
    // The engine scores for the side to move, so 35 with Black to move is kept as -35.
    evaluation.value = sideToMove == Color::White ? row.score->value : -row.score->value;
    // A missing depth becomes 0, while a missing time stays absent.
    evaluation.depth = row.depth.value_or(0);
    evaluation.timeMs = row.timeMs;
    return evaluation;
}

std::string EngineHeaderText(const std::string& name, const EngineStatus& status) {
    std::string text = name;
    if (status.nps) text += " \u00b7 " + CountText(*status.nps) + " n/s";
    if (status.hashFullPerMille) {
        // Integer division and remainder give the one decimal: 453 becomes 45 and 3, so "45.3%".
        const int perMille = *status.hashFullPerMille;
        text += " \u00b7 hash " + std::to_string(perMille / 10) + "." + std::to_string(perMille % 10) + "%";
    }
    if (status.tbHits) text += " \u00b7 tb " + CountText(*status.tbHits);
    return text;
}

}  // namespace quendric
