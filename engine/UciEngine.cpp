/*
 * Builds the command lines for a UCI engine, turns its output lines into notices, and counts its
 * searches. The free functions only make or read text; the UciEngine methods send that text
 * through the side. A new search goes out as a stop if one is running, then the position, then
 * "go", and raises the open and unstopped counts. AcceptsAnswer lowers them when a move line
 * arrives and turns away answers to abandoned searches. The counting relies on one "bestmove" for
 * each "go", in the order they were sent.
 */
#include "engine/UciEngine.h"

#include "core/PieceCode.h"
#include "engine/EngineLineParser.h"
#include "engine/EngineSide.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace quendric {

namespace uci {

namespace {

// The value after "name " or "author " in an id line, found after the start of the line.
bool IdValue(const std::string& line, const char* key, std::string& value) {
    const std::string word(key);
    const std::size_t at = line.find(word, 1);
    if (at == std::string::npos) return false;
    // The extra 1 skips the blank after the key: in "id name Foo" the key is found at 3, so the
    // value starts at 8. A line ending with the key gives an empty value and still counts as
    // found.
    const std::size_t start = at + word.size() + 1;
    value = start < line.size() ? line.substr(start) : std::string();
    return true;
}

}  // namespace

CommandLines StartupCommands() { return {"uci"}; }

std::string PositionCommand(const Position& start, const std::vector<Move>& moves) {
    // The counters of a start position do not matter to an engine, only what makes the position.
    static const std::uint64_t kStartKey = Position::Start().Key();
    const bool fromStart = start.Key() == kStartKey;
    std::string line = fromStart ? "position startpos" : "position fen " + ToFen(start);
    if (!moves.empty()) {
        line += " moves";
        for (const Move move : moves) line += ' ' + ToCoordinate(move);
    }
    return line;
}

std::string PositionCommand(int uciMoveSetting, const UciGameText& game) {
    if (uciMoveSetting != kUciStartPosition || !game.movesKnown || game.startFen.empty())
        return "position fen " + game.currentFen;
    const std::optional<GameLine> line = LineLeadingTo(game.startFen, game.moves, game.currentFen);
    if (!line) return "position fen " + game.currentFen;
    // The start and moves are taken from the line that was found, so the move texts are made
    // afresh from typed moves.
    return PositionCommand(line->start, line->moves);
}

std::string GoCommand(const SearchLimits& limits) {
    std::string line = limits.ponder ? "go ponder" : "go";
    const auto add = [&line](const char* word, std::int64_t value) {
        line += ' ';
        line += word;
        line += ' ';
        line += std::to_string(value);
    };
    if (limits.timed) {
        add("wtime", limits.whiteMs);
        add("btime", limits.blackMs);
        add("winc", limits.whiteIncrementMs);
        add("binc", limits.blackIncrementMs);
        if (limits.movesToGo > 0) add("movestogo", limits.movesToGo);
    }
    if (limits.moveTimeMs > 0) add("movetime", limits.moveTimeMs);
    if (limits.depth > 0) add("depth", limits.depth);
    if (limits.nodes > 0) add("nodes", limits.nodes);
    // The text itself shows whether a limit was added. A timed search with both clocks at 0
    // already carries "wtime 0 btime 0" here, so it does not become endless.
    if (line == "go" || line == "go ponder") line += " infinite";
    return line;
}

std::string GoCommand(const TimeControlValues& v) {
    // The first match wins: infinite, then depth, then exact seconds, then the clocks. A depth
    // search therefore carries no times at all.
    if (v.infinite) return AnalyzeCommand();
    SearchLimits limits;
    if (v.depth > 0) {
        limits.depth = v.depth;
        return GoCommand(limits);
    }
    if (v.mode == TimeControlValues::kExactSeconds) {
        limits.moveTimeMs = ScaledTime(v.movetime, 1000);
        // A zero time is still a time, not a search without end.
        if (limits.moveTimeMs <= 0) return "go movetime " + std::to_string(limits.moveTimeMs);
        return GoCommand(limits);
    }
    limits.timed = true;
    limits.whiteMs = ScaledTime(v.wtime, 1000);
    limits.blackMs = ScaledTime(v.btime, 1000);
    limits.whiteIncrementMs = ScaledTime(v.winc, 1000);
    limits.blackIncrementMs = ScaledTime(v.binc, 1000);
    return GoCommand(limits);
}

std::string GoCommand(const ClockTimes& times) {
    // A clock that has run past zero is sent as 0, so -250 ms becomes "wtime 0".
    const auto ms = [](std::int64_t value) { return value < 0 ? 0 : value; };
    SearchLimits limits;
    limits.timed = true;
    limits.whiteMs = ms(times.whiteMs);
    limits.blackMs = ms(times.blackMs);
    limits.whiteIncrementMs = limits.blackIncrementMs = ms(times.incrementMs);
    limits.movesToGo = times.movesToGo;
    return GoCommand(limits);
}

std::string SetOptionCommand(const std::string& name, const std::string& value) {
    return "setoption name " + name + " value " + value;
}

std::string ReadyCommand() { return "isready"; }

std::string PonderHitCommand() { return "ponderhit"; }

std::string NewGameCommand() { return "ucinewgame"; }

std::string StopCommand() { return "stop"; }

CommandLines PonderCommands(bool on) { return {SetOptionCommand("Ponder", on ? "true" : "false")}; }

std::string MultiPvCommand(int count) { return SetOptionCommand("MultiPV", std::to_string(count)); }

bool OffersMultiPv(const std::vector<std::string>& optionLines) {
    // The name is matched whole and without regard to case, as engines read option names.
    constexpr std::string_view kName = "option name multipv type ";
    for (const std::string& line : optionLines) {
        if (line.size() < kName.size()) continue;
        bool same = true;
        // Only the engine's letters are lowered, so kName must stay in lower case. Its closing
        // "type" keeps a longer name that merely begins with MultiPV from matching.
        for (std::size_t i = 0; i < kName.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(line[i])) == kName[i];
        if (same) return true;
    }
    return false;
}

std::string AnalyzeCommand() { return "go infinite"; }

EngineNotice ReadLine(int side, const std::string& line) {
    // The keyword test below needs a blank after the word, so a bare "bestmove" is caught here and
    // gives a notice with an empty move.
    if (line == "bestmove") return MoveNotice(side, "");
    if (StartsWithKeyword(line, "bestmove ")) {
        // "bestmove e2e4 ponder e7e5": the move is the first word, the expected reply the last.
        std::string rest = line.substr(9);
        const std::size_t space = rest.find(' ');
        // With a second blank right after the keyword the space is at 0, and cutting there would
        // leave no move text.
        if (space != std::string::npos && space != 0) rest.resize(space);
        EngineNotice notice = MoveNotice(side, rest);
        const std::size_t ponder = line.find(" ponder ", 9);
        // " ponder " is 8 characters long: in "bestmove e2e4 ponder e7e5" it is found at 13, so
        // the reply starts at 21.
        if (ponder != std::string::npos) notice.ponder = UpToFirstBlank(line.substr(ponder + 8));
        return notice;
    }
    EngineNotice notice;
    notice.side = side;
    if (StartsWithKeyword(line, "id ")) {
        if (IdValue(line, "name", notice.text)) notice.kind = EngineLineKind::IdName;
        else if (IdValue(line, "author", notice.text)) notice.kind = EngineLineKind::IdAuthor;
        return notice;
    }
    if (StartsWithKeyword(line, "option")) {
        notice.kind = EngineLineKind::Option;
        notice.text = WithoutLineBreaks(line);
        return notice;
    }
    if (StartsWithKeyword(line, "uciok"))
        return MakeNotice(EngineLineKind::UciOk, side, kNoticeUciOkWhite, kNoticeUciOkBlack, line);
    if (StartsWithKeyword(line, "readyok"))
        return MakeNotice(EngineLineKind::ReadyOk, side, kNoticeReadyOkWhite, kNoticeReadyOkBlack, line);
    return ReadSharedEngineLine(side, line);
}

}  // namespace uci

void UciEngine::SendStartup(const EngineLevel&) { m_side.Write(uci::StartupCommands()); }

// Gives up all open searches, so this must run before a new search is counted. After HurryAnswer
// nothing is unstopped, so no second "stop" goes out, yet the pending answer still becomes stale.
void UciEngine::StopSearches() {
    // One "stop" ends every open search: one told already is not told again.
    if (m_nUnstopped > 0) m_side.Write(uci::StopCommand());
    m_nUnstopped = 0;
    m_nStaleSearches = m_nOpenSearches;
}

std::string UciEngine::PositionLine() const {
    const ProtocolGamePort& game = m_side.Game();
    UciGameText text;
    text.currentFen = game.CurrentFen();
    // The history is gathered only for the setting that sends it; otherwise the current position
    // is enough.
    if (m_side.UciMoveSetting() == kUciStartPosition) {
        text.startFen = m_side.Track().startFen;
        text.moves = game.MovesSoFar(text.movesKnown);
    }
    return uci::PositionCommand(m_side.UciMoveSetting(), text);
}

void UciEngine::StartThinking() {
    m_strSearchFen = m_side.Game().CurrentFen();
    const std::string fen = PositionKey(m_strSearchFen);
    StopSearches();
    m_side.Write(PositionLine());
    const std::optional<ClockTimes> times = m_side.Game().ChessClockTimes();
    if (times) {
        m_side.Write(uci::GoCommand(*times));
    } else {
        // A chess server's clock, where it reports one, stands for the dialog's times.
        TimeControlValues values = m_side.TimeControl();
        // The server's times go into a copy, leaving the dialog's values alone. They reach the
        // engine only if those values ask for neither infinite, depth nor exact seconds.
        if (const auto& server = m_side.ServerClock()) {
            values.wtime = std::max(0, server->white);
            values.btime = std::max(0, server->black);
        }
        m_side.Write(uci::GoCommand(values));
    }
    ++m_nOpenSearches;
    ++m_nUnstopped;
    m_side.MarkThinking(fen);
}

void UciEngine::NewGame() {
    StopSearches();
    m_side.ClearThinking();
    m_side.Write(uci::NewGameCommand());
}

// The argument is not used: PositionLine reads the board from the game, which must already hold
// the new position.
void UciEngine::SetPosition(const std::string&) {
    StopSearches();
    m_side.ClearThinking();
    if (m_side.Plays() && m_side.IsToMove()) StartThinking();
    else m_side.Write(PositionLine());
}

// Nothing is sent when the other side is to move and no search is open, because the next search
// brings the whole position anyway.
void UciEngine::OnMovePlayed(const std::string&, const std::string&) {
    if (m_side.IsToMove()) {
        StartThinking();
    } else if (m_nOpenSearches > 0) {
        StopSearches();
        m_side.ClearThinking();
    }
}

void UciEngine::HurryAnswer() {
    m_side.Write(uci::StopCommand());
    m_nUnstopped = 0;
}

// Stale searches are the oldest, so their answers come first. If a second search replaces a
// running one, open is 2 and stale 1: the first move line is refused, leaving 1 and 0, and the
// second is accepted.
bool UciEngine::AcceptsAnswer() {
    if (m_nOpenSearches == 0) return false;
    --m_nOpenSearches;
    // An engine may answer without being stopped; lowering this count too keeps a later "stop"
    // from going to an idle engine.
    if (m_nUnstopped > m_nOpenSearches) m_nUnstopped = m_nOpenSearches;
    if (m_nStaleSearches > 0) {
        --m_nStaleSearches;
        return false;
    }
    return true;
}

// fen is only remembered for SearchedFen; the position sent comes from the game. The stale count
// is raised after StopSearches, which would otherwise overwrite it.
void UciEngine::StartAnalysis(const std::string& fen) {
    m_strSearchFen = fen;
    StopSearches();
    m_side.ClearThinking();
    m_side.Write(PositionLine());
    m_side.Write(uci::AnalyzeCommand());
    ++m_nOpenSearches;
    ++m_nUnstopped;
    // Its best move, after the stop, is never played.
    ++m_nStaleSearches;
    m_bAnalysing = true;
}

bool UciEngine::StopAnalysis() {
    if (!m_bAnalysing) return false;
    StopSearches();
    m_bAnalysing = false;
    return true;
}

CommandLines UciEngine::MultiPvCommands(int count) const {
    // The options are those the engine has listed so far, so nothing is offered before they
    // arrive.
    if (!uci::OffersMultiPv(m_side.State().m_options)) return {};
    return {uci::MultiPvCommand(count)};
}

EngineNotice UciEngine::ReadLine(const std::string& line) const { return uci::ReadLine(m_side.Color(), line); }

}  // namespace quendric
