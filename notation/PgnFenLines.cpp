#include "notation/PgnFenLines.h"

#include "core/GameTags.h"
#include "core/PieceCode.h"
#include "notation/PgnGameScript.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <cstring>
#include <string_view>

namespace quendric {

namespace {

// The text without one check or mate mark; nothing when other marks are left (annotations, or
// marks the game's own reading would not take).
std::optional<std::string_view> WithoutCheckMark(std::string_view text) {
    if (!text.empty() && (text.back() == '+' || text.back() == '#')) text.remove_suffix(1);
    if (text.find_first_of("+#!?") != std::string_view::npos) return std::nullopt;
    return text;
}

// Whether the text is written as this program writes SAN: castling with letters, a piece letter
// in upper case, at most a file and a rank of the square it leaves, "x" exactly when it takes,
// the target square and "=" before a promotion piece. A move may name more of its square than
// it needs (a pinned piece that could have gone there too; "f4xg5"); ParseSan has already
// found it to name one legal move.
bool IsPlainSan(const Position& pos, Move move, std::string_view given) {
    if (pos.IsCastling(move)) return given == (move.to().index() > move.from().index() ? "O-O" : "O-O-O");
    const PieceType type = pos.At(move.from()).type();
    char tailText[5];
    std::size_t tailSize = 0;
    if (!pos.Captured(move).IsNone()) tailText[tailSize++] = 'x';
    tailText[tailSize++] = static_cast<char>('a' + move.to().file());
    tailText[tailSize++] = static_cast<char>('1' + move.to().rank());
    if (move.promotion() != PieceType::None) {
        tailText[tailSize++] = '=';
        tailText[tailSize++] = TypeLetter(move.promotion());
    }
    const std::string_view tail(tailText, tailSize);
    const std::size_t head = type == PieceType::Pawn ? 0 : 1;
    if (given.size() < head + tail.size() || (head == 1 && given[0] != TypeLetter(type)) ||
        given.substr(given.size() - tail.size()) != tail)
        return false;
    const std::string_view named = given.substr(head, given.size() - head - tail.size());
    const char fileRank[2] = {static_cast<char>('a' + move.from().file()), static_cast<char>('1' + move.from().rank())};
    const std::string_view file(fileRank, 1);
    const std::string_view both(fileRank, 2);
    if (type == PieceType::Pawn) {
        if (tail[0] != 'x') return named.empty();
        return named == file || named == both;
    }
    return named.empty() || named == file || named == std::string_view(fileRank + 1, 1) || named == both;
}

// Writes the FEN lines of a game's positions as AppendFen does, keeping each rank's text: a
// move changes only the ranks it leaves and enters (the rook of a castling and the pawn taken
// en passant stand on one of them), so most of the board is not read again.
class FenLineWriter {
public:
    explicit FenLineWriter(const Position& pos) {
        for (int rank = 0; rank < 8; ++rank) WriteRank(pos, rank);
    }

    void Played(const Position& pos, Move move) {
        WriteRank(pos, move.from().rank());
        if (move.to().rank() != move.from().rank()) WriteRank(pos, move.to().rank());
    }

    // The FEN of pos and the line's " \r\n".
    void AppendLine(std::string& out, const Position& pos) const {
        // Each rank is copied whole, eight characters, and the end moved to its length: the
        // buffer has room for the characters past the last rank's length.
        char buffer[136];
        char* at = buffer;
        for (int rank = 7; rank >= 0; --rank) {
            std::memcpy(at, m_ranks[rank], 8);
            at += m_lengths[rank];
            if (rank) *at++ = '/';
        }
        at = WriteFenFieldsAfterPlacement(at, pos);
        *at++ = ' ';
        *at++ = '\r';
        *at++ = '\n';
        out.append(buffer, static_cast<std::size_t>(at - buffer));
    }

private:
    void WriteRank(const Position& pos, int rank) {
        m_lengths[rank] = static_cast<std::uint8_t>(WriteFenRank(m_ranks[rank], pos, rank) - m_ranks[rank]);
    }

    char m_ranks[8][8] = {};
    std::uint8_t m_lengths[8] = {};
};

}  // namespace

std::optional<std::string> PgnGameFenLines(const std::string& text) {
    PgnGameScript script(text);
    GameTags tags;
    const bool hasMoves = script.ReadTags(tags);
    if (!hasMoves || !tags[GameTag::Fen].empty()) return std::nullopt;

    Position pos = Position::Start();
    FenLineWriter writer(pos);
    std::string lines;
    lines.reserve(80 * 130);
    writer.AppendLine(lines, pos);
    int played = 0;
    GameLoadStep step;
    while (script.Next(step)) {
        if (step.kind == GameLoadStep::Kind::Wait) continue;
        if (step.kind != GameLoadStep::Kind::MoveText) return std::nullopt;
        const int side = pos.SideToMove() == Color::White ? kWhite : kBlack;
        if (step.side != side) return std::nullopt;
        // Only the SAN this program writes itself, so that the full game would read the same
        // move; anything else is left to it.
        const std::optional<std::string_view> san = WithoutCheckMark(step.text);
        if (!san) return std::nullopt;
        const std::optional<Move> move = ParseSan(pos, *san);
        if (!move || !IsPlainSan(pos, *move, *san)) return std::nullopt;
        pos.Play(*move);
        writer.Played(pos, *move);
        writer.AppendLine(lines, pos);
        ++played;
    }
    // A text without a move is read as a position line by the loader: left to it.
    if (played == 0) return std::nullopt;
    return lines;
}

}  // namespace quendric
