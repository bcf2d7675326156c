#pragma once

#include <string>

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
};

}  // namespace quendric
