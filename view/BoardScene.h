#pragma once

#include "notation/MoveTree.h"
#include "view/BoardGeometry.h"
#include "view/BoardStyle.h"

namespace quendric {

// What the board drawing needs beside the game: the view's size and switches.
struct BoardScene {
    int width = 380;
    int height = 380;
    bool extended = false;
    bool showLetters = true;
    bool showNumbers = true;
    const BoardStyle* style = nullptr;
    // Where the squares are, for the view's size.
    BoardGeometry geometry;
    // The piece being dragged, if the mouse is moving one.
    DragBox drag;
    // The arrows and coloured squares of the move shown; none when null.
    const MoveMarks* marks = nullptr;
    // Black at the bottom (Flip Board).
    bool turned = false;
    // The keyboard cursor's square as shown (row 0 at the top); -1 while the cursor is off.
    int cursorRow = -1;
    int cursorCol = -1;
    // A conversion of game files is running: the canvas shows its progress instead.
    bool converting = false;
    int convertingGame = 0;
    int convertingTotal = 0;
};

}  // namespace quendric
