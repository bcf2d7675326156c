#include "engine/AnalysisLineReader.h"

#include <charconv>
#include <cstdlib>

namespace quendric {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == '\0'; }

// Splits a line into words; each call gives the next one, empty at the end.
class Words {
public:
    explicit Words(std::string_view text) : text_(text) {}
    std::string_view Next() {
        while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
        const std::size_t begin = at_;
        while (at_ < text_.size() && !IsBlank(text_[at_])) ++at_;
        return text_.substr(begin, at_ - begin);
    }
    std::string_view Peek() {
        const std::size_t saved = at_;
        const std::string_view word = Next();
        at_ = saved;
        return word;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// A whole word as a decimal number within [min, max], a leading '+' allowed.
std::optional<std::int64_t> ReadNumber(std::string_view word, std::int64_t min, std::int64_t max) {
    if (word.size() > 1 && word[0] == '+' && word[1] != '-') word.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<int> ReadInt(std::string_view word, int min, int max) {
    const auto value = ReadNumber(word, min, max);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

constexpr int kMaxDepth = 10'000;
constexpr int kMaxMultiPv = 1'000;

bool IsUciKeyword(std::string_view w) {
    static constexpr std::string_view kKeywords[] = {
        "depth", "seldepth", "time", "nodes", "pv", "multipv", "score", "currmove",
        "currmovenumber", "hashfull", "nps", "tbhits", "sbhits", "cpuload", "string",
        "refutation", "currline", "wdl"};
    for (std::string_view k : kKeywords)
        if (w == k) return true;
    return false;
}

// The one-character marks and bracketed notes around xboard PV moves that are no moves.
bool IsMoveShaped(std::string_view w) {
    if (w.size() < 2) return false;
    const char c = w[0];
    return (c >= 'a' && c <= 'h') || c == 'K' || c == 'Q' || c == 'R' || c == 'B' || c == 'N' ||
           c == 'P' || c == 'O' || c == '0';
}

// A score an xboard engine printed, in centipawns or as a mate in some engine's form.
std::optional<AnalysisScore> ReadXboardScore(std::string_view word) {
    // "+M5", "-M3", "M5", "#5", "#-3", "-#3"
    bool negative = false;
    std::string_view w = word;
    if (!w.empty() && (w[0] == '+' || w[0] == '-')) {
        negative = w[0] == '-';
        w.remove_prefix(1);
    }
    if (!w.empty() && (w[0] == 'M' || w[0] == '#')) {
        w.remove_prefix(1);
        const auto moves = ReadInt(w, -kMaxMateMoves, kMaxMateMoves);
        if (!moves) return std::nullopt;
        return AnalysisScore::MateIn(negative ? -*moves : *moves);
    }

    const auto value = ReadNumber(word, -kMaxCount, kMaxCount);
    if (!value) return std::nullopt;
    const std::int64_t magnitude = *value < 0 ? -*value : *value;
    const int sign = *value < 0 ? -1 : 1;
    // Each band is one engine family's mate score; a real evaluation never comes near them.
    auto mateFromPlies = [&](std::int64_t top) {
        const std::int64_t plies = top - magnitude;  // 1 or more
        return AnalysisScore::MateIn(sign * static_cast<int>((plies + 1) / 2));
    };
    if (magnitude > 100'000 && magnitude <= 100'000 + kMaxMateMoves)  // 100000+N moves (Fairy-Max)
        return AnalysisScore::MateIn(sign * static_cast<int>(magnitude - 100'000));
    if (magnitude >= 1'000'000 - 2 * kMaxMateMoves && magnitude < 1'000'000)  // Sjeng
        return mateFromPlies(1'000'000);
    if (magnitude >= 100'000 - 2 * kMaxMateMoves / 10 && magnitude < 100'000)  // HoiChess
        return mateFromPlies(100'000);
    if (magnitude >= 29'000 && magnitude < 30'000)  // Phalanx
        return mateFromPlies(30'000);
    if (magnitude > kMaxCentipawns) return std::nullopt;
    return AnalysisScore::Centipawns(static_cast<int>(*value));
}

// A ply field: digits, maybe followed by one mark some engines add ("12.", "12&").
std::optional<int> ReadPly(std::string_view word) {
    if (!word.empty() && (word.back() == '.' || word.back() == '&'))
        word.remove_suffix(1);
    if (word.empty() || word[0] < '0' || word[0] > '9') return std::nullopt;
    return ReadInt(word, 0, kMaxDepth);
}

// The PV of an xboard line: move numbers ("12.", "12...", "3.e4"), "...", comments in braces,
// and marks are dropped; "<Nf3>" (a move from the hash table) is kept as Nf3. A fail-high or
// fail-low mark sets the bound.
void ReadXboardPv(std::string_view text, AnalysisLine& row) {
    Words words(text);
    int groupDepth = 0;  // inside "{...}" or "(...)": comments and lists of book moves
    for (std::string_view w = words.Next(); !w.empty(); w = words.Next()) {
        if (w == "!" || w == "(+)" || w == "++") {
            if (row.score) row.score->bound = ScoreBound::Lower;
            continue;
        }
        if (w == "?" || w == "(-)" || w == "--") {
            if (row.score) row.score->bound = ScoreBound::Upper;
            continue;
        }
        if (groupDepth > 0 || w.front() == '{' || w.front() == '(') {
            for (char c : w) {
                if ((c == '{' || c == '(') && groupDepth < 1'000) ++groupDepth;
                if ((c == '}' || c == ')') && groupDepth > 0) --groupDepth;
            }
            continue;
        }
        if (w.size() >= 2 && w.front() == '<' && w.back() == '>') {
            w = w.substr(1, w.size() - 2);
            if (!IsMoveShaped(w)) continue;  // "<HT>", "<EGTB>"
        } else if (w.front() == '[' || w.front() == '<') {
            continue;  // other notes such as "[0]"
        }
        std::size_t digits = 0;
        while (digits < w.size() && w[digits] >= '0' && w[digits] <= '9') ++digits;
        if (digits > 0 && digits < w.size() && w[digits] == '.') {
            w.remove_prefix(digits);
            while (!w.empty() && w.front() == '.') w.remove_prefix(1);
            if (w.empty()) continue;
        }
        if (w.find_first_not_of('.') == std::string_view::npos) continue;
        if (row.pv.size() >= 1'000) break;
        row.pv.emplace_back(w);
    }
}

}  // namespace

std::optional<AnalysisLine> ReadUciInfoLine(std::string_view line, EngineStatus& status) {
    Words words(line);
    if (words.Next() != "info") return std::nullopt;

    AnalysisLine row;
    bool isString = false;
    for (std::string_view w = words.Next(); !w.empty(); w = words.Next()) {
        if (w == "string") {
            isString = true;
            break;
        }
        if (w == "depth") {
            row.depth = ReadInt(words.Next(), 0, kMaxDepth);
        } else if (w == "seldepth") {
            row.selDepth = ReadInt(words.Next(), 0, kMaxDepth);
        } else if (w == "multipv") {
            row.multiPv = ReadInt(words.Next(), 1, kMaxMultiPv).value_or(1);
        } else if (w == "time") {
            row.timeMs = ReadNumber(words.Next(), 0, kMaxCount);
        } else if (w == "nodes") {
            row.nodes = ReadNumber(words.Next(), 0, kMaxCount);
        } else if (w == "nps") {
            row.nps = ReadNumber(words.Next(), 0, kMaxCount);
        } else if (w == "hashfull") {
            row.hashFullPerMille = ReadInt(words.Next(), 0, 1000);
        } else if (w == "tbhits") {
            row.tbHits = ReadNumber(words.Next(), 0, kMaxCount);
        } else if (w == "score") {
            std::optional<AnalysisScore> score;
            const std::string_view kind = words.Next();
            const std::string_view value = words.Next();
            if (kind == "cp") {
                if (const auto cp = ReadInt(value, -kMaxCentipawns, kMaxCentipawns))
                    score = AnalysisScore::Centipawns(*cp);
            } else if (kind == "mate") {
                if (const auto moves = ReadInt(value, -kMaxMateMoves, kMaxMateMoves))
                    score = AnalysisScore::MateIn(*moves);
            }
            for (std::string_view next = words.Peek(); next == "lowerbound" || next == "upperbound";
                 next = words.Peek()) {
                words.Next();
                if (score) score->bound = next == "lowerbound" ? ScoreBound::Lower : ScoreBound::Upper;
            }
            if (score) row.score = score;
        } else if (w == "pv") {
            row.pv.clear();
            // Up to the next keyword: an engine may send fields after the pv.
            for (std::string_view m = words.Peek(); !m.empty() && !IsUciKeyword(m); m = words.Peek()) {
                words.Next();
                if (row.pv.size() < 1'000) row.pv.emplace_back(m);
            }
        } else if (w == "wdl") {
            words.Next();
            words.Next();
            words.Next();
        } else if (w == "currmove" || w == "currmovenumber" || w == "cpuload" || w == "sbhits") {
            words.Next();
        }
        // Anything else, "refutation" and "currline" with their moves included, is passed over
        // a word at a time until a field it knows.
    }

    if (row.nps) status.nps = row.nps;
    if (row.hashFullPerMille) status.hashFullPerMille = row.hashFullPerMille;
    if (row.tbHits) status.tbHits = row.tbHits;
    if (isString || (!row.score && row.pv.empty())) return std::nullopt;
    return row;
}

std::optional<AnalysisLine> ReadXboardThinkingLine(std::string_view line) {
    Words words(line);
    AnalysisLine row;
    row.depth = ReadPly(words.Next());
    if (!row.depth) return std::nullopt;
    row.score = ReadXboardScore(words.Next());
    if (!row.score) return std::nullopt;
    const auto centiseconds = ReadNumber(words.Next(), 0, kMaxCount / 10);
    if (!centiseconds) return std::nullopt;
    row.timeMs = *centiseconds * 10;
    row.nodes = ReadNumber(words.Next(), 0, kMaxCount);
    if (!row.nodes) return std::nullopt;

    // The fields after nodes, up to a tab, when the engine sends them: seldepth, nps, tbhits.
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        while (at < line.size() && !IsBlank(line[at])) ++at;
    }
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::string_view rest = line.substr(at);
    const std::size_t tab = rest.find('\t');
    if (tab != std::string_view::npos) {
        Words extra(rest.substr(0, tab));
        std::optional<std::int64_t> values[3];
        bool allNumbers = true;
        int n = 0;
        for (std::string_view w = extra.Next(); !w.empty() && n < 3; w = extra.Next(), ++n) {
            values[n] = ReadNumber(w, 0, kMaxCount);
            if (!values[n]) allNumbers = false;
        }
        if (allNumbers && n > 0) {
            if (values[0] && *values[0] <= kMaxDepth) row.selDepth = static_cast<int>(*values[0]);
            row.nps = values[1];
            row.tbHits = values[2];
            rest = rest.substr(tab + 1);
        }
    }
    ReadXboardPv(rest, row);
    return row;
}

}  // namespace quendric
