// DropPiece: the one operation that every move ends in, whatever its source.
#include "core/ChessGame.h"

#include <cstdio>
#include <optional>
#include <utility>

namespace quendric {

namespace {

// "Invalid move! d5 N cannot move to d3": the squares and the piece's letter, White's or Black's.
std::string InvalidMoveText(int fr, int fc, std::int32_t fromLetter, int tr, int tc) {
    const bool letter = fromLetter >= 'a' && fromLetter <= 'z';
    const char piece = static_cast<char>(letter ? fromLetter - 'a' + 'A' : fromLetter);
    char text[64];
    std::snprintf(text, sizeof text, "Invalid move! %c%d %c cannot move to %c%d", 'a' + fc, 8 - fr, piece, 'a' + tc, 8 - tr);
    return text;
}

}  // namespace

int ChessGame::RefuseDrop(const std::string& text, bool clearMarkers) {
    if (clearMarkers) ClearLastMoveMarkers();
    // The piece is drawn back on its square before the box tells why.
    m_nFromRow = m_nFromCol = -1;
    MarkTargets(false);
    m_display->Redraw();
    m_prompts->ShowStatus(0, text, true);
    m_prompts->MessageBox(text);
    return -1;
}

void ChessGame::UndoRefusedMove(int savedLastMove, const MoveRecord& savedRecord, bool hadRecord) {
    // The flags of the new record tell TakeBack what to undo (en passant, castling).
    PackStateFlags();
    const int index = m_nHistoryIndex;
    TakeBack(false);
    // A refused move leaves no trace: the redo limit and the record it overwrote come back.
    if (hadRecord) Record(index) = savedRecord;
    m_nLastMove = savedLastMove;
}

void ChessGame::MarkCapturedRookCorner(int tr, int tc) {
    const BoardSquare sq = SquareAt(tr, tc);
    if (sq.m_nType != kRook || (tc != 0 && tc != 7)) return;
    if (sq.m_nColor == kWhite && tr == 7) (tc == 0 ? m_moved.whiteRookA : m_moved.whiteRookH) = true;
    if (sq.m_nColor == kBlack && tr == 0) (tc == 0 ? m_moved.blackRookA : m_moved.blackRookH) = true;
}

void ChessGame::ExecuteMove(int fr, int fc, int tr, int tc, const PieceCode& moved) {
    if (m_enPassant && m_nHistoryIndex > 0) {
        const MoveRecord& passed = Record(m_nHistoryIndex - 1);
        PutOn(passed.toRow, passed.toCol, kEmptyPiece);
    } else if (m_castling) {
        const int rookFrom = tc == fc + 2 ? 7 : 0;
        const int rookTo = tc == fc + 2 ? tc - 1 : tc + 1;
        PutOn(tr, rookTo, SquareAt(tr, rookFrom).GetPiece());
        PutOn(tr, rookFrom, kEmptyPiece);
    } else {
        MarkCapturedRookCorner(tr, tc);
    }
    PutOn(tr, tc, moved);
    PutOn(fr, fc, kEmptyPiece);
}

void ChessGame::SetLastMoveMarkers(int fr, int fc, int tr, int tc) {
    m_nLastMoveFrom = fr * 8 + fc;
    m_nLastMoveTo = tr * 8 + tc;
}

bool ChessGame::IsLastMoveSquare(int row, int col) const {
    const int index = row * 8 + col;
    return index == m_nLastMoveFrom || index == m_nLastMoveTo;
}

bool ChessGame::CompletePromotion(int fr, int fc, int tr, int tc, const PieceCode& moved,
                                  const std::optional<PieceCode>& named) {
    // A promotion that names no piece (a file's move, an engine's) is asked here as a last resort.
    const PieceCode choice = named ? *named : m_prompts->PickPromotionPiece(moved.color);
    // Only a queen, rook, bishop or knight of the mover's colour; anything else is a Cancel.
    if (!IsPromotionChoice(choice, moved.color)) return false;
    MoveRecord& record = Record(m_nHistoryIndex);
    const PieceCode captured = record.destination;
    record.Write(moved, fr, fc, choice, tr, tc);
    record.promotionCapture = captured;
    PutOn(tr, tc, choice);
    m_promotion = true;
    // The new piece may give check where the pawn did not.
    m_givesCheck = GivesCheck(moved.color);
    return true;
}

bool ChessGame::IsPromotionChoice(const PieceCode& choice, int moverColor) const {
    const bool promotable =
        choice.type == kQueen || choice.type == kRook || choice.type == kBishop || choice.type == kKnight;
    return promotable && choice.color == moverColor && choice == PieceFromLetter(choice.letter);
}

void ChessGame::UpdateMoveList() {
    if (m_moveText == nullptr || m_nLastMove < 0 || !m_display->ShowsMoveList()) return;
    // Normally the new move is one line more than the list shows: append just that line, so
    // the work per move does not grow with the game.
    if (m_display->MoveListCount() == m_nHistoryIndex && m_nLastMove == m_nHistoryIndex) {
        m_display->AppendMoveListLine(m_moveText->MoveListLine(m_nHistoryIndex));
    } else {
        m_display->ClearMoveList();
        for (int i = 0; i <= m_nHistoryIndex; ++i) m_display->AppendMoveListLine(m_moveText->MoveListLine(i));
    }
    m_display->SelectMoveListEntry(m_nHistoryIndex);
}

void ChessGame::UpdateHalfmoveCount(const PieceCode& moved, const PieceCode& dest) {
    if (moved.letter == 'P' || moved.letter == 'p' || dest.letter > 0)
        m_nHalfmoveCount = 0;
    else
        m_nHalfmoveCount = m_nHistoryIndex > 0 ? Record(m_nHistoryIndex - 1).halfmoveCount + 1 : 1;
    Record(m_nHistoryIndex).halfmoveCount = m_nHalfmoveCount;
}

void ChessGame::FinishDrop() {
    m_nFromRow = m_nFromCol = -1;
    MarkTargets(false);
    m_display->Redraw();
}

bool ChessGame::DropWouldPromote(int tr, int tc) {
    return m_bLifted && IsPromotionMove(BoardMove{m_nFromRow, m_nFromCol, tr, tc, kNoPiece});
}

bool ChessGame::IsPromotionMove(const BoardMove& move) {
    if (!move.IsOnBoard() || SquareAt(move.fromRow, move.fromCol).m_nType != kPawn) return false;
    if (move.toRow != 0 && move.toRow != 7) return false;
    return IsLegalMove(BoardMove{move.fromRow, move.fromCol, move.toRow, move.toCol, kNoPiece});
}

void ChessGame::PutLiftedPieceBack() {
    if (!m_bLifted) return;
    m_bLifted = false;
    FinishDrop();
}

int ChessGame::DropPiece(int tr, int tc, int promotion) {
    if (!m_bLifted) return -1;
    m_bLifted = false;
    if (m_nFromRow < 0 || m_nFromCol < 0 || m_nFromRow > 7 || m_nFromCol > 7) return -1;

    const bool onBoard = tr >= 0 && tr < 8 && tc >= 0 && tc < 8;
    if (!onBoard || (tr == m_nFromRow && tc == m_nFromCol)) {
        ClearMoveFlags();
        ClearLastMoveMarkers();
        FinishDrop();
        return -1;
    }
    return MakeMove(m_nFromRow, m_nFromCol, tr, tc, NamedPromotionPiece(m_nFromRow, m_nFromCol, promotion), Origin::Local);
}

std::optional<PieceCode> ChessGame::NamedPromotionPiece(int fromRow, int fromCol, int promotion) const {
    // The mover's piece of that kind; a kind that is none (a pawn, a king) is refused later.
    if (promotion == kNoPiece) return std::nullopt;
    return PieceOfType(promotion, SquareAt(fromRow, fromCol).m_nColor);
}

int ChessGame::PlayMove(const BoardMove& move, Origin origin) {
    m_bLifted = false;
    if (!move.IsOnBoard() || (move.fromRow == move.toRow && move.fromCol == move.toCol)) return -1;
    return MakeMove(move.fromRow, move.fromCol, move.toRow, move.toCol,
                    NamedPromotionPiece(move.fromRow, move.fromCol, move.promotion), origin);
}

int ChessGame::PlayMove(const BoardMove& move, const PieceCode& promotionPiece, Origin origin) {
    if (promotionPiece.IsEmpty()) return PlayMove(move, origin);
    m_bLifted = false;
    if (!move.IsOnBoard() || (move.fromRow == move.toRow && move.fromCol == move.toCol)) return -1;
    return MakeMove(move.fromRow, move.fromCol, move.toRow, move.toCol, promotionPiece, origin);
}

int ChessGame::MakeMove(int fr, int fc, int tr, int tc, const std::optional<PieceCode>& promotionPiece,
                        Origin origin) {
    if (m_end) {
        if (origin == Origin::Local) m_prompts->MessageBox("The game is over: " + m_end->message + ". Undo to play on.");
        FinishDrop();
        return -1;
    }
    if (m_endJudge != nullptr) m_endJudge->NotePosition(*this);
    m_tree.BeforeMove(*this, m_nHistoryIndex + 1);
    ClearMoveFlags();
    m_nFromRow = fr;
    m_nFromCol = fc;
    const PieceCode moved = SquareAt(fr, fc).GetPiece();
    const PieceCode dest = SquareAt(tr, tc).GetPiece();

    if (moved.color == dest.color)
        return RefuseDrop("Invalid move! From piece color is same as to piece_color", false);
    // A move the rules of chess refuse is asked again of the game's own rules, whose answer
    // tells which refusal to show.
    const std::optional<MoveKind> known = KindByPosition(fr, fc, tr, tc);
    const MoveKind kind = known && *known != MoveKind::Illegal ? *known : ClassifyMove(fr, fc, tr, tc);
    if (kind == MoveKind::Illegal && m_bCheckLegal)
        return RefuseDrop(InvalidMoveText(fr, fc, moved.letter, tr, tc), true);
    NoteMovedPieces(moved, fr, fc, kind);

    FindRival(tr, tc);
    if (PeerConnected()) {
        m_bMayMove = false;
    } else {
        m_bMayMove = true;
        m_nTurnColor = OtherColor(m_nTurnColor);
    }

    const int savedLastMove = m_nLastMove;
    const int index = m_nHistoryIndex + 1;
    const bool hadRecord = index <= m_nLastMove;
    const MoveRecord savedRecord = hadRecord ? Record(index) : MoveRecord{};
    m_nHistoryIndex = index;
    RecordForWrite(index).Write(moved, fr, fc, dest, tr, tc);
    m_nLastMove = index;
    ExecuteMove(fr, fc, tr, tc, moved);
    // Checked on the new position, so that discovered checks count as well.
    m_givesCheck = GivesCheck(moved.color);

    if (!IsKingSafe(tr, tc)) {
        UndoRefusedMove(savedLastMove, savedRecord, hadRecord);
        return RefuseDrop("Invalid move! King is on check after this move", false);
    }

    const bool promoted = (tr == 0 || tr == 7) && SquareAt(tr, tc).m_nType == kPawn;
    if (promoted) {
        if (!CompletePromotion(fr, fc, tr, tc, moved, promotionPiece)) {
            // Cancel in the piece choice: the move is not made.
            UndoRefusedMove(savedLastMove, savedRecord, hadRecord);
            FinishDrop();
            return -1;
        }
        m_nLastMove = m_nHistoryIndex;
    }
    // The counters and the end are known before anyone hears of the move: engines are given
    // the right FEN, and are not asked to move in a game that is over.
    UpdateHalfmoveCount(moved, dest);
    PackStateFlags();
    JudgeMove(origin);
    PackStateFlags();
    m_tree.MoveRecorded(*this, index, origin);
    if (promoted)
        m_events->Dispatch(MoveEvent{false, fr, fc, tr, tc, MoveEvent::Kind::Promotion, Record(index).destination}, origin);
    else
        m_events->Dispatch(MoveEvent{false, fr, fc, tr, tc, MoveEvent::Kind::Plain, kEmptyPiece}, origin);
    SetLastMoveMarkers(fr, fc, tr, tc);

    const char* note = m_givesMate ? " Checkmate! " : m_givesCheck ? " Check! " : m_castling ? " Castling! " : m_enPassant ? " En passent! " : "";
    std::string status = "MOVE: ";
    if (m_moveText != nullptr) status += m_moveText->MoveText(index);
    status += note;
    m_prompts->ShowStatus(0, status, true);
    Record(index).statusText = std::move(status);

    UpdateMoveList();
    ClearMoveFlags();
    FinishDrop();
    if (m_end) AnnounceEnd(origin);
    return 0;
}

void ChessGame::JudgeMove(Origin origin) {
    if (m_endJudge == nullptr) return;
    std::optional<GameEnd> end = m_endJudge->Judge(*this, m_givesCheck);
    if (end && end->checkmate) m_givesMate = true;
    const bool endsHere = origin == Origin::Local || origin == Origin::Peer || origin.source == Origin::Source::Engine;
    if (endsHere) m_end = std::move(end);
}

void ChessGame::AnnounceEnd(Origin origin) {
    const GameEnd end = *m_end;
    m_prompts->ShowStatus(0, end.message, true);
    m_hooks->OnGameEnded(end);
    m_events->Dispatch(GameEndEvent{end.result, end.reason}, origin);
    m_prompts->MessageBox(end.message);
}

GameEnd TimeForfeit(int flaggedColor) {
    if (flaggedColor == kWhite) return GameEnd{"0-1", "White forfeits on time", "White's time is up: Black wins", false};
    return GameEnd{"1-0", "Black forfeits on time", "Black's time is up: White wins", false};
}

GameEnd GameEndJudgePort::TimeUp(const ChessGame&, int flaggedColor) { return TimeForfeit(flaggedColor); }

void ChessGame::EndOnTime(int flaggedColor) {
    if (m_end) return;
    m_end = m_endJudge != nullptr ? m_endJudge->TimeUp(*this, flaggedColor) : TimeForfeit(flaggedColor);
    AnnounceEnd(Origin::Local);
}

void ChessGame::ReopenIfEnded() {
    if (!m_end) return;
    m_end.reset();
    m_hooks->OnGameReopened();
}

}  // namespace quendric
