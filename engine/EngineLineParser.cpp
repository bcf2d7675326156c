/*
 * Sorts an engine's output line into a notice by the keyword it starts with. ReadSharedEngineLine
 * tries the keywords in turn and returns at the first match; MakeNotice then picks the code for
 * the engine's side and keeps the whole line as text. Moves go through MoveNotice, which keeps
 * only the first word.
 */
#include "engine/EngineLineParser.h"

#include "core/PieceCode.h"

namespace quendric {

// Matches only at the start and in exact case, and longer words match too: "resigns" starts with
// "resign".
bool StartsWithKeyword(const std::string& line, const char* keyword) { return line.rfind(keyword, 0) == 0; }

std::string WithoutLineBreaks(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (char ch : line)
        if (ch != '\r' && ch != '\n') out += ch;
    return out;
}

EngineNotice MakeNotice(EngineLineKind kind, int side, int whiteCode, int blackCode, std::string text) {
    EngineNotice notice;
    notice.kind = kind;
    notice.side = side;
    // Any side other than kWhite gets the black code.
    notice.code = side == kWhite ? whiteCode : blackCode;
    notice.text = std::move(text);
    return notice;
}

std::string UpToFirstBlank(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ') ++end;
    return text.substr(0, end);
}

EngineNotice MoveNotice(int side, const std::string& text) {
    return MakeNotice(EngineLineKind::Move, side, kNoticeMove, kNoticeMove, UpToFirstBlank(text));
}

EngineNotice ReadSharedEngineLine(int side, const std::string& line) {
    const auto starts = [&line](const char* keyword) { return StartsWithKeyword(line, keyword); };
    using K = EngineLineKind;
    if (starts("checkmate")) return MakeNotice(K::Checkmate, side, kNoticeCheckmate, kNoticeCheckmate, line);
    if (starts("1-0")) return MakeNotice(K::WhiteWins, side, kNoticeWhiteWinsWhite, kNoticeWhiteWinsBlack, line);
    if (starts("0-1")) return MakeNotice(K::BlackWins, side, kNoticeBlackWinsWhite, kNoticeBlackWinsBlack, line);
    if (starts("1/2-1/2") || starts("offer draw"))
        return MakeNotice(K::DrawClaim, side, kNoticeDrawWhite, kNoticeDrawBlack, line);
    if (starts("Illegal move") || starts("illegal move") || starts("illegal user move"))
        return MakeNotice(K::IllegalMove, side, kNoticeIllegalWhite, kNoticeIllegalBlack, line);
    if (starts("Error")) return MakeNotice(K::Error, side, kNoticeErrorWhite, kNoticeErrorBlack, line);
    if (starts("resign")) return MakeNotice(K::Resign, side, kNoticeResignWhite, kNoticeResignBlack, line);
    if (starts("tellopponent"))
        return MakeNotice(K::TellOpponent, side, kNoticeTellOpponentWhite, kNoticeTellOpponentBlack, line);
    if (starts("tellothers"))
        return MakeNotice(K::TellOthers, side, kNoticeTellOthersWhite, kNoticeTellOthersBlack, line);
    if (starts("Hint")) return MakeNotice(K::Hint, side, kNoticeHintWhite, kNoticeHintBlack, line);
    // No keyword matched: only the side is set, and the other members keep their defaults.
    EngineNotice other;
    other.side = side;
    return other;
}

}  // namespace quendric
