#pragma once

// Fakes of the engine ports and a real game wired to the engine logic as the program wires it:
// every dispatched event reaches the engines, and the board's silent changes are reported.

#include "engine/EngineMenus.h"
#include "engine/EnginePair.h"
#include "engine/GameForEngines.h"
#include "notation/MoveWriter.h"
#include "tests/support/FakeWallClock.h"
#include "tests/support/TestPorts.h"

#include <deque>
#include <string>
#include <vector>

namespace quendric::test {

// An engine process that records what it is sent.
class FakeLink : public EngineProcessPort {
public:
    bool Load(const std::string& commandLine) override;
    std::string LoadError() const override { return failLoad ? loadError : std::string(); }
    void StartReading() override { reading = loaded; }
    bool IsLoaded() const override { return loaded; }
    bool IsReading() const override { return reading; }
    void WriteLine(const std::string& line) override {
        if (reading) written.push_back(line);
    }
    void HoldWrites(int ms) override { holds.push_back({written.size(), ms}); }
    void Quit() override;
    std::string CommandLine() const override { return commandLine; }

    // The lines written since the last call.
    std::vector<std::string> Take();

    bool loaded = false;
    bool reading = false;
    bool failLoad = false;
    std::string loadError = "No such file or directory";
    std::string commandLine;
    std::vector<std::string> written;
    std::vector<std::pair<std::size_t, int>> holds;
    int loads = 0;
    int quits = 0;
};

class ScriptedEngineDialogs : public EngineDialogsPort {
public:
    ListChoice ChooseListedEngine(std::string& command, int& protocol) override {
        if (listed.empty()) return ListChoice::NoList;
        const ListChoice choice = listed.front().choice;
        command = listed.front().command;
        protocol = listed.front().protocol;
        listed.pop_front();
        return choice;
    }
    bool ChooseEngineFile(std::string& path) override;
    bool ChooseProtocol(int color, int& protocol) override;
    std::vector<std::string> EngineOptions(const std::string& optionsText) override;
    bool EditLevel(EngineLevel& level) override;
    bool EditTimeControl(TimeControlValues& values, const std::function<void(int)>& modeClicked) override;

    struct ListAnswer {
        ListChoice choice;
        std::string command;
        int protocol;
    };
    std::deque<ListAnswer> listed;              // no list offered when empty
    std::deque<std::string> files;              // Cancel when empty
    std::deque<int> protocols;                  // clicked protocol, 0 = no click
    bool protocolOk = true;
    int protocolDialogs = 0;
    std::vector<int> protocolsPreselected;      // what each protocol dialog opened with
    std::vector<std::string> optionsShown;
    std::vector<std::string> optionCommands;    // returned by every Engine Options dialog
    bool levelOk = true;
    EngineLevel level;
    int timeControlClick = 0;                   // a radio clicked, 0 = none
    bool timeControlOk = true;
    TimeControlValues timeControl;              // taken on OK (its mode from the click)
};

class RecordingClock : public EngineClockPort {
public:
    void SetTimeControlMode(int mode) override { modes.push_back(mode); }
    void SetConventionalMinutes(int minutes) override { this->minutes = minutes; }
    std::vector<int> modes;
    int minutes = -1;
};

// The game, the two fake engines and the engine logic, wired as in the program.
struct EngineTestGame {
    // Records each event (as the peer's record, and its origin) and hands it to the engines.
    class Events : public GameEventPort {
    public:
        explicit Events(EngineTestGame& owner) : m_owner(owner) {}
        void Dispatch(const GameEvent& event, Origin origin) override;

    private:
        EngineTestGame& m_owner;
    };
    class Hooks : public GameHooksPort {
    public:
        explicit Hooks(EngineTestGame& owner) : m_owner(owner) {}
        void OnResetBoard() override { m_owner.engines.OnResetBoard(); }
        bool PeerConnected() const override { return peerConnected; }
        ReplayState Replay() const override { return {}; }
        void SetReplayStep(int) override {}
        bool peerConnected = false;
        void SaveGame() override {}
        void CopyGameToClipboard() override {}

    private:
        EngineTestGame& m_owner;
    };

    EngineTestGame();

    // A move by square names through the game's door for moves; 0 when made.
    int Move(const std::string& from, const std::string& to);
    // Makes color an engine side with a started engine of protocol (start-up lines taken).
    void StartEngine(int color, int protocol);
    // Sets the position from FEN text as a pasted position does, and dispatches it.
    void LoadFen(const std::string& fen);
    FakeLink& Link(int color) { return color == kWhite ? white : black; }
    // The engine of color writes a line.
    void EngineSays(int color, const std::string& line) { engines.HandleEngineLine(color, line); }
    std::string Fen() const { return view.CurrentFen(); }

    ScriptedPrompts prompts;
    std::vector<PeerRecord> records;
    std::vector<Origin> origins;
    Events events;
    RecordingDisplay display;
    Hooks hooks;
    ChessGame game;
    GameMoveWriter writer;
    GameTags tags;
    std::vector<std::string> actionLog;
    FakeWallClock wall;
    GameClock gameClock;
    GameForEngines view;
    FakeLink white;
    FakeLink black;
    ScriptedEngineDialogs dialogs;
    RecordingClock clock;
    EnginePair engines;
    EngineMenus menus;
};

}  // namespace quendric::test
