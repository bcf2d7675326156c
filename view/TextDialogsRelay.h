#pragma once

#include "games/GameFilePorts.h"

namespace quendric {

// Hands the Comment and Enter PGN data dialogs to the object in use: the window's own, or a
// test's script.
class TextDialogsRelay : public GameTextDialogsPort {
public:
    explicit TextDialogsRelay(GameTextDialogsPort& target) : m_own(&target), m_target(&target) {}
    // nullptr puts back the one given at construction.
    void SetTarget(GameTextDialogsPort* target) { m_target = target != nullptr ? target : m_own; }

    bool EditComment(std::string& text) override { return m_target->EditComment(text); }
    bool EnterPgnData(std::string& text) override { return m_target->EnterPgnData(text); }

private:
    GameTextDialogsPort* m_own;
    GameTextDialogsPort* m_target;
};

}  // namespace quendric
