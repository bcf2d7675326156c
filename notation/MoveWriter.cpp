/*
 * Writes recorded moves as SAN or coordinates, with their move numbers, and hands out positions
 * for a game. WriteSan works from the move's record and its flags alone, without searching the
 * board for rival pieces, so the flags must be set before it is called. Move indexes start at 0,
 * and the side and number of a move follow from the game's start colour and start number.
 */
#include "notation/MoveWriter.h"

#include "notation/GamePosition.h"
#include "notation/SanMoves.h"

namespace quendric {

namespace {

// Row 0 is rank 8, so row 6, column 4 gives e2.
void AppendSquare(std::string& out, int row, int col) {
    out += static_cast<char>('a' + col);
    out += static_cast<char>('8' - row);
}

}  // namespace

std::string WriteSan(const ChessGame& game, int index) {
    const MoveRecord& rec = game.Record(index);
    const char piece = SanLetterOfType(rec.moved.type);
    const char fromFile = static_cast<char>('a' + rec.fromCol);
    const char fromRank = static_cast<char>('8' - rec.fromRow);
    const bool needRank = rec.Has(kFlagNeedRank);
    const bool needFile = rec.Has(kFlagNeedFile);
    const bool enPassant = rec.Has(kFlagEnPassant);
    const bool promotion = rec.Has(kFlagPromotion);
    std::string san;
    san.reserve(10);
    if (rec.Has(kFlagCastling)) {
        // Two columns to the right is the king's side: 4 to 6 gives O-O, 4 to 2 gives O-O-O.
        san = rec.toCol == rec.fromCol + 2 ? "O-O" : "O-O-O";
    } else {
        const bool capture = rec.destination.letter > 0;
        bool withFile = false;
        bool withRank = false;
        bool withX = capture;
        if (piece != 0) {
            san += piece;
            withRank = needRank;
            withFile = !needRank && needFile;
        } else if (!capture) {
            withFile = needRank || needFile || enPassant;
            withRank = needRank || needFile;
            // An en passant capture lands on an empty square, so it comes through this branch and
            // gets its x here.
            withX = !withRank && enPassant;
        } else if (!game.IcsEchoPending() && (needRank || needFile)) {
            withFile = withRank = true;
        } else {
            // After a promotion the destination holds the new piece, so e8=Q looks like a capture
            // too. Equal columns tell it apart and leave out file and x.
            const bool straightPromotion = promotion && rec.fromCol == rec.toCol;
            withFile = enPassant || !straightPromotion;
            withX = withFile;
        }
        if (withFile) san += fromFile;
        if (withRank) san += fromRank;
        if (withX) san += 'x';
        AppendSquare(san, rec.toRow, rec.toCol);
    }
    if (promotion) {
        san += '=';
        const char letter = SanLetterOfType(rec.destination.type);
        san += letter != 0 ? letter : ' ';
    }
    if (rec.Has(kFlagMate)) san += '#';
    else if (rec.Has(kFlagCheck)) san += '+';
    return san;
}

std::string WriteCoordinateMove(const ChessGame& game, int index) {
    const MoveRecord& rec = game.Record(index);
    std::string text;
    AppendSquare(text, rec.fromRow, rec.fromCol);
    AppendSquare(text, rec.toRow, rec.toCol);
    if (rec.Has(kFlagPromotion)) {
        const char letter = SanLetterOfType(rec.destination.type);
        // The letter is lower case here, as in e7e8q.
        text += letter != 0 ? static_cast<char>(letter - 'A' + 'a') : ' ';
    }
    return text;
}

bool IsBlackMove(const ChessGame& game, int index) { return (index % 2 == 0) == (game.StartColor() == kBlack); }

// If Black starts at number 1, index 0 gives 1 and index 1 gives 2. An index one past the last
// move gives the number of the move to come.
int FullmoveNumber(const ChessGame& game, int index) {
    return game.StartFullmove() + (index + (game.StartColor() == kBlack ? 1 : 0)) / 2;
}

std::string MoveNumberText(const ChessGame& game, int index, bool pgnMailFormat) {
    std::string text = std::to_string(FullmoveNumber(game, index));
    text += IsBlackMove(game, index) ? "..." : ".";
    if (!pgnMailFormat) text += ' ';
    return text;
}

// Black's lines get twelve blanks instead of a number, even when Black made the first move.
std::string GameMoveWriter::MoveListLine(int index) const {
    if (!IsBlackMove(m_game, index)) return MoveNumberText(m_game, index, m_bPgnMailFormat) + WriteSan(m_game, index);
    return std::string(12, ' ') + WriteSan(m_game, index);
}

// Falls back to the position as set up when the board cannot be played from, so the result may be
// one that Problem() objects to.
Position GameMoveWriter::PositionOf(const ChessGame& game) const {
    if (std::optional<Position> pos = CurrentPosition(game)) return *pos;
    return PositionAsSetUp(game);
}

std::string GameMoveWriter::San(const Position& before, Move move) const { return ToSan(before, move); }

}  // namespace quendric
