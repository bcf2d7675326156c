/*
 * Turns an engine's principal variation and score into the text a reader sees. Each move text is
 * parsed against a running position, written in SAN and then played there, so the next move is
 * read where it stands. The first text that cannot be read ends the line and leaves what was
 * already written. Scores are worded separately, and no state is kept between calls.
 */
#include "engine/AnalysisLine.h"

#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <cstdlib>

namespace quendric {

namespace {

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }

// Long algebraic as some engines print it ("Nb1-c3", "Nf6xh5", "e7-e8=Q", "e7-e8Q+") turned
// into coordinates ("b1c3", "f6h5", "e7e8q"); other texts are left as they are.
std::string LongAlgebraicToCoordinate(std::string_view text) {
    std::string_view rest = text;
    if (!rest.empty() && (rest[0] == 'K' || rest[0] == 'Q' || rest[0] == 'R' || rest[0] == 'B' ||
                          rest[0] == 'N' || rest[0] == 'P'))
        rest.remove_prefix(1);
    // The length test comes first, so the five fixed indexes after it stay in range.
    if (rest.size() < 5 || !IsFile(rest[0]) || !IsRank(rest[1]) ||
        (rest[2] != '-' && rest[2] != 'x') || !IsFile(rest[3]) || !IsRank(rest[4]))
        return std::string(text);
    std::string out{rest[0], rest[1], rest[3], rest[4]};
    rest.remove_prefix(5);
    if (!rest.empty() && rest[0] == '=') rest.remove_prefix(1);
    if (!rest.empty() && TypeFromLetter(rest[0]) != PieceType::None &&
        TypeFromLetter(rest[0]) != PieceType::Pawn && TypeFromLetter(rest[0]) != PieceType::King) {
        // Setting bit 0x20 lowers an ASCII letter: 'Q' (0x51) becomes 'q' (0x71), and 'q' stays as
        // it is.
        out += static_cast<char>(rest[0] | 0x20);
        rest.remove_prefix(1);
    }
    while (!rest.empty() && (rest[0] == '+' || rest[0] == '#')) rest.remove_prefix(1);
    // Anything left over means the text had another shape, so it goes back whole: "e7-e8Q+" gives
    // "e7e8q", but "e7-e8K" is returned unchanged.
    return rest.empty() ? out : std::string(text);
}

// A sign only where the value is not zero.
std::string SignedHundredths(long long cp) {
    // The sign is split off before dividing, because -35 / 100 is 0 and would lose it; -35 comes
    // out as "-0.35".
    const long long magnitude = cp < 0 ? -cp : cp;
    std::string out = cp > 0 ? "+" : cp < 0 ? "-" : "";
    out += std::to_string(magnitude / 100);
    out += '.';
    out += static_cast<char>('0' + magnitude % 100 / 10);
    out += static_cast<char>('0' + magnitude % 10);
    return out;
}

}  // namespace

SanLine PvToSan(const Position& from, const std::vector<std::string>& pv) {
    SanLine line;
    Position pos = from;
    for (const std::string& text : pv) {
        std::optional<Move> move = ParseMove(pos, text);
        // The engine's own wording is tried first; the rewritten form is only a second chance.
        if (!move) move = ParseMove(pos, LongAlgebraicToCoordinate(text));
        if (!move) {
            line.cut = true;
            break;
        }
        if (line.moveCount > 0) line.text += ' ';
        if (pos.SideToMove() == Color::White) {
            line.text += std::to_string(pos.FullmoveNumber());
            line.text += ". ";
        } else if (line.moveCount == 0) {
            line.text += std::to_string(pos.FullmoveNumber());
            line.text += "... ";
        }
        // SAN depends on the position before the move, so it must be made before Play.
        const std::string san = ToSan(pos, *move);
        if (line.moveCount == 0) line.firstMove = san;
        line.text += san;
        pos.Play(*move);
        ++line.moveCount;
    }
    line.end = pos;
    return line;
}

std::optional<SanLine> PvToSanFromFen(std::string_view fen, const std::vector<std::string>& pv) {
    const std::optional<Position> pos = ReadFen(fen);
    if (!pos) return std::nullopt;
    return PvToSan(*pos, pv);
}

std::string ScoreText(const AnalysisScore& score, Color sideToMove, ScoreView view) {
    // Negating a score reverses its bound: at least 50 for Black is at most -50 for White.
    const bool turned = view == ScoreView::White && sideToMove == Color::Black;
    ScoreBound bound = score.bound;
    if (turned && bound == ScoreBound::Lower)
        bound = ScoreBound::Upper;
    else if (turned && bound == ScoreBound::Upper)
        bound = ScoreBound::Lower;

    std::string out;
    if (bound == ScoreBound::Lower) out = "\u2265";
    if (bound == ScoreBound::Upper) out = "\u2264";

    if (score.kind == AnalysisScore::Kind::Mate) {
        // "mate 0" is sent for a side to move that is already mated: bad for it.
        const bool good = (score.value > 0) != turned;
        // The sign comes from good and not from the value, so mate 0 still shows who is mated:
        // "-M0" with White to move, "M0" from White's view with Black to move.
        out += good ? "M" : "-M";
        out += std::to_string(std::llabs(score.value));
    } else {
        out += SignedHundredths(turned ? -static_cast<long long>(score.value) : score.value);
    }
    return out;
}

}  // namespace quendric
