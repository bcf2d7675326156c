#include "notation/PgnGameScript.h"

#include "core/Piece.h"

namespace quendric {

namespace {

bool IsDecisive(const std::string& token) { return token == "1-0" || token == "0-1" || token == "1/2-1/2"; }
bool StartsWith(const std::string& token, char c) { return !token.empty() && token[0] == c; }

// The value of a tag as read up to its "]": the separating blanks before it and every double
// quote go, and for the seven tags up to Result also every space.
std::string TagValue(const std::string& raw, GameTag tag) {
    const bool dropSpaces = static_cast<std::size_t>(tag) <= static_cast<std::size_t>(GameTag::Result);
    std::string value;
    std::size_t i = 0;
    while (i < raw.size() && IsPgnSpace(raw[i])) ++i;
    for (; i < raw.size(); ++i) {
        const char ch = raw[i];
        if (ch == '"' || (dropSpaces && ch == ' ')) continue;
        value += ch;
    }
    return value;
}

}  // namespace

PgnGameScript::PgnGameScript(const std::string& text) : m_text(CleanPgnText(text)), m_tokens(m_text) {}

bool PgnGameScript::IsResult(const std::string& token) { return IsDecisive(token) || token == "*"; }

bool PgnGameScript::ReadTags(GameTags& tags) {
    std::string token;
    bool have = m_tokens.Next(token);
    while (have && token != "1.") {
        GameTag tag;
        if (token.size() > 1 && token[0] == '[' && GameTags::Find(token.substr(1), tag))
            tags[tag] = TagValue(m_tokens.ReadUntil(']'), tag);
        have = m_tokens.Next(token);
    }
    m_inMoves = have;
    m_finished = !have;
    return have;
}

void PgnGameScript::PushMove(const std::string& text, int side) {
    GameLoadStep step;
    step.kind = GameLoadStep::Kind::MoveText;
    step.text = text;
    step.side = side;
    m_pending.push_back(step);
}

void PgnGameScript::ReadMovePair() {
    std::string number, white, black;
    const bool first = m_firstPair;
    m_firstPair = false;
    if (!first) m_tokens.Next(number);
    const bool haveWhite = m_tokens.Next(white);
    const bool haveBlack = m_tokens.Next(black);
    if (!first) {
        // After a Black move: the next game's tags or a result end the game.
        if (StartsWith(number, '[') || StartsWith(white, '[') || StartsWith(black, '[') || StartsWith(number, '*') ||
            StartsWith(white, '*') || IsDecisive(number) || IsDecisive(white)) {
            m_finished = true;
            return;
        }
        m_pending.push_back(GameLoadStep::Wait());
    }
    // A last move that ends the text is still played, also without whitespace after it.
    if (!haveWhite) {
        m_finished = true;
        return;
    }
    PushMove(white, kWhite);
    if (!haveBlack || IsResult(black)) {
        m_finished = true;
        return;
    }
    m_pending.push_back(GameLoadStep::Wait());
    PushMove(black, kBlack);
}

bool PgnGameScript::Next(GameLoadStep& step) {
    if (m_pending.empty() && m_inMoves && !m_finished) ReadMovePair();
    if (m_pending.empty()) return false;
    step = m_pending.front();
    m_pending.pop_front();
    return true;
}

}  // namespace quendric
