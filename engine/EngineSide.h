#pragma once

#include "engine/EngineCommands.h"
#include "engine/EnginePorts.h"
#include "engine/EngineState.h"
#include "engine/GameTrack.h"

#include <string>

namespace quendric {

// One side's engine in a game: its state, and what it has been told of the game. It is told
// positions and moves so that it is asked to think only when its own colour is to move, and it
// can tell whether a move it sends answers the position now on the board.
class EngineSide {
public:
    // The engine's own settling time after "xboard" before more commands reach it.
    static constexpr int kXboardSettleMs = 150;

    EngineSide(int color, EngineLink& link, EngineGame& game, const GameTrack& track);

    int Color() const { return m_color; }
    EngineState& State() { return m_state; }
    const EngineState& State() const { return m_state; }
    EngineLink& Link() { return m_link; }
    const EngineLink& Link() const { return m_link; }
    bool IsReading() const { return m_link.IsReading(); }
    int Protocol() const { return m_state.m_nProtocol; }
    void SetUciMoveSetting(int setting) { m_nUciMove = setting; }

    void Write(const std::string& line) { m_link.WriteLine(line); }
    void Write(const CommandLines& lines);

    // The engine plays the game: its side is an engine side that does not only analyse.
    bool Plays() const;
    // Its colour is to move in the game.
    bool IsToMove() const;
    bool IsThinking() const { return m_bThinking; }

    // A freshly started engine: nothing is known of its board yet.
    void OnStarted();
    // The start-up sequence of the protocol; after "xboard" the rest waits a moment.
    void SendStartup(const EngineLevel& level);
    // After Quit or the end of the process: nothing is known, nothing is awaited.
    void OnStopped();

    // A move was made on the board. previousFen is the position before it when known (empty
    // otherwise); fromThisEngine when this engine sent it.
    void OnMovePlayed(const std::string& previousFen, const std::string& moveText, bool fromThisEngine);
    // The position changed in another way (Undo, Go to, a loaded position, Set Board...): the
    // engine is given the position and asked to think if its colour is to move.
    void SetPosition();
    // The board is being edited or replayed: stop thinking and forget the position.
    void Halt();
    void NewGame();
    // Move Now: think now if its colour is to move (a UCI engine already thinking moves at once).
    void MoveNow();

    // A move line arrived: true when it answers the position on the board for this engine's
    // colour; anything else (a late answer to a position taken back, an answer nobody asked for)
    // is false.
    bool TakeAnswer();
    // The move was refused by the board: the engine's idea of the game is wrong.
    void OnMoveRefused();
    void OnPong(const std::string& number);
    void OnIllegalMove();

private:
    void StartThinking();
    void Ping();
    bool HasFeature(const std::string& key) const;
    std::string PositionLine() const;

    int m_color;
    EngineLink& m_link;
    EngineGame& m_game;
    const GameTrack& m_track;
    EngineState m_state;
    int m_nUciMove = kUciFenString;

    // What the engine holds (WinBoard): the position (as PositionKey), force mode and the colour
    // it plays.
    bool m_bKnown = false;
    std::string m_strKnownPosition;
    bool m_bForce = false;
    int m_nPlays = 0;
    // An answer is due for this position.
    bool m_bThinking = false;
    std::string m_strThinkingPosition;
    // UCI: searches started and not yet answered, and how many of them answer old positions.
    int m_nOpenSearches = 0;
    int m_nStaleSearches = 0;
    // WinBoard: moves are late until the engine answers this ping.
    int m_nPingCounter = 0;
    int m_nAwaitedPong = 0;
    // One new start per position after a refused move, so a confused engine cannot loop.
    std::string m_strRetriedPosition;
};

}  // namespace quendric
