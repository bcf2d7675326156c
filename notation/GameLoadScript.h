#pragma once

// The moves of a game being loaded, as a source of steps that a GameScriptPlayer plays one by
// one with the waits between them.

#include <string>

namespace quendric {

struct GameLoadStep {
    enum class Kind {
        MoveText,     // PlayMoveText(text, side)
        SquareMove,   // a move from one square to another (normal coordinates)
        Wait,         // the Interval setting
    };
    Kind kind = Kind::Wait;
    std::string text;
    // MoveText: the comment that follows the move in the file, for its record.
    std::string comment;
    int side = 0;
    int fromRow = 0, fromCol = 0, toRow = 0, toCol = 0;
    // SquareMove: the letter of a queen to promote to without asking, or 0.
    char presetQueen = 0;

    static GameLoadStep Wait() { return GameLoadStep{}; }
};

class GameLoadScript {
public:
    virtual ~GameLoadScript() = default;
    // The next step; false when the script has ended.
    virtual bool Next(GameLoadStep& step) = 0;
};

}  // namespace quendric
