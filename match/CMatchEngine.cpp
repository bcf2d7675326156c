/*
 * Drives one engine process through the games of a match: lines from the process go to the
 * protocol object, which turns them into replies, and these either release the step being waited
 * for or reach the game's handlers. One waiting slot, made of m_waitingFor, m_onReply and
 * m_replyTimer, serves the handshake and ready steps, so a new wait replaces the old one. Start
 * comes first, then PrepareGame, and Go once the ready callback has run. The first failure is
 * final: later lines are ignored and IsRunning stays false.
 */
#include "match/CMatchEngine.h"

#include "notation/SanMoves.h"

#include <utility>

namespace quendric {
namespace {

// The command line CEngineProcess splits again: each word quoted.
std::string QuotedCommandLine(const EngineConfig& config) {
    // A relative command is taken from the configured folder: folder "/opt/e", command "bin/x" and
    // argument "-a" give "/opt/e/bin/x" "-a", quotes included. An absolute command or an empty
    // folder leaves the command as written.
    std::string program = config.command;
    if (!config.folder.empty() && !program.empty() && program[0] != '/') program = config.folder + "/" + program;
    std::string line = "\"" + program + "\"";
    for (const std::string& arg : config.arguments) line += " \"" + arg + "\"";
    return line;
}

}  // namespace

CMatchEngine::CMatchEngine(const EngineConfig& config, int index, QObject* parent)
    : QObject(parent), m_config(config), m_index(index), m_protocol(MakeMatchEngineSession(config.protocol)) {
    m_replyTimer.setSingleShot(true);
    connect(&m_replyTimer, &QTimer::timeout, this, [this] {
        // An xboard engine of the first version sends no features: when the time for them is
        // up it is taken as it is. Any other reply that does not come is a stall.
        if (m_waitingFor == EngineReply::Kind::HandshakeDone && m_config.protocol == EngineConfig::Protocol::Xboard) {
            m_waitingFor.reset();
            if (auto then = std::exchange(m_onReply, {})) then();
        } else if (m_waitingFor) {
            Fail(Failure::Stalled);
        }
    });
    m_process.SetLineHandler([this](const std::string& line) { OnLine(line); });
    m_process.SetEndHandler([this](const EngineEnd& end) { OnEnd(end); });
}

CMatchEngine::~CMatchEngine() { Quit(); }

bool CMatchEngine::Start(std::string& error) {
    const std::string line = QuotedCommandLine(m_config);
    if (!m_process.Load(line)) {
        error = m_process.LoadError();
        return false;
    }
    m_process.StartReading();
    // OnLine drops the end of the handshake when nothing waits for it, so PrepareGame has to set
    // its wait before that line is delivered.
    Write(m_protocol->Handshake());
    return true;
}

void CMatchEngine::Write(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) m_process.WriteLine(line);
}

void CMatchEngine::WaitFor(EngineReply::Kind kind, std::function<void()> then, int timeoutMs) {
    m_waitingFor = kind;
    m_onReply = std::move(then);
    m_replyTimer.start(timeoutMs);
}

void CMatchEngine::PrepareGame(const Position& start, std::function<void()> ready, int timeoutMs) {
    auto newGame = [this, start, ready, timeoutMs] {
        Write(m_protocol->NewGame(m_config, start));
        WaitFor(EngineReply::Kind::Ready, ready, timeoutMs);
    };
    if (m_bHandshakeDone) {
        newGame();
        return;
    }
    // The first game takes three waits, each with its own time limit: the handshake, ready after
    // the options, and ready after the new game. For Xboard the first is capped, so 10000 becomes
    // 2000 while 1500 stays, because running out there means going on, not failing.
    WaitFor(EngineReply::Kind::HandshakeDone, [this, newGame, timeoutMs] {
        m_bHandshakeDone = true;
        Write(m_protocol->Configure(m_config));
        WaitFor(EngineReply::Kind::Ready, newGame, timeoutMs);
    }, m_config.protocol == EngineConfig::Protocol::Xboard ? std::min(timeoutMs, 2000) : timeoutMs);
}

void CMatchEngine::Go(const Position& start, const std::vector<Move>& moves, const ClockReading& clocks) {
    m_lastThinking.reset();
    m_bThinking = true;
    m_bPondering = false;
    Write(m_protocol->Go(m_config, start, moves, clocks));
}

void CMatchEngine::Ponder(const Position& start, const std::vector<Move>& moves, const Position& now,
                          const ClockReading& clocks) {
    if (!m_config.ponder || m_ponderMove.empty() || !IsRunning()) return;
    const std::optional<Move> guess = ParseCoordinate(now, m_ponderMove);
    if (!guess) return;
    std::vector<Move> withGuess = moves;
    withGuess.push_back(*guess);
    const std::vector<std::string> lines = m_protocol->Ponder(m_config, start, withGuess, clocks);
    // When the protocol has no lines for pondering, nothing was started and StopThinking has
    // nothing to stop on that account.
    m_bPondering = !lines.empty();
    Write(lines);
}

void CMatchEngine::StopThinking() {
    m_waitingFor.reset();
    m_replyTimer.stop();
    if ((m_bThinking || m_bPondering) && IsRunning()) Write(m_protocol->Stop());
    // With this cleared, a move that still arrives before the next Go is dropped by OnLine.
    m_bThinking = false;
    m_bPondering = false;
}

void CMatchEngine::Quit() {
    m_replyTimer.stop();
    m_waitingFor.reset();
    // The handlers go first, so that the end of the process is not reported to the game as a
    // failure.
    m_onMove = nullptr;
    m_onFailure = nullptr;
    m_onClaim = nullptr;
    if (m_process.IsLoaded()) m_process.Quit();
}

void CMatchEngine::Fail(Failure failure) {
    if (m_bFailed) return;
    m_bFailed = true;
    m_replyTimer.stop();
    m_waitingFor.reset();
    if (m_onFailure) m_onFailure(failure);
}

void CMatchEngine::OnEnd(const EngineEnd& end) { Fail(end.crashed ? Failure::Crashed : Failure::Exited); }

void CMatchEngine::OnLine(const std::string& line) {
    if (m_bFailed) return;
    EngineReply reply = m_protocol->Read(line);
    Write(m_protocol->TakeAnswers());
    if (m_waitingFor && reply.kind == *m_waitingFor) {
        m_replyTimer.stop();
        m_waitingFor.reset();
        // The callback is moved out before it runs, because it may call WaitFor, which stores the
        // next callback in m_onReply.
        if (auto then = std::exchange(m_onReply, {})) then();
        return;
    }
    switch (reply.kind) {
    case EngineReply::Kind::Thinking:
        // The newest exact score; a bound only while there is none (a search cut short by its
        // node or time limit often ends on one).
        if (reply.thinking && reply.thinking->score && reply.thinking->multiPv == 1 &&
            (reply.thinking->score->bound == ScoreBound::Exact || !m_lastThinking ||
             m_lastThinking->score->bound != ScoreBound::Exact))
            m_lastThinking = reply.thinking;
        break;
    case EngineReply::Kind::Move:
        if (m_bThinking) {
            m_bThinking = false;
            m_ponderMove = reply.ponder;
            if (m_onMove) m_onMove(reply.text, m_lastThinking);
        }
        break;
    case EngineReply::Kind::Resign:
        if (m_onClaim) m_onClaim("resign");
        break;
    case EngineReply::Kind::Claim:
        if (m_onClaim) m_onClaim(reply.text);
        break;
    default:
        break;
    }
}

}  // namespace quendric
