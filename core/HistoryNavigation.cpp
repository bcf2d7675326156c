// Undo, Redo, Move First, Move Last and Go to move over the recorded history.
#include "core/ChessGame.h"
#include "core/GameEventRecords.h"

#include <algorithm>

namespace quendric {

void ChessGame::TakeBack(bool redraw) {
    if (m_nHistoryIndex < 0) return;
    SwitchTurn();
    const int i = m_nHistoryIndex;
    const MoveRecord& rec = Record(i);
    auto square = [this](int r, int c) -> BoardSquare& { return m_squares[r][c]; };
    square(rec.fromRow, rec.fromCol).SetPiece(rec.moved);
    square(rec.toRow, rec.toCol).SetPiece(rec.destination);
    if (rec.Has(kFlagEnPassant)) {
        if (i > 0) {
            const MoveRecord& passed = Record(i - 1);
            square(passed.toRow, passed.toCol).SetPiece(passed.moved);
        }
    } else if (rec.Has(kFlagCastling)) {
        const bool kingSide = rec.toCol > rec.fromCol;
        const int rookNow = kingSide ? rec.fromCol + 1 : rec.fromCol - 1;
        const int corner = kingSide ? 7 : 0;
        if (rookNow >= 0 && rookNow < 8) {
            BoardSquare& rook = square(rec.fromRow, rookNow);
            if (rook.m_nType == kRook) {
                square(rec.fromRow, corner).SetPiece(rook.GetPiece());
                rook.Empty();
            }
        }
    } else if (rec.Has(kFlagPromotion)) {
        // The record keeps the promoted piece; the captured one is kept beside it.
        square(rec.toRow, rec.toCol).SetPiece(rec.promotionCapture);
    }
    --m_nHistoryIndex;
    UnpackStateFlags();
    if (redraw) m_display.Redraw();
}

void ChessGame::StepForward(bool redraw) {
    ++m_nHistoryIndex;
    if (m_nHistoryIndex > m_nLastMove) {
        --m_nHistoryIndex;
        return;
    }
    SwitchTurn();
    UnpackStateFlags();
    const int i = m_nHistoryIndex;
    const MoveRecord& rec = Record(i);
    auto square = [this](int r, int c) -> BoardSquare& { return m_squares[r][c]; };
    square(rec.fromRow, rec.fromCol).Empty();
    square(rec.toRow, rec.toCol).SetPiece(rec.moved);
    if (rec.Has(kFlagEnPassant)) {
        if (i > 0) square(Record(i - 1).toRow, Record(i - 1).toCol).Empty();
    } else if (rec.Has(kFlagCastling)) {
        const bool kingSide = rec.fromCol < rec.toCol;
        BoardSquare& corner = square(rec.fromRow, kingSide ? 7 : 0);
        square(rec.fromRow, kingSide ? 5 : 3).SetPiece(corner.GetPiece());
        corner.Empty();
    } else if (rec.Has(kFlagPromotion)) {
        square(rec.toRow, rec.toCol).SetPiece(rec.destination);
    }
    if (redraw) m_display.Redraw();
}

void ChessGame::UndoCommand() {
    TakeBack(true);
    m_events.Dispatch(MakeByteEvent(EventUndo, 1));
}

void ChessGame::RedoCommand() {
    StepForward(true);
    m_events.Dispatch(MakeByteEvent(EventRedo, 1));
}

void ChessGame::MoveFirst(Origin origin) {
    for (int n = m_nHistoryIndex + 1; n > 0; --n) TakeBack(false);
    if (origin == Origin::Local) m_events.Dispatch(MakeByteEvent(EventFirstMove, 0));
    m_display.Redraw();
}

void ChessGame::MoveLast(Origin origin) {
    for (int n = m_nLastMove + 1; n > 0; --n) StepForward(false);
    if (origin == Origin::Local) m_events.Dispatch(MakeByteEvent(EventLastMove, 0));
    m_display.Redraw();
}

void ChessGame::GoToMove(int n, Origin origin) {
    for (int k = m_nHistoryIndex + 1; k > 0; --k) TakeBack(false);
    // Steps beyond the recorded moves would do nothing; a number from the peer may be huge.
    const int steps = std::min(n, m_nLastMove + 1);
    for (int k = 0; k < steps; ++k) StepForward(false);
    m_hooks.SetReplayStep(n);
    if (origin == Origin::Local) m_events.Dispatch(MakeGotoMoveEvent(n));
    m_display.Redraw();
}

}  // namespace quendric
