#pragma once

#include "core/GamePorts.h"
#include "engine/EnginePorts.h"

class QWidget;

namespace quendric {

// The engine dialogs as the user sees them: the open-file dialog, "Engine configuration",
// "Engine Options", "Engine Level" and "Time Control", modal over parent.
class CEngineDialogs : public quendric::EngineDialogsPort {
public:
    CEngineDialogs(quendric::GamePromptsPort& prompts, QWidget* parent) : m_prompts(prompts), m_parent(parent) {}

    // One engine of the engine list, as Load offers them.
    struct ListedEngine {
        std::string name;
        std::string command;
        int protocol;
    };
    using EngineListSource = std::function<std::vector<ListedEngine>()>;
    void SetEngineList(EngineListSource source) { m_engineList = std::move(source); }

    ListChoice ChooseListedEngine(std::string& command, int& protocol) override;
    bool ChooseEngineFile(std::string& path) override;
    bool ChooseProtocol(int color, int& protocol) override;
    std::vector<std::string> EngineOptions(const std::string& optionsText) override;
    bool EditLevel(quendric::EngineLevel& level) override;
    bool EditTimeControl(quendric::TimeControlValues& values, const std::function<void(int)>& modeClicked) override;
    // The save dialog of the engine console.
    bool ChooseSaveFile(std::string& path);

private:
    quendric::GamePromptsPort& m_prompts;
    QWidget* m_parent;
    EngineListSource m_engineList;
};

}  // namespace quendric
