#pragma once

#include "games/GameFilePorts.h"

#include <string>

namespace quendric {

// Hands the open and save dialogs to the object in use: the window's own, or a test's script.
class FileDialogsAdapter : public quendric::GameFileDialogsPort {
public:
    explicit FileDialogsAdapter(quendric::GameFileDialogsPort& own) : m_own(&own), m_target(&own) {}
    // nullptr puts back the window's own.
    void SetTarget(quendric::GameFileDialogsPort* target) { m_target = target != nullptr ? target : m_own; }

    bool ChooseOpenFile(std::string& path) override {
        if (!m_target->ChooseOpenFile(path)) return false;
        ++m_openChoices;
        m_lastOpenPath = path;
        return true;
    }
    bool ChooseSaveFile(std::string& path) override { return m_target->ChooseSaveFile(path); }

    // How many open dialogs gave a file, and the last file they gave: the commands that open
    // through them learn what was opened.
    unsigned OpenChoices() const { return m_openChoices; }
    const std::string& LastOpenPath() const { return m_lastOpenPath; }

private:
    quendric::GameFileDialogsPort* m_own;
    quendric::GameFileDialogsPort* m_target;
    unsigned m_openChoices = 0;
    std::string m_lastOpenPath;
};

}  // namespace quendric
