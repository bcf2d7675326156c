#pragma once
// One engine of a match: its process, its protocol, and the replies a game waits for (the end
// of the handshake, ready, a move), each with a time limit. Runs on the thread's event loop.
#include "engine/CEngineProcess.h"
#include "match/MatchEngineSession.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quendric {

class CMatchEngine : public QObject {
    Q_OBJECT
public:
    // How the engine failed: it ended, or a reply did not come in time.
    enum class Failure { Crashed, Exited, Stalled };

    CMatchEngine(const EngineConfig& config, int index, QObject* parent = nullptr);
    ~CMatchEngine() override;

    const EngineConfig& Config() const { return m_config; }
    int Index() const { return m_index; }
    // Starts the process; false with the reason when it could not be started.
    bool Start(std::string& error);
    bool IsRunning() const { return m_process.IsLoaded() && !m_bFailed; }
    qint64 ProcessId() const { return m_process.ProcessId(); }

    // Handlers of the game using the engine (replaced for each game).
    void SetMoveHandler(std::function<void(const std::string&, const std::optional<AnalysisLine>&)> h) { m_onMove = std::move(h); }
    void SetFailureHandler(std::function<void(Failure)> h) { m_onFailure = std::move(h); }
    // A resignation ("0-1" from White counts as one) or a claim of a result.
    void SetClaimHandler(std::function<void(const std::string&)> h) { m_onClaim = std::move(h); }

    // ready is called once the engine has answered (handshake and options the first time).
    void PrepareGame(const Position& start, std::function<void()> ready, int timeoutMs);
    // The engine's move is delivered to the move handler; no time limit here (the game keeps
    // the clock).
    void Go(const Position& start, const std::vector<Move>& moves, const ClockReading& clocks);
    // Thinks on the opponent's time about the reply it expected with its last move, when its
    // configuration asks for it and the reply is legal in the game's position.
    void Ponder(const Position& start, const std::vector<Move>& moves, const Position& now,
                const ClockReading& clocks);
    // The game is over for this engine.
    void StopThinking();
    // "quit", then the process is ended.
    void Quit();

private:
    void OnLine(const std::string& line);
    void OnEnd(const EngineEnd& end);
    void Write(const std::vector<std::string>& lines);
    void Fail(Failure failure);
    void WaitFor(EngineReply::Kind kind, std::function<void()> then, int timeoutMs);

    EngineConfig m_config;
    int m_index = 0;
    std::unique_ptr<MatchEngineSession> m_protocol;
    CEngineProcess m_process;
    QTimer m_replyTimer;
    bool m_bHandshakeDone = false;
    bool m_bFailed = false;
    bool m_bThinking = false;
    bool m_bPondering = false;
    std::string m_ponderMove;  // the reply its last move expected
    std::optional<EngineReply::Kind> m_waitingFor;
    std::function<void()> m_onReply;
    std::optional<AnalysisLine> m_lastThinking;
    std::function<void(const std::string&, const std::optional<AnalysisLine>&)> m_onMove;
    std::function<void(Failure)> m_onFailure;
    std::function<void(const std::string&)> m_onClaim;
};

}  // namespace quendric
