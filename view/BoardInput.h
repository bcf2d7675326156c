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

    void LeftButtonDown(int x, int y);
    void MouseMove(int x, int y);
    void LeftButtonUp(int x, int y);
    // Without a mark colour the right button places a piece (manual editing). With one (R, G, Y,
    // B: the view gives it for Shift, Ctrl and Alt) it marks the position shown: released on the
    // same square it colours the square, on another it draws an arrow there.
    void RightButtonDown(int x, int y, char markColor = 0);
    void RightButtonUp(int x, int y);
    void KeyPressed(Key key);

    // An engine plays the side to move (and does not merely analyse).
    bool EngineToMove() const;
    // The box of the piece the mouse drags, for the drawing.
    const DragBox& Drag() const { return m_drag; }

private:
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
    // The mark being drawn with the right button: its colour (0 for none) and first square.
    char m_markColor = 0;
    int m_markRow = -1;
    int m_markCol = -1;
};

}  // namespace quendric
