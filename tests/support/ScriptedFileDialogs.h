#pragma once

// The standard open and save dialogs with the paths the user picks, for every test that runs
// the game file commands.

#include "games/GameFilePorts.h"

#include <deque>
#include <string>

namespace quendric::test {

// Each dialog takes the next path of its own list; Cancel when none is left.
class ScriptedFileDialogs : public GameFileDialogsPort {
public:
    bool ChooseOpenFile(std::string& path) override {
        ++opensShown;
        return Take(opens, path);
    }
    bool ChooseSaveFile(std::string& path) override {
        ++savesShown;
        return Take(saves, path);
    }

    std::deque<std::string> opens;
    std::deque<std::string> saves;
    int opensShown = 0;
    int savesShown = 0;

private:
    static bool Take(std::deque<std::string>& paths, std::string& path) {
        if (paths.empty()) return false;
        path = paths.front();
        paths.pop_front();
        return true;
    }
};

}  // namespace quendric::test
