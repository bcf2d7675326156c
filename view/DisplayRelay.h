#pragma once

#include "core/GamePorts.h"

#include <string>

namespace quendric {

// Hands what is shown of the game to the board view in use; with no view, nothing is shown.
class DisplayRelay : public GameDisplayPort {
public:
    void SetTarget(GameDisplayPort* target) { m_target = target != nullptr ? target : &m_nowhere; }

    void Redraw() override { m_target->Redraw(); }
    void ClearMoveList() override { m_target->ClearMoveList(); }
    int MoveListCount() const override { return m_target->MoveListCount(); }
    void AppendMoveListLine(const std::string& line) override { m_target->AppendMoveListLine(line); }
    void SelectMoveListEntry(int index) override { m_target->SelectMoveListEntry(index); }
    void TurnBoard(bool turned) override { m_target->TurnBoard(turned); }
    bool IsBoardTurned() const override { return m_target->IsBoardTurned(); }

private:
    NullDisplay m_nowhere;
    GameDisplayPort* m_target = &m_nowhere;
};

}  // namespace quendric
