#pragma once

#include "notation/GameLoadScript.h"
#include "core/GameTags.h"
#include "notation/PgnText.h"

#include <deque>
#include <string>

namespace quendric {

// The first game of a PGN text (ReadPgn without its records): the tags, then the moves paired
// strictly as move number, White move, Black move, with a wait before every move but the first.
// Reading stops at a result, at the next game's first tag, or at the end of the text.
class PgnGameScript : public GameLoadScript {
public:
    explicit PgnGameScript(const std::string& text);
    PgnGameScript(const PgnGameScript&) = delete;
    PgnGameScript& operator=(const PgnGameScript&) = delete;

    // Reads the tags up to the token "1." into tags (the thirteen known ones; tags not present
    // keep their values). True when the moves begin; a game that begins with Black's move
    // ("1...") never meets "1." and has no moves.
    bool ReadTags(GameTags& tags);
    bool Next(GameLoadStep& step) override;

    static bool IsResult(const std::string& token);

private:
    void ReadMovePair();
    void PushMove(const std::string& text, int side);

    std::string m_text;
    PgnTokenizer m_tokens;
    std::deque<GameLoadStep> m_pending;
    bool m_inMoves = false;
    bool m_firstPair = true;
    bool m_finished = false;
};

}  // namespace quendric
