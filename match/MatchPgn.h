#pragma once
// A finished match game as PGN: the tags of a match game and its moves, each with the
// evaluation and the time of the engine that played it ("{+0.35/18 0.52s}"). The minimal form
// keeps the seven standard tags and the bare moves.
#include "match/MatchGameRecord.h"

#include <cstdint>
#include <string>

namespace quendric {

struct MatchGameInfo {
    std::string event = "?";
    std::string site = "?";
    std::string date = "????.??.??";
    int round = 0;
    std::string white;
    std::string black;
    std::string timeControl = "-";
    std::int64_t durationMs = 0;
    GameEndText end;
};

std::string MatchGamePgn(const MatchGameRecord& game, const MatchGameInfo& info, bool minimal);

// The final position of a game as one EPD line with its result ("... c0 \"1-0\";").
std::string MatchGameEpd(const MatchGameRecord& game, const MatchGameInfo& info);

// "01:02:03".
std::string GameDurationText(std::int64_t ms);

}  // namespace quendric
