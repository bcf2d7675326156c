/*
 * Turns mouse and keyboard events on the board into calls on the game. A move takes two steps, a
 * lift that must pass MayLift and a drop through DropAt; the game itself holds the lifted piece in
 * between, so the mouse and the keyboard cursor work on the same state. Mouse points are read
 * through the geometry as shown and converted to the game's rows and columns before the game sees
 * them. The right button either edits the board on the press or, given a mark colour, remembers
 * the first square until the release completes the mark.
 */
#include "view/BoardInput.h"


#include <algorithm>
#include <utility>

namespace quendric {

BoardInput::BoardInput(ChessGame& game, const GameClock& clock, GamePromptsPort& prompts, GameDisplayPort& display)
    : m_game(game), m_clock(clock), m_prompts(prompts), m_display(display) {}

void BoardInput::SetGameBrowsing(std::function<void()> loadNext, std::function<void()> loadPrev) {
    m_loadNextGame = std::move(loadNext);
    m_loadPrevGame = std::move(loadPrev);
}

// A miss leaves row and col untouched. On a turned board the shown top-left square (0, 0) comes
// out as the game's (7, 7).
bool BoardInput::GameSquareAt(int x, int y, int& row, int& col) const {
    if (!m_geometry.HitSquare(x, y, row, col)) return false;
    if (m_display.IsBoardTurned()) {
        row = 7 - row;
        col = 7 - col;
    }
    return true;
}

bool BoardInput::EngineToMove() const {
    // m_engines needs no null check: its setter puts the null port in place of a null pointer.
    const int turn = m_game.TurnColor();
    return m_engines->IsEngineSide(turn) && !m_engines->IsAnalyzeOnly(turn);
}

// The checks run in order and the first that fails ends the attempt. The received notice is
// stopped once the clock is found running, even if a later check then refuses the lift.
bool BoardInput::MayLift() {
    if (m_clock.IsPaused()) {
        m_prompts.MessageBox("Enable Clock(Ctrl+K) to (re)start the game");
        return false;
    }
    m_notice->StopReceivedNotice();
    if (!m_game.MayMove()) {
        m_prompts.ShowStatus(0, "Your opponnent's turn to move", false);
        return false;
    }
    m_prompts.ShowStatus(0, "It is your turn to move", false);
    if (m_game.Replay().running) {
        m_prompts.ShowStatus(0, "Replay is in progress", true);
        return false;
    }
    if (EngineToMove()) {
        m_prompts.ShowStatus(0, "Engine is playing", false);
        return false;
    }
    return true;
}

void BoardInput::LiftAt(int row, int col) {
    if (m_game.At(row, col).m_nColor != m_game.TurnColor()) return;
    m_game.LiftPiece(row, col);
    // The box stays unset until the mouse moves, so a box left from an earlier drag is not drawn
    // for this piece.
    m_drag.set = false;
}

void BoardInput::LeftButtonDown(int x, int y) {
    if (!MayLift()) return;
    int r = 0;
    int c = 0;
    if (!GameSquareAt(x, y, r, c)) return;
    LiftAt(r, c);
}

void BoardInput::MouseMove(int x, int y) {
    if (!m_game.IsLifted() || EngineToMove()) return;
    // The dragged piece's box: a little larger than a square (50 pixels for 40-pixel squares).
    const int half = m_geometry.SquareSize() * 5 / 8;
    // Whole-number division: 60-pixel squares give a half of 37, so a box 74 pixels wide with the
    // mouse at its centre.
    m_drag.rect = Rect{x - half, y - half, x + half, y + half};
    m_drag.set = true;
    m_display.Redraw();
}

void BoardInput::LeftButtonUp(int x, int y) {
    m_drag.set = false;
    int r = -1;
    int c = -1;
    // A release off the board still goes to DropAt, as (-1, -1), so the game is told of it.
    if (!GameSquareAt(x, y, r, c)) r = c = -1;
    DropAt(r, c, true);
}

void BoardInput::DropAt(int r, int c, bool byMouse) {
    if (!m_game.DropWouldPromote(r, c)) {
        m_game.DropPiece(r, c);
        return;
    }
    // The piece a pawn becomes is chosen before the move is made; Cancel puts the pawn back.
    const int mover = m_game.At(m_game.LiftedRow(), m_game.LiftedCol()).m_nColor;
    // A mouse drop chooses over the square as shown; the keyboard keeps the Pick piece dialog.
    PieceCode choice;
    if (byMouse) {
        const bool turned = m_display.IsBoardTurned();
        // SquareRect wants the square as shown, so the turn is applied again: the game's (0, 2) on
        // a turned board is drawn at (7, 5).
        const Rect square = m_geometry.SquareRect(turned ? 7 - r : r, turned ? 7 - c : c);
        choice = m_prompts.PickPromotionPieceOnBoard(mover, square.left, square.top, m_geometry.SquareSize());
    } else {
        choice = m_prompts.PickPromotionPiece(mover);
    }
    if (!m_game.IsPromotionChoice(choice, mover)) {
        m_game.PutLiftedPieceBack();
        return;
    }
    m_game.DropPiece(r, c, choice.type);
}

void BoardInput::StartCursor() {
    m_cursorOn = true;
    const int side = m_game.TurnColor() == kBlack ? kBlack : kWhite;
    m_cursorRow = side == kWhite ? 7 : 0;
    m_cursorCol = 4;
    // The e-file square set above stands if no king is found; with several kings of that side, the
    // last in scan order wins.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (m_game.At(r, c).m_nType == kKing && m_game.At(r, c).m_nColor == side) {
                m_cursorRow = r;
                m_cursorCol = c;
            }
    m_display.Redraw();
}

void BoardInput::StopCursor() {
    if (!m_cursorOn) return;
    m_cursorOn = false;
    if (m_game.IsLifted()) m_game.PutLiftedPieceBack();
    m_display.Redraw();
}

void BoardInput::MoveCursor(int right, int down) {
    if (!m_cursorOn) return;
    // On a turned board a step right takes column 4 to 3; the clamp stops the cursor at the edge
    // instead of wrapping.
    const int turn = m_display.IsBoardTurned() ? -1 : 1;
    m_cursorRow = std::clamp(m_cursorRow + down * turn, 0, 7);
    m_cursorCol = std::clamp(m_cursorCol + right * turn, 0, 7);
    m_display.Redraw();
}

void BoardInput::CursorSelect() {
    if (!m_cursorOn) return;
    if (!m_game.IsLifted()) {
        if (MayLift()) LiftAt(m_cursorRow, m_cursorCol);
    } else if (m_game.LiftedRow() == m_cursorRow && m_game.LiftedCol() == m_cursorCol) {
        // The same square again: the piece goes back, as a click without a move.
        m_game.PutLiftedPieceBack();
    } else {
        DropAt(m_cursorRow, m_cursorCol);
    }
    m_display.Redraw();
}

void BoardInput::RightButtonDown(int x, int y, char markColor) {
    // Cleared first, so a press that starts no mark leaves the release nothing to finish.
    m_markColor = 0;
    if (markColor != 0) {
        if (GameSquareAt(x, y, m_markRow, m_markCol)) m_markColor = markColor;
        return;
    }
    if (!m_game.IsEditing()) {
        m_prompts.ShowStatus(0, "Editing disabled", true);
        return;
    }
    if (m_game.PeerConnected() && m_engines->IsEngineSide(m_game.TurnColor())) {
        m_prompts.ShowStatus(0, "Connected to network and Engine is playing", false);
        return;
    }
    int r = 0;
    int c = 0;
    if (GameSquareAt(x, y, r, c)) m_game.PlacePiece(0, r, c);
}

void BoardInput::RightButtonUp(int x, int y) {
    // Taken and cleared before the tests, so the mark ends with this release even when it lands
    // off the board.
    const char color = m_markColor;
    m_markColor = 0;
    int r = 0;
    int c = 0;
    if (color == 0 || !GameSquareAt(x, y, r, c)) return;
    // Rows count down from the eighth rank, while Square::At takes the column first and the rank
    // counted from the bottom: row 7, column 4 becomes At(4, 0).
    const auto square = [](int row, int col) { return Square::At(col, 7 - row); };
    if (!m_game.Moves().ToggleMark(m_game, color, square(m_markRow, m_markCol), square(r, c))) {
        m_prompts.ShowStatus(0, "No marks here: the board was set up by hand", false);
        return;
    }
    m_display.Redraw();
}

void BoardInput::KeyPressed(Key key) {
    switch (key) {
    case Key::End:
        if (m_game.IsEditing()) m_game.MoveLast();
        break;
    case Key::Home:
        if (m_game.IsEditing()) m_game.MoveFirst();
        break;
    case Key::Left:
        if (m_game.IsEditing()) m_game.UndoCommand();
        break;
    case Key::Right:
        if (m_game.IsEditing()) m_game.RedoCommand();
        break;
    case Key::Up:
        // Empty until SetGameBrowsing supplies it, and calling an empty std::function throws.
        if (m_loadNextGame) m_loadNextGame();
        break;
    case Key::Down:
        if (m_loadPrevGame) m_loadPrevGame();
        break;
    case Key::Other:
        break;
    }
}

}  // namespace quendric
