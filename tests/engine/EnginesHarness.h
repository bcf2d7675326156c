#pragma once

// A real game with CEngines wired as the window wires it, scripted dialogs and recorded prompts:
// engines run as real processes.

#include "clock/GameClock.h"
#include "engine/CEngines.h"
#include "tests/engine/EngineFakes.h"

#include <memory>
#include <string>
#include <vector>

namespace quendric::test {

// Where Debian puts its chess engines.
std::string DebianEngine(const std::string& name);
bool HaveDebianEngine(const std::string& name);

struct EnginesHarness {
    class Events : public GameEventPort {
    public:
        explicit Events(EnginesHarness& owner) : m_owner(owner) {}
        void Dispatch(const GameEvent& event, Origin origin) override;

    private:
        EnginesHarness& m_owner;
    };
    class Hooks : public GameHooksPort {
    public:
        explicit Hooks(EnginesHarness& owner) : m_owner(owner) {}
        void OnResetBoard() override;
        bool PeerConnected() const override { return peerConnected; }
        ReplayState Replay() const override { return {}; }
        void SetReplayStep(int) override {}
        bool peerConnected = false;
        void SaveGame() override {}
        void CopyGameToClipboard() override {}

    private:
        EnginesHarness& m_owner;
    };

    EnginesHarness();
    ~EnginesHarness();

    // Makes color an engine side and starts commandLine (an engine file, or one with arguments)
    // through the side's Default item with the protocol chosen in the protocol dialog. False
    // when it did not start.
    bool StartEngine(int color, const std::string& commandLine, int protocol);
    // A move by square names through the game's door for moves; 0 when made.
    int Move(const std::string& from, const std::string& to);
    // Runs the event loop until the history reaches index (or the time is up).
    bool WaitForIndex(int index, int timeoutMs);
    // Every message box shown that starts with text.
    int MessagesStartingWith(const std::string& text) const;
    // The history's moves in coordinate text.
    std::vector<std::string> Moves() const;

    ScriptedPrompts prompts;
    RecordingDisplay display;
    Events events;
    Hooks hooks;
    ChessGame game;
    GameMoveWriter writer;
    GameTags tags;
    GameClock clock;
    ScriptedEngineDialogs dialogs;
    std::unique_ptr<CEngines> engines;
    std::vector<PeerRecord> records;
};

}  // namespace quendric::test
