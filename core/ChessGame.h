#pragma once

#include "core/GameEvent.h"
#include "core/GamePorts.h"
#include "core/GameTree.h"
#include "core/BoardMove.h"
#include "core/MoveRecord.h"
#include "core/PieceCode.h"
#include "core/BoardSquare.h"
#include "core/Position.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quendric {

// Which king and rooks have left their squares, and so have lost the castling they take part in.
struct HomeMoves {
    bool whiteKing = false;
    bool whiteRookA = false;
    bool whiteRookH = false;
    bool blackKing = false;
    bool blackRookA = false;
    bool blackRookH = false;
};

// The whole game: the board of 64 squares, the move history and the game-state fields, with
// the rules of moving, the history navigation and manual editing. Everything users see goes
// out through the ports given at construction.
class ChessGame {
public:
    ChessGame(GamePromptsPort& prompts, GameEventPort& events, GameDisplayPort& display, GameHooksPort& hooks);
    // A copy of other's board, history and tree that reports to its own ports, with no judge:
    // stepping it back or forward leaves the game it came from untouched.
    ChessGame(const ChessGame& other, GamePromptsPort& prompts, GameEventPort& events, GameDisplayPort& display,
              GameHooksPort& hooks);

    // Who writes the moves' texts and positions; without one the game keeps no tree of moves.
    void SetMoveTextWriter(const MoveTextWriterPort* writer) { m_moveText = writer; }
    const MoveTextWriterPort* MoveTextWriter() const { return m_moveText; }
    // Who decides that a move ended the game; with none, games never end by the rules.
    void SetGameEndJudge(GameEndJudgePort* judge) { m_endJudge = judge; }
    // The game's tree of moves (variations, comments, glyphs, marks), which follows every
    // change of the records; the editing of variations and marks goes through it.
    GameTree& Moves() { return m_tree; }
    const GameTree& Moves() const { return m_tree; }
    const MoveTree& Tree() const { return m_tree.Tree(); }
    // The node of the position shown; -1 when it comes before the tree's start.
    int ShownNode() const { return m_tree.ShownNode(*this); }
    // Counts every change of the tree or of the line shown.
    std::uint64_t Revision() const { return m_tree.Revision(); }
    bool IsInVariation(int node) const { return m_tree.IsInVariation(node); }
    // Shows node, playing its line in; false when it cannot be shown.
    bool ShowNode(int node) { return m_tree.ShowNode(*this, node); }
    // Redo no longer reaches beyond index (the line was cut there); the position shown stays.
    void ForgetMovesAfter(int index);
    // How the game ended by the rules, until a move is taken back or a new game starts. Moves
    // from a file or the chess server are judged for mate only: a file may go on after a
    // repetition, and the server decides its games' ends itself.
    const std::optional<GameEnd>& End() const { return m_end; }
    bool IsOver() const { return m_end.has_value(); }
    // The clock of flaggedColor ran out: the game ends as the judge decides, with the message,
    // the hooks and the event of any other end. Nothing when the game is over already.
    void EndOnTime(int flaggedColor);
    // The prompts the game shows its questions with; readers of moves ask theirs there too.
    GamePromptsPort& Prompts() const { return *m_prompts; }

    // --- board model
    // A square of the game (row 0 is rank 8, column 0 is file a), as a copy: the board changes
    // only through the game's operations.
    const BoardSquare At(int row, int col) const { return SquareAt(row, col); }
    // Sets up a square: a piece, or kEmptyPiece for none (a position being read or received).
    // No rules, no record, no dispatch, no redraw.
    void PutPiece(int row, int col, const PieceCode& piece) { PutOn(row, col, piece); }
    // The pieces on the board, as a Position. The side to move, the castling rights, the en
    // passant square and the counters are the game's (CurrentPosition puts them together).
    const Position& Pieces() const { return m_board; }
    void ResetBoard();
    // "Do you want to save the playing game" once the game has moves; Yes saves (File > Save,
    // through the hooks). False only when the buttons had Cancel and Cancel was chosen.
    bool OfferToSaveGame(Buttons buttons);
    // 0 when a new game was started, -1 when the user cancelled the save question.
    int StartNewGame();
    // File > New game (clocks are set to zero by the caller).
    void NewGameCommand();
    void PackStateFlags();
    void UnpackStateFlags();
    std::uint32_t CurrentStateFlags() const;
    void ApplyStateFlags(std::uint32_t flags);
    // The flags that Undo restores at the start position (castling rights of a set-up position).
    void SetStartStateFlags(std::uint32_t flags) { m_nStartFlags = flags; }

    // --- rules
    // Whether the lifted piece (m_nFromRow, m_nFromCol) may move to (tr, tc) by the rules of its
    // kind. Asks only: no game state changes. Rows and columns everywhere in the game are its own
    // (row 0 is rank 8, column 0 is file a); the view maps them to the squares it shows.
    bool IsLegalMove(int tr, int tc);
    // Whether PlayMove would play the move: the rules of moving and the mover's king safe after
    // it. Asks only: whatever it tries on the board is put back.
    bool IsLegalMove(const BoardMove& move);
    bool IsKingSafe(int r, int c) const;
    void FindRival(int tr, int tc);
    // Learning: the squares the lifted piece may go to are marked (on), or no square (off).
    void MarkTargets(bool on);
    bool IsTargetSquare(int row, int col) const { return (m_targets >> (row * 8 + col)) & 1; }
    void ClearMoveFlags();
    // The release of a lifted piece on a square (-1, -1: over no square). Released there or on
    // its own square, the piece goes back. promotion names the piece a pawn becomes (kQueen,
    // kRook, kBishop, kKnight), chosen before the drop; without one the Pick piece dialog is
    // asked. 0 when a move was made, -1 otherwise.
    int DropPiece(int row, int col, int promotion = kNoPiece);
    // Whether releasing the lifted piece on (row, col) is a legal pawn move to the last rank,
    // so that the piece it becomes is to be chosen first. Asks only.
    bool DropWouldPromote(int row, int col);
    // Whether the move is a legal pawn move to the last rank, whose piece is to be chosen before
    // it is played. Asks only.
    bool IsPromotionMove(const BoardMove& move);
    // The lifted piece goes back to its square, as when the piece choice is cancelled.
    void PutLiftedPieceBack();
    // Only a queen, rook, bishop or knight of the mover's colour; anything else is a Cancel.
    bool IsPromotionChoice(const PieceCode& choice, int moverColor) const;
    // The one door for moves that do not come from the mouse: validated and played with the same
    // rules, messages, records and dispatch as a drop. 0 when the move was made, -1 otherwise.
    // A promotion names its piece: move.promotion, or promotionPiece (the peer's record, whose
    // colour must be the mover's; empty names none). Only a promotion that names none is asked
    // for here, as a last resort; the view and the move-text reader ask before the move.
    // origin says who played it; the listeners of the move event decide from it (the peer is
    // not sent its own move back, an engine does not answer its own).
    int PlayMove(const BoardMove& move, Origin origin = Origin::Local);
    int PlayMove(const BoardMove& move, const PieceCode& promotionPiece, Origin origin = Origin::Local);
    // Picks up the piece on a square (the mouse); its targets are marked for learning.
    void LiftPiece(int row, int col);

    // --- history
    void TakeBack(bool redraw);
    void StepForward(bool redraw);
    void UndoCommand();
    void RedoCommand();
    // Move First: back to the start position; redraws.
    void MoveFirst(Origin origin = Origin::Local);
    // Move Last: forward to the last recorded move; redraws.
    void MoveLast(Origin origin = Origin::Local);
    // The position after the n-th half-move (no further than the recorded moves; the start
    // position for n < 1); a replay goes on from there. Redraws.
    void GoToMove(int n, Origin origin = Origin::Local);
    const MoveRecord& Record(int index) const { return m_history[static_cast<std::size_t>(index)]; }
    MoveRecord& Record(int index) { return m_history[static_cast<std::size_t>(index)]; }
    // The number of records that Redo may reach (m_nLastMove + 1).
    int RecordedMoves() const { return m_nLastMove + 1; }

    // --- manual editing
    // A placement on a square; nothing off the board. Flag 0 asks the Pick piece dialog (the
    // mouse); any other flag places nothing.
    void PlacePiece(int flag, int row, int col);
    void PlacePieceAt(int row, int col, int flag);
    // A placement whose piece is known (the peer's record); kEmptyPiece empties the square.
    void PlaceChosenPiece(int row, int col, const PieceCode& piece, Origin origin = Origin::Local);
    void StartEditing();
    // Edit > Manual Edit > Empty: the game to the clipboard, then ClearBoard, a redraw and
    // EventClearBoard.
    void EmptyBoard();
    // Empties all 64 squares and goes to the start of the history. The redo limit, the turn and
    // the castling rights stay; nothing is dispatched or redrawn.
    void ClearBoard();
    void PlayerTurn();
    void CheckLegalMoveCommand();
    void SetLocalPlayerName(const std::string& name) { m_strPlayerName = name; }
    const std::string& LocalPlayerName() const { return m_strPlayerName; }

    // --- whose turn
    // Without a peer: the side to move. With a peer: this board's colour, and MayMove says
    // whether it is this board's turn.
    int TurnColor() const { return m_nTurnColor; }
    void SetTurnColor(int color) { m_nTurnColor = color; }
    bool MayMove() const { return m_bMayMove; }
    void SetMayMove(bool may) { m_bMayMove = may; }
    // Whether the game is played with a peer on another board (the network knows).
    bool PeerConnected() const { return m_hooks->PeerConnected(); }
    // Where a replay of the game stands (the replay knows).
    ReplayState Replay() const { return m_hooks->Replay(); }

    // --- the piece in the hand (the mouse)
    bool IsLifted() const { return m_bLifted; }
    int LiftedRow() const { return m_nFromRow; }
    int LiftedCol() const { return m_nFromCol; }
    // Whatever was lifted is no longer in the hand; the board is not touched.
    void ForgetLiftedPiece() { m_bLifted = false; }

    // --- castling: which king and rooks have left their squares
    HomeMoves MovedHomePieces() const { return m_moved; }
    void SetMovedHomePieces(const HomeMoves& moved) { m_moved = moved; }

    // --- the history
    // The record of the position shown (-1: the start position) and the last one Redo reaches.
    int HistoryIndex() const { return m_nHistoryIndex; }
    int LastMoveIndex() const { return m_nLastMove; }
    // The halfmove clock of the position shown, as the last move made left it.
    int HalfmoveCount() const { return m_nHalfmoveCount; }
    // The position the history starts from, as a FEN line gave it: the side to move and the
    // move counters, which the counters and move numbers written later go on from. ResetBoard
    // sets White, 0 and 1.
    int StartColor() const { return m_nStartColor; }
    int StartHalfmoveClock() const { return m_nStartHalfmoveClock; }
    int StartFullmove() const { return m_nStartFullmove; }
    void SetStartColor(int color) { m_nStartColor = color; }
    // The counters of a set-up position; the halfmove clock goes on from there.
    void SetStartCounters(int halfmoveClock, int fullmove);

    // --- modes
    bool IsEditing() const { return m_bEditing; }
    void SetEditing(bool on) { m_bEditing = on; }
    bool ChecksLegalMoves() const { return m_bCheckLegal; }
    void SetCheckLegalMoves(bool on) { m_bCheckLegal = on; }
    // Learning: the squares the lifted piece may go to are marked.
    bool IsLearning() const { return m_bLearning; }
    void SetLearning(bool on) { m_bLearning = on; }

    // --- the squares of the last move's frames
    bool IsLastMoveSquare(int row, int col) const;
    bool HasLastMoveMarkers() const { return m_nLastMoveFrom >= 0 || m_nLastMoveTo >= 0; }
    void ClearLastMoveMarkers() { m_nLastMoveFrom = m_nLastMoveTo = -1; }

    // --- where the change being made came from, for the dispatch: a record of the peer being
    // applied is not sent back to it, and a move sent to the chess server waits for its echo.
    bool IcsEchoPending() const { return m_bIcsEchoPending; }
    void SetIcsEchoPending(bool on) { m_bIcsEchoPending = on; }

private:
    // Off the board is Square::None(), which holds nothing and takes nothing.
    static Square SquareOf(int row, int col) {
        return row >= 0 && row < 8 && col >= 0 && col < 8 ? Square::At(col, 7 - row) : Square::None();
    }
    BoardSquare SquareAt(int row, int col) const {
        BoardSquare square;
        const Square at = SquareOf(row, col);
        if (at.IsValid()) square.SetPiece(ToPieceCode(m_board.At(at)));
        return square;
    }
    void PutOn(int row, int col, const PieceCode& piece) { m_board.Put(SquareOf(row, col), ToPiece(piece)); }
    MoveRecord& RecordForWrite(int index);
    // The game's position for a move of moverColor: that side to move, the castling rights its
    // home flags leave and the en passant square of the last move. None where only the game's
    // own rules can answer (a board Position cannot play from).
    std::optional<Position> PositionForMover(int moverColor) const;
    // False when the piece on (fr, fc) cannot reach (tr, tc) by the way it moves, on any board
    // and under any rules the game plays by: the quick answer to most questions.
    bool MightReach(int fr, int fc, int tr, int tc) const;
    // The kind of the move by Position (Illegal: not legal, king safety included), or none where
    // the game's own rules decide: checking off, no piece, a board Position cannot play from.
    std::optional<MoveKind> KindByPosition(int fr, int fc, int tr, int tc) const;
    // The rules of moving for (fr, fc) to (tr, tc) by the game's own rules; asks only.
    MoveKind ClassifyMove(int fr, int fc, int tr, int tc);
    MoveKind ClassifyPawnMove(const BoardSquare& from, int fr, int fc, int tr, int tc) const;
    bool IsDiagonalMoveLegal(int fr, int fc, int tr, int tc) const;
    bool IsStraightPathClear(int fr, int fc, int tr, int tc) const;
    MoveKind ClassifyKingMove(const BoardSquare& from, int fr, int fc, int tr, int tc);
    bool IsCastlingLegal(const BoardSquare& from, int fr, int fc, int tc);
    bool IsKingSafeWithKingOn(int fr, int fc, int r, int c);
    bool LeavesKingSafe(int fr, int fc, int tr, int tc, MoveKind kind);
    void NoteMovedPieces(const PieceCode& moved, int fr, int fc, MoveKind kind);
    void PlacePieceOn(int r, int c, PieceCode choice, Origin origin);
    // promotionPiece: the piece a pawn reaching the last rank becomes; none to ask.
    int MakeMove(int fr, int fc, int tr, int tc, const std::optional<PieceCode>& promotionPiece, Origin origin);
    // Asks the judge about the move just made: marks a mate, and for a move of this program,
    // the peer or an engine remembers an end of the game.
    void JudgeMove(Origin origin);
    void AnnounceEnd(Origin origin);
    void ReopenIfEnded();
    bool GivesCheck(int color) const;
    // Whether a pawn, knight or sliding piece of color attacks a king of the other side.
    bool KingAttackedBy(int color) const;
    void MarkCapturedRookCorner(int tr, int tc);
    int RefuseDrop(const std::string& text, bool clearMarkers);
    void UndoRefusedMove(int savedLastMove, const MoveRecord& savedRecord, bool hadRecord);
    void FinishDrop();
    void ExecuteMove(int fr, int fc, int tr, int tc, const PieceCode& moved);
    bool CompletePromotion(int fr, int fc, int tr, int tc, const PieceCode& moved,
                           const std::optional<PieceCode>& named);
    // The mover's piece of a promotion kind (kQueen ...); none for kNoPiece.
    std::optional<PieceCode> NamedPromotionPiece(int fromRow, int fromCol, int promotion) const;
    void UpdateMoveList();
    void UpdateHalfmoveCount(const PieceCode& moved, const PieceCode& dest);
    void SetLastMoveMarkers(int fr, int fc, int tr, int tc);
    // The last-move frames on the move that led to the position shown.
    void MarkShownMove();
    void SwitchTurn();

    // Never null; pointers so that a copy can be given ports of its own.
    GamePromptsPort* m_prompts;
    GameEventPort* m_events;
    GameDisplayPort* m_display;
    GameHooksPort* m_hooks;
    const MoveTextWriterPort* m_moveText = nullptr;
    GameEndJudgePort* m_endJudge = nullptr;
    std::optional<GameEnd> m_end;

    int m_nTurnColor = kWhite;
    bool m_bMayMove = true;
    bool m_bLifted = false;
    int m_nFromRow = -1;
    int m_nFromCol = -1;
    HomeMoves m_moved;
    // The learning marks, one bit per square (row * 8 + col).
    std::uint64_t m_targets = 0;

    // The notes of the move being made, packed into its record's flags.
    bool m_givesCheck = false;
    bool m_givesMate = false;
    bool m_castling = false;
    bool m_enPassant = false;
    bool m_promotion = false;
    bool m_needRank = false;
    bool m_needFile = false;

    int m_nHistoryIndex = -1;
    int m_nLastMove = -1;
    int m_nHalfmoveCount = 0;
    bool m_bCheckLegal = true;
    bool m_bEditing = true;
    bool m_bLearning = false;
    // The squares of the last move's frames (row * 8 + col); -1 for none.
    int m_nLastMoveFrom = -1;
    int m_nLastMoveTo = -1;
    bool m_bIcsEchoPending = false;

    int m_nStartColor = kWhite;
    int m_nStartHalfmoveClock = 0;
    int m_nStartFullmove = 1;

    // Where the game keeps its pieces.
    Position m_board;
    std::vector<MoveRecord> m_history;
    GameTree m_tree;
    std::uint32_t m_nStartFlags = 0;
    std::string m_strPlayerName;
};

}  // namespace quendric
