#include "engine/EngineSide.h"

#include "core/PieceCode.h"
#include "engine/EngineFeatures.h"

namespace quendric {

EngineSide::EngineSide(int color, EngineLink& link, EngineGame& game, const GameTrack& track)
    : m_color(color), m_link(link), m_game(game), m_track(track) {}

void EngineSide::Write(const CommandLines& lines) {
    for (const std::string& line : lines) m_link.WriteLine(line);
}

bool EngineSide::Plays() const { return m_game.IsEngineSide(m_color) && !m_game.IsAnalyzeOnly(m_color); }

bool EngineSide::IsToMove() const { return m_game.SideToMove() == m_color; }

bool EngineSide::HasFeature(const std::string& key) const { return quendric::HasFeature(m_state.m_features, key); }

void EngineSide::OnStarted() {
    // What a WinBoard engine does before its first "new" is its own choice (fairymax waits in
    // force mode): it is given the whole position the first time it has to know it.
    m_bKnown = false;
    m_bForce = false;
    m_nPlays = 0;
    m_bThinking = false;
    m_nOpenSearches = m_nStaleSearches = 0;
    m_nAwaitedPong = 0;
    m_strRetriedPosition.clear();
}

void EngineSide::SendStartup(const EngineLevel& level) {
    const CommandLines lines = StartupCommands(m_state.m_nProtocol, level);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        m_link.WriteLine(lines[i]);
        if (lines[i] == "xboard" && i + 1 < lines.size()) m_link.HoldWrites(kXboardSettleMs);
    }
}

void EngineSide::OnStopped() {
    m_bKnown = false;
    m_bThinking = false;
    m_nOpenSearches = m_nStaleSearches = 0;
    m_nAwaitedPong = 0;
}

void EngineSide::Ping() {
    if (!HasFeature("ping")) return;
    m_nAwaitedPong = ++m_nPingCounter;
    Write("ping " + std::to_string(m_nAwaitedPong));
}

std::string EngineSide::PositionLine() const {
    UciGameText text;
    text.currentFen = m_game.CurrentFen();
    if (m_nUciMove == kUciStartPosition) {
        text.startFen = m_track.startFen;
        text.moves = m_game.MovesSoFar(text.movesKnown);
    }
    return UciPositionCommand(m_nUciMove, text);
}

void EngineSide::StartThinking() {
    const std::string fen = PositionKey(m_game.CurrentFen());
    if (IsUci(Protocol())) {
        if (m_nOpenSearches > 0) {
            Write("stop");
            m_nStaleSearches = m_nOpenSearches;
        }
        Write(PositionLine());
        Write(UciGoCommand());
        ++m_nOpenSearches;
    } else if (m_bForce || m_nPlays != m_color) {
        Write("go");
        m_bForce = false;
        m_nPlays = m_color;
    }
    m_bThinking = true;
    m_strThinkingPosition = fen;
}

void EngineSide::OnMovePlayed(const std::string& previousFen, const std::string& moveText, bool fromThisEngine) {
    if (!IsReading() || !m_game.IsEngineSide(m_color) || m_game.IsAnalyzeOnly(m_color)) return;
    const std::string fen = PositionKey(m_game.CurrentFen());
    if (fromThisEngine) {
        // The engine made this move on its own board already.
        m_bKnown = true;
        m_strKnownPosition = fen;
        m_bThinking = false;
        return;
    }
    const int protocol = Protocol();
    if (IsUci(protocol)) {
        if (IsToMove()) {
            StartThinking();
        } else if (m_nOpenSearches > 0) {
            Write("stop");
            m_nStaleSearches = m_nOpenSearches;
            m_bThinking = false;
        }
        return;
    }
    if (!IsWinBoard(protocol)) {
        Write(moveText);
        return;
    }
    if (m_bKnown && !previousFen.empty() && m_strKnownPosition == PositionKey(previousFen)) {
        // A move for the engine's own colour, made by someone else, must not be answered.
        if (!m_bForce && (!IsToMove() || m_nPlays != m_color)) {
            Write("force");
            m_bForce = true;
            if (m_bThinking) Ping();
            m_bThinking = false;
        }
        Write(moveText);
        m_strKnownPosition = fen;
        if (IsToMove()) {
            if (m_bForce) {
                StartThinking();
            } else {
                m_bThinking = true;
                m_strThinkingPosition = fen;
            }
        }
        return;
    }
    SetPosition();
}

void EngineSide::SetPosition() {
    if (!IsReading()) return;
    const int protocol = Protocol();
    const std::string fen = m_game.CurrentFen();
    if (!IsPlayablePosition(fen)) {
        Halt();
        return;
    }
    if (IsUci(protocol)) {
        if (m_nOpenSearches > 0) {
            Write("stop");
            m_nStaleSearches = m_nOpenSearches;
        }
        m_bThinking = false;
        if (Plays() && IsToMove()) StartThinking();
        else Write(PositionLine());
        return;
    }
    if (!IsWinBoard(protocol)) return;
    const bool wasThinking = m_bThinking;
    Write(WinBoardSetBoardCommands(fen, protocol == kWinBoard2 && HasFeature("setboard")));
    m_bKnown = true;
    m_strKnownPosition = PositionKey(fen);
    m_bForce = true;
    m_bThinking = false;
    if (wasThinking) Ping();
    if (Plays() && IsToMove()) StartThinking();
}

void EngineSide::Halt() {
    if (!IsReading()) return;
    if (IsUci(Protocol())) {
        if (m_nOpenSearches > 0) {
            Write("stop");
            m_nStaleSearches = m_nOpenSearches;
        }
    } else if (IsWinBoard(Protocol())) {
        if (!m_bForce) {
            Write("force");
            m_bForce = true;
        }
        if (m_bThinking) Ping();
    }
    m_bThinking = false;
    m_bKnown = false;
}

void EngineSide::NewGame() {
    if (!IsReading()) return;
    const int protocol = Protocol();
    if (IsWinBoard(protocol)) {
        const bool wasThinking = m_bThinking;
        Write("new");
        m_bForce = false;
        m_nPlays = kBlack;
        m_bThinking = false;
        const std::string fen = m_game.CurrentFen();
        m_bKnown = IsInitialPosition(fen);
        m_strKnownPosition = PositionKey(fen);
        if (wasThinking) Ping();
        return;
    }
    if (m_nOpenSearches > 0) {
        Write("stop");
        m_nStaleSearches = m_nOpenSearches;
    }
    m_bThinking = false;
    Write(NewGameCommand(protocol));
}

void EngineSide::MoveNow() {
    if (!IsReading() || !Plays() || !IsToMove()) return;
    const std::string key = PositionKey(m_game.CurrentFen());
    if (m_bThinking && m_strThinkingPosition == key) {
        // A UCI search answers at once when stopped; its answer still counts.
        if (IsUci(Protocol())) Write("stop");
        return;
    }
    if (IsUci(Protocol())) {
        StartThinking();
    } else if (IsWinBoard(Protocol())) {
        if (m_bKnown && m_strKnownPosition == key && IsPlayablePosition(m_game.CurrentFen())) StartThinking();
        else SetPosition();
    } else {
        Write("go");
    }
}

bool EngineSide::TakeAnswer() {
    if (!IsReading()) return false;
    if (IsUci(Protocol())) {
        if (m_nOpenSearches == 0) return false;
        --m_nOpenSearches;
        if (m_nStaleSearches > 0) {
            --m_nStaleSearches;
            return false;
        }
    } else if (m_nAwaitedPong != 0) {
        return false;
    }
    if (!m_bThinking) return false;
    m_bThinking = false;
    return Plays() && IsToMove() && PositionKey(m_game.CurrentFen()) == m_strThinkingPosition;
}

void EngineSide::OnMoveRefused() {
    m_bKnown = false;
    if (!IsWinBoard(Protocol()) || !Plays() || !IsToMove()) return;
    const std::string fen = PositionKey(m_game.CurrentFen());
    if (m_strRetriedPosition == fen) return;
    m_strRetriedPosition = fen;
    SetPosition();
}

void EngineSide::OnPong(const std::string& number) {
    if (m_nAwaitedPong != 0 && number == std::to_string(m_nAwaitedPong)) m_nAwaitedPong = 0;
}

void EngineSide::OnIllegalMove() {
    if (!IsWinBoard(Protocol())) return;
    // The engine did not take a move it was sent: its board is not the game's.
    m_bKnown = false;
    if (!m_bThinking) return;
    m_bThinking = false;
    OnMoveRefused();
}

}  // namespace quendric
