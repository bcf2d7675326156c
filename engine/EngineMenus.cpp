/*
 * Carries out the engine menus for both colours and reports what goes wrong. A command normally
 * passes through loading the program, choosing its protocol and StartEngine, which begins reading
 * and sends the startup commands. QuitEngine ends the program and resets its side; ReleaseSide
 * does that and also hands the colour back to the human. Each colour has its own m_path and
 * m_defaultPath, while m_protocolOf is shared by both and keyed by command line. Commands wraps
 * all this in a table of actions with their enabled and checked tests.
 */
#include "engine/EngineMenus.h"

#include "engine/EngineCommandLine.h"

namespace quendric {

EngineMenus::EngineMenus(EnginePair& engines, EngineDialogsPort& dialogs, GamePromptsPort& prompts, EngineClockPort& clock)
    : m_engines(engines), m_dialogs(dialogs), m_prompts(prompts), m_clock(clock) {}

void EngineMenus::SetDefaultEnginePath(int color, const std::string& path) { m_defaultPath[Index(color)] = path; }

bool EngineMenus::IsEngineSide(int color) const { return m_engines.Game().IsEngineSide(color); }
bool EngineMenus::IsLoaded(int color) const { return m_engines.Side(color).Link().IsLoaded(); }
bool EngineMenus::IsReading(int color) const { return m_engines.Side(color).IsReading(); }
bool EngineMenus::IsLoadedOrDefault(int color) const {
    return IsLoaded(color) || m_engines.Side(color).State().m_bDefaultLoaded;
}

// With a peer connected, the colour opposite to TurnValue cannot be switched. AsEngineChecked and
// AsEngineCommand make the same test, so change the three together.
bool EngineMenus::AsEngineEnabled(int color) const {
    const EngineGamePort& game = m_engines.Game();
    if (game.ObserverMode()) return false;
    return !(game.PeerConnected() && game.TurnValue() == OtherColor(color));
}

bool EngineMenus::AsEngineChecked(int color) const {
    const EngineGamePort& game = m_engines.Game();
    if (game.PeerConnected() && game.TurnValue() == OtherColor(color)) return false;
    return game.IsEngineSide(color);
}

void EngineMenus::AsEngineCommand(int color) {
    EngineGamePort& game = m_engines.Game();
    if (game.PeerConnected() && game.TurnValue() == OtherColor(color)) return;
    const int other = OtherColor(color);
    // On a chess server only one colour can be switched to an engine; the message names the colour
    // that already has one.
    if (game.IcsConnected() && game.IsEngineSide(other)) {
        m_prompts.MessageBox(other == kBlack ? "ICS and Black engine are playing" : "ICS and White engine are playing");
        return;
    }
    game.SetEngineSide(color, !game.IsEngineSide(color));
}

bool EngineMenus::LoadEnabled(int color) const {
    return IsEngineSide(color) && !IsLoaded(color) && !m_engines.Side(color).State().m_bDefaultLoaded;
}

// Quits a loaded engine first, so a failed load leaves the side with none rather than with the old
// one. The failure is told here, with the link's reason when it gives one.
bool EngineMenus::LoadEngine(EngineSide& side, const std::string& commandLine) {
    if (side.Link().IsLoaded()) QuitEngine(side);
    if (side.Link().Load(commandLine)) return true;
    SayCouldNotStart(commandLine, side.Link().LoadError());
    return false;
}

void EngineMenus::SayCouldNotStart(const std::string& commandLine, const std::string& reason) {
    m_prompts.MessageBox("Could not start the engine " + commandLine + ": " +
                         (reason.empty() ? std::string("it did not start") : reason));
}

// The link is quit before the state is cleared, and OnStopped comes last, so it finds the cleared
// state. The colour stays an engine side; ReleaseSide changes that too.
void EngineMenus::QuitEngine(EngineSide& side) {
    side.Link().Quit();
    side.State().ClearForQuit();
    side.OnStopped();
}

void EngineMenus::ReleaseSide(EngineSide& side) {
    QuitEngine(side);
    EngineGamePort& game = m_engines.Game();
    game.SetEngineSide(side.Color(), false);
    // The menus' states follow the board's redraw.
    game.Redraw();
}

// Loads the program but does not start it: the protocol and StartEngine are left to the Start
// command.
void EngineMenus::DefaultCommand(int color) {
    EngineSide& side = m_engines.Side(color);
    const std::string& path = m_defaultPath[Index(color)];
    if (path.empty()) {
        m_prompts.MessageBox("Wrong default engine settings, check in Edit->Preferences");
        return;
    }
    if (!LoadEngine(side, path)) {
        m_prompts.MessageBox("Default engine " + path + " failed to load");
        return;
    }
    side.State().m_bDefaultLoaded = !side.State().m_bDefaultLoaded;
    m_prompts.MessageBox("Default engine " + path + " Loaded");
}

void EngineMenus::LoadCommand(int color) {
    EngineSide& side = m_engines.Side(color);
    // A reference into m_path: assigning it remembers the choice for later messages, even if the
    // load then fails.
    std::string& path = m_path[Index(color)];
    if (side.IsReading()) {
        const std::string text = path + " Engine aready loaded";
        if (color == kWhite) m_prompts.ShowStatus(0, text, true);
        else m_prompts.MessageBox(text);
        return;
    }
    // The dialogs fill this local, so cancelling leaves the remembered path as it was.
    std::string picked;
    int protocol = kProtocolNotChosen;
    switch (m_dialogs.ChooseListedEngine(picked, protocol)) {
        case EngineDialogsPort::ListChoice::Cancelled:
            return;
        case EngineDialogsPort::ListChoice::Listed:
            // The list knows the protocol: Start's protocol dialog offers it first.
            if (IsWinBoard(protocol) || IsUci(protocol)) m_protocolOf[picked] = protocol;
            path = picked;
            LoadEngine(side, path);
            return;
        // With no list, or another file wanted, the file dialog below takes over.
        case EngineDialogsPort::ListChoice::OtherFile:
        case EngineDialogsPort::ListChoice::NoList:
            break;
    }
    if (!m_dialogs.ChooseEngineFile(picked)) return;
    // The whole pick must be an engine file, so no arguments can be given along this way.
    if (!IsEngineFile(picked)) {
        m_prompts.MessageBox("Invalid Engine");
        return;
    }
    path = picked;
    LoadEngine(side, path);
}

// Offers the protocol last used for this command line, if there is one. Returns true only when the
// dialog was accepted with a protocol set; callers must not start the engine otherwise.
bool EngineMenus::ChooseProtocol(EngineSide& side) {
    const std::string commandLine = side.Link().CommandLine();
    const auto known = m_protocolOf.find(commandLine);
    // The dialog edits this in place. A remembered protocol therefore counts as chosen even if
    // nothing is clicked.
    int protocol = known != m_protocolOf.end() ? known->second : kProtocolNotChosen;
    const bool ok = m_dialogs.ChooseProtocol(side.Color(), protocol);
    const bool chosen = IsWinBoard(protocol) || IsUci(protocol);
    // A click counts even when the dialog is cancelled.
    if (chosen) {
        side.SetProtocol(protocol);
        m_protocolOf[commandLine] = protocol;
    }
    // An engine started with no protocol would never be sent a thing.
    return ok && chosen;
}

// Needs a loaded engine whose protocol is already set. The side is marked and told of the start
// before reading begins, and the startup commands go out last. With announce false, no "Engine
// started" box appears.
void EngineMenus::StartEngine(EngineSide& side, bool announce) {
    side.State().m_nSide = side.Color();
    side.OnStarted();
    side.Link().StartReading();
    // Reading did not begin, so the program is gone; the colour goes back to the human instead of
    // waiting for it.
    if (!side.IsReading()) {
        SayCouldNotStart(side.Link().CommandLine(), "it is not running");
        ReleaseSide(side);
        return;
    }
    if (announce) m_prompts.MessageBox("Engine started");
    // The box may have stayed open long enough for the engine to end.
    if (side.IsReading()) side.SendStartup(m_engines.Level());
}

// Only a loaded engine that is not yet being read gets as far as the protocol dialog. Cancelling
// that dialog leaves it loaded, so Start can be tried again.
void EngineMenus::StartCommand(int color) {
    EngineSide& side = m_engines.Side(color);
    if (side.IsReading()) {
        m_prompts.MessageBox(m_path[Index(color)] + " Engine aready started");
        return;
    }
    if (!side.Link().IsLoaded()) {
        // Ended before it was started (its end has been told), or never loaded.
        const std::string commandLine = side.Link().CommandLine();
        SayCouldNotStart(commandLine.empty() ? m_path[Index(color)] : commandLine, "it is not running");
        ReleaseSide(side);
        return;
    }
    if (!ChooseProtocol(side)) return;
    StartEngine(side);
}

// Loads and starts in one step, with the protocol and options given by the caller instead of asked
// for. False means no engine is running on the side; by then it has been released and the reason
// shown in a box.
bool EngineMenus::StartQuietly(int color, const std::string& command, const std::string& folder, int protocol,
                               const std::vector<std::string>& options) {
    EngineSide& side = m_engines.Side(color);
    EngineGamePort& game = m_engines.Game();
    if (!game.IsEngineSide(color)) game.SetEngineSide(color, true);
    // Must precede LoadEngine, which starts the program in this folder.
    side.Link().SetWorkingFolder(folder);
    const bool loaded = LoadEngine(side, command);
    // The menus' own Load starts an engine in its own folder again.
    side.Link().SetWorkingFolder({});
    if (!loaded) {
        ReleaseSide(side);
        return false;
    }
    m_path[Index(color)] = command;
    side.SetProtocol(protocol);
    m_protocolOf[command] = protocol;
    // These two are set after LoadEngine, because that may quit an older engine and run
    // ClearForQuit on this same state, and before StartEngine, which sends the startup commands.
    side.State().m_bQuiet = true;
    side.State().m_presetOptions = options;
    StartEngine(side, false);
    return side.IsReading();
}

void EngineMenus::ReleaseQuietly(int color) {
    EngineSide& side = m_engines.Side(color);
    // Nothing to undo when the colour is neither an engine side nor holds a program; returning
    // here also spares a redraw.
    if (!m_engines.Game().IsEngineSide(color) && !side.Link().IsLoaded()) return;
    ReleaseSide(side);
}

void EngineMenus::ReloadCommand(int color) {
    EngineSide& side = m_engines.Side(color);
    std::string& path = m_path[Index(color)];
    // Copied before the quit, so the load below does not depend on what the link keeps afterwards.
    // It also makes later messages name the engine reloaded, including a default one.
    path = side.Link().CommandLine();
    QuitEngine(side);
    if (!LoadEngine(side, path)) {
        ReleaseSide(side);
        return;
    }
    // The dialog opens only when the side has no protocol yet. Cancelling it leaves the engine
    // loaded but not started.
    if (side.Protocol() == kProtocolNotChosen && !ChooseProtocol(side)) return;
    StartEngine(side);
    // StartEngine may have released the side, so success is announced only while the engine is
    // still being read.
    if (side.IsReading()) m_prompts.MessageBox(path + " Engine reloaded");
}

void EngineMenus::MoveNowCommand(int color) {
    EngineGamePort& game = m_engines.Game();
    // A book move comes first: the engine is told to move only when OfferBookMove returns false.
    // The pause is lifted below in either case.
    if (game.IsEngineSide(color) && !m_engines.OfferBookMove(color)) m_engines.Side(color).MoveNow();
    game.SetGamePaused(false);
    game.Dispatch(PauseEvent{false}, Origin::Local);
}

void EngineMenus::PonderCommand(int color) {
    EngineSide& side = m_engines.Side(color);
    EngineState& state = side.State();
    state.m_bPonder = !state.m_bPonder;
    side.SendPonder(state.m_bPonder);
}

void EngineMenus::AnalyzeCommand(int color) {
    EngineSide& side = m_engines.Side(color);
    EngineState& state = side.State();
    state.m_bAnalyze = !state.m_bAnalyze;
    // The flag above flips regardless, but the engine is told only while its colour is an engine
    // side.
    if (IsEngineSide(color)) side.SendAnalyze(state.m_bAnalyze);
}

// Unlike ReleaseSide, this leaves the colour as an engine side, with no program behind it, and
// pauses the game.
void EngineMenus::CloseCommand(int color) {
    QuitEngine(m_engines.Side(color));
    EngineGamePort& game = m_engines.Game();
    game.SetGamePaused(true);
    game.Dispatch(PauseEvent{true}, Origin::Local);
}

void EngineMenus::SetBoardCommand(int color) {
    if (IsEngineSide(color)) m_engines.Side(color).SetPosition();
}

void EngineMenus::OnlyAnalyzeCommand(int color) {
    EngineGamePort& game = m_engines.Game();
    game.SetAnalyzeOnly(color, !game.IsAnalyzeOnly(color));
}

void EngineMenus::LevelsCommand() {
    // The dialog edits a copy, so cancelling changes nothing. Once accepted, the level is stored
    // for engines started later, which get it from StartEngine, and sent to the engine sides at
    // once.
    EngineLevel level = m_engines.Level();
    if (!m_dialogs.EditLevel(level)) return;
    m_engines.Level() = level;
    for (int color : {kBlack, kWhite}) {
        EngineSide& side = m_engines.Side(color);
        if (IsEngineSide(color)) side.SendLevel(level);
    }
}

void EngineMenus::TimeControlCommand() {
    TimeControlValues values = m_engines.TimeControl();
    TimeControlValues& kept = m_engines.TimeControl();
    // A click on a mode takes effect at once, in the stored values and on the clock, and is not
    // undone by Cancel. Only the other values wait for OK.
    const bool ok = m_dialogs.EditTimeControl(values, [this, &kept](int mode) {
        kept.mode = mode;
        m_clock.SetTimeControlMode(mode);
    });
    if (!ok) return;
    // Stored and given to the clock before the engines are told, so all of them work from the same
    // values.
    kept = values;
    m_clock.SetTimeControlMode(values.mode);
    m_clock.SetConventionalMinutes(values.minutes);
    m_clock.SetClockControl(values);
    for (int color : {kWhite, kBlack}) {
        EngineSide& side = m_engines.Side(color);
        if (IsEngineSide(color)) side.SendTimeControl(values);
    }
}

// Prefers the name in the side's state, then the remembered path, then the link's command line,
// which covers an engine loaded without m_path being set.
std::string EngineMenus::DisplayName(int color) const {
    const EngineSide& side = m_engines.Side(color);
    if (!side.State().m_strName.empty()) return side.State().m_strName;
    if (!m_path[Index(color)].empty()) return m_path[Index(color)];
    return side.Link().CommandLine();
}

void EngineMenus::OnEngineEnded(int color, const EngineEnd& end) {
    EngineSide& side = m_engines.Side(color);
    const std::string& name = side.State().m_strName;
    const std::string commandLine = side.Link().CommandLine();
    // A copy on purpose: name refers into the state that ReleaseSide clears below, and the message
    // is built after that. With a name of "Fruit" and exit status 1, White's box reads "White
    // engine Fruit ended (exit status 1)".
    const std::string which = !name.empty() ? name : !commandLine.empty() ? commandLine : m_path[Index(color)];
    const std::string how = end.crashed ? "crashed" : "exit status " + std::to_string(end.exitStatus);
    // Its output has been handled to the last line; the game stays as it stands, and its colour
    // goes to the human at once.
    ReleaseSide(side);
    m_prompts.MessageBox((color == kWhite ? "White engine " : "Black engine ") + which + " ended (" + how + ")");
}

// Goes to the status line, not to a box, so the game is not held up by a dialog; OnEngineSilent
// does the same.
void EngineMenus::OnEngineLineCut(int color) {
    m_prompts.ShowStatus(0, "Engine output line too long, cut at 64 KB: " + DisplayName(color), true);
}

void EngineMenus::OnEngineSilent(int color, int seconds) {
    m_prompts.ShowStatus(0, "Engine has sent nothing for " + std::to_string(seconds) + " seconds: " + DisplayName(color),
                         true);
}

// Ends both programs without touching the engine sides or redrawing the board.
void EngineMenus::QuitAll() {
    QuitEngine(m_engines.Side(kBlack));
    QuitEngine(m_engines.Side(kWhite));
}

// The actions capture this, so the menus object must outlive the returned list. Names join colour
// and command, as in "WhiteLoad". An empty enabled or checked function means the command has no
// such test, and the caller must look for that before calling it.
std::vector<EngineMenuCommand> EngineMenus::Commands(std::function<void(int)> openConsole) {
    std::vector<EngineMenuCommand> commands;
    for (int color : {kWhite, kBlack}) {
        const std::string prefix = color == kWhite ? "White" : "Black";
        // Copied into the tests below rather than referred to, because it is gone after each turn
        // of the loop while they live on.
        auto side = [this, color] { return IsEngineSide(color); };
        auto add = [&](const char* name, std::function<void()> run, std::function<bool()> enabled,
                       std::function<bool()> checked) {
            commands.push_back({prefix + name, std::move(run), std::move(enabled), std::move(checked)});
        };
        add("AsEngine", [this, color] { AsEngineCommand(color); }, [this, color] { return AsEngineEnabled(color); },
            [this, color] { return AsEngineChecked(color); });
        add("Default", [this, color] { DefaultCommand(color); }, [this, color] { return LoadEnabled(color); },
            [this, color] { return m_engines.Side(color).State().m_bDefaultLoaded; });
        add("Load", [this, color] { LoadCommand(color); }, [this, color] { return LoadEnabled(color); },
            [this, color] { return IsLoaded(color); });
        add("Reload", [this, color] { ReloadCommand(color); },
            [this, color, side] { return side() && IsLoadedOrDefault(color); }, {});
        add("Start", [this, color] { StartCommand(color); }, [this, color, side] { return side() && IsLoaded(color); },
            {});
        add("MoveNow", [this, color] { MoveNowCommand(color); },
            [this, color, side] { return side() && IsReading(color); }, {});
        add("Ponder", [this, color] { PonderCommand(color); }, [this, color, side] { return side() && IsReading(color); },
            [this, color] { return m_engines.Side(color).State().m_bPonder; });
        add("Analyze", [this, color] { AnalyzeCommand(color); },
            [this, color, side] { return side() && IsReading(color); },
            [this, color] { return m_engines.Side(color).State().m_bAnalyze; });
        add("Close", [this, color] { CloseCommand(color); }, [this, color, side] { return side() && IsLoaded(color); },
            {});
        add("SetBoard", [this, color] { SetBoardCommand(color); },
            [this, color, side] { return side() && IsLoadedOrDefault(color); }, {});
        add("OnlyAnalyze", [this, color] { OnlyAnalyzeCommand(color); },
            [this, color, side] { return side() && IsLoadedOrDefault(color); },
            [this, color] { return m_engines.Game().IsAnalyzeOnly(color); });
        // openConsole may be empty; the command then does nothing.
        add("Console", [openConsole, color] { if (openConsole) openConsole(color); }, side, {});
    }
    // Levels and time control apply to both engines, so they stand outside the loop and carry no
    // colour prefix.
    commands.push_back({"Levels", [this] { LevelsCommand(); }, {}, {}});
    commands.push_back({"TimeControl", [this] { TimeControlCommand(); }, {}, {}});
    return commands;
}

}  // namespace quendric
