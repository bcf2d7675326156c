#pragma once

#include "engine/EnginePorts.h"

namespace quendric {

// Hands the engine dialogs to the object in use: the window's own, or a test's script.
class EngineDialogsRelay : public EngineDialogsPort {
public:
    explicit EngineDialogsRelay(EngineDialogsPort& own) : m_own(&own), m_target(&own) {}
    // nullptr puts back the window's own.
    void SetTarget(EngineDialogsPort* target) { m_target = target != nullptr ? target : m_own; }

    ListChoice ChooseListedEngine(std::string& command, int& protocol) override {
        return m_target->ChooseListedEngine(command, protocol);
    }
    bool ChooseEngineFile(std::string& path) override { return m_target->ChooseEngineFile(path); }
    bool ChooseProtocol(int color, int& protocol) override { return m_target->ChooseProtocol(color, protocol); }
    std::vector<std::string> EngineOptions(const std::string& text) override { return m_target->EngineOptions(text); }
    bool EditLevel(EngineLevel& level) override { return m_target->EditLevel(level); }
    bool EditTimeControl(TimeControlValues& values, const std::function<void(int)>& modeClicked) override {
        return m_target->EditTimeControl(values, modeClicked);
    }

private:
    EngineDialogsPort* m_own;
    EngineDialogsPort* m_target;
};

}  // namespace quendric
