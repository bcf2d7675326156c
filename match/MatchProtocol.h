#pragma once
// What a match says to an engine and reads from it, one class per protocol. No process here:
// the commands come out as lines and the engine's lines go in, so the talk can be tested as
// text. Any line of any length is safe.
#include "core/Position.h"
#include "engine/AnalysisLine.h"
#include "match/MatchOptions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quendric {

// The clocks when the engine is asked to move, in milliseconds.
struct ClockReading {
    std::int64_t ownMs = 0;
    std::int64_t otherMs = 0;
    std::int64_t ownIncrementMs = 0;
    std::int64_t otherIncrementMs = 0;
    int movesToGo = 0;  // 0: the rest of the game
};

struct EngineReply {
    enum class Kind { None, HandshakeDone, Ready, Move, Thinking, Resign, Claim, Name };
    Kind kind = Kind::None;
    std::string text;                    // Move: the move text; Claim: "1-0", "0-1" or "1/2-1/2"; Name
    std::string ponder;                  // Move: the reply the engine expects, when it names one
    std::optional<AnalysisLine> thinking;  // Thinking
};

class MatchProtocol {
public:
    virtual ~MatchProtocol() = default;
    // The first lines after the engine starts.
    virtual std::vector<std::string> Handshake() = 0;
    // The lines after the handshake: the options, then a request the engine answers with Ready.
    virtual std::vector<std::string> Configure(const EngineConfig& config) = 0;
    // A new game from start; the engine answers with Ready.
    virtual std::vector<std::string> NewGame(const EngineConfig& config, const Position& start) = 0;
    // The engine is to move after the moves (coordinates) played from the game's start.
    virtual std::vector<std::string> Go(const EngineConfig& config, const Position& start,
                                        const std::vector<std::string>& moves, const ClockReading& clocks) = 0;
    // After its move the engine thinks on the opponent's time about the reply it expects, the
    // last of moves. Empty when the protocol leaves pondering to the engine.
    virtual std::vector<std::string> Ponder(const EngineConfig& config, const Position& start,
                                            const std::vector<std::string>& moves, const ClockReading& clocks) {
        (void)config, (void)start, (void)moves, (void)clocks;
        return {};
    }
    // The game is over: the engine stops thinking.
    virtual std::vector<std::string> Stop() = 0;
    virtual EngineReply Read(const std::string& line) = 0;
    // Lines to answer a line with at once (xboard's "accepted" for features).
    virtual std::vector<std::string> TakeAnswers() { return {}; }
};

std::unique_ptr<MatchProtocol> MakeMatchProtocol(EngineConfig::Protocol protocol);

}  // namespace quendric
