/*
 * Carries one start choice from the settings, through a question to the user, to a running game.
 * The command builds the choice, lets m_ask change it, stores it and hands it to Start. Start sets
 * up the position first, then the time, then the engines, and only after that lets the clock run
 * and tells an engine that is to move to think. The position and engine steps can end the start by
 * returning false, so later steps may count on earlier ones having been done.
 */
#include "app/StartGameAdapter.h"

#include "app/CCommandRegistry.h"
#include "app/CStartGameDialog.h"
#include "app/EngineListAdapter.h"
#include "app/GameFilesAdapter.h"
#include "app/SettingsAdapter.h"
#include "app/settings/Settings.h"
#include "engine/CEngines.h"
#include "notation/GamePosition.h"
#include "notation/PositionFen.h"
#include "view/BoardGame.h"

namespace quendric {

namespace {

// These words must match the ones ChoiceFrom compares. "initial" is not compared there: it is
// simply what remains when the text is neither "board" nor "fen".
const char* StartName(StartGameChoice::Start start) {
    switch (start) {
        case StartGameChoice::Start::Board: return "board";
        case StartGameChoice::Start::Fen: return "fen";
        case StartGameChoice::Start::Initial: break;
    }
    return "initial";
}

// Why a FEN text cannot start a game, "" when it can.
std::string FenProblem(const std::string& text) {
    // Two stages: ReadFen refuses text that does not parse, then Problem judges the position that
    // was read. The dialog gets this function as its check, and SetUpStart uses it again.
    const std::optional<Position> position = ReadFen(text);
    if (!position) return "it is not a FEN position";
    return position->Problem();
}

}  // namespace

StartGameAdapter::StartGameAdapter(CCommandRegistry& commands, QWidget* window, BoardGame& board,
                                   GameFilesAdapter& files, SettingsAdapter& settings, CEngines& engines,
                                   EngineListAdapter& engineList)
    : m_window(window), m_board(board), m_files(files), m_settings(settings), m_engines(engines),
      m_engineList(engineList) {
    // The real dialog is the default answer; SetAsk replaces it, and StartGameCommand does not
    // notice the difference.
    m_ask = [this](StartGameChoice& choice) { return AskWithDialog(choice); };
    commands.SetCommand("StartGame", [this] { StartGameCommand(); });
}

// Starts from the defaults and replaces only what the settings can supply. An empty player name
// stays "Human", and a time that cannot be read, such as "0+0", leaves the default of 5+0.
StartGameChoice StartGameAdapter::ChoiceFrom(const Settings& values) {
    StartGameChoice choice;
    if (!values.startWhite.empty()) choice.white = values.startWhite;
    if (!values.startBlack.empty()) choice.black = values.startBlack;
    if (values.startFrom == "board") choice.start = StartGameChoice::Start::Board;
    else if (values.startFrom == "fen") choice.start = StartGameChoice::Start::Fen;
    choice.fen = values.startFen;
    if (std::optional<GameTimeChoice> time = GameTimeChoice::FromText(values.startTime)) choice.time = *time;
    return choice;
}

// The counterpart of ChoiceFrom: a change to a text form here needs the same change there. The FEN
// is kept even when the game starts elsewhere, so the dialog can offer it again.
void StartGameAdapter::Keep(const StartGameChoice& choice, Settings& values) {
    values.startWhite = choice.white;
    values.startBlack = choice.black;
    values.startFrom = StartName(choice.start);
    values.startFen = choice.fen;
    values.startTime = choice.time.Text();
}

// Leaves the choice as it was unless the dialog is accepted, and its false result stops the
// command before anything is remembered or started.
bool StartGameAdapter::AskWithDialog(StartGameChoice& choice) {
    std::vector<std::string> names;
    for (const EngineEntry& entry : m_engineList.Catalog().Entries()) names.push_back(entry.name);
    CStartGameDialog dialog(names, choice, FenProblem, m_window);
    if (dialog.exec() != QDialog::Accepted) return false;
    choice = dialog.Choice();
    return true;
}

void StartGameAdapter::StartGameCommand() {
    StartGameChoice choice = ChoiceFrom(m_settings.Values());
    if (!m_ask(choice)) return;
    // Remembered before Start, so the answers are offered again even when the start then fails or
    // is cancelled.
    m_settings.Remember([&choice](Settings& values) { Keep(choice, values); });
    Start(choice);
}

bool StartGameAdapter::Start(const StartGameChoice& choice) {
    if (!SetUpStart(choice)) return false;
    SetUpTime(choice);
    if (!SetUpEngines(choice)) return false;
    GameClock& clock = m_board.Clock();
    // The dialog is the explicit start: no Pause clock needed.
    if (clock.IsPaused()) clock.PauseClockCommand();
    // Read afresh here because SetUpStart may have put another position on the board. With a FEN
    // where Black is to move, toMove is kBlack; without a position it is kWhite.
    const std::optional<Position> position = CurrentPosition(m_board.Game());
    const int toMove = position && position->SideToMove() == Color::Black ? kBlack : kWhite;
    if (choice.IsEngine(toMove)) m_engines.Menus().MoveNowCommand(toMove);
    return true;
}

bool StartGameAdapter::SetUpStart(const StartGameChoice& choice) {
    ChessGame& game = m_board.Game();
    std::string fen = choice.fen;
    if (choice.start == StartGameChoice::Start::Board) {
        // The shown position has to be turned into a FEN before New game is called, since that
        // call can clear the board it is read from.
        const std::optional<Position> shown = CurrentPosition(game);
        fen = shown ? ToFen(*shown) : std::string();
    }
    // File > New game asks about the game on the board first; a Cancel leaves it there.
    const int movesBefore = game.LastMoveIndex();
    m_files.NewGameCommand();
    // New game's answer is judged by the moves: if there were some before and there are still some
    // after, it was cancelled. For example, an index of 11 before and after means the old game
    // stayed.
    if (movesBefore >= 0 && game.LastMoveIndex() >= 0) return false;
    if (choice.start != StartGameChoice::Start::Initial && !fen.empty() && FenProblem(fen).empty())
        m_files.ReadPgnText(fen + "\n");
    return true;
}

void StartGameAdapter::SetUpTime(const StartGameChoice& choice) {
    GameClock& clock = m_board.Clock();
    // Edited as a copy and written back at the end. Depth and infinite are cleared first, so a
    // limit from an earlier game does not carry over into a choice that sets neither.
    TimeControlValues values = m_engines.Pair().TimeControl();
    values.depth = 0;
    values.infinite = false;
    switch (choice.time.kind) {
        case GameTimeChoice::Kind::Clock:
            clock.SetChessClock(true);
            // Minutes and seconds become milliseconds: "3+2" gives 180000 and 2000.
            clock.SetClockControl(TimeControl::Classical(0, choice.time.minutes * 60000LL,
                                                         choice.time.incrementSeconds * 1000LL));
            break;
        case GameTimeChoice::Kind::MoveTime:
            // The engines think a fixed time a move; nobody's clock runs out.
            clock.SetChessClock(false);
            values.mode = TimeControlValues::kExactSeconds;
            values.exactSeconds = values.movetime = choice.time.moveSeconds;
            break;
        case GameTimeChoice::Kind::Depth:
            clock.SetChessClock(false);
            values.depth = choice.time.depth;
            break;
    }
    m_engines.Pair().TimeControl() = values;
}

// Handles each side on its own: a side without an engine is released, and a listed engine is
// started from its entry's command, folder, protocol and option commands.
bool StartGameAdapter::SetUpEngines(const StartGameChoice& choice) {
    EngineMenus& menus = m_engines.Menus();
    for (int color : {kWhite, kBlack}) {
        if (!choice.IsEngine(color)) {
            menus.ReleaseQuietly(color);
            continue;
        }
        const EngineEntry* entry = m_engineList.Catalog().Find(choice.Player(color));
        if (entry == nullptr) {
            menus.ReleaseQuietly(color);
            continue;
        }
        if (!menus.StartQuietly(color, entry->command, entry->folder, entry->protocol, entry->OptionCommands()))
            return false;
    }
    return true;
}

}  // namespace quendric
