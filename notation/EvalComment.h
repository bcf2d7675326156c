#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendric {

// An engine's evaluation of the move it played, as kept at the start of the move's comment.
struct MoveEvaluation {
    // From White's point of view. A mate is in moves; positive when White mates.
    enum class Kind { Centipawns, Mate };
    Kind kind = Kind::Centipawns;
    int value = 0;
    int depth = 0;                       // 0 when unknown: then written without "/depth"
    std::optional<std::int64_t> timeMs;  // written as seconds with one decimal, "1.2s"

    bool operator==(const MoveEvaluation& other) const {
        return kind == other.kind && value == other.value && depth == other.depth && timeMs == other.timeMs;
    }
    bool operator!=(const MoveEvaluation& other) const { return !(*this == other); }
};

// What a comment may hold; a reader refuses more, and the writer clamps to these.
constexpr int kMaxEvalCentipawns = 1000000;
constexpr int kMaxEvalMateMoves = 10000;
constexpr int kMaxEvalDepth = 1000;
constexpr std::int64_t kMaxEvalTimeMs = 1000000000LL * 1000;

// "+0.35/18 1.2s", "-1.20/7", "0.00/12 0.0s", "+M5/20 0.4s", "-M3/9"; an even score with no depth
// is "+0.00", since a bare "0.00" is not read as an evaluation.
std::string EvaluationCommentText(const MoveEvaluation& evaluation);

// The evaluation at the start of a comment, before any other text ("+0.35/18 1.2s Good move"),
// in this program's form or another program's: "0.35/18 1s", "-12.50/30 65s", "#5/20", "#-3/9",
// "+M5", "-M3/9 0.4s". A number without a sign must have a depth ("3.5 hours" is no evaluation).
// Nothing when the comment does not start with one or a number is out of range.
std::optional<MoveEvaluation> ReadEvaluationComment(std::string_view comment);

// The comment with the evaluation first: one already at the start is replaced, the rest of the
// text follows after one space. MoveRecord::SetComment cuts it to a move's comment length.
// Without a time, text that starts with one ("5s left") reads back as the evaluation's time.
std::string WithEvaluation(std::string_view comment, const MoveEvaluation& evaluation);

}  // namespace quendric
