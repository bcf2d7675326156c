#pragma once

#include "clock/GameClock.h"
#include "core/ChessGame.h"
#include "core/GamePorts.h"
#include "core/GameTags.h"
#include "engine/EnginePorts.h"

#include <functional>
#include <string>

namespace quendric {

// The engines' view of the real game: positions as FEN, moves as coordinate text, engine moves
// played through the move-text reader, and which sides the engines play (the rest of the
// program asks the engine port).
class GameForEngines : public EngineGamePort {
public:
    GameForEngines(ChessGame& game, GameClock& clock, GameEventPort& events, GameDisplayPort& display, GameTags& tags);

    // The action log, and whether a chess server is connected (none until set).
    void SetActionLog(std::function<void(const std::string&)> log) { m_log = std::move(log); }
    void SetIcsConnected(std::function<bool()> connected) { m_icsConnected = std::move(connected); }
    // Whether this program watches someone else's game (none until set).
    void SetObserving(std::function<bool()> observing) { m_observing = std::move(observing); }

    std::string CurrentFen() const override;
    int SideToMove() const override;
    int HistoryIndex() const override { return m_game.HistoryIndex(); }
    std::vector<std::string> MovesSoFar(bool& movesKnown) const override;
    std::string CurrentMoveText() const override;
    // Coordinate texts go through the game's door for moves, only with a piece of side on the
    // from-square, and a promotion letter chooses the piece (an engine is never asked).
    bool PlayEngineMove(const std::string& text, int side) override;

    int TurnValue() const override { return m_game.TurnColor(); }
    bool PeerConnected() const override { return m_game.PeerConnected(); }
    bool IsGameOver() const override { return m_game.IsOver(); }
    std::optional<ClockTimes> ChessClockTimes() const override { return m_clock.EngineTimes(); }
    bool ObserverMode() const override { return m_observing && m_observing(); }
    bool IcsConnected() const override { return m_icsConnected && m_icsConnected(); }
    bool IsEngineSide(int color) const override;
    void SetEngineSide(int color, bool on) override;
    bool IsAnalyzeOnly(int color) const override;
    void SetAnalyzeOnly(int color, bool on) override;
    void SetGamePaused(bool paused) override { m_clock.MarkPaused(paused); }
    void Dispatch(const GameEvent& event, Origin origin) override { m_events.Dispatch(event, origin); }
    void SetPlayerName(int color, const std::string& name) override;
    std::string CurrentMoveComment() const override;
    void SetCurrentMoveComment(const std::string& comment) override;
    void Redraw() override { m_display.Redraw(); }
    void LogAction(const std::string& text) override {
        if (m_log) m_log(text);
    }

private:
    ChessGame& m_game;
    GameClock& m_clock;
    GameEventPort& m_events;
    GameDisplayPort& m_display;
    GameTags& m_tags;
    std::function<void(const std::string&)> m_log;
    std::function<bool()> m_icsConnected;
    std::function<bool()> m_observing;
    // The sides given to engines, and those whose engine only analyses.
    bool m_whiteIsEngine = false;
    bool m_blackIsEngine = false;
    bool m_whiteAnalyzeOnly = false;
    bool m_blackAnalyzeOnly = false;
};

}  // namespace quendric
