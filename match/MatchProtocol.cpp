/*
 * Translates between a match and an engine, with one state machine for UCI and one for xboard.
 * Calls such as Configure, NewGame and Go return the lines to send, and each line from the engine
 * goes through Read, which sorts it into one kind of reply. Both classes remember what the engine
 * was last told: UCI the move pondered on and the answers to ignore, xboard the moves already sent
 * and whether the engine is in force mode. That state holds only if the returned lines are sent in
 * order and one object serves one engine. Stop belongs before the next NewGame, since the UCI
 * NewGame does not clear a pending ponder guess.
 */
#include "match/MatchProtocol.h"

#include "engine/AnalysisLineReader.h"
#include "engine/XboardEngine.h"
#include "notation/PositionFen.h"

#include <algorithm>
#include <utility>

namespace quendric {
namespace {

// Matches a whole word, so "info" does not match "information". A line shorter than the word fails
// the compare, which keeps line[n] within the text.
bool Starts(const std::string& line, const char* word) {
    const std::size_t n = std::char_traits<char>::length(word);
    return line.compare(0, n, word) == 0 && (line.size() == n || line[n] == ' ' || line[n] == '\t');
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Gives the next word from at on, or an empty string when nothing follows. An at equal to the
// line's length is fine, as for a bare "move".
std::string WordAfter(const std::string& line, std::size_t at) {
    const auto first = line.find_first_not_of(" \t", at);
    if (first == std::string::npos) return {};
    const auto end = line.find_first_of(" \t\r", first);
    return line.substr(first, end == std::string::npos ? std::string::npos : end - first);
}

// xboard sends minutes with seconds as "m:ss", and seconds.
std::string XboardMinutes(std::int64_t ms) {
    // Parts of a second are dropped: 300000 ms gives "5", 90000 gives "1:30" and 65000 gives
    // "1:05", the zero being added by hand.
    const std::int64_t seconds = ms / 1000;
    if (seconds % 60 == 0) return std::to_string(seconds / 60);
    return std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
}

std::string XboardSeconds(std::int64_t ms) {
    if (ms % 1000 == 0) return std::to_string(ms / 1000);
    // Adding 1000 and cutting the first digit keeps the leading zeros of the fraction: 2050 ms
    // gives "2." and "050", then "2.05" once the end zeros go. The loop stops before the point
    // because the fraction is not zero here.
    std::string text = std::to_string(ms / 1000) + "." + std::to_string(1000 + ms % 1000).substr(1);
    while (text.back() == '0') text.pop_back();
    return text;
}

class UciProtocol : public MatchProtocol {
public:
    std::vector<std::string> Handshake() override { return {"uci"}; }

    std::vector<std::string> Configure(const EngineConfig& config) override {
        std::vector<std::string> lines;
        for (const auto& [name, value] : config.options) lines.push_back("setoption name " + name + " value " + value);
        lines.push_back("isready");
        return lines;
    }

    std::vector<std::string> NewGame(const EngineConfig&, const Position&) override { return {"ucinewgame", "isready"}; }

    std::vector<std::string> Go(const EngineConfig& config, const Position& start, const std::vector<std::string>& moves,
                                const ClockReading& clocks) override {
        if (m_ponderMoves) {
            // The guess is right when as many moves were played as were pondered on and the last
            // one is the same; earlier moves are not compared. As m_ponderMoves is not zero here,
            // equal sizes also mean that back() has a move to return.
            const bool hit = moves.size() == m_ponderMoves && m_ponderMove == moves.back();
            m_ponderMoves = 0;
            // On a hit the running search becomes the real one, so neither position nor clocks are
            // sent again and its bestmove counts as the answer.
            if (hit) return {"ponderhit"};
            // A wrong guess: the search is stopped and its move, still to come, is not the answer.
            ++m_discard;
            std::vector<std::string> lines{"stop"};
            for (std::string& line : Search(config, start, moves, clocks, false)) lines.push_back(std::move(line));
            return lines;
        }
        return Search(config, start, moves, clocks, false);
    }

    std::vector<std::string> Ponder(const EngineConfig& config, const Position& start,
                                    const std::vector<std::string>& moves, const ClockReading& clocks) override {
        // The last move is the guessed reply, so without moves there is nothing to ponder on. A
        // zero m_ponderMoves also means "not pondering".
        if (moves.empty()) return {};
        m_ponderMoves = moves.size();
        m_ponderMove = moves.back();
        return Search(config, start, moves, clocks, true);
    }

    std::vector<std::string> Search(const EngineConfig& config, const Position& start,
                                    const std::vector<std::string>& moves, const ClockReading& clocks, bool ponder) {
        std::string position = start == Position::Start() ? "position startpos" : "position fen " + ToFen(start);
        if (!moves.empty()) {
            position += " moves";
            for (const std::string& m : moves) position += " " + m;
        }
        std::string go = ponder ? "go ponder" : "go";
        const TimeControl& tc = config.timeControl;
        // After an even number of moves the side that started is to move again. With Black
        // starting and one move played, both comparisons are false and therefore equal, so White
        // is to move. It decides which clock is sent as wtime and which as btime.
        const bool whiteToMove = ((moves.size() % 2 == 0) == (start.SideToMove() == Color::White));
        if (tc.kind == TimeControl::Kind::Classical) {
            const std::int64_t w = whiteToMove ? clocks.ownMs : clocks.otherMs;
            const std::int64_t b = whiteToMove ? clocks.otherMs : clocks.ownMs;
            const std::int64_t wi = whiteToMove ? clocks.ownIncrementMs : clocks.otherIncrementMs;
            const std::int64_t bi = whiteToMove ? clocks.otherIncrementMs : clocks.ownIncrementMs;
            // A clock that has run out is still sent as 1 ms, so the engine never reads zero or a
            // negative time.
            go += " wtime " + std::to_string(std::max<std::int64_t>(w, 1)) + " btime " +
                  std::to_string(std::max<std::int64_t>(b, 1));
            if (wi > 0) go += " winc " + std::to_string(wi);
            if (bi > 0) go += " binc " + std::to_string(bi);
            if (clocks.movesToGo > 0) go += " movestogo " + std::to_string(clocks.movesToGo);
        } else if (tc.kind == TimeControl::Kind::PerMove) {
            go += " movetime " + std::to_string(tc.perMoveMs);
        }
        if (config.depth > 0) go += " depth " + std::to_string(config.depth);
        if (config.nodes > 0) go += " nodes " + std::to_string(config.nodes);
        // Reached with nothing added to the command: no clock or move time applies and neither
        // depth nor nodes is set.
        if (go == "go" || go == "go ponder") go += " infinite";
        return {position, go};
    }

    std::vector<std::string> Stop() override {
        // A ponder search ended here still sends a bestmove that nobody waits for, so it is
        // counted for Read to drop.
        if (m_ponderMoves) ++m_discard;
        m_ponderMoves = 0;
        return {"stop"};
    }

    EngineReply Read(const std::string& raw) override {
        const std::string line = Trim(raw);
        EngineReply reply;
        if (line == "uciok") {
            reply.kind = EngineReply::Kind::HandshakeDone;
        } else if (line == "readyok") {
            // Whatever was stopped has answered before this.
            m_discard = 0;
            reply.kind = EngineReply::Kind::Ready;
        } else if (Starts(line, "bestmove")) {
            // Answers arrive in the order of the searches, so the first ones belong to those
            // stopped. After one wrong guess the count is 1: the next bestmove is dropped with
            // kind None and the one after it is the real move.
            if (m_discard > 0) {
                --m_discard;
                return reply;
            }
            reply.kind = EngineReply::Kind::Move;
            reply.text = WordAfter(line, 8);
            // The line is trimmed, so a match with the space behind "ponder" means that a word
            // follows. Adding 7 lands on that space, which WordAfter skips.
            const auto ponder = line.find(" ponder ");
            if (ponder != std::string::npos) reply.ponder = WordAfter(line, ponder + 7);
        } else if (Starts(line, "info")) {
            EngineStatus status;
            // An info line that yields no row leaves the kind at None.
            if (auto row = ReadUciInfoLine(line, status)) {
                reply.kind = EngineReply::Kind::Thinking;
                reply.thinking = std::move(row);
            }
        } else if (Starts(line, "id") && WordAfter(line, 2) == "name") {
            reply.kind = EngineReply::Kind::Name;
            // The rest of the line is taken, not one word, because engine names may contain
            // spaces.
            reply.text = Trim(line.substr(line.find("name") + 4));
        }
        return reply;
    }

private:
    std::size_t m_ponderMoves = 0;  // the moves of the position pondered on, its guess the last
    std::string m_ponderMove;
    int m_discard = 0;              // moves of stopped searches still to come
};

class XboardProtocol : public MatchProtocol {
public:
    std::vector<std::string> Handshake() override { return {"xboard", "protover 2"}; }

    std::vector<std::string> Configure(const EngineConfig& config) override {
        std::vector<std::string> lines;
        for (const auto& [name, value] : config.options) lines.push_back("option " + name + "=" + value);
        lines.push_back(Ping());
        return lines;
    }

    std::vector<std::string> NewGame(const EngineConfig& config, const Position& start) override {
        // "new" wipes the engine's game and "force" keeps it from playing during the set-up, so no
        // move counts as known and the first Go has to send them all, followed by "go".
        m_known = 0;
        m_forced = true;
        // An xboard engine ponders by itself once told "hard".
        std::vector<std::string> lines{"new", "force", "post", config.ponder ? "hard" : "easy"};
        const TimeControl& tc = config.timeControl;
        // For 40 moves in 300000 ms with 2000 ms added a move, the line is "level 40 5 2".
        if (tc.kind == TimeControl::Kind::Classical)
            lines.push_back("level " + std::to_string(tc.moves) + " " + XboardMinutes(tc.baseMs) + " " +
                            XboardSeconds(tc.incrementMs));
        else if (tc.kind == TimeControl::Kind::PerMove)
            lines.push_back("st " + XboardSeconds(tc.perMoveMs));
        if (config.depth > 0) lines.push_back("sd " + std::to_string(config.depth));
        if (config.nodes > 0) {
            // xboard counts nodes as time: at N nodes a second, one second a move is N nodes.
            if (tc.kind != TimeControl::Kind::Classical && tc.kind != TimeControl::Kind::PerMove) lines.push_back("st 1");
            lines.push_back("nps " + std::to_string(config.nodes));
        }
        if (!(start == Position::Start())) {
            // An engine that does not announce setboard is given the position in edit mode
            // (after the "new" and "force" above), as the protocol's first version has it.
            if (m_setboard) {
                lines.push_back("setboard " + ToFen(start));
            } else {
                const CommandLines edit = xboard::EditCommands(ToFen(start));
                // The first two lines of EditCommands are skipped, so its list must hold at least
                // two.
                lines.insert(lines.end(), edit.begin() + 2, edit.end());
            }
        }
        lines.push_back(Ping());
        return lines;
    }

    std::vector<std::string> Go(const EngineConfig& config, const Position&, const std::vector<std::string>& moves,
                                const ClockReading& clocks) override {
        std::vector<std::string> lines;
        if (config.timeControl.kind == TimeControl::Kind::Classical) {
            // xboard clocks count hundredths of a second: 61234 ms is sent as 6123. They go out
            // before the move, because the move may itself start the search.
            lines.push_back("time " + std::to_string(std::max<std::int64_t>(clocks.ownMs, 0) / 10));
            lines.push_back("otim " + std::to_string(std::max<std::int64_t>(clocks.otherMs, 0) / 10));
        }
        // Moves the engine has not seen: all in force mode at first, then only the opponent's
        // reply, which starts the engine's search itself.
        const std::string prefix = m_usermove ? "usermove " : "";
        // The min keeps the unsigned subtraction from wrapping when fewer moves are given than
        // were counted as known.
        const std::size_t unseen = moves.size() - std::min(m_known, moves.size());
        // With an opening of 8 moves the first Go sends all 8 and "go", then sets m_known to 9 for
        // the engine's own answer. The next call has 10 moves, one of them unseen, and sends that
        // one alone. Any other gap puts the engine back in force mode to catch up.
        if (m_forced || unseen != 1) {
            if (!m_forced) lines.insert(lines.begin(), "force");
            for (std::size_t i = m_known; i < moves.size(); ++i) lines.push_back(prefix + moves[i]);
            lines.push_back("go");
        } else {
            lines.push_back(prefix + moves.back());
        }
        m_forced = false;
        // The engine's own answer is counted when it arrives.
        m_known = moves.size() + 1;
        return lines;
    }

    std::vector<std::string> Stop() override {
        // The engine no longer answers moves by itself after "force", so the next Go must end with
        // "go".
        m_forced = true;
        return {"force"};
    }

    EngineReply Read(const std::string& raw) override {
        const std::string line = Trim(raw);
        EngineReply reply;
        if (Starts(line, "feature")) {
            ReadFeatures(line, reply);
        } else if (Starts(line, "pong")) {
            // Only the pong of the latest ping counts. If "pong 1" arrives after "ping 2" was
            // made, it is ignored and the engine is not taken as ready too early.
            if (WordAfter(line, 4) == std::to_string(m_ping)) reply.kind = EngineReply::Kind::Ready;
        } else if (Starts(line, "move")) {
            reply.kind = EngineReply::Kind::Move;
            reply.text = WordAfter(line, 4);
        } else if (line.find("...") != std::string::npos && !line.empty() && line[0] >= '0' && line[0] <= '9' &&
                   line.find(' ') != std::string::npos) {
            // The old form "1. ... e4".
            const std::string word = WordAfter(line, line.find("...") + 3);
            if (!word.empty()) {
                reply.kind = EngineReply::Kind::Move;
                reply.text = word;
            }
        } else if (line == "resign" || Starts(line, "resign")) {
            reply.kind = EngineReply::Kind::Resign;
        } else if (Starts(line, "1-0") || Starts(line, "0-1") || Starts(line, "1/2-1/2")) {
            // Results begin with a digit just as thinking lines do, so they have to be tested
            // first. The text keeps the result alone, without a remark behind it.
            reply.kind = EngineReply::Kind::Claim;
            reply.text = WordAfter(line, 0);
        } else if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
            if (auto row = ReadXboardThinkingLine(line)) {
                reply.kind = EngineReply::Kind::Thinking;
                reply.thinking = std::move(row);
            }
        }
        return reply;
    }

    // Handing the answers over also empties the list, so none is sent twice.
    std::vector<std::string> TakeAnswers() override { return std::exchange(m_answers, {}); }

private:
    std::string Ping() { return "ping " + std::to_string(++m_ping); }

    // Walks the name=value pairs from behind the word "feature", with at moving past each value.
    // For usermove=1 done=1 it stores the first, queues "accepted usermove" and reports the
    // handshake as done. Text without a further "=" ends the walk.
    void ReadFeatures(const std::string& line, EngineReply& reply) {
        // feature name=value name="quoted value" ...
        std::size_t at = 7;
        while (at < line.size()) {
            const auto nameStart = line.find_first_not_of(" \t", at);
            if (nameStart == std::string::npos) break;
            const auto eq = line.find('=', nameStart);
            if (eq == std::string::npos) break;
            const std::string name = line.substr(nameStart, eq - nameStart);
            std::string value;
            if (eq + 1 < line.size() && line[eq + 1] == '"') {
                const auto close = line.find('"', eq + 2);
                // A quote that is never closed takes the rest of the line as its value.
                value = line.substr(eq + 2, close == std::string::npos ? std::string::npos : close - eq - 2);
                at = close == std::string::npos ? line.size() : close + 1;
            } else {
                const auto end = line.find_first_of(" \t", eq + 1);
                value = line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
                at = end == std::string::npos ? line.size() : end;
            }
            if (name == "done") {
                // done=1 takes precedence over a name found earlier on the line, as a reply has
                // one kind; any other value leaves the handshake open.
                if (value == "1") reply.kind = EngineReply::Kind::HandshakeDone;
                continue;  // done is not answered
            }
            if (name == "usermove") m_usermove = value == "1";
            if (name == "setboard") m_setboard = value == "1";
            if (name == "myname" && reply.kind == EngineReply::Kind::None) {
                reply.kind = EngineReply::Kind::Name;
                reply.text = value;
            }
            // The limit bounds the list however many features an engine sends before the answers
            // are taken.
            if (m_answers.size() < 200) m_answers.push_back("accepted " + name);
        }
    }

    int m_ping = 0;
    bool m_usermove = false;
    bool m_setboard = false;
    // True while the engine waits in force mode and needs "go" to search.
    bool m_forced = true;
    // Moves from the game's start that the engine is taken to know, including its own answer still
    // to come after a Go.
    std::size_t m_known = 0;
    std::vector<std::string> m_answers;
};

}  // namespace

std::unique_ptr<MatchProtocol> MakeMatchProtocol(EngineConfig::Protocol protocol) {
    if (protocol == EngineConfig::Protocol::Xboard) return std::make_unique<XboardProtocol>();
    return std::make_unique<UciProtocol>();
}

}  // namespace quendric
