#pragma once

// A game with a loader at Interval 0 and every outward port doing nothing: a loaded text plays
// straight through inside the load call. For the fuzz targets of the file readers.

#include "core/ChessGame.h"
#include "core/GamePorts.h"
#include "core/GameTags.h"
#include "games/GameFilePorts.h"
#include "games/GameLoader.h"
#include "notation/GameFileSettings.h"
#include "notation/MoveWriter.h"

namespace quendric::test {

class NullLoadTimer : public GameLoadTimer {
public:
    void ScheduleStep(int) override { ++scheduled; }
    void CancelStep() override {}
    void ShowWaitCursor(bool) override {}
    void RestartClockTimer() override {}
    int scheduled = 0;
};

struct NullLoaderGame {
    NullLoaderGame() : game(prompts, events, display, hooks), writer(game), loader(game, events, display, tags, timer, settings) {
        game.SetMoveTextWriter(&writer);
        game.ResetBoard();
    }
    NullLoaderGame(const NullLoaderGame&) = delete;
    NullLoaderGame& operator=(const NullLoaderGame&) = delete;

    NullPrompts prompts;
    NullEventSink events;
    NullDisplay display;
    NullHooks hooks;
    ChessGame game;
    GameMoveWriter writer;
    GameTags tags;
    GameFileSettings settings;
    NullLoadTimer timer;
    GameLoader loader;
};

}  // namespace quendric::test
