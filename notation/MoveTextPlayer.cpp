#include "notation/MoveTextPlayer.h"

namespace quendric {

namespace {

bool IsFile(char ch) { return ch >= 'a' && ch <= 'h'; }
bool IsRank(char ch) { return ch >= '1' && ch <= '8'; }
bool IsCheckMark(char ch) { return ch == '+' || ch == '#'; }
bool IsPieceLetter(char ch) { return ch == 'B' || ch == 'K' || ch == 'N' || ch == 'Q' || ch == 'R'; }

// Normal-orientation row and column of a square text such as "e4"; false when it is none.
bool ParseSquare(char file, char rank, int& row, int& col) {
    if (!IsFile(file) || !IsRank(rank)) return false;
    row = '8' - rank;
    col = file - 'a';
    return true;
}

Piece NamedPiece(char letter, int side) {
    const bool white = side == kWhite;
    return PieceFromLetter(white ? letter : letter - 'A' + 'a');
}

// The piece on a square given in normal coordinates, whichever way the board is shown.
const Square& NormalSquare(const ChessGame& game, int row, int col) {
    return game.m_bFlipped ? game.At(7 - row, 7 - col) : game.At(row, col);
}

void PresetPromotion(ChessGame& game, char letter, int side) {
    if (IsPieceLetter(letter)) game.m_pickChoice.Preset(NamedPiece(letter, side));
}

// The rows and columns FindMoveOrigin searches for a text.
struct SearchArea {
    int rowFirst = 0, rowLast = 7, colFirst = 0, colLast = 7;
};

SearchArea AreaFor(const std::string& text) {
    SearchArea area;
    if (text.size() < 4) return area;
    const char first = text[0];
    const char second = text[1];
    const bool secondLower = second >= 'a' && second <= 'z';
    if (first >= 'a' && first <= 'z' && second == 'x') {
        if (IsFile(first)) area.colFirst = area.colLast = first - 'a';
        else area.colLast = -1;
    } else if (!secondLower || second == 'x' || text[3] == '+') {
        if (IsRank(second) && first >= 'a' && first <= 'z') {
            int r = 0, c = 0;
            if (ParseSquare(first, second, r, c)) {
                area = SearchArea{r, r, c, c};
            } else {
                area.colLast = -1;
            }
        } else if (second >= '0' && second <= '9') {
            if (IsRank(second)) area.rowFirst = area.rowLast = '8' - second;
            else area.rowLast = -1;
        }
    } else {
        if (IsFile(second)) area.colFirst = area.colLast = second - 'a';
        else area.colLast = -1;
    }
    return area;
}

// Would the king of the mover stand attacked after moving (fr, fc) to (tr, tc)? The board is
// in normal orientation and the piece is picked up.
bool LeavesKingSafe(ChessGame& game, int fr, int fc, int tr, int tc) {
    Square& from = game.At(fr, fc);
    Square& to = game.At(tr, tc);
    const Piece moved = from.GetPiece();
    const Piece captured = to.GetPiece();
    const int fromVisible = from.m_bVisible;
    const int toVisible = to.m_bVisible;
    Square* passedSquare = nullptr;
    Piece passed;
    if (game.m_bEnPassant == 1 && game.m_nHistoryIndex >= 0) {
        const MoveRecord& last = game.Record(game.m_nHistoryIndex);
        passedSquare = &game.At(last.toRow, last.toCol);
        passed = passedSquare->GetPiece();
        passedSquare->Empty();
    }
    to.SetPiece(moved);
    from.Empty();
    const bool safe = game.IsKingSafe(tr, tc);
    from.SetPiece(moved, fromVisible);
    to.SetPiece(captured, toVisible);
    if (passedSquare != nullptr) passedSquare->SetPiece(passed);
    return safe;
}

}  // namespace

Piece PromotionLetter(const ChessGame& game, const std::string& text, int side) {
    if (text.empty()) return kEmptyPiece;
    if (IsPieceLetter(text[0])) return NamedPiece(text[0], side);
    if (text.size() < 2) return kEmptyPiece;
    if (text[1] == 'x') return side == kWhite ? Piece{'P', kWhite, kPawn} : Piece{'p', kBlack, kPawn};
    int r = 0, c = 0;
    if (!ParseSquare(text[0], text[1], r, c)) return kEmptyPiece;
    return NormalSquare(game, r, c).GetPiece();
}

bool FindMoveOrigin(ChessGame& game, const std::string& text, int side, int targetRow, int targetCol,
                    int& fromRow, int& fromCol) {
    const bool flipped = game.m_bFlipped;
    const Piece wanted = PromotionLetter(game, text, side);
    if (wanted.letter <= 0) return false;
    if (flipped) game.FlipBoard();
    const int savedFromRow = game.m_nFromRow;
    const int savedFromCol = game.m_nFromCol;
    const SearchArea area = AreaFor(text);
    bool found = false;
    for (int r = area.rowFirst; r <= area.rowLast && !found; ++r) {
        for (int c = area.colFirst; c <= area.colLast && !found; ++c) {
            if (game.At(r, c).m_nLetter != wanted.letter) continue;
            // Asking must not change the castling rights or the move flags.
            const ChessGame::ProbeFlags saved = game.SaveProbeFlags();
            game.m_nFromRow = r;
            game.m_nFromCol = c;
            found = game.IsLegalMove(targetRow, targetCol) && LeavesKingSafe(game, r, c, targetRow, targetCol);
            game.RestoreProbeFlags(saved);
            if (found) {
                fromRow = flipped ? 7 - r : r;
                fromCol = flipped ? 7 - c : c;
            }
        }
    }
    game.m_nFromRow = savedFromRow;
    game.m_nFromCol = savedFromCol;
    if (flipped) game.FlipBoard();
    return found;
}

// A promotion piece chosen in advance by a text belongs to that text's move only: when the
// text plays no promotion, the choice must not linger for the next one made on the board.
class PresetScope {
public:
    explicit PresetScope(ChessGame& game) : m_game(game), m_wasPreset(game.m_pickChoice.IsPreset()) {}
    ~PresetScope() {
        if (!m_wasPreset) m_game.m_pickChoice.state = 0;
    }
    PresetScope(const PresetScope&) = delete;
    PresetScope& operator=(const PresetScope&) = delete;

private:
    ChessGame& m_game;
    bool m_wasPreset;
};

void PlayMoveText(ChessGame& game, std::string text, int side) {
    game.ClearMoveFlags();
    const PresetScope presetScope(game);
    const bool white = side == kWhite;
    int fromRow = -1, fromCol = -1;  // displayed coordinates
    int toRow = -1, toCol = -1;      // normal coordinates
    auto castle = [&](int kingSideCol) {
        const int row = white ? 7 : 0;
        fromRow = row;
        fromCol = 4;
        toRow = row;
        toCol = kingSideCol;
        if (game.m_bFlipped) {
            fromRow = 7 - fromRow;
            fromCol = 7 - fromCol;
        }
    };
    auto pieceMove = [&](char file, char rank) {
        return ParseSquare(file, rank, toRow, toCol) &&
               FindMoveOrigin(game, text, side, toRow, toCol, fromRow, fromCol);
    };
    for (;;) {
        const std::size_t n = text.size();
        if (n < 2 || n > 7) return;
        if (n == 2) {
            if (!ParseSquare(text[0], text[1], toRow, toCol)) return;
            const int step = white ? 1 : -1;  // the pawn comes from one or two ranks behind
            int r = toRow + step;
            if (r < 0 || r > 7) return;
            if (!NormalSquare(game, r, toCol).IsOccupied()) {
                r += step;
                if (r < 0 || r > 7 || !NormalSquare(game, r, toCol).IsOccupied()) return;
            }
            fromRow = game.m_bFlipped ? 7 - r : r;
            fromCol = game.m_bFlipped ? 7 - toCol : toCol;
            break;
        }
        if (n == 3) {
            if (text == "O-O") {
                castle(6);
                break;
            }
            if (IsCheckMark(text[2])) {
                text.pop_back();
                continue;
            }
            if (text[2] >= 'B' && text[2] <= 'Z') {
                PresetPromotion(game, text[2], side);
                text.pop_back();
                continue;
            }
            if (!pieceMove(text[1], text[2])) return;
            break;
        }
        if (n == 4 || n == 5) {
            if (IsCheckMark(text[3])) {
                text.resize(3);
                continue;
            }
            if (n == 5 && IsCheckMark(text[4])) {
                text.resize(4);
                continue;
            }
            if (text[2] == '=') {
                PresetPromotion(game, text[3], side);
                text.resize(2);
                continue;
            }
            if (text == "O-O-O") {
                castle(2);
                break;
            }
            if (text[2] == 'x') {
                if (n != 5 || !pieceMove(text[3], text[4])) return;
                break;
            }
            if (text[3] == 'x') return;
            if (!pieceMove(text[2], text[3])) return;
            break;
        }
        if (n == 6) {
            if (IsCheckMark(text[5])) {
                text.pop_back();
                continue;
            }
            if (text[4] != '=') return;
            PresetPromotion(game, text[5], side);
            text.resize(4);
            continue;
        }
        // seven characters
        if (!IsCheckMark(text[6])) return;
        text.pop_back();
    }
    const int displayRow = game.m_bFlipped ? 7 - toRow : toRow;
    const int displayCol = game.m_bFlipped ? 7 - toCol : toCol;
    if (fromRow < 0 || fromRow > 7 || fromCol < 0 || fromCol > 7) return;
    int x = 0, y = 0;
    game.SquarePoint(displayRow, displayCol, x, y);
    game.LiftPiece(fromRow, fromCol);
    game.DropPiece(0, x, y);
}

void EnterMove(ChessGame& game, const std::string& text) {
    PlayMoveText(game, text, game.m_nTurnColor == kWhite ? kWhite : kBlack);
}

}  // namespace quendric
