/*
 * Keeps the state around the moves: setting up and copying a game, resetting it, packing its flags
 * into records, lifting a piece and passing the turn. m_nHistoryIndex (the record shown) and
 * m_nLastMove (the last one Redo reaches) place the game in its history, both -1 after a reset. A
 * new game goes from the save question through ResetBoard to a redraw, and its event goes out
 * last.
 */
#include "core/ChessGame.h"

#include <algorithm>
#include <utility>

namespace quendric {

namespace {

// Indexed by column in step with kBackRankLetters: entry 3 is the queen here and 'q' there, so the
// two tables must change together.
const int kBackRankTypes[8] = {kRook, kKnight, kBishop, kQueen, kKing, kBishop, kKnight, kRook};
const char kBackRankLetters[] = "rnbqkbnr";

}  // namespace

ChessGame::ChessGame(GamePromptsPort& prompts, GameEventPort& events, GameDisplayPort& display,
                     GameHooksPort& hooks)
    : m_prompts(&prompts), m_events(&events), m_display(&display), m_hooks(&hooks) {
    m_history.reserve(400);
}

ChessGame::ChessGame(const ChessGame& other, GamePromptsPort& prompts, GameEventPort& events,
                     GameDisplayPort& display, GameHooksPort& hooks)
    : ChessGame(other) {
    // The delegated copy took over other's port pointers too, so all four are replaced before this
    // game can report through them.
    m_prompts = &prompts;
    m_events = &events;
    m_display = &display;
    m_hooks = &hooks;
    m_endJudge = nullptr;
}

void ChessGame::ClearMoveFlags() {
    m_givesCheck = m_givesMate = m_castling = m_enPassant = m_promotion = m_needRank = m_needFile = false;
}

void ChessGame::ResetBoard() {
    m_end.reset();
    m_bLifted = false;
    // The old records stay in m_history; with both indexes at -1 they no longer count as moves,
    // and new moves write over them.
    m_nLastMove = -1;
    m_tree.LineCleared();
    m_nHistoryIndex = -1;
    m_nStartFlags = 0;
    m_nStartColor = kWhite;
    m_nStartHalfmoveClock = 0;
    m_nStartFullmove = 1;
    m_hooks->OnResetBoard();
    m_moved = HomeMoves{};
    ClearMoveFlags();
    m_display->ClearMoveList();
    m_prompts->ShowStatus(3, "0:0:0", false);
    m_prompts->ShowStatus(5, "0:0:0", false);
    m_bMayMove = m_nTurnColor != kBlack;
    m_hooks->SetReplayStep(0);
    ClearLastMoveMarkers();
    // With a peer the turn colour is this board's own side, so it outlasts the reset.
    if (!PeerConnected()) m_nTurnColor = kWhite;

    // The loop fills rows 0, 1, 6 and 7 only; the fresh Position is what clears the four rows
    // between.
    m_board = Position();
    for (int c = 0; c < 8; ++c) {
        const char black = kBackRankLetters[c];
        const char white = static_cast<char>(black - 'a' + 'A');
        PutOn(0, c, PieceCode{black, kBlack, kBackRankTypes[c]});
        PutOn(1, c, PieceCode{'p', kBlack, kPawn});
        PutOn(6, c, PieceCode{'P', kWhite, kPawn});
        PutOn(7, c, PieceCode{white, kWhite, kBackRankTypes[c]});
    }
}

void ChessGame::ForgetMovesAfter(int index) {
    // With the shown move at 3 and the last at 9, index 5 gives 5, index 1 gives 3 and index 12
    // leaves 9.
    m_nLastMove = std::max(std::min(index, m_nLastMove), m_nHistoryIndex);
}

bool ChessGame::OfferToSaveGame(Buttons buttons) {
    if (m_nHistoryIndex < 0) return true;
    const Answer answer = m_prompts->Ask("Do you want to save the playing game", buttons);
    if (answer == Answer::Cancel && buttons == Buttons::YesNoCancel) return false;
    if (answer == Answer::Yes) m_hooks->SaveGame();
    return true;
}

int ChessGame::StartNewGame() {
    if (!OfferToSaveGame(Buttons::YesNoCancel)) return -1;
    ResetBoard();
    // ResetBoard works this out before it hands the turn to White, so it is worked out again from
    // the final colour.
    m_bMayMove = m_nTurnColor != kBlack;
    m_display->Redraw();
    return 0;
}

void ChessGame::NewGameCommand() {
    if (StartNewGame() != 0) return;
    // Nothing the old game's status line said holds for the new one.
    m_prompts->ShowStatus(0, "", false);
    m_events->Dispatch(NewGameEvent{}, Origin::Local);
}

std::uint32_t ChessGame::CurrentStateFlags() const {
    std::uint32_t flags = 0;
    auto set = [&flags](bool on, StateFlagBit bit) {
        if (on) flags |= bit;
    };
    set(m_moved.whiteRookH, kFlagWhiteRookHMoved);
    set(m_moved.whiteRookA, kFlagWhiteRookAMoved);
    set(m_moved.blackRookH, kFlagBlackRookHMoved);
    set(m_moved.blackRookA, kFlagBlackRookAMoved);
    set(m_moved.whiteKing, kFlagWhiteKingMoved);
    set(m_moved.blackKing, kFlagBlackKingMoved);
    set(m_givesCheck, kFlagCheck);
    set(m_givesMate, kFlagMate);
    set(m_castling, kFlagCastling);
    set(m_promotion, kFlagPromotion);
    set(m_enPassant, kFlagEnPassant);
    set(m_needFile, kFlagNeedFile);
    set(m_needRank, kFlagNeedRank);
    return flags;
}

// Every field is overwritten, cleared bits included, so nothing of the position shown before
// remains. A new flag has to be added here and in CurrentStateFlags.
void ChessGame::ApplyStateFlags(std::uint32_t flags) {
    m_moved.whiteRookH = (flags & kFlagWhiteRookHMoved) != 0;
    m_moved.whiteRookA = (flags & kFlagWhiteRookAMoved) != 0;
    m_moved.blackRookH = (flags & kFlagBlackRookHMoved) != 0;
    m_moved.blackRookA = (flags & kFlagBlackRookAMoved) != 0;
    m_moved.whiteKing = (flags & kFlagWhiteKingMoved) != 0;
    m_moved.blackKing = (flags & kFlagBlackKingMoved) != 0;
    m_givesCheck = (flags & kFlagCheck) != 0;
    m_givesMate = (flags & kFlagMate) != 0;
    m_castling = (flags & kFlagCastling) != 0;
    m_promotion = (flags & kFlagPromotion) != 0;
    m_enPassant = (flags & kFlagEnPassant) != 0;
    m_needFile = (flags & kFlagNeedFile) != 0;
    m_needRank = (flags & kFlagNeedRank) != 0;
}

void ChessGame::PackStateFlags() {
    // The start position has no record: index -1 would wrap to a needed size of 0, skip the resize
    // and index far outside the vector.
    if (m_nHistoryIndex < 0) return;
    RecordForWrite(m_nHistoryIndex).flags = CurrentStateFlags();
}

void ChessGame::UnpackStateFlags() {
    // At the start position the rights are those the game began with: none taken for a new
    // game, whatever a set-up position allowed.
    ApplyStateFlags(m_nHistoryIndex < 0 ? m_nStartFlags : Record(m_nHistoryIndex).flags);
}

MoveRecord& ChessGame::RecordForWrite(int index) {
    const auto needed = static_cast<std::size_t>(index) + 1;
    // Index 5 with three records grows the vector to six, which may move it and invalidate
    // references to records taken earlier.
    if (m_history.size() < needed) m_history.resize(needed);
    return m_history[static_cast<std::size_t>(index)];
}

void ChessGame::LiftPiece(int row, int col) {
    if (row < 0 || row > 7 || col < 0 || col > 7) return;
    m_nFromRow = row;
    m_nFromCol = col;
    // MarkTargets works from the lifted piece's square, so the row and column must be set first.
    MarkTargets(true);
    m_bLifted = true;
}

// To be called after ResetBoard, which puts the start counters back to 0 and 1.
void ChessGame::SetStartCounters(int halfmoveClock, int fullmove) {
    m_nStartHalfmoveClock = halfmoveClock;
    m_nStartFullmove = fullmove;
    m_nHalfmoveCount = halfmoveClock;
}

// A toggle, to be called once per half-move: a second call gives the turn back.
void ChessGame::SwitchTurn() {
    if (PeerConnected()) {
        m_bMayMove = !m_bMayMove;
    } else {
        m_bMayMove = true;
        m_nTurnColor = OtherColor(m_nTurnColor);
    }
}

}  // namespace quendric
