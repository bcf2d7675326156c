#include "notation/PgnFenLines.h"

#include "core/GameTags.h"
#include "core/PieceCode.h"
#include "notation/PgnGameScript.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

namespace quendric {

namespace {

// The text without one check or mate mark; nothing when other marks are left (annotations, or
// marks the game's own reading would not take).
std::optional<std::string> WithoutCheckMark(std::string text) {
    if (!text.empty() && (text.back() == '+' || text.back() == '#')) text.pop_back();
    if (text.find_first_of("+#!?") != std::string::npos) return std::nullopt;
    return text;
}

// Whether the text is written as this program writes SAN: castling with letters, a piece letter
// in upper case, at most a file and a rank of the square it leaves, "x" exactly when it takes,
// the target square and "=" before a promotion piece. A move may name more of its square than
// it needs (a pinned piece that could have gone there too; "f4xg5"); ParseSan has already
// found it to name one legal move.
bool IsPlainSan(const Position& pos, Move move, const std::string& given) {
    if (pos.IsCastling(move))
        return given == (move.to().index() > move.from().index() ? "O-O" : "O-O-O");
    const PieceType type = pos.At(move.from()).type();
    std::string tail = (pos.Captured(move).IsNone() ? "" : "x") + move.to().Name();
    if (move.promotion() != PieceType::None) tail += std::string("=") + TypeLetter(move.promotion());
    const std::size_t head = type == PieceType::Pawn ? 0 : 1;
    if (given.size() < head + tail.size() || (head == 1 && given[0] != TypeLetter(type)) ||
        given.compare(given.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string named = given.substr(head, given.size() - head - tail.size());
    const char file = static_cast<char>('a' + move.from().file());
    const char rank = static_cast<char>('1' + move.from().rank());
    if (type == PieceType::Pawn) {
        if (tail[0] != 'x') return named.empty();
        return named == std::string(1, file) || named == std::string{file, rank};
    }
    return named.empty() || named == std::string(1, file) || named == std::string(1, rank) ||
           named == std::string{file, rank};
}

void AppendLine(std::string& lines, const Position& pos) {
    AppendFen(lines, pos);
    lines += " \r\n";
}

}  // namespace

std::optional<std::string> PgnGameFenLines(const std::string& text) {
    PgnGameScript script(text);
    GameTags tags;
    const bool hasMoves = script.ReadTags(tags);
    if (!hasMoves || !tags[GameTag::Fen].empty()) return std::nullopt;

    Position pos = Position::Start();
    std::string lines;
    lines.reserve(80 * 130);
    AppendLine(lines, pos);
    int played = 0;
    GameLoadStep step;
    while (script.Next(step)) {
        if (step.kind == GameLoadStep::Kind::Wait) continue;
        if (step.kind != GameLoadStep::Kind::MoveText) return std::nullopt;
        const int side = pos.SideToMove() == Color::White ? kWhite : kBlack;
        if (step.side != side) return std::nullopt;
        // Only the SAN this program writes itself, so that the full game would read the same
        // move; anything else is left to it.
        const std::optional<std::string> text = WithoutCheckMark(step.text);
        if (!text) return std::nullopt;
        const std::optional<Move> move = ParseSan(pos, *text);
        if (!move || !IsPlainSan(pos, *move, *text)) return std::nullopt;
        pos.Play(*move);
        AppendLine(lines, pos);
        ++played;
    }
    // A text without a move is read as a position line by the loader: left to it.
    if (played == 0) return std::nullopt;
    return lines;
}

}  // namespace quendric
