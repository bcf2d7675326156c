#include "notation/FenPosition.h"

#include "notation/MoveWriter.h"

#include <cstdio>

namespace quendric {

namespace {

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f'; }


// The fields are appended to one line in place: Save writes a line for every position of
// every game it converts.
void AppendPlacement(std::string& out, const ChessGame& game) {
    for (int r = 0; r < 8; ++r) {
        int empty = 0;
        for (int c = 0; c < 8; ++c) {
            const BoardSquare& sq = game.At(r, c);
            if (!sq.IsOccupied()) {
                ++empty;
                continue;
            }
            if (empty > 0) out += static_cast<char>('0' + empty);
            empty = 0;
            out += static_cast<char>(sq.m_nLetter);
        }
        if (empty > 0) out += static_cast<char>('0' + empty);
        if (r < 7) out += '/';
    }
}

void AppendCastling(std::string& out, const ChessGame& game, bool force) {
    if (force) {
        out += "KQkq";
        return;
    }
    const std::uint8_t rights = GameCastlingRights(game);
    if (rights & kWhiteShort) out += 'K';
    if (rights & kWhiteLong) out += 'Q';
    if (rights & kBlackShort) out += 'k';
    if (rights & kBlackLong) out += 'q';
    if (!rights) out += '-';
}

void AppendEnPassant(std::string& out, const ChessGame& game) {
    const Square square = GameEnPassantSquare(game);
    if (!square.IsValid()) {
        out += '-';
        return;
    }
    out += static_cast<char>('a' + square.file());
    out += static_cast<char>('1' + square.rank());
}

void AppendMoveCounters(std::string& out, const ChessGame& game) {
    out += std::to_string(GameHalfmoveClock(game));
    out += ' ';
    out += std::to_string(FullmoveNumber(game, game.HistoryIndex() + 1));
}

// A comment may hold line breaks (the Comment dialog keeps them); inside an EPD line they
// would start a new line, so they are written as spaces.
std::string CommentOperation(const ChessGame& game) {
    std::string comment = game.Record(game.HistoryIndex()).comment;
    for (char& ch : comment)
        if (ch == '\r' || ch == '\n') ch = ' ';
    return "c0 \"" + comment + "\";";
}

bool Holds(const ChessGame& game, int row, int col, int letter) { return game.At(row, col).m_nLetter == letter; }

// Reads the castling field after the placement. A right whose king or rook is not on its home
// square cannot be used, and a rook that comes home later is not the one it named: such a
// right, which some files claim, is dropped.
void SetCastlingRights(ChessGame& game, const std::string& field) {
    HomeMoves moved{true, true, true, true, true, true};
    const bool whiteKing = Holds(game, 7, 4, 'K');
    const bool blackKing = Holds(game, 0, 4, 'k');
    for (char ch : field) {
        switch (ch) {
            case 'K':
                if (whiteKing && Holds(game, 7, 7, 'R')) moved.whiteKing = moved.whiteRookH = false;
                break;
            case 'Q':
                if (whiteKing && Holds(game, 7, 0, 'R')) moved.whiteKing = moved.whiteRookA = false;
                break;
            case 'k':
                if (blackKing && Holds(game, 0, 7, 'r')) moved.blackKing = moved.blackRookH = false;
                break;
            case 'q':
                if (blackKing && Holds(game, 0, 0, 'r')) moved.blackKing = moved.blackRookA = false;
                break;
            default: break;
        }
    }
    game.SetMovedHomePieces(moved);
    constexpr std::uint32_t kCastlingBits = kFlagWhiteRookHMoved | kFlagWhiteRookAMoved | kFlagBlackRookHMoved |
                                            kFlagBlackRookAMoved | kFlagWhiteKingMoved | kFlagBlackKingMoved;
    // Undo back to the start must restore these rights, not those of the initial position.
    game.SetStartStateFlags(game.CurrentStateFlags() & kCastlingBits);
}

// A character that is no FEN letter takes its square and leaves it empty.
void SetPlacement(ChessGame& game, const std::string& field) {
    int row = 0;
    int col = 0;
    for (char ch : field) {
        if (ch == '/') {
            ++row;
            col = 0;
        } else if (ch >= '1' && ch <= '8') {
            col += ch - '0';
        } else {
            if (row < 8 && col < 8) game.PutPiece(row, col, FenLetterToPiece(static_cast<unsigned char>(ch)));
            ++col;
        }
        if (row > 7) return;
    }
}

void SetSide(ChessGame& game, const std::string& field) {
    int named = kNoColor;
    if (field == "w") named = kWhite;
    if (field == "b") named = kBlack;
    if (named == kNoColor) return;
    game.SetStartColor(named);
    if (game.PeerConnected()) {
        game.SetMayMove(game.TurnColor() == named);
    } else {
        game.SetTurnColor(named);
        game.SetMayMove(true);
    }
}

// A move counter of at most six digits; anything else (an EPD operation, a sign) is none.
bool ReadCounter(const std::string& field, int& value) {
    if (field.empty() || field.size() > 6) return false;
    for (char ch : field)
        if (ch < '0' || ch > '9') return false;
    value = std::stoi(field);
    return true;
}

void SetCounters(ChessGame& game, const std::string& halfmove, const std::string& fullmove) {
    int halfmoveClock = 0;
    int fullmoveNumber = 1;
    int value = 0;
    if (ReadCounter(halfmove, value)) halfmoveClock = value;
    // Problem collections often write 0, which no position has: the count starts at 1.
    if (ReadCounter(fullmove, value) && value > 0) fullmoveNumber = value;
    game.SetStartCounters(halfmoveClock, fullmoveNumber);
}

}  // namespace

PieceCode FenLetterToPiece(int letter) {
    const PieceCode piece = PieceFromLetter(letter);
    if (piece.letter == kEmptyLetter) return PieceCode{letter, kNoColor, kNoPiece};
    return piece;
}

std::uint8_t GameCastlingRights(const ChessGame& game) {
    const HomeMoves moved = game.MovedHomePieces();
    std::uint8_t rights = 0;
    if (!moved.whiteKing && !moved.whiteRookH) rights |= kWhiteShort;
    if (!moved.whiteKing && !moved.whiteRookA) rights |= kWhiteLong;
    if (!moved.blackKing && !moved.blackRookH) rights |= kBlackShort;
    if (!moved.blackKing && !moved.blackRookA) rights |= kBlackLong;
    return rights;
}

// Written after every double step, whether or not a pawn can take.
Square GameEnPassantSquare(const ChessGame& game) {
    if (game.HistoryIndex() < 0) return Square::None();
    const MoveRecord& last = game.Record(game.HistoryIndex());
    if (last.toCol < 0 || last.toCol > 7) return Square::None();
    if (last.moved.letter == 'P' && last.fromRow == 6 && last.toRow == 4) return Square::At(last.toCol, 2);
    if (last.moved.letter == 'p' && last.fromRow == 1 && last.toRow == 3) return Square::At(last.toCol, 5);
    return Square::None();
}

// The records count half-moves from 1 at the first move; a count that has run on since then
// without a pawn move or a capture adds the start position's clock.
int GameHalfmoveClock(const ChessGame& game) {
    const int index = game.HistoryIndex();
    if (index < 0) return game.StartHalfmoveClock();
    const int halfmove = game.Record(index).halfmoveCount;
    return halfmove == index + 1 ? halfmove + game.StartHalfmoveClock() : halfmove;
}

char SideLetter(const ChessGame& game) { return game.TurnColor() == kWhite ? 'w' : 'b'; }

std::string WritePosition(const ChessGame& game, PositionFormat format, char& side, bool forceCastling,
                          bool withComment) {
    const bool fen = format == PositionFormat::Fen;
    std::string line;
    line.reserve(96);
    AppendPlacement(line, game);
    line += ' ';
    line += side;
    line += ' ';
    AppendCastling(line, game, forceCastling);
    line += ' ';
    AppendEnPassant(line, game);
    line += ' ';
    if (fen) AppendMoveCounters(line, game);
    line += ' ';
    if (!fen && withComment && game.HistoryIndex() >= 0) line += CommentOperation(game);
    line += "\r\n";
    side = side == 'w' ? 'b' : 'w';
    return line;
}

std::string WriteGamePositions(ChessGame& game, PositionFormat format, bool withComment) {
    const int standing = game.HistoryIndex();
    for (int n = standing + 1; n > 0; --n) game.TakeBack(false);
    char side = game.StartColor() == kBlack ? 'b' : 'w';
    std::string lines = WritePosition(game, format, side, false, withComment);
    for (int i = 0; i <= standing; ++i) {
        game.StepForward(false);
        lines += WritePosition(game, format, side, false, withComment);
    }
    return lines;
}

void ReadFenPosition(ChessGame& game, const std::string& text) {
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) game.PutPiece(r, c, kEmptyPiece);
    std::string fields[6];
    std::size_t pos = 0;
    for (std::string& field : fields) {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !IsSpace(text[pos])) ++pos;
        field = text.substr(start, pos - start);
    }
    SetPlacement(game, fields[0]);
    SetSide(game, fields[1]);
    SetCastlingRights(game, fields[2]);
    SetCounters(game, fields[4], fields[5]);
}

}  // namespace quendric
