#include "notation/EvalComment.h"

#include <algorithm>
#include <cstdlib>

namespace quendric {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the comment; every read checks the end first.
class Cursor {
public:
    explicit Cursor(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }
    bool Take(char c) {
        if (AtEnd() || m_text[m_pos] != c) return false;
        ++m_pos;
        return true;
    }
    void SkipSpaces() {
        while (!AtEnd() && IsSpace(m_text[m_pos])) ++m_pos;
    }
    // A run of digits no greater than limit; nothing when there is no digit or the run is over
    // the limit (the rest of the run is still passed, so a long run costs no more than reading it).
    std::optional<std::int64_t> Digits(std::int64_t limit) {
        if (!IsDigit(Peek())) return std::nullopt;
        std::int64_t value = 0;
        bool over = false;
        while (IsDigit(Peek())) {
            const int digit = m_text[m_pos++] - '0';
            if (!over && value > (limit - digit) / 10) over = true;
            if (!over) value = value * 10 + digit;
        }
        if (over) return std::nullopt;
        return value;
    }
    // Fraction digits after a point, as a count of 1/scale units rounded half up; further
    // digits are read and dropped.
    std::optional<std::int64_t> Fraction(int scale) {
        if (!IsDigit(Peek())) return std::nullopt;
        std::int64_t value = 0;
        int unit = scale;
        bool roundUp = false;
        bool first = true;
        while (IsDigit(Peek())) {
            const int digit = m_text[m_pos++] - '0';
            if (unit > 1) {
                unit /= 10;
                value += digit * unit;
            } else if (first) {
                roundUp = digit >= 5;
                first = false;
            }
        }
        return value + (roundUp ? 1 : 0);
    }
    // The evaluation must stand as a word: the comment ends or a space follows.
    bool AtWordEnd() const { return AtEnd() || IsSpace(Peek()); }
    std::size_t Pos() const { return m_pos; }
    void Reset(std::size_t pos) { m_pos = pos; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

struct ReadResult {
    MoveEvaluation evaluation;
    std::size_t end = 0;  // just after the evaluation's last character
};

// A "+" or "-" where the cursor stands: -1 or 1, and signed_ set; 1 without a sign.
int ReadSign(Cursor& in, bool& signed_) {
    if (in.Peek() != '+' && in.Peek() != '-') return 1;
    const int sign = in.Peek() == '-' ? -1 : 1;
    signed_ = true;
    in.Take(in.Peek());
    return sign;
}

// "+M5", "-M3", "#5", "#-3", "+#5": the mate's moves with their sign.
std::optional<int> ReadMate(Cursor& in, bool& signed_) {
    signed_ = false;
    int sign = ReadSign(in, signed_);
    if (!in.Take('M') && !in.Take('#')) return std::nullopt;
    if (!signed_) sign = ReadSign(in, signed_);
    const std::optional<std::int64_t> moves = in.Digits(kMaxEvalMateMoves);
    if (!moves) return std::nullopt;
    return sign * static_cast<int>(*moves);
}

// "+0.35", "-12.50", "0.35", "+1": pawns, as centipawns.
std::optional<int> ReadPawns(Cursor& in, bool& signed_, bool& pointed) {
    signed_ = false;
    const int sign = ReadSign(in, signed_);
    const std::optional<std::int64_t> whole = in.Digits(kMaxEvalCentipawns / 100);
    if (!whole) return std::nullopt;
    std::int64_t centipawns = *whole * 100;
    pointed = in.Take('.');
    if (pointed) {
        const std::optional<std::int64_t> fraction = in.Fraction(100);
        if (!fraction) return std::nullopt;
        centipawns += *fraction;
    }
    if (centipawns > kMaxEvalCentipawns) return std::nullopt;
    return sign * static_cast<int>(centipawns);
}

// " 1.2s", " 65s": seconds, as milliseconds.
std::optional<std::int64_t> ReadSeconds(Cursor& in) {
    const std::optional<std::int64_t> whole = in.Digits(kMaxEvalTimeMs / 1000);
    if (!whole) return std::nullopt;
    std::int64_t ms = *whole * 1000;
    if (in.Take('.')) {
        const std::optional<std::int64_t> fraction = in.Fraction(1000);
        if (!fraction) return std::nullopt;
        ms += *fraction;
    }
    if (!in.Take('s') || !in.AtWordEnd() || ms > kMaxEvalTimeMs) return std::nullopt;
    return ms;
}

std::optional<ReadResult> Read(std::string_view comment) {
    Cursor in(comment);
    in.SkipSpaces();
    const std::size_t start = in.Pos();

    MoveEvaluation evaluation;
    bool signed_ = false;
    bool pointed = false;
    if (const std::optional<int> mate = ReadMate(in, signed_)) {
        evaluation.kind = MoveEvaluation::Kind::Mate;
        evaluation.value = *mate;
        // "#5" marks itself; "M5" alone could be any word.
        signed_ = signed_ || comment[start] == '#';
    } else {
        in.Reset(start);
        const std::optional<int> centipawns = ReadPawns(in, signed_, pointed);
        if (!centipawns) return std::nullopt;
        evaluation.value = *centipawns;
    }

    bool hasDepth = false;
    if (in.Take('/')) {
        const std::optional<std::int64_t> depth = in.Digits(kMaxEvalDepth);
        if (!depth) return std::nullopt;
        evaluation.depth = static_cast<int>(*depth);
        hasDepth = true;
    }
    if (!in.AtWordEnd()) return std::nullopt;
    // A bare number is a number, not an evaluation ("3.5 hours", "1/2", "+1 more"): pawns need a
    // point and a sign or depth, or a sign and a depth; a mate needs its sign, "#" or a depth.
    const bool marked = evaluation.kind == MoveEvaluation::Kind::Mate
                            ? signed_ || hasDepth
                            : (pointed && (signed_ || hasDepth)) || (signed_ && hasDepth);
    if (!marked) return std::nullopt;

    std::size_t end = in.Pos();
    in.SkipSpaces();
    const std::size_t timeStart = in.Pos();
    if (IsDigit(in.Peek())) {
        if (const std::optional<std::int64_t> ms = ReadSeconds(in)) {
            evaluation.timeMs = *ms;
            end = in.Pos();
        } else {
            // A number with "s" that does not read is a broken evaluation; other words are text.
            in.Reset(timeStart);
            while (IsDigit(in.Peek()) || in.Peek() == '.') in.Take(in.Peek());
            if (in.Take('s') && in.AtWordEnd()) return std::nullopt;
        }
    }
    return ReadResult{evaluation, end};
}

// units / 10^digits with that many digits after the point: AppendFixed(out, 35, 2) is "0.35".
void AppendFixed(std::string& out, std::int64_t units, int digits) {
    std::int64_t scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    out += std::to_string(units / scale);
    out += '.';
    const std::string fraction = std::to_string(units % scale);
    out.append(static_cast<std::size_t>(digits) - fraction.size(), '0');
    out += fraction;
}

}  // namespace

std::string EvaluationCommentText(const MoveEvaluation& evaluation) {
    std::string text;
    const bool mate = evaluation.kind == MoveEvaluation::Kind::Mate;
    const int limit = mate ? kMaxEvalMateMoves : kMaxEvalCentipawns;
    const int value = std::clamp(evaluation.value, -limit, limit);
    const int depth = std::clamp(evaluation.depth, 0, kMaxEvalDepth);
    // A bare "0.00" would read as a number, not an evaluation: with no depth it takes a sign.
    if (value > 0 || (value == 0 && (mate || depth == 0))) text += '+';
    if (value < 0) text += '-';
    const int magnitude = std::abs(value);
    if (mate) {
        text += 'M';
        text += std::to_string(magnitude);
    } else {
        AppendFixed(text, magnitude, 2);
    }
    if (depth > 0) text += "/" + std::to_string(depth);
    if (evaluation.timeMs) {
        const std::int64_t ms = std::clamp<std::int64_t>(*evaluation.timeMs, 0, kMaxEvalTimeMs);
        text += ' ';
        // Tenths of a second, rounded half up.
        AppendFixed(text, (ms + 50) / 100, 1);
        text += 's';
    }
    return text;
}

std::optional<MoveEvaluation> ReadEvaluationComment(std::string_view comment) {
    const std::optional<ReadResult> read = Read(comment);
    if (!read) return std::nullopt;
    return read->evaluation;
}

std::string WithEvaluation(std::string_view comment, const MoveEvaluation& evaluation) {
    std::string_view rest = comment;
    if (const std::optional<ReadResult> read = Read(comment)) rest.remove_prefix(read->end);
    while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    std::string text = EvaluationCommentText(evaluation);
    if (!rest.empty()) {
        text += ' ';
        text.append(rest.data(), rest.size());
    }
    return text;
}

}  // namespace quendric
