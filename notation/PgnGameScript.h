#pragma once

#include "notation/GameLoadScript.h"
#include "core/GameTags.h"
#include "notation/PgnText.h"
#include "core/PieceCode.h"

#include <deque>
#include <string>

namespace quendric {

// The first game of a PGN text (ReadPgn without its records): the tags, then the moves paired
// strictly as move number and two moves, with a wait before every move but the first. The side
// to move of the FEN tag moves first (White without one), and the sides alternate from there;
// a game that begins with Black's move ("20... Rc7") has its first move alone before the pairs.
// Reading stops at a result, at the next game's first tag, or at the end of the text.
class PgnGameScript : public GameLoadScript {
public:
    explicit PgnGameScript(const std::string& text);
    PgnGameScript(const PgnGameScript&) = delete;
    PgnGameScript& operator=(const PgnGameScript&) = delete;

    // Reads the tags up to the first move number or move into tags (the thirteen known ones;
    // tags not present keep their values). True when the game has moves; a result first ends it.
    bool ReadTags(GameTags& tags);
    bool Next(GameLoadStep& step) override;

    static bool IsResult(const std::string& token);

private:
    void ReadMovePair();
    // Queues a move for the side whose turn it is in the text, and gives the turn to the other.
    void PushMove(std::string text, std::string comment);
    // The next token that is no comment, with the text of the comments right after it (when
    // comment is given).
    bool NextToken(std::string& token, std::string* comment);

    std::string m_text;
    PgnTokenizer m_tokens;
    std::deque<GameLoadStep> m_pending;
    bool m_inMoves = false;
    bool m_firstPair = true;
    bool m_finished = false;
    int m_nextSide = kWhite;
};

}  // namespace quendric
