#pragma once
// A whole match: the schedule played on as many boards at once as -concurrency allows, the
// engines started once for each board and pairing (again after restart=on or a failure), the
// printed lines, the game files, and the end (every engine ended) when the schedule is done,
// the sequential test has decided, or the user interrupts.
#include "book/PolyglotBook.h"
#include "match/CMatchGame.h"
#include "match/MatchOpenings.h"
#include "match/MatchSchedule.h"
#include "match/MatchTally.h"

#include <QObject>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>

namespace quendric {

class SyzygyTables;

class CMatchRunner : public QObject {
    Q_OBJECT
public:
    CMatchRunner(MatchOptions options, std::ostream& out, std::ostream& err, QObject* parent = nullptr);
    ~CMatchRunner() override;

    // Reads the openings, the book and the tables; false after a message on err.
    bool Prepare();
    // Plays the match; finished gets the exit status (0 done, 1 an engine failed or could not
    // start or a game file could not be written, 130 interrupted) after every engine has been
    // ended.
    void Run(std::function<void(int)> finished);
    // Ctrl+C: the games in progress are dropped, the score so far printed, the engines ended.
    void Interrupt();
    // Whether an interruption is on its way: an engine that ends then is no loss, and its game
    // is dropped with the others in progress.
    void SetInterruptPending(std::function<bool()> pending) { m_interruptPending = std::move(pending); }

    // For the benchmark: every move's time from request to arrival, and the engines' process
    // ids of the games played.
    const std::vector<std::int64_t>& MoveLatenciesUs() const { return m_latenciesUs; }
    std::function<void(qint64 pid)> onEngineStopping;

private:
    struct Board {
        std::map<int, CMatchEngine*> engines;
        CMatchGame* game = nullptr;
        ScheduledGame scheduled;
        bool waiting = false;
    };

    void Fill();
    bool StartGame(Board& board, const ScheduledGame& scheduled);
    CMatchEngine* EngineFor(Board& board, int index);
    void RetireEngine(Board& board, int index);
    GameSetup SetupFor(const ScheduledGame& scheduled);
    void OnGameOver(Board& board, const GameOver& over);
    void Write(const std::string& path, const std::string& text);
    void RepeatWriteFailures();
    void PrintRatings(int pairing);
    void EndIfIdle();

    MatchOptions m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    std::vector<Pairing> m_pairings;
    std::deque<ScheduledGame> m_queue;
    int m_totalGames = 0;
    std::vector<std::unique_ptr<Board>> m_boards;
    std::optional<MatchOpenings> m_openings;
    std::unique_ptr<PolyglotBook> m_book;
    std::unique_ptr<SyzygyTables> m_tables;
    std::unique_ptr<MatchTally> m_tally;
    std::function<void(int)> m_finished;
    std::string m_date;
    int m_exitCode = 0;
    bool m_bStopping = false;
    bool m_bEnded = false;
    // The first failure to write each game file, as printed (by path).
    std::map<std::string, std::string> m_writeFailures;
    std::function<bool()> m_interruptPending;
    std::vector<std::int64_t> m_latenciesUs;
};

}  // namespace quendric
