/*
 * Stands between the game and its two engine sides, carrying game events to the engines and engine
 * lines back to the game. Dispatch first settles whether the opening book answers for a side, then
 * lets the sides hear the event, and only then queues the book move. In the other direction
 * HandleEngineLine feeds the analysis, has the side classify the line, and HandleEngineNotice acts
 * on the result. m_track holds the start position, the last position seen and its history index;
 * it is refreshed after the sides have heard a move, because OnMove compares the new board with
 * it.
 */
#include "engine/EnginePair.h"

#include "engine/AnalysisRowText.h"
#include "engine/EngineFeatures.h"
#include "notation/PositionFen.h"

namespace quendric {

namespace {

// Every line, the last included, ends in CR LF, so the result can be shown in a box as it is.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Once the list is full, further lines are dropped and the earliest ones stay, so an engine that
// keeps sending options or features cannot make it grow without end.
void AppendCapped(std::vector<std::string>& list, const std::string& line) {
    if (list.size() < EngineState::kMaxListEntries) list.push_back(line);
}

}  // namespace

// The one game object fills three of each side's constructor parameters, and both sides are built
// with the same m_track and m_timeControl.
EnginePair::EnginePair(EngineProcessPort& white, EngineProcessPort& black, EngineGamePort& game, GamePromptsPort& prompts,
                       EngineDialogsPort& dialogs)
    : m_game(game),
      m_prompts(prompts),
      m_dialogs(dialogs),
      m_white(kWhite, white, game, game, game, m_track, m_timeControl),
      m_black(kBlack, black, game, game, game, m_track, m_timeControl) {}

void EnginePair::SetUciMoveSetting(int setting) {
    m_white.SetUciMoveSetting(setting);
    m_black.SetUciMoveSetting(setting);
}

void EnginePair::OnResetBoard() {
    // A reset board holds the initial position; whether moves from it lead to the board is
    // checked whenever the start is used.
    m_track.startFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    m_track.lastFen = m_track.startFen;
    // An index of -1 stands for no move made, so the first move, at index 0, counts as following
    // this position.
    m_track.lastIndex = -1;
}

// startKnownHere matters only when moves have been made. After a position is read at index 3 the
// start is cleared, and it stays cleared through later moves until the index is below 0 again or
// the board is reset.
void EnginePair::RememberGame(bool startKnownHere) {
    m_track.lastFen = m_game.CurrentFen();
    m_track.lastIndex = m_game.HistoryIndex();
    // With no move made the board is where the history starts; a position read into the middle
    // of a history leaves its start unknown.
    if (m_track.lastIndex < 0) m_track.startFen = m_track.lastFen;
    else if (!startKnownHere) m_track.startFen.clear();
}

void EnginePair::Dispatch(const GameEvent& event, Origin origin) {
    // An observer's board is its own: what happens on it is not the engines' game. What the
    // watched game's peer sends still reaches them.
    if (origin != Origin::Peer && m_game.ObserverMode() && m_game.PeerConnected()) return;
    // Which side the book answers for is known before the sides hear of the event, so that the
    // engine is not asked to think about a position its book move will leave.
    std::optional<std::string> bookMoves[2];
    // Any earlier hold is dropped and decided afresh for the position now on the board. Both sides
    // are settled before either hears the event. Slot 0 of bookMoves is White, slot 1 Black.
    for (EngineSide* side : {&m_white, &m_black}) {
        side->HoldForBook(false);
        std::optional<std::string> move = BookMoveFor(*side);
        side->HoldForBook(move.has_value());
        bookMoves[side == &m_white ? 0 : 1] = std::move(move);
    }
    DispatchToSides(event, origin);
    for (EngineSide* side : {&m_white, &m_black}) {
        const std::optional<std::string>& move = bookMoves[side == &m_white ? 0 : 1];
        if (!move) continue;
        const int color = side->Color();
        const std::string key = PositionKey(m_game.CurrentFen());
        // The move text and position key are captured by value because bookMoves ends with this
        // call, and PlayBookMove checks them against the board when it runs. The captured this
        // means the pair must outlive whatever is queued in m_later.
        m_later([this, color, key, text = *move] { PlayBookMove(color, key, text); });
    }
}

// Does for one side, without an event, what Dispatch does for both. True means the side is held
// and its book move is queued; false leaves it without a hold, so the engine has to find the move
// itself.
bool EnginePair::OfferBookMove(int color) {
    EngineSide& side = Side(color);
    side.HoldForBook(false);
    const std::optional<std::string> move = BookMoveFor(side);
    if (!move) return false;
    side.HoldForBook(true);
    m_later([this, color, key = PositionKey(m_game.CurrentFen()), text = *move] { PlayBookMove(color, key, text); });
    return true;
}

// Gives a move only when a book, a move limit above 0 and m_later are all set, and the side is a
// reading engine side whose turn it is, with no ICS connection.
std::optional<std::string> EnginePair::BookMoveFor(const EngineSide& side) const {
    if (!m_bookMove || m_nBookMoves <= 0 || !m_later) return std::nullopt;
    if (!side.Plays() || !side.IsReading() || !side.IsToMove() || m_game.IcsConnected()) return std::nullopt;
    const std::string fen = m_game.CurrentFen();
    const std::optional<Position> position = ReadFen(fen);
    // The limit is inclusive and counts full moves: with m_nBookMoves at 8, both colours may still
    // use the book at move 8, and neither at move 9. A FEN that does not read also leaves the move
    // to the engine.
    if (!position || position->FullmoveNumber() > m_nBookMoves) return std::nullopt;
    return m_bookMove(fen);
}

void EnginePair::PlayBookMove(int color, const std::string& positionKey, const std::string& move) {
    EngineSide& side = Side(color);
    // The queued move may be out of date by now. If the hold is gone or the position has changed,
    // it is dropped; this also stops a second copy queued for the same position once the first has
    // been played.
    if (!side.IsHeldForBook() || PositionKey(m_game.CurrentFen()) != positionKey) return;
    m_game.LogAction(move);
    // The flag is up only while the board takes the move, so that a MoveEvent arriving during the
    // call is not reported by OnMove as the engine's own move. It must come down on refusal too,
    // hence before the return.
    m_bPlayingBook = true;
    const bool played = m_game.PlayEngineMove(move, color);
    m_bPlayingBook = false;
    if (played) return;
    // A book move the board refuses (a damaged book): the engine thinks after all.
    side.HoldForBook(false);
    side.SetPosition();
}

// Moves are passed on one at a time, while jumps in the history, turn changes and read positions
// make the engine sides take the whole position again. Events with no branch here, such as
// PauseEvent and EngineLineEvent, reach neither the sides nor m_track.
void EnginePair::DispatchToSides(const GameEvent& event, Origin origin) {
    if (const auto* move = std::get_if<MoveEvent>(&event)) {
        OnMove(*move, origin);
        // Must come after OnMove, which still needs the position before the move in m_track.
        RememberGame(true);
    } else if (std::holds_alternative<UndoEvent>(event) || std::holds_alternative<RedoEvent>(event) ||
               std::holds_alternative<FirstMoveEvent>(event) || std::holds_alternative<LastMoveEvent>(event) ||
               std::holds_alternative<ReplayOverEvent>(event) || std::holds_alternative<GoToMoveEvent>(event) ||
               std::holds_alternative<TurnEvent>(event) || std::holds_alternative<FenEvent>(event)) {
        SetPositionOfEngineSides();
        // A position read in the middle of a history leaves its start unknown.
        RememberGame(!std::holds_alternative<FenEvent>(event));
    } else if (std::holds_alternative<NewGameEvent>(event)) {
        for (EngineSide* side : {&m_white, &m_black})
            if (m_game.IsEngineSide(side->Color())) side->NewGame();
        RememberGame(true);
    } else if (std::holds_alternative<ResignEvent>(event)) {
        TellEngineToMove("resign");
    } else if (std::holds_alternative<DrawOfferEvent>(event)) {
        TellEngineToMove("draw");
    } else if (std::holds_alternative<ClearBoardEvent>(event)) {
        for (EngineSide* side : {&m_white, &m_black})
            if (m_game.IsEngineSide(side->Color())) side->Halt();
        RememberGame(true);
    } else if (const auto* end = std::get_if<GameEndEvent>(&event)) {
        for (EngineSide* side : {&m_white, &m_black})
            if (m_game.IsEngineSide(side->Color())) side->OnGameEnded(end->result, end->reason);
    } else if (std::holds_alternative<ReplayRequestEvent>(event)) {
        m_black.Halt();
        RememberGame(true);
    }
}

void EnginePair::TellEngineToMove(const char* line) {
    // Only the engine whose turn it is hears a resignation or a draw offer.
    const int turn = m_game.TurnValue();
    if (turn == kWhite && m_game.IsEngineSide(kWhite)) m_white.Write(line);
    else if (turn == kBlack && m_game.IsEngineSide(kBlack)) m_black.Write(line);
}

void EnginePair::OnMove(const MoveEvent& move, Origin origin) {
    if (move.kind == MoveEvent::Kind::Placement) {
        // An edited board is seldom a position an engine can take; it is given at the next move
        // or by Set Board.
        for (EngineSide* side : {&m_white, &m_black})
            if (m_game.IsEngineSide(side->Color())) side->Halt();
        return;
    }
    const int index = m_game.HistoryIndex();
    const std::string moveText = m_game.CurrentMoveText();
    // The last position seen is the one this move was made in only if the move leads from it
    // to the board (the board may have changed without an event in between).
    const bool follows = m_track.lastIndex == index - 1 &&
                         MovesLeadTo(m_track.lastFen, {moveText}, m_game.CurrentFen());
    // An empty string says the position before the move is not known. With lastIndex 4 and the
    // board now at index 6, a move was missed and previous stays empty; with the board at index 5
    // it is lastFen, provided the move really leads from there to the board.
    const std::string previous = follows ? m_track.lastFen : std::string();
    // A book move is no move of the engine's own: it is told it as any other.
    for (EngineSide* side : {&m_white, &m_black})
        side->OnMovePlayed(previous, moveText, origin.IsEngine(side->Color()) && !m_bPlayingBook);
}

void EnginePair::SetPositionOfEngineSides() {
    for (EngineSide* side : {&m_white, &m_black})
        if (m_game.IsEngineSide(side->Color())) side->SetPosition();
}

// The analysis gets the line before the side reads it, so when the line is a move,
// CommentWithEvaluation finds the rows up to date. m_analysisChanged is called only if TakeLine
// reports a change. Any colour other than White or Black is ignored.
void EnginePair::HandleEngineLine(int color, const std::string& line) {
    if (color != kWhite && color != kBlack) return;
    const EngineSide& side = Side(color);
    if (IsUci(side.Protocol()) || IsWinBoard(side.Protocol())) {
        if (Analysis(color).TakeLine(line, IsUci(side.Protocol()), side.SearchedFen()) && m_analysisChanged)
            m_analysisChanged(color);
    }
    HandleEngineNotice(Side(color).ReadLine(line));
}

void EnginePair::HandleEngineNotice(const EngineNotice& notice) {
    if (notice.side != kWhite && notice.side != kBlack) return;
    EngineSide& side = Side(notice.side);
    EngineState& state = side.State();
    const bool white = notice.side == kWhite;
    switch (notice.kind) {
        case EngineLineKind::Move:
            // Logged before PlayEngineMove decides, so a move that is then ignored or refused
            // still appears in the log.
            m_game.LogAction(notice.text);
            PlayEngineMove(side, notice.text);
            break;
        case EngineLineKind::IdName:
            state.m_strName = notice.text;
            m_game.SetPlayerName(notice.side, notice.text);
            break;
        case EngineLineKind::IdAuthor:
            state.m_strAuthor = notice.text;
            break;
        case EngineLineKind::Option:
            AppendCapped(state.m_options, notice.text);
            break;
        case EngineLineKind::UciOk:
            ShowUciOptions(side);
            break;
        case EngineLineKind::ReadyOk:
            // A quietly started engine also answers the "isready" from ShowUciOptions, and that
            // answer must not open a box.
            if (state.m_bQuiet) break;
            m_prompts.MessageBox(white ? "White UCI engine is ready to play the game"
                                       : "Black UCI engine is ready to play the game");
            break;
        case EngineLineKind::Checkmate:
            m_prompts.MessageBox("Checkmate");
            break;
        case EngineLineKind::Feature:
            // Features may come over several lines; they are collected here and ShowFeatures does
            // nothing until one of them holds "done=1".
            AppendCapped(state.m_features, notice.text);
            ShowFeatures(side);
            break;
        case EngineLineKind::WhiteWins:
        case EngineLineKind::BlackWins:
        case EngineLineKind::DrawClaim:
            EndOfGameClaim(side, notice.text);
            break;
        case EngineLineKind::IllegalMove:
            state.m_strLastMessage = notice.text;
            side.OnIllegalMove();
            break;
        case EngineLineKind::Error:
        case EngineLineKind::TellOpponent:
        case EngineLineKind::TellOthers:
            state.m_strLastMessage = notice.text;
            m_prompts.MessageBox(notice.text);
            break;
        case EngineLineKind::Resign:
            Resignation(side, notice.text);
            break;
        case EngineLineKind::Hint:
            state.m_strLastMessage = notice.text;
            m_prompts.ShowStatus(0, notice.text, false);
            break;
        case EngineLineKind::Pong:
            side.OnPong(notice.text);
            break;
        case EngineLineKind::Other:
            break;
    }
}

// A move the side does not accept through TakeAnswer is dropped without reaching the board. One
// the board refuses is handed back to the side through OnMoveRefused and gets no evaluation
// comment.
void EnginePair::PlayEngineMove(EngineSide& side, const std::string& text) {
    if (!side.TakeAnswer()) return;
    // Read before the move is played, since afterwards the board shows the position that follows
    // it.
    const std::string searchedFen = m_game.CurrentFen();
    if (!m_game.PlayEngineMove(text, side.Color())) {
        side.OnMoveRefused();
        return;
    }
    if (m_bEvaluationComments) CommentWithEvaluation(side, searchedFen);
}

void EnginePair::CommentWithEvaluation(const EngineSide& side, const std::string& searchedFen) {
    const EngineAnalysis& analysis = Analysis(side.Color());
    const auto best = analysis.Rows().find(1);
    // Row 1 is used only if the analysis belongs to the position the move was made in; otherwise
    // an evaluation left from an earlier position would be written beside this move.
    if (best == analysis.Rows().end() || PositionKey(analysis.Fen()) != PositionKey(searchedFen)) return;
    const Color mover = side.Color() == kWhite ? Color::White : Color::Black;
    const std::optional<MoveEvaluation> evaluation = EvaluationOf(best->second, mover);
    if (!evaluation) return;
    // The evaluation is worked into the comment the move already has, which is why this runs after
    // the move is on the board.
    m_game.SetCurrentMoveComment(WithEvaluation(m_game.CurrentMoveComment(), *evaluation));
    m_game.Redraw();
}

// Quiet sides get their preset commands with no dialog; the others get what the user chose in it.
// Both then send "isready", even when no option was changed.
void EnginePair::ShowUciOptions(EngineSide& side) {
    EngineState& state = side.State();
    if (state.m_bQuiet) {
        for (const std::string& command : state.m_presetOptions) side.Write(command);
        side.Write("isready");
        return;
    }
    // With no options there is no dialog and no "isready" either, so no ready box follows.
    if (state.m_options.empty()) return;
    const std::vector<std::string> commands = m_dialogs.EngineOptions(Joined(state.m_options));
    // Each command is followed by an empty line, as the options dialog always did.
    for (const std::string& command : commands) side.Write(command + "\n");
    side.Write("isready");
}

void EnginePair::ShowFeatures(EngineSide& side) {
    EngineState& state = side.State();
    const std::string joined = Joined(state.m_features);
    if (joined.find("done=1") == std::string::npos) return;
    if (state.m_bQuiet) {
        for (const std::string& command : state.m_presetOptions) side.Write(command);
        // The collected features keep their "done=1", so each later feature line comes through
        // here again. Without clearing the list, the preset commands would be sent once more every
        // time.
        state.m_presetOptions.clear();
    } else {
        m_prompts.MessageBox(joined);
    }
    state.m_nNameFeature = NameFeature(state.m_features);
    state.m_strMyName = MyNameFeature(state.m_features);
    // Only a name feature of 1 puts the engine's own name on the board; otherwise the player name
    // is left alone.
    if (state.m_nNameFeature == 1) m_game.SetPlayerName(side.Color(), state.m_strMyName);
    m_game.Redraw();
}

// The game is already paused when the event goes out, so whoever handles it sees the new state.
void EnginePair::PauseGame(int engineColor) {
    m_game.SetGamePaused(true);
    m_game.Dispatch(PauseEvent{true}, Origin::Engine(engineColor));
}

// The claim is kept as the last message even if the game is already over. Otherwise the other side
// is told the result, the game is paused and the event sent, and the box comes last so that none
// of this waits for the user.
void EnginePair::EndOfGameClaim(EngineSide& side, const std::string& line) {
    side.State().m_strLastMessage = line;
    // The board has judged the end already and told both engines.
    if (m_game.IsGameOver()) return;
    const std::string result = ResultCommand(line);
    Side(OtherColor(side.Color())).Write(result);
    PauseGame(side.Color());
    m_game.Dispatch(EngineLineEvent{result}, Origin::Engine(side.Color()));
    m_prompts.MessageBox(line);
}

// Follows the same order as EndOfGameClaim, but writes nothing to the other side itself; the
// resignation goes out as an EngineLineEvent.
void EnginePair::Resignation(EngineSide& side, const std::string& line) {
    side.State().m_strLastMessage = line;
    PauseGame(side.Color());
    m_game.Dispatch(EngineLineEvent{"resign"}, Origin::Engine(side.Color()));
    m_prompts.MessageBox(line);
}

// Each side gets its own time first and the opponent's second: with White at 300 and Black at 250,
// the Black engine is sent 250, 300.
void EnginePair::SendClockTimes(int whiteSeconds, int blackSeconds) {
    if (m_game.IsEngineSide(kWhite)) m_white.SendClockTimes(whiteSeconds, blackSeconds);
    if (m_game.IsEngineSide(kBlack)) m_black.SendClockTimes(blackSeconds, whiteSeconds);
}

// The colour is tested first, so the two lookups see only White or Black.
bool EnginePair::IsWinBoard2Side(int color) const {
    return (color == kWhite || color == kBlack) && m_game.IsEngineSide(color) && IsWinBoard2(color);
}

// A line that IsPassableEngineLine rejects, or one for an unknown colour, is dropped without a
// message.
void EnginePair::WriteLine(int color, const std::string& line) {
    if ((color == kWhite || color == kBlack) && IsPassableEngineLine(line)) Side(color).Write(line);
}

}  // namespace quendric
