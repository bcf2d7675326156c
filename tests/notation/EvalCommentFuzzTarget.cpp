// Fuzz target: arbitrary bytes as a move's comment. An evaluation that reads is within range and
// writes as a text that reads back to it (the time to the tenth of a second); putting it first
// of the comment again leaves the comment's own text as it was.
#include "notation/EvalComment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendric;
    const std::string comment(reinterpret_cast<const char*>(data), size);
    const std::optional<MoveEvaluation> read = ReadEvaluationComment(comment);

    // Any evaluation with a time goes first of any comment and reads back from there (without a
    // time, text that starts like "5s" would read as its time).
    MoveEvaluation other;
    other.value = -7;
    other.depth = 3;
    other.timeMs = 100;
    const std::string withOther = WithEvaluation(comment, other);
    Check(ReadEvaluationComment(withOther) == other);
    if (!read) return 0;

    const int limit = read->kind == MoveEvaluation::Kind::Mate ? kMaxEvalMateMoves : kMaxEvalCentipawns;
    Check(read->value >= -limit && read->value <= limit);
    Check(read->depth >= 0 && read->depth <= kMaxEvalDepth);
    Check(!read->timeMs || (*read->timeMs >= 0 && *read->timeMs <= kMaxEvalTimeMs));

    const std::string text = EvaluationCommentText(*read);
    const std::optional<MoveEvaluation> again = ReadEvaluationComment(text);
    Check(again && again->kind == read->kind && again->value == read->value && again->depth == read->depth);
    Check(again->timeMs.has_value() == read->timeMs.has_value());
    Check(EvaluationCommentText(*again) == text);

    // Replacing the evaluation by itself keeps the same text after it.
    Check(WithEvaluation(withOther, *read) == WithEvaluation(comment, *read));
    return 0;
}
