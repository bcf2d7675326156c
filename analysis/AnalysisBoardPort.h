#pragma once

#include <string>
#include <vector>

namespace quendric {

// What the analysis panel needs of the game on the board.
class AnalysisBoardPort {
public:
    virtual ~AnalysisBoardPort() = default;
    // FEN of the board, without a line end.
    virtual std::string CurrentFen() const = 0;
    // An engine side of color is in use (its menu's Engine check).
    virtual bool IsEngineSide(int color) const = 0;
    // The user may play a move for color now: its turn, no engine plays it, no peer's turn.
    virtual bool UserMayMove(int color) const = 0;
    // Plays a move text (SAN or coordinates) as Edit > Enter Move does.
    virtual void PlayUserMove(const std::string& text) = 0;
    // The comments of every recorded move (those Redo reaches too), first move first.
    virtual std::vector<std::string> MoveComments() const = 0;
    // The half-move on the board: -1 at the start position.
    virtual int HistoryIndex() const = 0;
    // Goes to the position after the half-move index (-1: the start), as Go to move does.
    virtual void GoToMove(int index) = 0;
};

}  // namespace quendric
