#pragma once

#include "engine/ProtocolEngine.h"

#include <string>

namespace quendric {

// Every line of either protocol, read as the engine of side wrote it: what an engine whose
// protocol is not chosen is read by.
EngineNotice ReadLineOfAnyProtocol(int side, const std::string& line);

// The side of an engine started before a protocol was chosen: it gets no start-up and no
// positions, but the moves played, "ucinewgame", Move Now's "go" and the UCI texts of the
// Ponder toggle; it is not asked to analyse.
class NoProtocolEngine : public ProtocolEngine {
public:
    explicit NoProtocolEngine(EngineSide& side) : ProtocolEngine(side) {}

    bool Serves(int protocol) const override { return !IsWinBoard(protocol) && !IsUci(protocol); }
    void SendStartup(const EngineLevel&) override {}
    void NewGame() override;
    void SetPosition(const std::string&) override {}
    void OnMovePlayed(const std::string& previousFen, const std::string& moveText) override;
    void Halt() override {}
    void MoveNow() override;
    // It is never asked to think, so no move of its own is ever due.
    bool AcceptsAnswer() override { return true; }

    CommandLines PonderCommands(bool on) const override;
    CommandLines LevelCommands(const EngineLevel&) const override { return {}; }
    CommandLines TimeControlCommands(const TimeControlValues&) const override { return {}; }
    CommandLines ClockTimeCommands(int, int) const override { return {}; }
    EngineNotice ReadLine(const std::string& line) const override;
};

}  // namespace quendric
