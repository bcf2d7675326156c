#pragma once

#include "engine/EngineCommands.h"
#include "engine/EngineNotice.h"
#include "engine/EnginePorts.h"
#include "engine/EngineState.h"
#include "engine/GameTrack.h"
#include "engine/ProtocolEngine.h"

#include <memory>
#include <optional>
#include <string>

namespace quendric {

// The remaining times a chess server gave last, in seconds.
struct ServerSeconds {
    int white = 0;
    int black = 0;
};

// One side's engine in a game: its state, and what it has been told of the game. It is told
// positions and moves so that it is asked to think only when its own colour is to move, and it
// can tell whether a move it sends answers the position now on the board. What the engine is
// sent, and how its lines read, is the part of its protocol (XboardEngine, UciEngine).
class EngineSide {
public:
    // timeControl is Edit > Time Control's values, read when a search starts.
    EngineSide(int color, EngineProcessPort& link, const ProtocolGamePort& game, const EngineSeatsPort& seats,
               const EngineSessionPort& session, const GameTrack& track, const TimeControlValues& timeControl);
    ~EngineSide();

    int Color() const { return m_color; }
    EngineState& State() { return m_state; }
    const EngineState& State() const { return m_state; }
    EngineProcessPort& Link() { return m_link; }
    const EngineProcessPort& Link() const { return m_link; }
    const ProtocolGamePort& Game() const { return m_game; }
    const GameTrack& Track() const { return m_track; }
    const TimeControlValues& TimeControl() const { return m_timeControl; }
    // The times of the chess server's last clock report in this game, if any, while the
    // program is connected to the server: once it is not, the game is not the server's.
    std::optional<ServerSeconds> ServerClock() const {
        return m_session.IcsConnected() ? m_serverClock : std::nullopt;
    }
    bool IsReading() const { return m_link.IsReading(); }
    int Protocol() const { return m_state.m_nProtocol; }
    // The protocol chosen for the engine (a click in the protocol dialog counts even when it is
    // cancelled); its protocol object is replaced when the protocol is another one's.
    void SetProtocol(int protocol);
    void SetUciMoveSetting(int setting) { m_nUciMove = setting; }
    int UciMoveSetting() const { return m_nUciMove; }

    void Write(const std::string& line) { m_link.WriteLine(line); }
    void Write(const CommandLines& lines);

    // The engine plays the game: its side is an engine side that does not only analyse.
    bool Plays() const;
    // Analyze is on for an engine side: the engine thinks about every position of the board
    // without playing.
    bool Analyses() const;
    // Its colour is to move in the game (and no book move is on its way for it).
    bool IsToMove() const;
    // The book answers for the engine in this position: the engine is told the moves but not
    // asked to think.
    void HoldForBook(bool on) { m_bBookHold = on; }
    bool IsHeldForBook() const { return m_bBookHold; }
    bool IsThinking() const { return m_bThinking; }
    // The position (as PositionKey) an answer is due for, while thinking.
    const std::string& ThinkingPosition() const { return m_strThinkingPosition; }
    void MarkThinking(const std::string& positionKey);
    void ClearThinking() { m_bThinking = false; }
    bool HasFeature(const std::string& key) const;
    // Ping numbers run on over restarts and protocol changes of the side, so that a late pong
    // of an earlier run never matches.
    int NextPingNumber() { return ++m_nPingCounter; }

    // A freshly started engine: nothing is known of its board yet.
    void OnStarted();
    // The start-up sequence of the protocol.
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
    // The game ended by the rules: the engine is told in its protocol, and awaited no more.
    void OnGameEnded(const std::string& result, const std::string& reason);
    // Move Now: think now if its colour is to move (a UCI engine already thinking moves at once).
    void MoveNow();

    // The menus' Ponder and Analyze toggles, Edit > Levels and Edit > Time Control, and the
    // remaining times from a chess server (own and the other side's).
    void SendPonder(bool on);
    // Analysis on: the engine thinks about the board's position and follows the board. Off: it
    // plays again (asked to move when its colour is to move).
    void SendAnalyze(bool on);
    void SendLevel(const EngineLevel& level);
    void SendTimeControl(const TimeControlValues& values);
    void SendClockTimes(int ownSeconds, int otherSeconds);

    // The position the engine's thinking lines are of now; nothing when they may be of an older
    // search, or it does not search.
    std::optional<std::string> SearchedFen() const;
    // The number of lines (principal variations) the engine thinks of: false when it offers no
    // choice. An analysis running starts again with the new number.
    bool SetLineCount(int count);
    bool OffersLineCount() const;

    // One line of the engine's output, read as its protocol reads it.
    EngineNotice ReadLine(const std::string& line) const;

    // A move line arrived: true when it answers the position on the board for this engine's
    // colour; anything else (a late answer to a position taken back, an answer nobody asked for)
    // is false.
    bool TakeAnswer();
    // The move was refused by the board: the engine's idea of the game is wrong.
    void OnMoveRefused();
    void OnPong(const std::string& number);
    void OnIllegalMove();

private:
    // Analysis of the position on the board, or none of a position no engine can take.
    void AnalyseBoard();

    int m_color;
    EngineProcessPort& m_link;
    const ProtocolGamePort& m_game;
    const EngineSeatsPort& m_seats;
    const EngineSessionPort& m_session;
    const GameTrack& m_track;
    const TimeControlValues& m_timeControl;
    std::optional<ServerSeconds> m_serverClock;
    EngineState m_state;
    int m_nUciMove = kUciFenString;
    std::unique_ptr<ProtocolEngine> m_protocol;

    // An answer is due for this position.
    bool m_bThinking = false;
    std::string m_strThinkingPosition;
    bool m_bBookHold = false;
    int m_nPingCounter = 0;
};

}  // namespace quendric
