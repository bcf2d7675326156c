#pragma once

#include "core/ChessGame.h"
#include "core/GamePorts.h"
#include "core/GameTags.h"
#include "games/GameDiskFiles.h"
#include "games/GameFilePorts.h"
#include "games/GameLoader.h"
#include "games/GameSaveCommands.h"
#include "notation/GameFileSettings.h"
#include "notation/GameEndJudge.h"
#include "notation/MoveWriter.h"

#include <ostream>
#include <string>

namespace quendric {

// A game with everything a window would add left out: no board is drawn, nothing is asked,
// a loaded text plays straight through inside the load call (no timer), there are no file
// dialogs, and the game's messages go to a stream, or nowhere. For the command line, the
// benchmarks and the fuzz targets.
class HeadlessGame {
public:
    class Prompts : public NullPrompts {
    public:
        explicit Prompts(std::ostream* messages) : m_messages(messages) {}
        void MessageBox(const std::string& text) override {
            if (m_messages != nullptr) *m_messages << text << '\n';
        }

    private:
        std::ostream* m_messages;
    };
    class Timer : public GameLoadTimerPort {
    public:
        void ScheduleStep(int) override { ++scheduled; }
        void CancelStep() override {}
        void ShowWaitCursor(bool) override {}
        void RestartClockTimer() override {}
        // Steps asked for; at Interval 0 there should be none.
        int scheduled = 0;
    };
    class NoFileDialogs : public GameFileDialogsPort {
    public:
        bool ChooseOpenFile(std::string&) override { return false; }
        bool ChooseSaveFile(std::string&) override { return false; }
    };

    // messages: where message boxes would have opened; nullptr drops them.
    explicit HeadlessGame(std::ostream* messages = nullptr);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Prompts prompts;
    NullGameEvents events;
    NullDisplay display;
    NullHooks hooks;
    ChessGame game;
    GameMoveWriter writer;
    // Marks mates, so that a converted game keeps its "#".
    GameEndJudge judge{GameEndJudge::Rules::MateOnly};
    GameTags tags;
    GameFileSettings settings;
    Timer timer;
    NoFileDialogs dialogs;
    GameDiskFiles files;
    GameLoader loader;
    GameSaveCommands save;
};

}  // namespace quendric
