/*
 * Puts a position into one line of text without changing the game. Each side is described by
 * walking the board once per kind of piece, so equal pieces are grouped; the side to move, the
 * last move and the keyboard cursor follow, separated by semicolons.
 */
#include "view/BoardDescription.h"

#include <array>
#include <vector>

namespace quendric {

namespace {

struct PieceWords {
    int type;
    const char* one;
    const char* many;
};

// In the order a player reads a position: king first, pawns last.
constexpr std::array<PieceWords, 6> kPieceWords{{
    {kKing, "King", "Kings"},
    {kQueen, "Queen", "Queens"},
    {kRook, "Rook", "Rooks"},
    {kBishop, "Bishop", "Bishops"},
    {kKnight, "Knight", "Knights"},
    {kPawn, "Pawn", "Pawns"},
}};

const char* PieceName(int type) {
    for (const PieceWords& words : kPieceWords)
        if (words.type == type) return words.one;
    // Reached for a type that is not in the table.
    return "Piece";
}

std::string SideWords(const ChessGame& game, int color) {
    std::string text = color == kWhite ? "White:" : "Black:";
    bool any = false;
    for (const PieceWords& words : kPieceWords) {
        std::vector<std::string> squares;
        // Files a to h, and within a file rank 1 upwards: the order a board is read in.
        for (int col = 0; col < 8; ++col)
            for (int row = 7; row >= 0; --row) {
                const BoardSquare& square = game.At(row, col);
                if (square.IsOccupied() && square.m_nColor == color && square.m_nType == words.type)
                    squares.push_back(SquareName(row, col));
            }
        // Kinds the side does not have are left out, and the separator is added only after this
        // check, so no stray comma appears.
        if (squares.empty()) continue;
        text += any ? ", " : " ";
        any = true;
        text += squares.size() == 1 ? words.one : words.many;
        for (const std::string& name : squares) text += " " + name;
    }
    if (!any) text += " no pieces";
    return text;
}

}  // namespace

std::string SquareName(int row, int col) {
    // Row 4, column 4 gives 'a' + 4 and '8' - 4, so "e4". The braces matter: with parentheses the
    // string would be built as a count and a character. The range is not checked.
    return std::string{static_cast<char>('a' + col), static_cast<char>('8' - row)};
}

std::string DescribeBoard(const ChessGame& game, const std::string& lastMove, int cursorRow, int cursorCol) {
    std::string text = SideWords(game, kWhite) + "; " + SideWords(game, kBlack) + "; ";
    // Any turn colour other than black is read out as White's.
    text += game.TurnColor() == kBlack ? "Black to move" : "White to move";
    if (!lastMove.empty()) text += "; last move " + lastMove;
    // The default of -1 skips this whole block, so a lifted piece is mentioned only together with
    // a cursor on the board.
    if (cursorRow >= 0 && cursorRow < 8 && cursorCol >= 0 && cursorCol < 8) {
        text += "; cursor on " + SquareName(cursorRow, cursorCol);
        const BoardSquare& square = game.At(cursorRow, cursorCol);
        if (square.IsOccupied())
            text += std::string(square.m_nColor == kWhite ? ", White " : ", Black ") + PieceName(square.m_nType);
        if (game.IsLifted()) text += "; " + SquareName(game.LiftedRow(), game.LiftedCol()) + " lifted";
    }
    return text;
}

}  // namespace quendric
