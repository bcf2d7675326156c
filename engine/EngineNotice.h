#pragma once

#include <string>

namespace quendric {

// What one line of engine output means. Everything not listed is kept in the transcript only.
enum class EngineLineKind {
    Other,
    Move,          // "move X", "bestmove X [ponder Y]", "N. ... X"
    IdName,        // UCI "id name ..."
    IdAuthor,      // UCI "id author ..."
    Option,        // UCI "option ..."
    UciOk,
    ReadyOk,
    Checkmate,
    Feature,       // WinBoard "feature ..."
    WhiteWins,     // "1-0 ..."
    BlackWins,     // "0-1 ..."
    DrawClaim,     // "1/2-1/2 ..." or "offer draw"
    IllegalMove,   // "Illegal move", "illegal move", "illegal user move"
    Error,
    Resign,
    TellOpponent,
    TellOthers,
    Hint,
    Pong,          // "pong N", the answer to our "ping N"
};

// The classification of one engine line, made without touching any state.
struct EngineNotice {
    EngineLineKind kind = EngineLineKind::Other;
    // 2 White, 1 Black: the engine that wrote the line.
    int side = 0;
    // The notice number of this line (0..27), -1 for lines that post none (id, option, other).
    int code = -1;
    // Move: the move text; IdName, IdAuthor: the value; Pong: the number; Option, Feature: the
    // line without CR and LF; every other kind: the whole line.
    std::string text;
    // Move from "bestmove X ponder Y": Y, the reply the engine expects.
    std::string ponder;
};

// Notice numbers of the engine lines, as posted to the board window.
enum EngineNoticeCode {
    kNoticeCheckmate = 0,
    kNoticeUciOkWhite = 1,
    kNoticeUciOkBlack = 2,
    kNoticeReadyOkBlack = 3,
    kNoticeReadyOkWhite = 4,
    kNoticeFeatureWhite = 5,
    kNoticeFeatureBlack = 6,
    kNoticeBlackWinsWhite = 7,
    kNoticeBlackWinsBlack = 8,
    kNoticeWhiteWinsWhite = 9,
    kNoticeWhiteWinsBlack = 10,
    kNoticeDrawBlack = 11,
    kNoticeDrawWhite = 12,
    kNoticeMove = 13,
    kNoticeIllegalWhite = 16,
    kNoticeIllegalBlack = 17,
    kNoticeErrorWhite = 18,
    kNoticeErrorBlack = 19,
    kNoticeResignWhite = 20,
    kNoticeResignBlack = 21,
    kNoticeTellOpponentWhite = 22,
    kNoticeTellOpponentBlack = 23,
    kNoticeTellOthersWhite = 24,
    kNoticeTellOthersBlack = 25,
    kNoticeHintBlack = 26,
    kNoticeHintWhite = 27,
};

}  // namespace quendric
