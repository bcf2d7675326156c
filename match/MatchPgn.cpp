/*
 * Turns a finished game into text, either a PGN entry or one EPD line of its last position. For
 * PGN the tags are gathered first and stripped of CR, then a line wrapper appends moves, comments
 * and result to the same string, so the tag block has to be complete before the first word is
 * written. Move numbers and colours are counted on from the start position, which may have Black
 * to move.
 */
#include "match/MatchPgn.h"

#include "notation/PgnWriter.h"
#include "notation/PositionFen.h"

#include <cstdio>

namespace quendric {
namespace {

constexpr std::size_t kLineWidth = 79;

// A book move gets no evaluation or time. For other moves an empty result means that neither is
// known, and the caller then writes no braces.
std::string MoveComment(const PlayedMove& move) {
    if (move.fromBook) return "book";
    std::string text;
    if (move.evaluation) {
        // The time is cleared in a copy so that it is not handed to EvaluationCommentText; it
        // follows below in one fixed form, 520 ms as "0.52s".
        MoveEvaluation withoutTime = *move.evaluation;
        withoutTime.timeMs.reset();
        text = EvaluationCommentText(withoutTime);
    }
    if (move.timeMs) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2fs", static_cast<double>(*move.timeMs) / 1000.0);
        text += (text.empty() ? "" : " ") + std::string(seconds);
    }
    return text;
}

// Adds words to lines no wider than kLineWidth (a longer word stands alone).
class MovetextLines {
public:
    explicit MovetextLines(std::string& out) : m_out(out) {}
    void Word(const std::string& word) {
        // The 1 is the space before the word: at width 70 a word of 8 characters ends at 79 and
        // stays, one of 9 would reach 80 and moves to a new line. A word may hold spaces, so a
        // braced comment is not broken inside.
        if (m_width > 0 && m_width + 1 + word.size() > kLineWidth) {
            m_out += "\n";
            m_width = 0;
        }
        if (m_width > 0) {
            m_out += ' ';
            ++m_width;
        }
        m_out += word;
        m_width += word.size();
    }
    void End() { m_out += "\n\n"; }

private:
    std::string& m_out;
    std::size_t m_width = 0;
};

std::string Trimmed(std::string out) {
    // AppendPgnTag ends its lines with CR LF; match files keep plain LF throughout.
    std::string plain;
    plain.reserve(out.size());
    for (char ch : out)
        if (ch != '\r') plain += ch;
    return plain;
}

}  // namespace

std::string GameDurationText(std::int64_t ms) {
    // Negative durations count as zero and parts of a second are dropped: 3723000 ms is 3723 s,
    // written 01:02:03.
    const std::int64_t s = ms < 0 ? 0 : ms / 1000;
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return text;
}

std::string MatchGamePgn(const MatchGameRecord& game, const MatchGameInfo& info, bool minimal) {
    std::string tags;
    const std::string result = ResultText(info.end.outcome);
    AppendPgnTag(tags, "Event", info.event);
    AppendPgnTag(tags, "Site", info.site);
    AppendPgnTag(tags, "Date", info.date);
    AppendPgnTag(tags, "Round", std::to_string(info.round));
    AppendPgnTag(tags, "White", info.white);
    AppendPgnTag(tags, "Black", info.black);
    AppendPgnTag(tags, "Result", result);
    const bool setUp = !(game.Start() == Position::Start());
    if (setUp) {
        AppendPgnTag(tags, "FEN", ToFen(game.Start()));
        AppendPgnTag(tags, "SetUp", "1");
    }
    if (!minimal) {
        AppendPgnTag(tags, "TimeControl", info.timeControl);
        AppendPgnTag(tags, "PlyCount", std::to_string(game.Moves().size()));
        AppendPgnTag(tags, "GameDuration", GameDurationText(info.durationMs));
        AppendPgnTag(tags, "Termination", info.end.termination.empty() ? "unterminated" : info.end.termination);
    }
    std::string out = Trimmed(tags) + "\n";
    MovetextLines lines(out);
    Color side = game.Start().SideToMove();
    int number = game.Start().FullmoveNumber();
    // Black's move carries a number just when it opens the movetext, as in "12... e5"; the number
    // then rises, so White goes on with 13.
    bool first = true;
    for (const PlayedMove& move : game.Moves()) {
        // A move number stays on the line of its move.
        if (side == Color::White) lines.Word(std::to_string(number) + ". " + move.san);
        else if (first) lines.Word(std::to_string(number) + "... " + move.san);
        else lines.Word(move.san);
        if (!minimal) {
            const std::string comment = MoveComment(move);
            if (!comment.empty()) lines.Word("{" + comment + "}");
        }
        if (side == Color::Black) ++number;
        side = ~side;
        first = false;
    }
    if (!minimal && !info.end.reason.empty()) lines.Word("{" + info.end.reason + "}");
    lines.Word(result);
    lines.End();
    return out;
}

std::string MatchGameEpd(const MatchGameRecord& game, const MatchGameInfo& info) {
    const std::string fen = ToFen(game.Current());
    // The first four fields of the FEN, then the counters and the result as operations.
    std::size_t at = 0;
    // Each search starts one past the last space, so four rounds end on the space after the fourth
    // field. If a space is missing, at becomes npos and substr keeps the whole text.
    for (int field = 0; field < 4 && at != std::string::npos; ++field) at = fen.find(' ', at + 1);
    std::string line = fen.substr(0, at);
    line += " hmvc " + std::to_string(game.Current().HalfmoveClock()) + "; fmvn " +
            std::to_string(game.Current().FullmoveNumber()) + "; c0 \"" + ResultText(info.end.outcome) + "\";\n";
    return line;
}

}  // namespace quendric
