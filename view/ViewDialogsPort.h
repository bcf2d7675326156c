#pragma once

#include "core/PieceCode.h"
#include "view/GameStateValues.h"

#include <functional>
#include <string>
#include <vector>

namespace quendric {

// The view's modal dialogs, behind one seam so that tests can answer them.
class ViewDialogsPort {
public:
    virtual ~ViewDialogsPort() = default;
    // Enter Move: false on Cancel.
    virtual bool AskMoveText(std::string& text) = 0;
    // Go to move number: every click on line k calls onSelect(k) while the dialog stays open.
    virtual void ShowGoToMove(const std::vector<std::string>& lines, const std::function<void(int)>& onSelect) = 0;
    // Game State: false on Cancel; on OK the values hold the user's choice.
    virtual bool EditGameState(GameStateValues& values) = 0;
    virtual void ShowLostPieces(const std::vector<PieceCode>& lost) = 0;
};

}  // namespace quendric
