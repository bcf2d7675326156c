#pragma once

#include "clock/GameClock.h"
#include "core/ChessGame.h"
#include "core/EnginePort.h"
#include "core/GamePorts.h"
#include "view/BoardGeometry.h"
#include "view/NotificationPort.h"

#include <functional>

namespace quendric {

// Mouse buttons and keys on the board, turned into game actions with the turn prompts.
class BoardInput {
public:
    enum class Key { End, Home, Left, Right, Up, Down, Other };

    BoardInput(ChessGame& game, const GameClock& clock, GamePromptsPort& prompts, GameDisplayPort& display);

    void SetNotificationPort(NotificationPort* port) { m_notice = port != nullptr ? port : &m_noNotice; }
    // Which sides the engines play; until set, none.
    void SetEnginePort(const EnginePort* port) { m_engines = port != nullptr ? port : &m_noEngines; }
    // Up and Down browse the loaded games (the game-collection commands).
    void SetGameBrowsing(std::function<void()> loadNext, std::function<void()> loadPrev);


    // Where the view draws the squares; the mouse is read with it.
    void SetGeometry(const BoardGeometry& geometry) { m_geometry = geometry; }
    const BoardGeometry& Geometry() const { return m_geometry; }

    void LeftButtonDown(int x, int y);
    void MouseMove(int x, int y);
    void LeftButtonUp(int x, int y);
    // Without a mark colour the right button places a piece (manual editing). With one (R, G, Y,
    // B: the view gives it for Shift, Ctrl and Alt) it marks the position shown: released on the
    // same square it colours the square, on another it draws an arrow there.
    void RightButtonDown(int x, int y, char markColor = 0);
    void RightButtonUp(int x, int y);
    void KeyPressed(Key key);

    // The keyboard cursor: Space or Enter on the board switches it on, on the side to move's king
    // (or its e-file square when there is none); the arrows then move it over the squares as shown,
    // and each Space or Enter lifts the piece under it or drops the lifted one there, with the
    // checks of the mouse. Escape switches it off and puts a lifted piece back.
    bool CursorOn() const { return m_cursorOn; }
    void StartCursor();
    void StopCursor();
    // Steps as shown on the screen: right and down are positive, whichever way the board is turned.
    void MoveCursor(int right, int down);
    void CursorSelect();
    // The cursor's square in the game's rows and columns (row 0 is the eighth rank).
    int CursorRow() const { return m_cursorRow; }
    int CursorCol() const { return m_cursorCol; }

    // An engine plays the side to move (and does not merely analyse).
    bool EngineToMove() const;
    // The box of the piece the mouse drags, for the drawing.
    const DragBox& Drag() const { return m_drag; }

private:
    // The checks before a piece may be lifted, with the mouse or the keys; their messages shown.
    bool MayLift();
    void LiftAt(int row, int col);
    // Drops the lifted piece on a game square (-1 for off the board), asking for a promotion piece.
    void DropAt(int row, int col, bool byMouse = false);
    // The game's square under a point of the view, whichever way the board is shown.
    bool GameSquareAt(int x, int y, int& row, int& col) const;

    ChessGame& m_game;
    const GameClock& m_clock;
    GamePromptsPort& m_prompts;
    GameDisplayPort& m_display;
    NullNotificationPort m_noNotice;
    NotificationPort* m_notice = &m_noNotice;
    NullEnginePort m_noEngines;
    const EnginePort* m_engines = &m_noEngines;
    std::function<void()> m_loadNextGame;
    std::function<void()> m_loadPrevGame;
    DragBox m_drag;
    BoardGeometry m_geometry;
    // The mark being drawn with the right button: its colour (0 for none) and first square.
    char m_markColor = 0;
    int m_markRow = -1;
    int m_markCol = -1;
    bool m_cursorOn = false;
    int m_cursorRow = 7;
    int m_cursorCol = 4;
};

}  // namespace quendric
