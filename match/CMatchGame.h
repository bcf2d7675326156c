#pragma once
// One game of a match between two running engines: the opening moves, then each side asked in
// turn with its clock, until the rules, an adjudication, the clock, a bad move or a failing
// engine ends it.
#include "match/Adjudicator.h"
#include "match/CMatchEngine.h"
#include "match/MatchGameRecord.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace quendric {

class SyzygyTables;

struct GameSetup {
    Position start;
    std::vector<PlayedMove> prefix;  // opening and book moves, played without asking the engines
    std::optional<DrawAdjudication> draw;
    std::optional<ResignAdjudication> resign;
    int maxMoves = 0;
    const SyzygyTables* tablebases = nullptr;
    int tablebasePieces = 7;
    std::int64_t stallMs = 60000;
};

struct GameOver {
    GameEndText end;
    std::int64_t durationMs = 0;
    // The engine that crashed, ended or stalled (its colour), when one did.
    std::optional<Color> failed;
};

class CMatchGame : public QObject {
    Q_OBJECT
public:
    CMatchGame(CMatchEngine* white, CMatchEngine* black, GameSetup setup, QObject* parent = nullptr);

    // done is called once, after the game is over, from the event loop.
    void Start(std::function<void(const GameOver&)> done);
    const MatchGameRecord& Record() const { return m_record; }
    // The longest and the middle time from a move's request to its arrival, for the benchmark.
    const std::vector<std::int64_t>& MoveLatenciesUs() const { return m_latenciesUs; }

private:
    struct SideClock {
        std::int64_t remainingMs = 0;
        int movesMade = 0;
    };

    CMatchEngine* Engine(Color c) const { return c == Color::White ? m_white : m_black; }
    void OnReady();
    void NextTurn();
    void OnMove(Color mover, const std::string& text, const std::optional<AnalysisLine>& thinking);
    void OnFailure(Color side, CMatchEngine::Failure failure);
    void OnClaim(Color side, const std::string& claim);
    void OnDeadline();
    std::optional<GameEndText> ProbeTables() const;
    void Finish(const GameEndText& end, std::optional<Color> failed = std::nullopt);

    CMatchEngine* m_white;
    CMatchEngine* m_black;
    GameSetup m_setup;
    MatchGameRecord m_record;
    Adjudicator m_adjudicator;
    SideClock m_clocks[2];
    QElapsedTimer m_gameTimer;
    QElapsedTimer m_moveTimer;
    QTimer m_deadline;
    int m_readyCount = 0;
    bool m_bOver = false;
    std::function<void(const GameOver&)> m_done;
    std::vector<std::int64_t> m_latenciesUs;
};

}  // namespace quendric
