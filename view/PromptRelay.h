#pragma once

#include "core/GamePorts.h"

namespace quendric {

// Hands every prompt to the prompt object in use, which can be exchanged at any time (the
// window's own, or a test's script).
class PromptRelay : public GamePromptsPort {
public:
    explicit PromptRelay(GamePromptsPort& target) : m_target(&target) {}
    void SetTarget(GamePromptsPort& target) { m_target = &target; }
    GamePromptsPort& Target() const { return *m_target; }

    void ShowStatus(int pane, const std::string& text, bool log) override { m_target->ShowStatus(pane, text, log); }
    void MessageBox(const std::string& text) override { m_target->MessageBox(text); }
    Answer Ask(const std::string& question, Buttons buttons) override { return m_target->Ask(question, buttons); }
    PieceCode PickPiece() override { return m_target->PickPiece(); }
    PieceCode PickPromotionPiece(int color) override { return m_target->PickPromotionPiece(color); }
    PieceCode PickPromotionPieceOnBoard(int color, int x, int y, int size) override {
        return m_target->PickPromotionPieceOnBoard(color, x, y, size);
    }

private:
    GamePromptsPort* m_target;
};

}  // namespace quendric
