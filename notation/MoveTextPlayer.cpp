/*
 * Turns a move text such as Nbd2, e2e4 or exd8=Q+ into an origin and a target square and hands
 * them to ChessGame::PlayMove. PlayMoveText peels check marks and promotion letters off the end
 * until a short form is left, whose length tells how to read it. For piece moves, captures and
 * coordinates, FindMoveOrigin then asks PromotionLetter which piece is meant and AreaFor where it
 * may stand, and takes the first candidate that can legally reach the target. Rows run from 0 at
 * rank 8 to 7 at rank 1, whichever way the board is shown.
 */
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

PieceCode NamedPiece(char letter, int side) {
    const bool white = side == kWhite;
    return PieceFromLetter(white ? letter : letter - 'A' + 'a');
}


// The piece type a promotion letter names, or kNoPiece for a letter that names none.
int PromotionType(char letter) { return IsPieceLetter(letter) ? PieceFromLetter(letter).type : kNoPiece; }

// The rows and columns FindMoveOrigin searches for a text.
struct SearchArea {
    // Both ends are included; a last value of -1 makes the area empty, so that a bad hint finds no
    // piece.
    int rowFirst = 0, rowLast = 7, colFirst = 0, colLast = 7;
};

// Narrows the search by the origin hint in the text: exd5 gives file e, Nbd2 file b, R1e4 row 7
// and e2e4 the single square e2. Texts under four characters, such as Nf3, have no room for a hint
// and leave the whole board.
SearchArea AreaFor(const std::string& text) {
    SearchArea area;
    if (text.size() < 4) return area;
    const char first = text[0];
    const char second = text[1];
    // A lower-case second letter is the origin's file, except for the x of Nxf3 and, in Nf3+, the
    // target's own file.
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

}  // namespace

// Only capitals count as piece letters, so bxc3 is a pawn capture and not a bishop's move. For
// coordinates the board decides and side plays no part: e2e4 gives whatever stands on e2.
PieceCode PromotionLetter(const ChessGame& game, const std::string& text, int side) {
    if (text.empty()) return kEmptyPiece;
    if (IsPieceLetter(text[0])) return NamedPiece(text[0], side);
    if (text.size() < 2) return kEmptyPiece;
    if (text[1] == 'x') return side == kWhite ? PieceCode{'P', kWhite, kPawn} : PieceCode{'p', kBlack, kPawn};
    int r = 0, c = 0;
    if (!ParseSquare(text[0], text[1], r, c)) return kEmptyPiece;
    return game.At(r, c).GetPiece();
}

// Candidates are tried from rank 8 down and from file a to h, and the first legal one wins, also
// when the text fits two pieces. fromRow and fromCol are written only on success.
bool FindMoveOrigin(ChessGame& game, const std::string& text, int side, int targetRow, int targetCol,
                    int& fromRow, int& fromCol) {
    const PieceCode wanted = PromotionLetter(game, text, side);
    if (wanted.letter <= 0) return false;
    const Piece piece = ToPiece(wanted);
    if (piece.IsNone()) return false;
    const SearchArea area = AreaFor(text);
    // Only the squares that hold the piece, in the order the rows and columns are read.
    const bitboards::Bitboard holders = game.Pieces().Pieces(piece.color(), piece.type());
    for (int r = area.rowFirst; r <= area.rowLast; ++r) {
        // Row r is rank index 7 - r in the bitboards, so row 7 reads rank 1. PopLsb takes each
        // square off row, which ends the loop; the square's low three bits are its column.
        for (bitboards::Bitboard row = holders & bitboards::RankMask(7 - r); row;) {
            const int c = bitboards::PopLsb(row) & 7;
            if (c < area.colFirst || c > area.colLast) continue;
            if (game.IsLegalMove(BoardMove{r, c, targetRow, targetCol, kNoPiece})) {
                fromRow = r;
                fromCol = c;
                return true;
            }
        }
    }
    return false;
}

// Any side other than kWhite is played as Black. The move flags are cleared before the text is
// read, so they are gone even when the text is refused.
bool PlayMoveText(ChessGame& game, std::string text, int side, Origin origin) {
    game.ClearMoveFlags();
    const bool white = side == kWhite;
    // Squares in normal orientation, whichever way the board is shown.
    int fromRow = -1, fromCol = -1;
    int toRow = -1, toCol = -1;
    int promotion = kNoPiece;
    // Sets the king's squares only: White's O-O is row 7, column 4 to 6. Nothing here tests
    // whether castling is legal; the result of PlayMove decides.
    auto castle = [&](int kingSideCol) {
        const int row = white ? 7 : 0;
        fromRow = row;
        fromCol = 4;
        toRow = row;
        toCol = kingSideCol;
    };
    // text is captured by reference, so FindMoveOrigin sees it as shortened so far, without check
    // mark or promotion.
    auto pieceMove = [&](char file, char rank) {
        return ParseSquare(file, rank, toRow, toCol) &&
               FindMoveOrigin(game, text, side, toRow, toCol, fromRow, fromCol);
    };
    // A pass that does not leave the loop shortens the text, so the loop ends. promotion is kept
    // outside it: e7xd8=Q+ becomes e7xd8=Q, then e7xd8 with the queen remembered.
    for (;;) {
        const std::size_t n = text.size();
        // Eight characters only for a capturing promotion with its check mark, e7xd8=Q+.
        if (n < 2 || n > 8) return false;
        if (n == 8) {
            if (!IsCheckMark(text[7])) return false;
            text.pop_back();
            continue;
        }
        if (n == 2) {
            if (!ParseSquare(text[0], text[1], toRow, toCol)) return false;
            const int step = white ? 1 : -1;  // the pawn comes from one or two ranks behind
            // For White's e4 toRow is 4: row 5 (e3) is looked at first, and row 6 (e2) only when
            // e3 is empty. The range tests keep At on the board, as e1 would give row 8.
            int r = toRow + step;
            if (r < 0 || r > 7) return false;
            if (!game.At(r, toCol).IsOccupied()) {
                r += step;
                if (r < 0 || r > 7 || !game.At(r, toCol).IsOccupied()) return false;
            }
            fromRow = r;
            fromCol = toCol;
            break;
        }
        if (n == 3) {
            // Must come before the promotion test below, whose range B to Z would take the last O
            // for a piece letter.
            if (text == "O-O") {
                castle(6);
                break;
            }
            if (IsCheckMark(text[2])) {
                text.pop_back();
                continue;
            }
            if (text[2] >= 'B' && text[2] <= 'Z') {
                promotion = PromotionType(text[2]);
                text.pop_back();
                continue;
            }
            if (!pieceMove(text[1], text[2])) return false;
            break;
        }
        if (n == 4 || n == 5) {
            // Tested before the fifth character, so that both marks of Nf3++ go at once.
            if (IsCheckMark(text[3])) {
                text.resize(3);
                continue;
            }
            if (n == 5 && IsCheckMark(text[4])) {
                text.resize(4);
                continue;
            }
            if (text[2] == '=') {
                promotion = PromotionType(text[3]);
                text.resize(2);
                continue;
            }
            if (text == "O-O-O") {
                castle(2);
                break;
            }
            if (text[2] == 'x') {
                if (n != 5 || !pieceMove(text[3], text[4])) return false;
                break;
            }
            if (text[3] == 'x') return false;
            if (!pieceMove(text[2], text[3])) return false;
            break;
        }
        if (n == 6) {
            if (IsCheckMark(text[5])) {
                text.pop_back();
                continue;
            }
            // What is left here is exd8=Q or e7e8=Q; the next pass reads the first four
            // characters.
            if (text[4] != '=') return false;
            promotion = PromotionType(text[5]);
            text.resize(4);
            continue;
        }
        // seven characters
        if (IsCheckMark(text[6])) {
            text.pop_back();
            continue;
        }
        // A capturing promotion with the pawn's square, e7xd8=Q, as the move writer writes it
        // when another pawn could make the same capture.
        if (!IsFile(text[0]) || !IsRank(text[1]) || text[2] != 'x' || text[5] != '=') return false;
        promotion = PromotionType(text[6]);
        text.resize(5);
    }
    const BoardMove move{fromRow, fromCol, toRow, toCol, promotion};
    // A promotion piece named in the text is already in move and skips the question.
    if (promotion == kNoPiece && game.IsPromotionMove(move)) {
        // The piece a pawn becomes is chosen before the move is made; Cancel plays nothing.
        const int mover = game.At(fromRow, fromCol).m_nColor;
        const PieceCode choice = game.Prompts().PickPromotionPiece(mover);
        if (!game.IsPromotionChoice(choice, mover)) return false;
        return game.PlayMove(move, choice, origin) == 0;
    }
    return game.PlayMove(move, origin) == 0;
}

bool EnterMove(ChessGame& game, const std::string& text) {
    return PlayMoveText(game, text, game.TurnColor() == kWhite ? kWhite : kBlack);
}

}  // namespace quendric
