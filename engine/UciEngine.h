#pragma once

#include "clock/ChessClock.h"
#include "core/Position.h"
#include "engine/ProtocolEngine.h"

#include <string>
#include <vector>

namespace quendric {

// What a UCI engine needs to know of the game.
struct UciGameText {
    std::string currentFen;
    // The position the history starts from; empty when not known.
    std::string startFen;
    // Coordinate texts of the moves from the start up to the current one.
    std::vector<std::string> moves;
    // False when the history holds something that is no move (a placement of manual editing).
    bool movesKnown = true;
};

// The command texts and the line reader of UCI engines.
namespace uci {

// What one "go" asks for. Times are in milliseconds and written as they are given.
struct SearchLimits {
    bool timed = false;  // the clocks below are sent
    std::int64_t whiteMs = 0;
    std::int64_t blackMs = 0;
    std::int64_t whiteIncrementMs = 0;
    std::int64_t blackIncrementMs = 0;
    int movesToGo = 0;  // 0: the rest of the game
    std::int64_t moveTimeMs = 0;
    int depth = 0;
    std::int64_t nodes = 0;
    // Think on the opponent's time about the position given (its last move a guess).
    bool ponder = false;
};

CommandLines StartupCommands();
// "position startpos [moves ...]" from the standard start, else "position fen <start> [moves
// ...]": the move texts are made here from the typed moves.
std::string PositionCommand(const Position& start, const std::vector<Move>& moves);
// "go [ponder] [wtime W btime B winc I binc J [movestogo N]] [movetime M] [depth D] [nodes N]",
// and "go [ponder] infinite" when nothing limits the search.
std::string GoCommand(const SearchLimits& limits);
std::string SetOptionCommand(const std::string& name, const std::string& value);
std::string ReadyCommand();
std::string PonderHitCommand();
// Setting 1 ("FEN string"): "position fen <current>". Setting 2 ("Start Position"): "position
// startpos moves ..." from the initial position, else "position fen <start> moves ...", and the
// current position alone where the start or the moves are not known or do not lead to it.
std::string PositionCommand(int uciMoveSetting, const UciGameText& game);
// The search command after a position, as Edit > Time Control says (times in milliseconds):
// "go infinite" when Infinite is checked, "go movetime M" in the exact-seconds mode, else
// "go wtime W btime B winc I binc J".
std::string GoCommand(const TimeControlValues& values);
// "go wtime W btime B winc I binc I [movestogo N]" with the chess clock's times.
std::string GoCommand(const ClockTimes& times);
std::string NewGameCommand();
std::string StopCommand();
// "setoption name Ponder value true" or "... false".
CommandLines PonderCommands(bool on);
// "setoption name MultiPV value N".
std::string MultiPvCommand(int count);
// The engine listed a MultiPV option among its options.
bool OffersMultiPv(const std::vector<std::string>& optionLines);
// "go infinite": a search that ends only on "stop", for analysis.
std::string AnalyzeCommand();

// "bestmove X [ponder Y]", "id name", "id author", "option ...", "uciok", "readyok", and the lines
// both protocols share.
EngineNotice ReadLine(int side, const std::string& line);

}  // namespace uci

// A UCI engine's side. The engine is given the whole position before every search; the side
// counts the searches started and not yet answered, and which of them answer old positions.
class UciEngine : public ProtocolEngine {
public:
    explicit UciEngine(EngineSide& side) : ProtocolEngine(side) {}

    bool Serves(int protocol) const override { return IsUci(protocol); }
    void OnStarted() override { Forget(); }
    void OnStopped() override { Forget(); }
    void SendStartup(const EngineLevel& level) override;
    void NewGame() override;
    void SetPosition(const std::string& fen) override;
    void OnMovePlayed(const std::string& previousFen, const std::string& moveText) override;
    void Halt() override { StopSearches(); }
    // A search answers at once when stopped; its answer still counts.
    void HurryAnswer() override;
    void MoveNow() override { StartThinking(); }
    bool AcceptsAnswer() override;
    void StartAnalysis(const std::string& fen) override;
    bool StopAnalysis() override;
    // Only the newest search is open: older ones have answered, so every line is of its position.
    std::optional<std::string> SearchedFen() const override {
        if (m_nOpenSearches != 1) return std::nullopt;
        return m_strSearchFen;
    }
    CommandLines MultiPvCommands(int count) const override;

    CommandLines PonderCommands(bool on) const override { return uci::PonderCommands(on); }
    CommandLines LevelCommands(const EngineLevel&) const override { return {}; }
    // UCI has no command of its own for these: the time control goes with each "go".
    CommandLines TimeControlCommands(const TimeControlValues&) const override { return {}; }
    CommandLines ClockTimeCommands(int, int) const override { return {}; }
    EngineNotice ReadLine(const std::string& line) const override;

private:
    void StartThinking();
    // "stop" while searches are open: their answers will be stale.
    void StopSearches();
    std::string PositionLine() const;
    void Forget() {
        m_nOpenSearches = m_nStaleSearches = m_nUnstopped = 0;
        m_bAnalysing = false;
    }

    int m_nOpenSearches = 0;
    int m_nStaleSearches = 0;
    // Open searches not yet told to stop.
    int m_nUnstopped = 0;
    bool m_bAnalysing = false;
    // The position of the newest search.
    std::string m_strSearchFen;
};

}  // namespace quendric
