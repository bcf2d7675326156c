// Manual editing: placing pieces outside the rules, emptying the board, choosing the turn and
// switching legal-move checking.
#include "core/ChessGame.h"

namespace quendric {

// Changes the game outside the rules of chess. A piece picked in the prompt and one handed in by
// the caller both end in PlacePieceOn, which records the placement as a history entry that undo
// and redo can step over. Emptying the board, choosing the turn and switching the legality check
// need m_bEditing, which StartEditing toggles.
void ChessGame::PlacePiece(int flag, int row, int col) { PlacePieceAt(row, col, flag); }

void ChessGame::PlacePieceAt(int row, int col, int flag) {
    if (row < 0 || row > 7 || col < 0 || col > 7 || flag != 0) return;
    const PieceCode choice = m_prompts->PickPiece();
    if (choice.letter == kNothingChosen) return;
    PlacePieceOn(row, col, choice, Origin::Local);
}

void ChessGame::PlaceChosenPiece(int row, int col, const PieceCode& piece, Origin origin) {
    if (row < 0 || row > 7 || col < 0 || col > 7) return;
    PlacePieceOn(row, col, piece, origin);
}

void ChessGame::PlacePieceOn(int r, int c, PieceCode choice, Origin origin) {
    ReopenIfEnded();
    // A letter of zero or less clears the square, and the removal is recorded like a placement.
    if (choice.letter <= 0) choice = kEmptyPiece;
    const PieceCode old = SquareAt(r, c).GetPiece();
    ClearMoveFlags();
    ++m_nHistoryIndex;
    // From and to are the same square and the old piece is the destination, which is what TakeBack
    // puts back. Placing while record 4 of 9 is shown overwrites record 5 and ends redo there.
    RecordForWrite(m_nHistoryIndex).Write(choice, r, c, old, r, c);
    m_nLastMove = m_nHistoryIndex;
    PutOn(r, c, choice);
    m_tree.PlacementRecorded(*this, m_nHistoryIndex);
    // The squares are the game's own, so the sender's board is never turned.
    m_events->Dispatch(MoveEvent{false, r, c, r, c, MoveEvent::Kind::Placement, choice}, origin);
    // Write leaves the record's flags word as it was, so a reused record needs its own flags
    // before TakeBack reads them.
    PackStateFlags();
    m_display->Redraw();
}

void ChessGame::StartEditing() {
    if (Replay().running && !Replay().paused) {
        m_prompts->MessageBox("Replay is in progress! Puase the demo to activate this feature");
        return;
    }
    if (m_bEditing) {
        m_prompts->MessageBox("Manual editing disabled");
    } else if (m_prompts->Ask("Requesting for Manual editing. Proceed?", Buttons::YesNo) != Answer::Yes) {
        return;
    }
    if (!PeerConnected()) {
        m_bEditing = !m_bEditing;
    } else if (m_bEditing) {
        m_bEditing = false;
        m_events->Dispatch(EditOffEvent{m_strPlayerName}, Origin::Local);
    } else {
        // With a peer connected, m_bEditing stays off here; only the request goes out.
        m_events->Dispatch(EditRequestEvent{m_strPlayerName}, Origin::Local);
    }
}

void ChessGame::EmptyBoard() {
    // Has to come before ClearBoard, which drops the position.
    m_hooks->CopyGameToClipboard();
    if (!m_bEditing) {
        m_prompts->MessageBox("Editing disabled");
        return;
    }
    ClearBoard();
    m_display->Redraw();
    m_events->Dispatch(ClearBoardEvent{}, Origin::Local);
}

void ChessGame::ClearBoard() {
    m_end.reset();
    m_board = Position();
    m_nHistoryIndex = -1;
    m_tree.LineCleared();
}

void ChessGame::PlayerTurn() {
    if (!m_bEditing) {
        m_prompts->MessageBox("Editing disabled");
        return;
    }
    const Answer answer = m_prompts->Ask("Choose Player turn,White turn - Yes,Black turn - No", Buttons::YesNoCancel);
    if (answer == Answer::Cancel) return;
    const int chosen = answer == Answer::Yes ? kWhite : kBlack;
    if (!PeerConnected()) {
        m_nTurnColor = chosen;
        m_bMayMove = true;
        return;
    }
    // The turn colour itself stays: if it is White and Black is chosen, m_bMayMove becomes false
    // and the event carries true.
    m_bMayMove = chosen == m_nTurnColor;
    m_events->Dispatch(TurnEvent{chosen != m_nTurnColor}, Origin::Local);
}

void ChessGame::CheckLegalMoveCommand() {
    if (!m_bEditing) return;
    // While this is off, MakeMove goes on with a move classified as Illegal instead of refusing it
    // there.
    m_bCheckLegal = !m_bCheckLegal;
    m_events->Dispatch(LegalCheckEvent{m_bCheckLegal, m_strPlayerName}, Origin::Local);
    m_prompts->MessageBox(m_bCheckLegal ? "Enabled checking valid move" : "Disabled checking valid move");
}

}  // namespace quendric
