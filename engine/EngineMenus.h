#pragma once

#include "core/GamePorts.h"
#include "engine/EnginePair.h"
#include "engine/EnginePorts.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quendric {

// One menu command as the main frame registers it.
struct EngineMenuCommand {
    std::string name;
    std::function<void()> run;
    std::function<bool()> enabled;
    std::function<bool()> checked;
};

// The White Engine and Black Engine menus (every item with its enabling and check rule), Edit >
// Levels and Edit > Time Control, and the end of the engines' processes.
class EngineMenus {
public:
    EngineMenus(EnginePair& engines, EngineDialogsPort& dialogs, GamePromptsPort& prompts, EngineClockPort& clock);

    // Settings: DefaultWhiteEngine / DefaultBlackEngine.
    void SetDefaultEnginePath(int color, const std::string& path);
    // The file the side's engine was loaded from ("" before Load).
    const std::string& EnginePath(int color) const { return m_path[Index(color)]; }

    // --- per side (2 White, 1 Black)
    void AsEngineCommand(int color);
    bool AsEngineEnabled(int color) const;
    bool AsEngineChecked(int color) const;
    void DefaultCommand(int color);
    void LoadCommand(int color);
    bool LoadEnabled(int color) const;  // also Default
    void ReloadCommand(int color);
    void StartCommand(int color);
    void MoveNowCommand(int color);
    void PonderCommand(int color);
    void AnalyzeCommand(int color);
    void CloseCommand(int color);
    void SetBoardCommand(int color);
    void OnlyAnalyzeCommand(int color);
    bool IsEngineSide(int color) const;
    bool IsLoaded(int color) const;
    bool IsReading(int color) const;
    bool IsLoadedOrDefault(int color) const;
    // The side is played by the engine of command (File > Start a game): loaded, started with
    // protocol and the option commands given, with no dialog or box on the way. False, with the
    // side given back to the human, when it could not be started (that is said).
    bool StartQuietly(int color, const std::string& command, const std::string& folder, int protocol,
                      const std::vector<std::string>& options);
    // The side is played by the human: its engine, if any, quits.
    void ReleaseQuietly(int color);

    // --- Edit menu
    void LevelsCommand();
    void TimeControlCommand();

    // The process of the side's engine ended by itself (exited or crashed): the side is no longer
    // an engine side, and the user is told which engine ended and how.
    void OnEngineEnded(int color, const EngineEnd& end);
    // The engine wrote a line longer than any real one; it was cut and its rest dropped.
    void OnEngineLineCut(int color);
    // The engine's move is awaited and it has written nothing for this many seconds.
    void OnEngineSilent(int color, int seconds);
    // Program end: both engines quit, Black first.
    void QuitAll();

    // Every engine menu command with its rules, named as in the menu table: WhiteAsEngine,
    // WhiteDefault, ... WhiteConsole, the same for Black, Levels and TimeControl. openConsole
    // opens an "Engine Log" window for a side.
    std::vector<EngineMenuCommand> Commands(std::function<void(int)> openConsole);

private:
    static int Index(int color) { return color == kWhite ? 0 : 1; }
    // The protocol dialog for the side's engine, the protocol last used with its file
    // preselected; false when it was cancelled or no protocol was chosen.
    bool ChooseProtocol(EngineSide& side);
    // Start and Reload after the protocol is known: reading, "Engine started", start-up commands.
    void StartEngine(EngineSide& side, bool announce = true);
    bool LoadEngine(EngineSide& side, const std::string& commandLine);
    void QuitEngine(EngineSide& side);
    // The engine is gone or could not start: it is quit and its colour is played by the human,
    // so that the game never waits for an engine that is not there.
    void ReleaseSide(EngineSide& side);
    void SayCouldNotStart(const std::string& commandLine, const std::string& reason);
    std::string DisplayName(int color) const;

    EnginePair& m_engines;
    EngineDialogsPort& m_dialogs;
    GamePromptsPort& m_prompts;
    EngineClockPort& m_clock;
    std::string m_path[2];
    std::string m_defaultPath[2];
    // The protocol last chosen for each engine command line, for this run.
    std::map<std::string, int> m_protocolOf;
};

}  // namespace quendric
