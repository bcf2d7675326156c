/*
 * Turns the events of a match into lines for one engine, and the engine's lines into replies for
 * the match. Two session classes do this, one for each protocol, and the factory at the end picks
 * between them. The expected order is Handshake, Configure, NewGame, then Go for the engine's
 * moves, with the engine's output passed through Read. A session keeps state between calls,
 * because the next command and the meaning of the next move line depend on what the engine was
 * told before. Returned lines must be sent in their order.
 */
#include "match/MatchEngineSession.h"

#include "core/PieceCode.h"
#include "engine/AnalysisLineReader.h"
#include "engine/EngineFeatures.h"
#include "engine/EngineLineParser.h"
#include "engine/UciEngine.h"
#include "engine/XboardEngine.h"

#include <algorithm>
#include <utility>

namespace quendric {
namespace {

// Engines pad their lines; the protocol readers compare from the first byte.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // A text of nothing but blanks ends here as an empty string; substr would throw on the npos
    // offset.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// What the clocks and the limits of config ask of one search.
uci::SearchLimits Limits(const EngineConfig& config, bool whiteToMove, const ClockReading& clocks) {
    // The clocks arrive as own and other, but the search limits want White and Black, so the side
    // to move decides the mapping. With Black to move, 0 ms of its own and 5000 for the opponent,
    // whiteMs becomes 5000 and blackMs 1.
    uci::SearchLimits limits;
    const TimeControl& tc = config.timeControl;
    if (tc.kind == TimeControl::Kind::Classical) {
        // An engine told it has no time at all may not move: it has at least a millisecond.
        const std::int64_t own = std::max<std::int64_t>(clocks.ownMs, 1);
        const std::int64_t other = std::max<std::int64_t>(clocks.otherMs, 1);
        limits.timed = true;
        limits.whiteMs = whiteToMove ? own : other;
        limits.blackMs = whiteToMove ? other : own;
        limits.whiteIncrementMs = whiteToMove ? clocks.ownIncrementMs : clocks.otherIncrementMs;
        limits.blackIncrementMs = whiteToMove ? clocks.otherIncrementMs : clocks.ownIncrementMs;
        limits.movesToGo = clocks.movesToGo;
    } else if (tc.kind == TimeControl::Kind::PerMove) {
        limits.moveTimeMs = tc.perMoveMs;
    }
    // Depth and nodes are passed on beside any time control, so an engine can have several limits
    // at once.
    limits.depth = config.depth;
    limits.nodes = config.nodes;
    return limits;
}

// The UCI side of a match. Go and Ponder send the full position again, so no list of known moves
// is kept. What is kept is the running ponder search and the number of stopped ponder searches
// whose move Read must drop.
class UciSession : public MatchEngineSession {
public:
    std::vector<std::string> Handshake() override { return uci::StartupCommands(); }

    std::vector<std::string> Configure(const EngineConfig& config) override {
        std::vector<std::string> lines;
        for (const auto& [name, value] : config.options) lines.push_back(uci::SetOptionCommand(name, value));
        lines.push_back(uci::ReadyCommand());
        return lines;
    }

    std::vector<std::string> NewGame(const EngineConfig&, const Position&) override {
        return {uci::NewGameCommand(), uci::ReadyCommand()};
    }

    std::vector<std::string> Go(const EngineConfig& config, const Position& start, const std::vector<Move>& moves,
                                const ClockReading& clocks) override {
        if (m_ponderMoves) {
            // The guess was right if the game has exactly the pondered number of moves and ends in
            // the guessed one. The size test comes first and m_ponderMoves is above zero here, so
            // back() is not called on an empty list.
            const bool hit = moves.size() == m_ponderMoves && m_ponderMove == moves.back();
            m_ponderMoves = 0;
            if (hit) return {uci::PonderHitCommand()};
            // A wrong guess: the search is stopped and its move, still to come, is not the answer.
            ++m_discard;
            // The stop goes first so that the old search's move comes out before the new one's.
            // Read then drops the first move it sees and reports the second.
            return {uci::StopCommand(), uci::PositionCommand(start, moves), Search(config, start, moves, clocks, false)};
        }
        return {uci::PositionCommand(start, moves), Search(config, start, moves, clocks, false)};
    }

    std::vector<std::string> Ponder(const EngineConfig& config, const Position& start, const std::vector<Move>& moves,
                                    const ClockReading& clocks) override {
        // Without moves there is no guess to ponder on, and a count of zero means that no ponder
        // search is running.
        if (moves.empty()) return {};
        m_ponderMoves = moves.size();
        m_ponderMove = moves.back();
        return {uci::PositionCommand(start, moves), Search(config, start, moves, clocks, true)};
    }

    std::vector<std::string> Stop() override {
        // A ponder search answers a stop with a move too, and that move must not be taken for one
        // in the game. For an ordinary search nothing is counted.
        if (m_ponderMoves) ++m_discard;
        m_ponderMoves = 0;
        return {uci::StopCommand()};
    }

    EngineReply Read(const std::string& raw) override {
        const std::string line = Trim(raw);
        EngineReply reply;
        EngineStatus status;
        if (auto row = ReadUciInfoLine(line, status)) {
            reply.kind = EngineReply::Kind::Thinking;
            reply.thinking = std::move(row);
            return reply;
        }
        EngineNotice notice = uci::ReadLine(kWhite, line);
        switch (notice.kind) {
        case EngineLineKind::UciOk: reply.kind = EngineReply::Kind::HandshakeDone; break;
        case EngineLineKind::ReadyOk:
            // Whatever was stopped has answered before this.
            m_discard = 0;
            reply.kind = EngineReply::Kind::Ready;
            break;
        case EngineLineKind::Move:
            if (m_discard > 0) {
                --m_discard;
                break;
            }
            reply.kind = EngineReply::Kind::Move;
            reply.text = std::move(notice.text);
            reply.ponder = std::move(notice.ponder);
            break;
        case EngineLineKind::IdName:
            reply.kind = EngineReply::Kind::Name;
            reply.text = Trim(notice.text);
            break;
        default: break;
        }
        return reply;
    }

private:
    static std::string Search(const EngineConfig& config, const Position& start, const std::vector<Move>& moves,
                              const ClockReading& clocks, bool ponder) {
        // The side to move follows from the parity of the moves and the side that starts. If Black
        // starts and three moves were played, both comparisons are false, so they agree and White
        // is to move.
        const bool whiteToMove = (moves.size() % 2 == 0) == (start.SideToMove() == Color::White);
        uci::SearchLimits limits = Limits(config, whiteToMove, clocks);
        limits.ponder = ponder;
        return uci::GoCommand(limits);
    }

    std::size_t m_ponderMoves = 0;  // the moves of the position pondered on, its guess the last
    Move m_ponderMove;
    int m_discard = 0;              // moves of stopped searches still to come
};

// The xboard side of a match. The engine keeps the game itself, so Go sends just what it has not
// seen, tracked by m_known and m_forced. Features the engine announces change how later moves and
// start positions are written, so they must be read before NewGame and Go.
class XboardSession : public MatchEngineSession {
public:
    std::vector<std::string> Handshake() override { return xboard::HandshakeCommands(kWinBoard2); }

    std::vector<std::string> Configure(const EngineConfig& config) override {
        std::vector<std::string> lines;
        for (const auto& [name, value] : config.options) lines.push_back(xboard::OptionCommand(name, value));
        // The ping goes last, so its pong shows that the engine has worked through the options
        // before it.
        lines.push_back(Ping());
        return lines;
    }

    std::vector<std::string> NewGame(const EngineConfig& config, const Position& start) override {
        m_known = 0;
        m_forced = true;
        // An xboard engine ponders by itself once told "hard".
        std::vector<std::string> lines{xboard::NewCommand(), xboard::ForceCommand(), xboard::PostCommand(),
                                       xboard::PonderModeCommand(config.ponder)};
        const TimeControl& tc = config.timeControl;
        const CommandLines control = xboard::TimeControlCommands(tc);
        lines.insert(lines.end(), control.begin(), control.end());
        if (config.depth > 0) lines.push_back(xboard::DepthCommand(config.depth));
        if (config.nodes > 0) {
            // xboard counts nodes as time: at N nodes a second, one second a move is N nodes.
            if (tc.kind != TimeControl::Kind::Classical && tc.kind != TimeControl::Kind::PerMove)
                lines.push_back(xboard::SearchTimeCommand(1000));
            lines.push_back(xboard::NodesPerSecondCommand(config.nodes));
        }
        if (!(start == Position::Start())) {
            const CommandLines board = xboard::PositionInForceMode(start, m_setboard);
            // The board lines come after "new", which would reset them to the standard start, and
            // after "force", which keeps the engine from moving while the position is set.
            lines.insert(lines.end(), board.begin(), board.end());
        }
        lines.push_back(Ping());
        return lines;
    }

    std::vector<std::string> Go(const EngineConfig& config, const Position&, const std::vector<Move>& moves,
                                const ClockReading& clocks) override {
        std::vector<std::string> lines;
        if (config.timeControl.kind == TimeControl::Kind::Classical) lines = xboard::ClockCommands(clocks.ownMs, clocks.otherMs);
        // Moves the engine has not seen: all in force mode at first, then only the opponent's
        // reply, which starts the engine's search itself.
        const std::size_t unseen = moves.size() - std::min(m_known, moves.size());
        // If the first Go comes with no moves, the engine gets "go" and m_known becomes 1,
        // counting its coming answer. The next Go has two moves, so one is unseen and that move
        // alone is sent. Any other gap goes through force mode, where moves are entered without
        // starting a search.
        if (m_forced || unseen != 1) {
            // Put at the front, ahead of the clock lines, because the engine may still be in play
            // mode and would answer the first move it is sent.
            if (!m_forced) lines.insert(lines.begin(), xboard::ForceCommand());
            for (std::size_t i = m_known; i < moves.size(); ++i) lines.push_back(xboard::MoveCommand(moves[i], m_usermove));
            lines.push_back(xboard::GoCommand());
        } else {
            lines.push_back(xboard::MoveCommand(moves.back(), m_usermove));
        }
        m_forced = false;
        // The engine's own answer is counted when it arrives.
        m_known = moves.size() + 1;
        return lines;
    }

    std::vector<std::string> Stop() override {
        // With the flag set, a later Go ends in an explicit "go", since in force mode a move alone
        // starts no search.
        m_forced = true;
        return {xboard::ForceCommand()};
    }

    EngineReply Read(const std::string& raw) override {
        const std::string line = Trim(raw);
        EngineReply reply;
        EngineNotice notice = xboard::ReadLine(kWhite, line);
        switch (notice.kind) {
        case EngineLineKind::Feature: ReadFeatures(notice.text, reply); break;
        case EngineLineKind::Pong:
            // A pong for an earlier ping is ignored: after pings 1 and 2, just "2" means ready.
            if (notice.text == std::to_string(m_ping)) reply.kind = EngineReply::Kind::Ready;
            break;
        case EngineLineKind::Move:
            reply.kind = EngineReply::Kind::Move;
            reply.text = std::move(notice.text);
            break;
        case EngineLineKind::Resign: reply.kind = EngineReply::Kind::Resign; break;
        case EngineLineKind::WhiteWins: Claim(reply, "1-0"); break;
        case EngineLineKind::BlackWins: Claim(reply, "0-1"); break;
        case EngineLineKind::DrawClaim:
            // A draw offer is no claim.
            if (StartsWithKeyword(line, "1/2-1/2")) Claim(reply, "1/2-1/2");
            break;
        case EngineLineKind::Other:
            // Thinking lines start with a number, the depth, so other chatter is not offered to
            // their reader.
            if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
                if (auto row = ReadXboardThinkingLine(line)) {
                    reply.kind = EngineReply::Kind::Thinking;
                    reply.thinking = std::move(row);
                }
            }
            break;
        default: break;
        }
        return reply;
    }

    // Handing the answers out also empties the list, so that none is sent twice.
    std::vector<std::string> TakeAnswers() override { return std::exchange(m_answers, {}); }

private:
    static void Claim(EngineReply& reply, const char* result) {
        reply.kind = EngineReply::Kind::Claim;
        reply.text = result;
    }

    std::string Ping() { return xboard::PingCommand(++m_ping); }

    void ReadFeatures(const std::string& line, EngineReply& reply) {
        for (const auto& [name, value] : ReadFeatureValues(line.substr(7))) {
            if (name == "done") {
                // done=1 replaces a Name kind set earlier on the same line, though the text stays.
                // With done=0 the handshake remains open.
                if (value == "1") reply.kind = EngineReply::Kind::HandshakeDone;
                continue;  // done is not answered
            }
            if (name == "usermove") m_usermove = value == "1";
            if (name == "setboard") m_setboard = value == "1";
            if (name == "myname" && reply.kind == EngineReply::Kind::None) {
                reply.kind = EngineReply::Kind::Name;
                reply.text = value;
            }
            // The cap bounds the memory a flood of features can take until TakeAnswers is called;
            // features beyond it are still read but get no answer.
            if (m_answers.size() < 200) m_answers.push_back(xboard::AcceptedCommand(name));
        }
    }

    int m_ping = 0;
    bool m_usermove = false;
    bool m_setboard = false;
    bool m_forced = true;
    // Moves of the game the engine has, counted from its start and including its own answer still
    // to come.
    std::size_t m_known = 0;
    std::vector<std::string> m_answers;
};

}  // namespace

std::unique_ptr<MatchEngineSession> MakeMatchEngineSession(EngineConfig::Protocol protocol) {
    // Any value other than Xboard gets the UCI session, so a further protocol needs its own branch
    // here.
    if (protocol == EngineConfig::Protocol::Xboard) return std::make_unique<XboardSession>();
    return std::make_unique<UciSession>();
}

}  // namespace quendric
