#pragma once
// The arguments of `quendric --match`: the engines and how their games are scheduled, opened,
// judged, counted and written. Parsing only checks and stores; nothing is started here.
#include "clock/TimeControl.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quendric {

struct EngineConfig {
    enum class Protocol { Uci, Xboard };
    std::string name;
    std::string command;
    std::string folder;  // empty: the engine file's own folder
    std::vector<std::string> arguments;
    Protocol protocol = Protocol::Uci;
    std::vector<std::pair<std::string, std::string>> options;
    TimeControl timeControl;
    int depth = 0;              // 0: no limit
    std::int64_t nodes = 0;     // 0: no limit
    bool restart = false;
    std::int64_t timeMarginMs = 0;
    bool ponder = false;
};

struct OpeningSource {
    enum class Format { Pgn, Epd };
    std::string file;
    Format format = Format::Pgn;
    bool random = false;
    int plies = 1024;  // the most moves of a PGN opening played
    int start = 1;     // the first opening used, counted from 1
};

struct BookConfig {
    std::string file;
    int depth = 1024;  // plies taken from the book at most
};

struct DrawAdjudication {
    int moveNumber = 0;  // from this full move on
    int moveCount = 0;   // this many moves of each side in a row ...
    int score = 0;       // ... with |score| at most this many centipawns
};

struct ResignAdjudication {
    int moveCount = 0;   // this many moves of the loser in a row ...
    int score = 0;       // ... at or below -score (and, twosided, the winner's at or above +score)
    bool twoSided = false;
};

struct SprtConfig {
    double elo0 = 0.0;
    double elo1 = 0.0;
    double alpha = 0.05;
    double beta = 0.05;
};

struct MatchOptions {
    enum class Tournament { RoundRobin, Gauntlet };
    std::vector<EngineConfig> engines;
    int games = 1;
    int rounds = 1;
    bool repeat = false;
    int concurrency = 1;
    Tournament tournament = Tournament::RoundRobin;
    std::uint32_t seed = 0;
    std::optional<OpeningSource> openings;
    std::optional<BookConfig> book;
    std::optional<DrawAdjudication> draw;
    std::optional<ResignAdjudication> resign;
    int maxMoves = 0;
    std::string tablebasePath;
    int tablebasePieces = 7;
    std::optional<SprtConfig> sprt;
    std::string pgnOut;
    bool pgnMinimal = false;
    std::string epdOut;
    bool recover = false;
    int ratingInterval = 10;
    int waitMs = 0;
    int shardIndex = 1;  // 1 .. shardCount
    int shardCount = 1;
    // A move that takes longer when no clock limits it loses as a stalled connection.
    std::int64_t stallMs = 60000;
};

struct MatchOptionsRead {
    std::optional<MatchOptions> options;
    std::string error;  // why not, when options is empty
};

// The arguments after "--match".
MatchOptionsRead ParseMatchOptions(const std::vector<std::string>& arguments);

// The arguments after "--match-merge": [-repeat] [-sprt ...] and the PGN files.
struct MergeOptions {
    bool repeat = false;
    std::optional<SprtConfig> sprt;
    std::vector<std::string> files;
};
struct MergeOptionsRead {
    std::optional<MergeOptions> options;
    std::string error;
};
MergeOptionsRead ParseMergeOptions(const std::vector<std::string>& arguments);


}  // namespace quendric
