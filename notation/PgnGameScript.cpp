#include "notation/PgnGameScript.h"

#include "core/PieceCode.h"

#include <string_view>
#include <utility>

namespace quendric {

namespace {

// Asked of every token: compared as views, which check the length first.
bool IsDecisive(std::string_view token) { return token == "1-0" || token == "0-1" || token == "1/2-1/2"; }
bool StartsWith(const std::string& token, char c) { return !token.empty() && token[0] == c; }

// A move number as the cleaner leaves it: digits and one dot, as in "12.".
bool IsMoveNumber(const std::string& token) {
    if (token.size() < 2 || token.back() != '.') return false;
    for (std::size_t i = 0; i + 1 < token.size(); ++i)
        if (token[i] < '0' || token[i] > '9') return false;
    return true;
}

// A token that can be a move, SAN or coordinates: only their characters, with a rank digit or
// castling. Words left over from a broken tag are not.
bool LooksLikeMove(const std::string& token) {
    if (token.size() < 2 || token.size() > 8) return false;
    if (token.find_first_not_of("KQRBNPabcdefghqrbn12345678x=+#:-O") != std::string::npos) return false;
    return token.find_first_of("12345678") != std::string::npos || token.rfind("O-O", 0) == 0;
}

// The side to move of a FEN tag value: Black for "b", else White.
int FenSide(const std::string& fen) {
    const std::size_t field = fen.find_first_of(" \t");
    const std::size_t side = field == std::string::npos ? field : fen.find_first_not_of(" \t", field);
    const std::size_t end = side == std::string::npos ? side : fen.find_first_of(" \t", side);
    return side != std::string::npos && fen.compare(side, end - side, "b") == 0 ? kBlack : kWhite;
}

}  // namespace

PgnGameScript::PgnGameScript(const std::string& text) : m_text(CleanPgnText(text, true)), m_tokens(m_text) {}

bool PgnGameScript::NextToken(std::string& token, std::string* comment) {
    bool have = m_tokens.Next(token);
    // Comments before a game's first move (or after a tag) belong to no move.
    while (have && token[0] == kPgnCommentMark) have = m_tokens.Next(token);
    if (!have) return false;
    std::string following;
    for (;;) {
        const std::size_t at = m_tokens.Offset();
        if (!m_tokens.Next(following) || following[0] != kPgnCommentMark) {
            m_tokens.Rewind(at);
            break;
        }
        if (comment == nullptr) continue;
        const std::string text = PgnCommentText(following);
        if (text.empty()) continue;
        if (!comment->empty()) *comment += ' ';
        *comment += text;
    }
    return true;
}

bool PgnGameScript::IsResult(const std::string& token) { return IsDecisive(token) || std::string_view(token) == "*"; }

bool PgnGameScript::ReadTags(GameTags& tags) {
    std::string token;
    std::string comment;
    bool have = NextToken(token, &comment);
    // Tags, and whatever a broken tag left, up to the first move number, move or result.
    while (have && !IsMoveNumber(token) && !IsResult(token) && (token[0] == '[' || !LooksLikeMove(token))) {
        if (token[0] == '[' && token.find(']') == std::string::npos) {
            // The cleaner ended the tag with its line.
            const std::string rest = m_tokens.ReadRestOfLine();
            std::string value;
            ReadPgnTagValue(rest, 0, value);
            tags.Set(token.substr(1), value);
        }
        comment.clear();
        have = NextToken(token, &comment);
    }
    m_nextSide = FenSide(tags[GameTag::Fen]);
    m_inMoves = have && !IsResult(token);
    m_finished = !m_inMoves;
    if (m_inMoves && !IsMoveNumber(token)) {
        // A first move without its number: the cleaner took the "20..." of a Black move.
        PushMove(std::move(token), std::move(comment));
        m_firstPair = false;
    }
    return m_inMoves;
}

void PgnGameScript::PushMove(std::string text, std::string comment) {
    GameLoadStep step;
    step.kind = GameLoadStep::Kind::MoveText;
    step.text = std::move(text);
    step.comment = std::move(comment);
    step.side = m_nextSide;
    m_pending.push_back(std::move(step));
    m_nextSide = OtherColor(m_nextSide);
}

void PgnGameScript::ReadMovePair() {
    std::string number, first, second, firstComment, secondComment;
    const bool opening = m_firstPair;
    m_firstPair = false;
    if (!opening) NextToken(number, nullptr);
    const bool haveFirst = NextToken(first, &firstComment);
    const bool haveSecond = NextToken(second, &secondComment);
    if (!opening) {
        // After the second move of a pair: the next game's tags or a result end the game.
        if (StartsWith(number, '[') || StartsWith(first, '[') || StartsWith(second, '[') || StartsWith(number, '*') ||
            StartsWith(first, '*') || IsDecisive(number) || IsDecisive(first)) {
            m_finished = true;
            return;
        }
        m_pending.push_back(GameLoadStep::Wait());
    }
    // A last move that ends the text is still played, also without whitespace after it.
    if (!haveFirst) {
        m_finished = true;
        return;
    }
    PushMove(std::move(first), std::move(firstComment));
    if (!haveSecond || IsResult(second)) {
        m_finished = true;
        return;
    }
    m_pending.push_back(GameLoadStep::Wait());
    PushMove(std::move(second), std::move(secondComment));
}

bool PgnGameScript::Next(GameLoadStep& step) {
    if (m_pending.empty() && m_inMoves && !m_finished) ReadMovePair();
    if (m_pending.empty()) return false;
    step = std::move(m_pending.front());
    m_pending.pop_front();
    return true;
}

}  // namespace quendric
