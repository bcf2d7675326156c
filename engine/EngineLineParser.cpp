#include "engine/EngineLineParser.h"

#include "core/PieceCode.h"

namespace quendric {

namespace {

bool StartsWith(const std::string& line, const char* keyword) { return line.rfind(keyword, 0) == 0; }

std::string WithoutLineBreaks(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (char ch : line)
        if (ch != '\r' && ch != '\n') out += ch;
    return out;
}

// Move texts end at the first blank or control character: what follows (a "ponder" move, a
// comment) is not part of the move.
std::string TrimMoveText(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ') ++end;
    return text.substr(0, end);
}

// The value after "name " or "author " in an id line, found after the start of the line.
bool IdValue(const std::string& line, const char* key, std::string& value) {
    const std::string word(key);
    const std::size_t at = line.find(word, 1);
    if (at == std::string::npos) return false;
    const std::size_t start = at + word.size() + 1;
    value = start < line.size() ? line.substr(start) : std::string();
    return true;
}

EngineNotice Notice(EngineLineKind kind, int side, int white, int black, std::string text) {
    EngineNotice notice;
    notice.kind = kind;
    notice.side = side;
    notice.code = side == kWhite ? white : black;
    notice.text = std::move(text);
    return notice;
}

EngineNotice MoveNotice(int side, const std::string& text) {
    return Notice(EngineLineKind::Move, side, kNoticeMove, kNoticeMove, TrimMoveText(text));
}

}  // namespace

EngineNotice ParseEngineLine(int side, const std::string& line) {
    if (StartsWith(line, "move ")) return MoveNotice(side, line.substr(5));
    if (StartsWith(line, "bestmove ")) {
        // "bestmove e2e4 ponder e7e5": the move is the first word.
        std::string rest = line.substr(9);
        const std::size_t space = rest.find(' ');
        if (space != std::string::npos && space != 0) rest.resize(space);
        return MoveNotice(side, rest);
    }
    const std::size_t dots = line.find(". ... ");
    if (dots != std::string::npos && dots > 0) return MoveNotice(side, line.substr(dots + 6));

    EngineNotice notice;
    notice.side = side;
    if (StartsWith(line, "id ")) {
        if (IdValue(line, "name", notice.text)) notice.kind = EngineLineKind::IdName;
        else if (IdValue(line, "author", notice.text)) notice.kind = EngineLineKind::IdAuthor;
        return notice;
    }
    if (StartsWith(line, "option")) {
        notice.kind = EngineLineKind::Option;
        notice.text = WithoutLineBreaks(line);
        return notice;
    }
    if (StartsWith(line, "uciok")) return Notice(EngineLineKind::UciOk, side, kNoticeUciOkWhite, kNoticeUciOkBlack, line);
    if (StartsWith(line, "readyok"))
        return Notice(EngineLineKind::ReadyOk, side, kNoticeReadyOkWhite, kNoticeReadyOkBlack, line);
    if (StartsWith(line, "checkmate"))
        return Notice(EngineLineKind::Checkmate, side, kNoticeCheckmate, kNoticeCheckmate, line);
    if (StartsWith(line, "feature"))
        return Notice(EngineLineKind::Feature, side, kNoticeFeatureWhite, kNoticeFeatureBlack, WithoutLineBreaks(line));
    if (StartsWith(line, "1-0"))
        return Notice(EngineLineKind::WhiteWins, side, kNoticeWhiteWinsWhite, kNoticeWhiteWinsBlack, line);
    if (StartsWith(line, "0-1"))
        return Notice(EngineLineKind::BlackWins, side, kNoticeBlackWinsWhite, kNoticeBlackWinsBlack, line);
    if (StartsWith(line, "1/2-1/2") || StartsWith(line, "offer draw"))
        return Notice(EngineLineKind::DrawClaim, side, kNoticeDrawWhite, kNoticeDrawBlack, line);
    if (StartsWith(line, "Illegal move") || StartsWith(line, "illegal move") || StartsWith(line, "illegal user move"))
        return Notice(EngineLineKind::IllegalMove, side, kNoticeIllegalWhite, kNoticeIllegalBlack, line);
    if (StartsWith(line, "Error")) return Notice(EngineLineKind::Error, side, kNoticeErrorWhite, kNoticeErrorBlack, line);
    if (StartsWith(line, "resign"))
        return Notice(EngineLineKind::Resign, side, kNoticeResignWhite, kNoticeResignBlack, line);
    if (StartsWith(line, "tellopponent"))
        return Notice(EngineLineKind::TellOpponent, side, kNoticeTellOpponentWhite, kNoticeTellOpponentBlack, line);
    if (StartsWith(line, "tellothers"))
        return Notice(EngineLineKind::TellOthers, side, kNoticeTellOthersWhite, kNoticeTellOthersBlack, line);
    if (StartsWith(line, "Hint")) return Notice(EngineLineKind::Hint, side, kNoticeHintWhite, kNoticeHintBlack, line);
    if (StartsWith(line, "pong ")) {
        notice.kind = EngineLineKind::Pong;
        notice.text = TrimMoveText(line.substr(5));
    }
    return notice;
}

}  // namespace quendric
