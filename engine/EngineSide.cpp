/*
 * Stands between the game and the engine of one colour: game events become calls on the protocol
 * object, whose commands go to the process. Each event takes one of two paths, a new analysis of
 * the board when the side analyses, or the protocol's own handling when it plays. MarkThinking
 * notes the position a search is for, and TakeAnswer uses that note once to decide whether a move
 * from the engine still fits the board. Events that make a running search pointless clear the
 * note.
 */
#include "engine/EngineSide.h"

#include "engine/EngineFeatures.h"
#include "engine/NoProtocolEngine.h"
#include "engine/UciEngine.h"
#include "engine/XboardEngine.h"

namespace quendric {

namespace {

std::unique_ptr<ProtocolEngine> MakeProtocolEngine(int protocol, EngineSide& side) {
    if (IsWinBoard(protocol)) return std::make_unique<XboardEngine>(side);
    if (IsUci(protocol)) return std::make_unique<UciEngine>(side);
    // Any value outside 1 to 4, kProtocolNotChosen included, gets this object, so m_protocol is
    // never null.
    return std::make_unique<NoProtocolEngine>(side);
}

}  // namespace

EngineSide::EngineSide(int color, EngineProcessPort& link, const ProtocolGamePort& game, const EngineSeatsPort& seats,
                       const EngineSessionPort& session, const GameTrack& track, const TimeControlValues& timeControl)
    : m_color(color), m_link(link), m_game(game), m_seats(seats), m_session(session), m_track(track),
      m_timeControl(timeControl),
      m_protocol(MakeProtocolEngine(m_state.m_nProtocol, *this)) {}

EngineSide::~EngineSide() = default;

void EngineSide::SetProtocol(int protocol) {
    m_state.m_nProtocol = protocol;
    // WinBoard 1 and 2 share one object, which keeps what it knows of the engine.
    if (!m_protocol->Serves(protocol)) m_protocol = MakeProtocolEngine(protocol, *this);
}

// The port drops lines while the engine is not being read, which is why the Send methods that only
// write have no check of their own.
void EngineSide::Write(const CommandLines& lines) {
    for (const std::string& line : lines) m_link.WriteLine(line);
}

// m_bAnalyze keeps Plays and Analyses from being true together; an analyse-only side with analysis
// off is neither.
bool EngineSide::Plays() const {
    return m_seats.IsEngineSide(m_color) && !m_seats.IsAnalyzeOnly(m_color) && !m_state.m_bAnalyze;
}

bool EngineSide::Analyses() const { return m_seats.IsEngineSide(m_color) && m_state.m_bAnalyze; }

void EngineSide::AnalyseBoard() {
    // A move still coming from an earlier playing search is then refused by TakeAnswer.
    m_bThinking = false;
    const std::string fen = m_game.CurrentFen();
    if (IsPlayablePosition(fen)) m_protocol->StartAnalysis(fen);
    else m_protocol->StopAnalysis();
}

std::optional<std::string> EngineSide::SearchedFen() const {
    if (!IsReading()) return std::nullopt;
    return m_protocol->SearchedFen();
}

// The commands for one line are only asked for, not written: an empty list means that the engine
// has no such setting.
bool EngineSide::OffersLineCount() const { return IsReading() && !m_protocol->MultiPvCommands(1).empty(); }

bool EngineSide::SetLineCount(int count) {
    if (!IsReading()) return false;
    const CommandLines lines = m_protocol->MultiPvCommands(count);
    if (lines.empty()) return false;
    // An engine takes options only between searches.
    const bool restart = Analyses() && m_protocol->StopAnalysis();
    Write(lines);
    // Only an analysis that was really running is begun again.
    if (restart) AnalyseBoard();
    return true;
}

bool EngineSide::IsToMove() const {
    // While m_bBookHold is set the side counts as not to move, so MoveNow asks nothing and
    // TakeAnswer accepts nothing.
    return !m_bBookHold && m_game.SideToMove() == m_color && !m_game.IsGameOver();
}

void EngineSide::OnGameEnded(const std::string& result, const std::string& reason) {
    if (!IsReading()) return;
    Write(m_protocol->GameEndCommands(result, reason));
    m_bThinking = false;
}

void EngineSide::MarkThinking(const std::string& positionKey) {
    m_bThinking = true;
    m_strThinkingPosition = positionKey;
}

// The qualified name is needed: inside the class, the plain one would find this method instead of
// the free function.
bool EngineSide::HasFeature(const std::string& key) const { return quendric::HasFeature(m_state.m_features, key); }

void EngineSide::OnStarted() {
    // The protocol number is a public field of the state: a start follows it however it was set.
    SetProtocol(m_state.m_nProtocol);
    m_bThinking = false;
    m_serverClock.reset();
    m_protocol->OnStarted();
}

void EngineSide::SendStartup(const EngineLevel& level) { m_protocol->SendStartup(level); }

void EngineSide::OnStopped() {
    m_bThinking = false;
    m_protocol->OnStopped();
}

void EngineSide::OnMovePlayed(const std::string& previousFen, const std::string& moveText, bool fromThisEngine) {
    if (!IsReading() || !m_seats.IsEngineSide(m_color)) return;
    // Tested before fromThisEngine, because an analysis must follow the board whoever moved.
    if (Analyses()) {
        AnalyseBoard();
        return;
    }
    if (m_seats.IsAnalyzeOnly(m_color)) return;
    if (fromThisEngine) {
        // The engine made this move on its own board already.
        m_protocol->OnOwnMovePlayed(PositionKey(m_game.CurrentFen()));
        m_bThinking = false;
        return;
    }
    m_protocol->OnMovePlayed(previousFen, moveText);
}

void EngineSide::SetPosition() {
    if (!IsReading()) return;
    if (Analyses()) {
        AnalyseBoard();
        return;
    }
    const std::string fen = m_game.CurrentFen();
    // An engine is not given a board it cannot play from; its search is ended instead, as the old
    // position no longer holds.
    if (!IsPlayablePosition(fen)) {
        Halt();
        return;
    }
    m_protocol->SetPosition(fen);
}

void EngineSide::Halt() {
    if (!IsReading()) return;
    m_protocol->StopAnalysis();
    m_protocol->Halt();
    m_bThinking = false;
}

void EngineSide::NewGame() {
    // Cleared even when no engine is read, so that the last game's server times do not reach a
    // later search.
    m_serverClock.reset();
    if (!IsReading()) return;
    const bool analysing = m_protocol->StopAnalysis();
    m_protocol->NewGame();
    if (analysing && Analyses()) AnalyseBoard();
}

void EngineSide::MoveNow() {
    if (!IsReading() || !Plays() || !IsToMove()) return;
    // A search for this very position is only hurried. If the board has changed since, say by a
    // move taken back, the keys differ and a new search is asked for.
    if (m_bThinking && m_strThinkingPosition == PositionKey(m_game.CurrentFen())) {
        m_protocol->HurryAnswer();
        return;
    }
    m_protocol->MoveNow();
}

void EngineSide::SendPonder(bool on) { Write(m_protocol->PonderCommands(on)); }

void EngineSide::SendAnalyze(bool on) {
    // Set first, for both ways: it is kept for an engine that is not yet read, and SetPosition
    // below must find analysis off or it would start it again.
    m_state.m_bAnalyze = on;
    if (!IsReading()) return;
    if (on) {
        AnalyseBoard();
        return;
    }
    if (m_protocol->StopAnalysis()) SetPosition();
}

void EngineSide::SendLevel(const EngineLevel& level) { Write(m_protocol->LevelCommands(level)); }

void EngineSide::SendTimeControl(const TimeControlValues& values) { Write(m_protocol->TimeControlCommands(values)); }

void EngineSide::SendClockTimes(int ownSeconds, int otherSeconds) {
    // Stored as White, Black whatever the side: for Black with 50 seconds of its own against 70,
    // this holds 70, 50, while the commands still get the own time first.
    m_serverClock = m_color == kWhite ? ServerSeconds{ownSeconds, otherSeconds} : ServerSeconds{otherSeconds, ownSeconds};
    Write(m_protocol->ClockTimeCommands(ownSeconds, otherSeconds));
}

EngineNotice EngineSide::ReadLine(const std::string& line) const { return m_protocol->ReadLine(line); }

bool EngineSide::TakeAnswer() {
    if (!IsReading() || !m_protocol->AcceptsAnswer()) return false;
    if (!m_bThinking) return false;
    // Cleared before the position is compared, so one search gives at most one answer: a move for
    // a position that has left the board is refused, and so is a second line after it.
    m_bThinking = false;
    return Plays() && IsToMove() && PositionKey(m_game.CurrentFen()) == m_strThinkingPosition;
}

void EngineSide::OnMoveRefused() { m_protocol->OnMoveRefused(); }

void EngineSide::OnPong(const std::string& number) { m_protocol->OnPong(number); }

void EngineSide::OnIllegalMove() { m_protocol->OnIllegalMove(); }

}  // namespace quendric
