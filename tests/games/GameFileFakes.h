#pragma once

// Scripted and recording versions of the game file ports, and a game wired to them with the
// loader and the file commands.

#include "games/GameCommentCommands.h"
#include "games/GameCopyCommands.h"
#include "games/GameFilePorts.h"
#include "games/GameLoadCommands.h"
#include "games/GameLoader.h"
#include "games/GameSaveCommands.h"
#include "core/GameTags.h"
#include "notation/MoveTextPlayer.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/TestPorts.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quendric::test {

class MemoryFiles : public GameFileStorePort {
public:
    bool ReadText(const std::string& path, std::size_t maxBytes, std::string& text) override {
        const auto it = files.find(path);
        if (it == files.end()) return false;
        text = it->second.substr(0, maxBytes);
        return true;
    }
    std::uintmax_t FileSize(const std::string& path) override {
        const auto it = files.find(path);
        return it == files.end() ? 0 : it->second.size();
    }
    FileWriteResult WriteText(const std::string& path, const std::string& text) override {
        if (readOnly.count(path) != 0) return {EACCES};
        files[path] = text;
        return {};
    }
    std::map<std::string, std::string> files;
    std::set<std::string> readOnly;
};

class FakeClipboard : public GameClipboardPort {
public:
    bool GetText(std::string& out) override {
        if (!hasText) return false;
        out = text;
        return true;
    }
    void SetText(const std::string& t) override {
        text = t;
        hasText = true;
    }
    std::string text;
    bool hasText = false;
};

class ScriptedTextDialogs : public GameTextDialogsPort {
public:
    bool EditComment(std::string& text) override {
        commentShown = text;
        if (!commentOk) return false;
        text = commentAnswer;
        return true;
    }
    bool EnterPgnData(std::string& text) override {
        ++pgnDialogs;
        if (!pgnOk) return false;
        text = pgnAnswer;
        return true;
    }
    bool commentOk = false;
    std::string commentAnswer, commentShown;
    bool pgnOk = false;
    std::string pgnAnswer;
    int pgnDialogs = 0;
};

class RecordingLoadTimer : public GameLoadTimerPort {
public:
    void ScheduleStep(int ms) override {
        scheduled.push_back(ms);
        pending = true;
    }
    void CancelStep() override { pending = false; }
    void ShowWaitCursor(bool on) override { cursor.push_back(on); }
    void RestartClockTimer() override { ++clockRestarts; }
    std::vector<int> scheduled;
    std::vector<bool> cursor;
    bool pending = false;
    int clockRestarts = 0;
};

// A TestGame with tags, settings, the file ports, the loader and the commands.
struct FileTestGame : TestGame {
    FileTestGame()
        : loader(game, events, display, tags, timer, settings),
          save(game, tags, settings, prompts, display, dialogs, files),
          copy(game, tags, settings, clipboard),
          comments(game, prompts, textDialogs),
          load(game, loader, GameLoadCommands::Ports{prompts, display, dialogs, files, clipboard, textDialogs}) {
        // As in the window: the game's save question saves with File > Save.
        hooks.onSave = [this] { save.Save(); };
    }

    // Lets the timer fire until the load is over; returns the number of waits.
    int RunTimer() {
        int fired = 0;
        while (timer.pending && fired < 100000) {
            timer.pending = false;
            ++fired;
            loader.Step();
        }
        return fired;
    }
    // The SAN of every recorded move, space-separated.
    std::string Moves() const {
        std::string out;
        for (int i = 0; i <= game.LastMoveIndex(); ++i) out += (i ? " " : "") + writer.MoveText(i);
        return out;
    }
    // The types of the records dispatched so far.
    std::vector<int> RecordTypes() const {
        std::vector<int> types;
        for (const PeerRecord& r : events.records) types.push_back(r.empty() ? -1 : r[0]);
        return types;
    }

    GameTags tags;
    GameFileSettings settings;
    ScriptedFileDialogs dialogs;
    MemoryFiles files;
    FakeClipboard clipboard;
    ScriptedTextDialogs textDialogs;
    RecordingLoadTimer timer;
    GameLoader loader;
    GameSaveCommands save;
    GameCopyCommands copy;
    GameCommentCommands comments;
    GameLoadCommands load;
};

// Plays space-separated move texts, each for the side to move.
inline void PlayMoves(TestGame& t, const std::string& moves) {
    std::size_t pos = 0;
    while (pos < moves.size()) {
        const std::size_t end = std::min(moves.find(' ', pos), moves.size());
        if (end > pos) PlayMoveText(t.game, moves.substr(pos, end - pos), t.game.TurnColor());
        pos = end + 1;
    }
}

}  // namespace quendric::test
