#pragma once
// What one engine of a match has been told, and what its lines mean to the match: the ready
// waits, the pondering, and for an xboard engine the moves it has seen. Every command text and
// every line reader is the program's one implementation of each protocol (engine/UciEngine.h,
// engine/XboardEngine.h); this adds only what a match needs on top. No process here, so the talk
// can be tested as text. Any line of any length is safe.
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

class MatchEngineSession {
public:
    virtual ~MatchEngineSession() = default;
    // The first lines after the engine starts.
    virtual std::vector<std::string> Handshake() = 0;
    // The lines after the handshake: the options, then a request the engine answers with Ready.
    virtual std::vector<std::string> Configure(const EngineConfig& config) = 0;
    // A new game from start; the engine answers with Ready.
    virtual std::vector<std::string> NewGame(const EngineConfig& config, const Position& start) = 0;
    // The engine is to move after the moves played from the game's start.
    virtual std::vector<std::string> Go(const EngineConfig& config, const Position& start,
                                        const std::vector<Move>& moves, const ClockReading& clocks) = 0;
    // After its move the engine thinks on the opponent's time about the reply it expects, the
    // last of moves. Empty when the protocol leaves pondering to the engine.
    virtual std::vector<std::string> Ponder(const EngineConfig& config, const Position& start,
                                            const std::vector<Move>& moves, const ClockReading& clocks) {
        (void)config, (void)start, (void)moves, (void)clocks;
        return {};
    }
    // The game is over: the engine stops thinking.
    virtual std::vector<std::string> Stop() = 0;
    virtual EngineReply Read(const std::string& line) = 0;
    // Lines to answer a line with at once (xboard's "accepted" for features).
    virtual std::vector<std::string> TakeAnswers() { return {}; }
};

std::unique_ptr<MatchEngineSession> MakeMatchEngineSession(EngineConfig::Protocol protocol);

}  // namespace quendric
