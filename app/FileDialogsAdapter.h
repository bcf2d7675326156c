#pragma once

#include "games/GameFilePorts.h"

namespace quendric {

// Hands the open and save dialogs to the object in use: the window's own, or a test's script.
class FileDialogsAdapter : public quendric::GameFileDialogsPort {
public:
    explicit FileDialogsAdapter(quendric::GameFileDialogsPort& own) : m_own(&own), m_target(&own) {}
    // nullptr puts back the window's own.
    void SetTarget(quendric::GameFileDialogsPort* target) { m_target = target != nullptr ? target : m_own; }

    bool ChooseOpenFile(std::string& path) override { return m_target->ChooseOpenFile(path); }
    bool ChooseSaveFile(std::string& path) override { return m_target->ChooseSaveFile(path); }

private:
    quendric::GameFileDialogsPort* m_own;
    quendric::GameFileDialogsPort* m_target;
};

}  // namespace quendric
