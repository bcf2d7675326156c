#pragma once

#include "core/GamePorts.h"
#include "games/GameFilePorts.h"

#include <functional>
#include <string>

class QWidget;

namespace quendric {

// The "Comment" and "Enter PGN data" dialogs shown modally over the window.
class CGameTextDialogs : public quendric::GameTextDialogsPort {
public:
    CGameTextDialogs(QWidget* parent, quendric::GamePromptsPort& prompts) : m_parent(parent), m_prompts(prompts) {}

    // What the "Open" button of "Enter PGN data" reads (the game file commands plug it in).
    void SetEntryFileText(std::function<bool(std::string&)> fileText) { m_entryFileText = std::move(fileText); }

    bool EditComment(std::string& text) override;
    bool EnterPgnData(std::string& text) override;

private:
    QWidget* m_parent;
    quendric::GamePromptsPort& m_prompts;
    std::function<bool(std::string&)> m_entryFileText;
};

}  // namespace quendric
