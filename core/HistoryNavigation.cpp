// Undo, Redo, Move First, Move Last and Go to move over the recorded history.
#include "core/ChessGame.h"

#include <algorithm>

namespace quendric {

// Moves the shown position back and forth through the recorded moves without deleting a record.
// m_nHistoryIndex is the record shown, -1 being the start, and m_nLastMove is as far as redo can
// go. TakeBack and StepForward each change the board by one record; the jumps loop over them with
// redrawing off and draw once at the end. The jumps dispatch their event only for Origin::Local.
void ChessGame::TakeBack(bool redraw) {
    if (m_nHistoryIndex < 0) return;
    ReopenIfEnded();
    SwitchTurn();
    const int i = m_nHistoryIndex;
    const MoveRecord& rec = Record(i);
    PutOn(rec.fromRow, rec.fromCol, rec.moved);
    // Written second on purpose: a placement has one square as both from and to, so the piece that
    // stood there before must win.
    PutOn(rec.toRow, rec.toCol, rec.destination);
    if (rec.Has(kFlagEnPassant)) {
        if (i > 0) {
            const MoveRecord& passed = Record(i - 1);
            PutOn(passed.toRow, passed.toCol, passed.moved);
        }
    } else if (rec.Has(kFlagCastling)) {
        // A king that went from column 4 to 6 has its rook on column 5, which returns to corner 7;
        // towards column 2 the rook is on 3 and returns to 0.
        const bool kingSide = rec.toCol > rec.fromCol;
        const int rookNow = kingSide ? rec.fromCol + 1 : rec.fromCol - 1;
        const int corner = kingSide ? 7 : 0;
        if (rookNow >= 0 && rookNow < 8) {
            const BoardSquare rook = SquareAt(rec.fromRow, rookNow);
            if (rook.m_nType == kRook) {
                PutOn(rec.fromRow, corner, rook.GetPiece());
                PutOn(rec.fromRow, rookNow, kEmptyPiece);
            }
        }
    } else if (rec.Has(kFlagPromotion)) {
        // The record keeps the promoted piece; the captured one is kept beside it.
        PutOn(rec.toRow, rec.toCol, rec.promotionCapture);
    }
    --m_nHistoryIndex;
    UnpackStateFlags();
    MarkShownMove();
    if (redraw) m_display->Redraw();
}

void ChessGame::StepForward(bool redraw) {
    ++m_nHistoryIndex;
    // Past the last record the index is put back and nothing else changes; MoveLast relies on
    // this.
    if (m_nHistoryIndex > m_nLastMove) {
        --m_nHistoryIndex;
        return;
    }
    SwitchTurn();
    UnpackStateFlags();
    const int i = m_nHistoryIndex;
    const MoveRecord& rec = Record(i);
    // Emptied before the piece is put down, so a placement keeps its piece.
    PutOn(rec.fromRow, rec.fromCol, kEmptyPiece);
    PutOn(rec.toRow, rec.toCol, rec.moved);
    if (rec.Has(kFlagEnPassant)) {
        if (i > 0) PutOn(Record(i - 1).toRow, Record(i - 1).toCol, kEmptyPiece);
    } else if (rec.Has(kFlagCastling)) {
        const bool kingSide = rec.fromCol < rec.toCol;
        const int corner = kingSide ? 7 : 0;
        PutOn(rec.fromRow, kingSide ? 5 : 3, SquareAt(rec.fromRow, corner).GetPiece());
        PutOn(rec.fromRow, corner, kEmptyPiece);
    } else if (rec.Has(kFlagPromotion)) {
        PutOn(rec.toRow, rec.toCol, rec.destination);
    }
    MarkShownMove();
    if (redraw) m_display->Redraw();
}

void ChessGame::MarkShownMove() {
    // The last-move frames follow the move shown: the one that led here, none at the start or
    // after a placement.
    if (m_nHistoryIndex < 0) {
        ClearLastMoveMarkers();
        return;
    }
    const MoveRecord& rec = Record(m_nHistoryIndex);
    if (rec.fromRow == rec.toRow && rec.fromCol == rec.toCol) ClearLastMoveMarkers();
    else SetLastMoveMarkers(rec.fromRow, rec.fromCol, rec.toRow, rec.toCol);
}

void ChessGame::UndoCommand() {
    TakeBack(true);
    m_events->Dispatch(UndoEvent{true}, Origin::Local);
}

void ChessGame::RedoCommand() {
    StepForward(true);
    m_events->Dispatch(RedoEvent{true}, Origin::Local);
}

void ChessGame::MoveFirst(Origin origin) {
    for (int n = m_nHistoryIndex + 1; n > 0; --n) TakeBack(false);
    if (origin == Origin::Local) m_events->Dispatch(FirstMoveEvent{}, origin);
    m_display->Redraw();
}

void ChessGame::MoveLast(Origin origin) {
    // Counts the whole history, not what is left: with record 3 shown and 9 the last, six of the
    // ten calls move and four return early.
    for (int n = m_nLastMove + 1; n > 0; --n) StepForward(false);
    if (origin == Origin::Local) m_events->Dispatch(LastMoveEvent{}, origin);
    m_display->Redraw();
}

void ChessGame::GoToMove(int n, Origin origin) {
    for (int k = m_nHistoryIndex + 1; k > 0; --k) TakeBack(false);
    // Steps beyond the recorded moves would do nothing; a number from the peer may be huge.
    const int steps = std::min(n, m_nLastMove + 1);
    // With three records, n = 5 gives three steps; zero or less stays at the start.
    for (int k = 0; k < steps; ++k) StepForward(false);
    m_hooks->SetReplayStep(n);
    if (origin == Origin::Local) m_events->Dispatch(GoToMoveEvent{n}, origin);
    m_display->Redraw();
}

}  // namespace quendric
