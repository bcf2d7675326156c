/*
 * Plays a schedule of games on several boards, each with its own engine processes and at most one
 * game. Fill gives queued games to idle boards; OnGameOver scores, prints and writes the result,
 * retires engines where needed and leads back to Fill, at once or after a pause. A failure, a
 * decided test or an interruption sets the shared stopping flag, after which no new game starts.
 * EndIfIdle closes the match once no board is playing or waiting. Prepare has to succeed before
 * Run, since the game setups draw on the openings, book and tables it loads.
 */
#include "match/CMatchRunner.h"

#include "games/SafeFileWriter.h"
#include "match/MatchPgn.h"
#include "tablebase/SyzygyTables.h"

#include <QDate>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace quendric {
namespace {

// Appends text to the file whole or not at all: a game cut off by a full disk would leave a
// file that every later game is appended to, and that readers choke on. The reason when not.
bool AppendWhole(const std::string& path, const std::string& text, std::string& reason) {
    // Not blocking: a named pipe put in the file's place since the start must not hang the match.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // The size before the write is what a failed write is cut back to. Without it the file is left
    // as the write left it, since a cut to an unknown length could destroy earlier games.
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0;
    if (sized && !S_ISREG(before.st_mode)) {
        ::close(fd);
        reason = "not a regular file";
        return false;
    }
    const int error = WriteAll(fd, text);
    if (error == 0) {
        if (::close(fd) == 0) return true;
        reason = std::strerror(errno);
        return false;
    }
    // Should the cut fail too, the reason of the write is still the one to give.
    const int cut = sized ? ::ftruncate(fd, before.st_size) : 0;
    (void)cut;
    ::close(fd);
    // Uses the error saved from the write, because errno may have been overwritten by the cut or
    // the close.
    reason = std::strerror(error);
    return false;
}

}  // namespace

CMatchRunner::CMatchRunner(MatchOptions options, std::ostream& out, std::ostream& err, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_out(out), m_err(err) {
    m_pairings = Pairings(m_options);
    const std::vector<ScheduledGame> whole = WholeSchedule(m_options);
    // Counted before the shard is taken, so "game 7 of 100" names the size of the whole match even
    // if this process plays only part of it.
    m_totalGames = static_cast<int>(whole.size());
    const auto part = ShardOf(whole, m_options.shardIndex, m_options.shardCount);
    m_queue.assign(part.begin(), part.end());
    std::vector<std::string> names;
    for (const EngineConfig& e : m_options.engines) names.push_back(e.name);
    m_tally = std::make_unique<MatchTally>(m_pairings, names, m_options.sprt);
    m_date = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")).toStdString();
}

// Games go before engines because a game holds plain pointers to both of its engines. Engines
// already retired are no longer in these maps; their own timer or the runner as their parent
// deletes them.
CMatchRunner::~CMatchRunner() {
    for (auto& board : m_boards) {
        delete board->game;
        for (auto& [index, engine] : board->engines) delete engine;
    }
}

// Output targets are checked before anything is loaded, so a bad path stops the match before a
// game is played. An empty path means that output is not wanted.
bool CMatchRunner::Prepare() {
    // A game file that is a named pipe or a device would block or swallow every game.
    for (const std::string* out : {&m_options.pgnOut, &m_options.epdOut}) {
        if (out->empty()) continue;
        const FileWriteResult target = CheckWriteTarget(*out);
        if (target.Ok()) continue;
        m_err << "quendric: Could not write " << *out << ": " << target.Reason() << "\n";
        return false;
    }
    std::string error;
    if (m_options.openings) {
        m_openings = MatchOpenings::Read(*m_options.openings, m_options.seed, error);
        if (!m_openings) {
            m_err << "quendric: " << error << "\n";
            return false;
        }
        if (m_openings->Skipped() > 0)
            m_err << "Warning: " << m_openings->Skipped() << " entries of " << m_options.openings->file
                  << " are not openings and were skipped\n";
    }
    if (m_options.book) {
        m_book = std::make_unique<PolyglotBook>();
        if (!m_book->Open(m_options.book->file)) {
            m_err << "quendric: " << m_book->Error() << "\n";
            return false;
        }
    }
    if (!m_options.tablebasePath.empty()) {
        m_tables = std::make_unique<SyzygyTables>();
        if (!m_tables->Open(m_options.tablebasePath)) {
            m_err << "quendric: " << m_tables->Error() << "\n";
            return false;
        }
    }
    return true;
}

void CMatchRunner::Run(std::function<void(int)> finished) {
    m_finished = std::move(finished);
    for (int i = 0; i < m_options.concurrency; ++i) m_boards.push_back(std::make_unique<Board>());
    // Started from the event loop, so finished cannot be called while Run is still on the stack.
    // The caller's QCoreApplication::exit would have no effect before exec has begun.
    QTimer::singleShot(0, this, [this] { Fill(); });
}

// Gives at most one game to each idle board. If an engine cannot be started, no further games
// begin, but those already running on other boards are played out. The call at the end also covers
// an empty queue, when there may be nothing left to wait for.
void CMatchRunner::Fill() {
    for (auto& board : m_boards) {
        if (m_bStopping) break;
        if (board->game != nullptr || board->waiting || m_queue.empty()) continue;
        const ScheduledGame next = m_queue.front();
        m_queue.pop_front();
        if (!StartGame(*board, next)) {
            m_bStopping = true;
            m_exitCode = 1;
        }
    }
    EndIfIdle();
}

// Reuses the board's process while it runs. One that has ended is retired first and replaced by a
// new one; null means the start failed and the message is already printed.
CMatchEngine* CMatchRunner::EngineFor(Board& board, int index) {
    auto found = board.engines.find(index);
    if (found != board.engines.end()) {
        if (found->second->IsRunning()) return found->second;
        RetireEngine(board, index);
    }
    auto* engine = new CMatchEngine(m_options.engines[static_cast<std::size_t>(index)], index, this);
    std::string error;
    if (!engine->Start(error)) {
        m_err << "Could not start engine " << engine->Config().name << " (" << engine->Config().command
              << "): " << error << "\n";
        delete engine;
        return nullptr;
    }
    board.engines[index] = engine;
    return engine;
}

void CMatchRunner::RetireEngine(Board& board, int index) {
    const auto found = board.engines.find(index);
    if (found == board.engines.end()) return;
    CMatchEngine* engine = found->second;
    // Taken off the board before it is told to quit, so EngineFor can start a new process for the
    // same index without waiting for the old one.
    board.engines.erase(found);
    if (onEngineStopping && engine->ProcessId() != 0) onEngineStopping(engine->ProcessId());
    // Told to quit now and killed after its grace time, without holding up the other boards'
    // games; the object goes once the process surely has (or with the runner).
    engine->Quit();
    // The engine itself is the timer's receiver, so the call lapses if the runner deletes the
    // engine earlier.
    QTimer::singleShot(CEngineProcess::kQuitGraceMs + 1000, engine, &QObject::deleteLater);
}

GameSetup CMatchRunner::SetupFor(const ScheduledGame& scheduled) {
    GameSetup setup;
    setup.start = Position::Start();
    // Follows the position as prefix moves are added, so the book is probed where the opening
    // ends.
    Position at = setup.start;
    if (m_openings) {
        const Opening& opening = m_openings->ForSlot(scheduled.openingSlot);
        setup.start = opening.start;
        at = opening.start;
        // The first illegal move ends the opening; the moves before it are kept.
        for (Move m : opening.moves) {
            if (!at.IsLegal(m)) break;
            setup.prefix.push_back(PlayedMove{m, {}, std::nullopt, std::nullopt, false});
            at.Play(m);
        }
    }
    if (m_book) {
        // Both games of an opening played twice take the same book line.
        std::seed_seq seq{m_options.seed, static_cast<std::uint32_t>(scheduled.openingSlot), 7u};
        std::mt19937 rng(seq);
        for (int ply = 0; ply < m_options.book->depth; ++ply) {
            const std::vector<BookMove> moves = m_book->Probe(at);
            // Weighted draw: with weights 60, 30 and 10, a pick of 75 fails the first test,
            // becomes 15 and takes the second move. A move of weight 0 is never taken, and a
            // position with no weight at all ends the book line.
            int total = 0;
            for (const BookMove& b : moves) total += b.weight;
            if (total <= 0) break;
            int pick = std::uniform_int_distribution<int>(0, total - 1)(rng);
            Move chosen = moves.front().move;
            for (const BookMove& b : moves) {
                if (pick < b.weight) {
                    chosen = b.move;
                    break;
                }
                pick -= b.weight;
            }
            setup.prefix.push_back(PlayedMove{chosen, {}, std::nullopt, std::nullopt, true});
            at.Play(chosen);
        }
    }
    setup.draw = m_options.draw;
    setup.resign = m_options.resign;
    setup.maxMoves = m_options.maxMoves;
    setup.tablebases = m_tables.get();
    setup.tablebasePieces = m_options.tablebasePieces;
    setup.stallMs = m_options.stallMs;
    return setup;
}

bool CMatchRunner::StartGame(Board& board, const ScheduledGame& scheduled) {
    // A board keeps only the engines of the game it plays.
    for (auto it = board.engines.begin(); it != board.engines.end();) {
        // The iterator moves on before RetireEngine erases the entry, which would otherwise leave
        // it invalid.
        const int index = (it++)->first;
        if (index != scheduled.white && index != scheduled.black) RetireEngine(board, index);
    }
    CMatchEngine* white = EngineFor(board, scheduled.white);
    // Black's engine is not started when White's could not be.
    CMatchEngine* black = white != nullptr ? EngineFor(board, scheduled.black) : nullptr;
    if (white == nullptr || black == nullptr) return false;
    board.scheduled = scheduled;
    board.game = new CMatchGame(white, black, SetupFor(scheduled), this);
    m_out << "Started game " << scheduled.number << " of " << m_totalGames << " (" << white->Config().name << " vs "
          << black->Config().name << ")\n"
          << std::flush;
    // The pointer stays good while the game runs: boards are held by unique_ptr, and the list is
    // filled once in Run.
    Board* b = &board;
    board.game->Start([this, b](const GameOver& over) { OnGameOver(*b, over); });
    return true;
}

void CMatchRunner::OnGameOver(Board& board, const GameOver& over) {
    CMatchGame* game = board.game;
    // Cleared first, so the board counts as idle and Interrupt below does not delete the game a
    // second time on top of deleteLater.
    board.game = nullptr;
    if (over.failed && m_interruptPending && m_interruptPending()) {
        // The engine ended with the interruption, not in the game: nothing to score.
        game->deleteLater();
        Interrupt();
        return;
    }
    const ScheduledGame s = board.scheduled;
    const std::string& whiteName = m_options.engines[static_cast<std::size_t>(s.white)].name;
    const std::string& blackName = m_options.engines[static_cast<std::size_t>(s.black)].name;
    const auto& latencies = game->MoveLatenciesUs();
    m_latenciesUs.insert(m_latenciesUs.end(), latencies.begin(), latencies.end());

    m_out << "Finished game " << s.number << " (" << whiteName << " vs " << blackName << "): "
          << ResultText(over.end.outcome) << " {" << over.end.reason << "}\n";
    const Pairing& pairing = m_pairings[static_cast<std::size_t>(s.pairing)];
    // The flag tells the tally whether the pairing's first engine had White: for a pairing whose
    // first is 2, a game with engine 5 as White passes false. Slot -1 stands for games whose
    // openings are not repeated.
    m_tally->Add(s.pairing, s.white == pairing.first, over.end.outcome, m_options.repeat ? s.openingSlot : -1);
    m_out << m_tally->ScoreLineOf(s.pairing) << "\n";
    // With an interval of 10 the ratings appear when the tally's count reaches 10, 20 and so on; 0
    // turns them off.
    if (m_options.ratingInterval > 0 && m_tally->Finished() % m_options.ratingInterval == 0) PrintRatings(s.pairing);
    m_out << std::flush;

    if (!m_options.pgnOut.empty() || !m_options.epdOut.empty()) {
        MatchGameInfo info;
        info.date = m_date;
        info.round = s.number;
        info.white = whiteName;
        info.black = blackName;
        const TimeControl& wtc = m_options.engines[static_cast<std::size_t>(s.white)].timeControl;
        const TimeControl& btc = m_options.engines[static_cast<std::size_t>(s.black)].timeControl;
        // One text when both sides have the same control, otherwise White's and Black's joined by
        // a colon.
        info.timeControl = wtc == btc ? wtc.PgnText() : wtc.PgnText() + ":" + btc.PgnText();
        info.durationMs = over.durationMs;
        info.end = over.end;
        if (!m_options.pgnOut.empty()) Write(m_options.pgnOut, MatchGamePgn(game->Record(), info, m_options.pgnMinimal));
        if (!m_options.epdOut.empty()) Write(m_options.epdOut, MatchGameEpd(game->Record(), info));
    }
    game->deleteLater();

    if (over.failed) {
        const int index = *over.failed == Color::White ? s.white : s.black;
        // Retired even when the match goes on, so the next game with this engine gets a new
        // process.
        RetireEngine(board, index);
        if (!m_options.recover) {
            m_err << "Engine " << m_options.engines[static_cast<std::size_t>(index)].name
                  << " failed; the match ends here (-recover goes on with a new process)\n";
            m_bStopping = true;
            m_exitCode = 1;
        }
    }
    // An engine just retired for failing is no longer on the board, and retiring it again does
    // nothing.
    for (const int index : {s.white, s.black})
        if (m_options.engines[static_cast<std::size_t>(index)].restart) RetireEngine(board, index);
    // A decided test stops new games but leaves the exit status as it is; games on other boards
    // still finish and are scored.
    if (const auto decision = m_tally->SprtDecision(s.pairing); decision && !m_bStopping) {
        m_out << "SPRT: " << *decision << " was accepted\n" << std::flush;
        m_bStopping = true;
    }
    if (m_options.waitMs > 0 && !m_bStopping) {
        // A waiting board counts as busy: Fill passes it over, and EndIfIdle does not close the
        // match during the pause.
        board.waiting = true;
        Board* b = &board;
        QTimer::singleShot(m_options.waitMs, this, [this, b] {
            b->waiting = false;
            Fill();
        });
        return;
    }
    Fill();
}

void CMatchRunner::PrintRatings(int pairing) {
    m_out << m_tally->EloLineOf(pairing) << "\n";
    if (const auto sprt = m_tally->SprtLineOf(pairing)) m_out << *sprt << "\n";
}

void CMatchRunner::Write(const std::string& path, const std::string& text) {
    std::string reason;
    // The append is tried every time, even after earlier failures, so a file that becomes writable
    // again gets the later games. Only the first failure for each path is printed.
    if (AppendWhole(path, text, reason) || m_writeFailures.count(path) > 0) return;
    const std::string& said = m_writeFailures[path] = "Could not write " + path + ": " + reason;
    m_err << said << "\n" << std::flush;
}

void CMatchRunner::RepeatWriteFailures() {
    // Said again at the end, where a long match's user looks, and the match did not succeed.
    if (m_writeFailures.empty()) return;
    for (const auto& [path, said] : m_writeFailures) m_err << said << "\n";
    m_err << std::flush;
    // Only a status of 0 is raised, so an interruption still ends with 130.
    if (m_exitCode == 0) m_exitCode = 1;
}

void CMatchRunner::EndIfIdle() {
    if (m_bEnded) return;
    for (const auto& board : m_boards)
        if (board->game != nullptr || board->waiting) return;
    // Games left in the queue keep the match open unless it is stopping.
    if (!m_queue.empty() && !m_bStopping) return;
    m_bEnded = true;
    for (std::size_t p = 0; p < m_pairings.size(); ++p) {
        if (m_tally->ScoreOf(static_cast<int>(p)).Games() == 0) continue;
        m_out << m_tally->ScoreLineOf(static_cast<int>(p)) << "\n";
        PrintRatings(static_cast<int>(p));
    }
    m_out << "Finished match\n" << std::flush;
    // Must come before finished is called, because it can still change the exit status.
    RepeatWriteFailures();
    for (auto& board : m_boards) {
        // The indices are copied first, since RetireEngine erases from the map this loop would be
        // walking.
        std::vector<int> indices;
        for (const auto& [index, engine] : board->engines) indices.push_back(index);
        for (int index : indices) RetireEngine(*board, index);
    }
    if (m_finished) m_finished(m_exitCode);
}

// Games in progress are deleted rather than finished, so they never reach OnGameOver and are not
// scored.
void CMatchRunner::Interrupt() {
    if (m_bEnded) return;
    m_out << "Interrupted\n";
    m_bStopping = true;
    m_exitCode = 130;
    m_queue.clear();
    for (auto& board : m_boards) {
        // The pause timer may still fire afterwards, but Fill then starts nothing and EndIfIdle
        // returns because the match has ended.
        board->waiting = false;
        if (board->game != nullptr) {
            delete board->game;
            board->game = nullptr;
        }
    }
    EndIfIdle();
}

}  // namespace quendric
