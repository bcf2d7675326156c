/*
 * Plays one game between two engines as a chain of callbacks on the event loop. Once both engines
 * report ready, the prefix moves go into the record; from then on each turn sends the line and the
 * clocks to the side to move and arms one deadline timer. A reply, a claim, a failure or the
 * deadline comes back through a handler. An accepted move is recorded, then put to the rules, the
 * adjudicator and the tables in that order before the next turn. Every ending goes through Finish,
 * whose flag makes the handlers ignore what arrives later.
 */
#include "match/CMatchGame.h"

#include "notation/GameEndRules.h"
#include "notation/SanMoves.h"
#include "tablebase/SyzygyTables.h"

#include <algorithm>

namespace quendric {
namespace {

// Time for an engine to answer "isready" or "ping" before a game.
constexpr int kReadyTimeoutMs = 15000;

GameOutcome WinFor(Color c) { return c == Color::White ? GameOutcome::WhiteWins : GameOutcome::BlackWins; }

std::string Side(Color c) { return ColorName(c); }

}  // namespace

// The setup is moved into its member first, so the record and the adjudicator must read m_setup
// and not the emptied parameter. This relies on m_setup being declared before both of them.
CMatchGame::CMatchGame(CMatchEngine* white, CMatchEngine* black, GameSetup setup, QObject* parent)
    : QObject(parent), m_white(white), m_black(black), m_setup(std::move(setup)), m_record(m_setup.start),
      m_adjudicator(m_setup.draw, m_setup.resign, m_setup.maxMoves) {
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &CMatchGame::OnDeadline);
    for (const Color c : {Color::White, Color::Black}) {
        const TimeControl& tc = Engine(c)->Config().timeControl;
        m_clocks[ColorIndex(c)].remainingMs = tc.kind == TimeControl::Kind::Classical ? tc.baseMs : 0;
    }
}

void CMatchGame::Start(std::function<void(const GameOver&)> done) {
    m_done = std::move(done);
    m_gameTimer.start();
    // All handlers are set on both engines before either is asked to prepare, so a failure during
    // preparation already ends the game.
    for (const Color c : {Color::White, Color::Black}) {
        CMatchEngine* engine = Engine(c);
        engine->SetFailureHandler([this, c](CMatchEngine::Failure f) { OnFailure(c, f); });
        engine->SetMoveHandler([this, c](const std::string& text, const std::optional<AnalysisLine>& thinking) {
            OnMove(c, text, thinking);
        });
        engine->SetClaimHandler([this, c](const std::string& claim) { OnClaim(c, claim); });
    }
    // The shorter limit wins: with a stall time of 60000 the engines get 15000 ms, with one of
    // 5000 they get 5000.
    const int timeout = static_cast<int>(std::min<std::int64_t>(kReadyTimeoutMs, m_setup.stallMs));
    for (const Color c : {Color::White, Color::Black}) {
        if (!Engine(c)->IsRunning()) {
            OnFailure(c, CMatchEngine::Failure::Exited);
            return;
        }
        Engine(c)->PrepareGame(m_setup.start, [this] { OnReady(); }, timeout);
    }
}

void CMatchGame::OnReady() {
    // Called once for each engine. The first call raises the count to 1 and returns; the second
    // goes on.
    if (m_bOver || ++m_readyCount < 2) return;
    if (auto end = m_record.EndByRules()) {
        Finish(*end);
        return;
    }
    // An illegal prefix move drops the rest of the prefix, and the engines play on from the
    // position reached. Prefix moves leave the clocks and movesMade alone, so the first time
    // period starts with the engines' own moves.
    for (const PlayedMove& move : m_setup.prefix) {
        if (!m_record.Current().IsLegal(move.move)) break;
        if (auto end = m_record.Play(move.move, std::nullopt, std::nullopt, move.fromBook)) {
            Finish(*end);
            return;
        }
    }
    NextTurn();
}

void CMatchGame::NextTurn() {
    if (m_bOver) return;
    const Color mover = m_record.Current().SideToMove();
    CMatchEngine* engine = Engine(mover);
    const TimeControl& tc = engine->Config().timeControl;
    const TimeControl& otherTc = Engine(~mover)->Config().timeControl;
    ClockReading clocks;
    clocks.ownMs = m_clocks[ColorIndex(mover)].remainingMs;
    clocks.otherMs = m_clocks[ColorIndex(~mover)].remainingMs;
    clocks.ownIncrementMs = tc.incrementMs;
    clocks.otherIncrementMs = otherTc.incrementMs;
    // Moves left in the current period: at 40 moves a period, 38 made gives 2, and 40 made gives a
    // fresh 40.
    if (tc.kind == TimeControl::Kind::Classical && tc.moves > 0)
        clocks.movesToGo = tc.moves - m_clocks[ColorIndex(mover)].movesMade % tc.moves;
    const std::int64_t margin = engine->Config().timeMarginMs;
    std::int64_t limit = m_setup.stallMs;
    // One millisecond past the margin, to agree with the test in OnMove: with 1000 ms left and a
    // margin of 50 the timer runs for 1051 ms, which would leave -51, just below the allowed -50.
    // A clock already at -30 still gets 21 ms.
    if (tc.kind == TimeControl::Kind::Classical) limit = clocks.ownMs + margin + 1;
    else if (tc.kind == TimeControl::Kind::PerMove) limit = tc.perMoveMs + margin + 1;
    m_moveTimer.start();
    engine->Go(m_record.Start(), m_record.Line(), clocks);
    // QTimer takes an int, so a very long limit is capped before the cast, and the lower bound
    // keeps the interval positive.
    m_deadline.start(static_cast<int>(std::clamp<std::int64_t>(limit, 1, 2'000'000'000)));
}

// Reached from the timer and from OnMove when a reply came too late. In both cases the late move
// has not been played, so the side to move is still the one that overstepped.
void CMatchGame::OnDeadline() {
    if (m_bOver) return;
    const Color mover = m_record.Current().SideToMove();
    const TimeControl& tc = Engine(mover)->Config().timeControl;
    if (tc.kind == TimeControl::Kind::Classical || tc.kind == TimeControl::Kind::PerMove) {
        // Running out of time loses only if the opponent has material to mate with; otherwise the
        // game is drawn.
        if (!HasMatingMaterial(m_record.Current(), ~mover))
            Finish({GameOutcome::Draw, "Draw by timeout vs insufficient material", "time forfeit"});
        else
            Finish({WinFor(~mover), Side(mover) + " loses on time", "time forfeit"});
    } else {
        // Only this branch names a failed side. A loss on time is an ordinary result, while a
        // stall makes the owner of the game treat the engine as broken.
        Finish({WinFor(~mover), Side(mover) + "'s connection stalls", "stalled connection"}, mover);
    }
}

void CMatchGame::OnMove(Color mover, const std::string& text, const std::optional<AnalysisLine>& thinking) {
    if (m_bOver) return;
    if (mover != m_record.Current().SideToMove()) return;  // a reply to nothing asked
    const std::int64_t elapsedUs = m_moveTimer.nsecsElapsed() / 1000;
    const std::int64_t elapsedMs = elapsedUs / 1000;
    m_latenciesUs.push_back(elapsedUs);
    m_deadline.stop();
    CMatchEngine* engine = Engine(mover);
    const TimeControl& tc = engine->Config().timeControl;
    const std::int64_t margin = engine->Config().timeMarginMs;
    SideClock& clock = m_clocks[ColorIndex(mover)];
    bool flagged = false;
    if (tc.kind == TimeControl::Kind::Classical) {
        // The clock may stay below zero within the margin, and the debt carries over: 10 ms left
        // and 45 used gives -35, which a margin of 50 lets pass.
        clock.remainingMs -= elapsedMs;
        flagged = clock.remainingMs < -margin;
    } else if (tc.kind == TimeControl::Kind::PerMove) {
        flagged = elapsedMs > tc.perMoveMs + margin;
    }
    // A late move is thrown away even if it is legal, and the game ends as it would have by the
    // timer.
    if (flagged) {
        OnDeadline();
        return;
    }
    const bool uci = engine->Config().protocol == EngineConfig::Protocol::Uci;
    const std::optional<Move> move =
        uci ? ParseCoordinate(m_record.Current(), text) : ParseMove(m_record.Current(), text);
    if (!move) {
        // Only the first 40 characters of a bad reply go into the reason, so stray output cannot
        // swell it.
        const std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
        Finish({WinFor(~mover), Side(mover) + " makes an illegal move: " + (shown.empty() ? "(none)" : shown),
                "illegal move"});
        return;
    }
    ++clock.movesMade;
    if (tc.kind == TimeControl::Kind::Classical) {
        clock.remainingMs += tc.incrementMs;
        // The new period's time is added to what is left: 3000 ms over after the 40th move of 40
        // becomes 63000 with a base of 60000, besides the increment. The move was counted just
        // above, so the test sees 40 and not 39.
        if (tc.moves > 0 && clock.movesMade % tc.moves == 0) clock.remainingMs += tc.baseMs;
    }
    std::optional<MoveEvaluation> evaluation;
    std::optional<MoverScore> moverScore;
    if (thinking && thinking->score) {
        const AnalysisScore& s = *thinking->score;
        // Engines score from their own side. The record gets White's view and the adjudicator the
        // mover's, so Black's +50 is recorded as -50 but judged as 50.
        const int sign = mover == Color::White ? 1 : -1;
        MoveEvaluation e;
        e.kind = s.kind == AnalysisScore::Kind::Mate ? MoveEvaluation::Kind::Mate : MoveEvaluation::Kind::Centipawns;
        e.value = sign * s.value;
        e.depth = thinking->depth.value_or(0);
        evaluation = e;
        // A mate score becomes one large centipawn value with its sign, which lets the adjudicator
        // compare it with ordinary scores. A mate value of 0 counts as lost for the mover.
        moverScore = MoverScore{s.kind == AnalysisScore::Kind::Mate ? (s.value > 0 ? kMateCentipawns : -kMateCentipawns)
                                                                    : s.value};
    }
    // Read before the move is played, because Black's move raises the number.
    const int fullMove = m_record.Current().FullmoveNumber();
    if (auto end = m_record.Play(*move, evaluation, elapsedMs)) {
        Finish(*end);
        return;
    }
    if (auto end = m_adjudicator.AfterMove(mover, fullMove, static_cast<int>(m_record.Moves().size()), moverScore)) {
        Finish(*end);
        return;
    }
    if (auto end = ProbeTables()) {
        Finish(*end);
        return;
    }
    if (engine->Config().ponder) {
        // The clocks as they will stand when its guess comes true.
        const TimeControl& otherTc = Engine(~mover)->Config().timeControl;
        ClockReading clocks;
        clocks.ownMs = clock.remainingMs;
        clocks.otherMs = m_clocks[ColorIndex(~mover)].remainingMs;
        clocks.ownIncrementMs = tc.incrementMs;
        clocks.otherIncrementMs = otherTc.incrementMs;
        if (tc.kind == TimeControl::Kind::Classical && tc.moves > 0) clocks.movesToGo = tc.moves - clock.movesMade % tc.moves;
        engine->Ponder(m_record.Start(), m_record.Line(), m_record.Current(), clocks);
    }
    NextTurn();
}

// Returns nothing when the game should go on: no open tables, too many pieces on the board, or no
// entry found. The outcome is the side to move's, which after a move is the opponent of the one
// who just moved.
std::optional<GameEndText> CMatchGame::ProbeTables() const {
    if (m_setup.tablebases == nullptr || !m_setup.tablebases->IsOpen()) return std::nullopt;
    const Position& pos = m_record.Current();
    if (bitboards::PopCount(pos.Occupied()) > m_setup.tablebasePieces) return std::nullopt;
    const TablebaseProbe probe = m_setup.tablebases->Probe(pos);
    if (probe.status != ProbeStatus::Found) return std::nullopt;
    const Color toMove = pos.SideToMove();
    switch (probe.result.outcome) {
    case TablebaseOutcome::Win:
        return GameEndText{WinFor(toMove), Side(toMove) + " wins by adjudication: SyzygyTB", "adjudication"};
    case TablebaseOutcome::Loss:
        return GameEndText{WinFor(~toMove), Side(~toMove) + " wins by adjudication: SyzygyTB", "adjudication"};
    case TablebaseOutcome::Draw:
        break;
    }
    return GameEndText{GameOutcome::Draw, "Draw by adjudication: SyzygyTB", "adjudication"};
}

void CMatchGame::OnFailure(Color side, CMatchEngine::Failure failure) {
    if (m_bOver) return;
    switch (failure) {
    case CMatchEngine::Failure::Crashed:
        Finish({WinFor(~side), Side(side) + "'s engine crashed", "abandoned"}, side);
        break;
    case CMatchEngine::Failure::Exited:
        Finish({WinFor(~side), Side(side) + " disconnects", "abandoned"}, side);
        break;
    case CMatchEngine::Failure::Stalled:
        Finish({WinFor(~side), Side(side) + "'s connection stalls", "stalled connection"}, side);
        break;
    }
}

void CMatchGame::OnClaim(Color side, const std::string& claim) {
    // Claims are ignored until both engines are ready. White sending "0-1" resigns; White sending
    // "1-0" changes nothing.
    if (m_bOver || m_readyCount < 2) return;
    // Only a side's own loss is taken from it; the rules decide every other result.
    const bool resigns = claim == "resign" || (side == Color::White && claim == "0-1") ||
                         (side == Color::Black && claim == "1-0");
    if (resigns) Finish({WinFor(~side), Side(side) + " resigns", "normal"});
}

void CMatchGame::Finish(const GameEndText& end, std::optional<Color> failed) {
    if (m_bOver) return;
    // Set before the engines are stopped, so an event that arrives during the clean-up is dropped.
    m_bOver = true;
    m_deadline.stop();
    for (const Color c : {Color::White, Color::Black}) {
        CMatchEngine* engine = Engine(c);
        // The engines outlive the game and may play the next one, so they must not keep handlers
        // that point to this object.
        engine->StopThinking();
        engine->SetMoveHandler(nullptr);
        engine->SetFailureHandler(nullptr);
        engine->SetClaimHandler(nullptr);
    }
    GameOver over{end, m_gameTimer.elapsed(), failed};
    // Put off to the event loop, because Finish often runs inside an engine's handler and the
    // callback may retire that engine. The timer is bound to this object, so a game deleted first
    // reports nothing.
    QTimer::singleShot(0, this, [this, over] {
        if (m_done) m_done(over);
    });
}

}  // namespace quendric
