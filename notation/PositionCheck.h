#pragma once

// Whether a text is a game or a position at all, asked before anything is loaded: input that is
// neither is refused with its reason and never reaches the board.

#include <optional>
#include <string>

namespace quendric {

// Why a FEN or EPD line cannot be played from, or nothing when it can. The rules:
// - the placement has 8 ranks separated by '/', each of exactly 8 squares, made of the piece
//   letters PNBRQK pnbrqk and the digits 1 to 8;
// - the side to move is "w" or "b" and must be there;
// - castling is "-" or K, Q, k, q each at most once and in that order; left off it means none.
//   A well-formed right whose king or rook is not on its home square is not refused: the reader
//   drops it (files often claim KQkq carelessly) and the position stays playable;
// - en passant is "-" or a square on the 6th rank with White to move, on the 3rd with Black to
//   move; left off it means none;
// - after those four fields a FEN has its two move counters, an EPD line its operations: a
//   fifth field that starts with a digit (or a sign) is the halfmove clock and must be a number,
//   as must the move number after it; one that starts with a letter is an EPD operation;
// - exactly one king of each side, no pawn on the first or last rank, and the side not to move
//   not in check;
// - no side with more than 16 men or 8 pawns, nor with more pieces beyond the starting set
//   (queens beyond 1, rooks, bishops and knights beyond 2) than it has pawns missing.
// In a Chess960 game's FEN the castling field may also name the rooks by their files (X-FEN,
// Shredder-FEN: "HAha"), each letter at most once.
std::optional<std::string> ValidatePosition(const std::string& line, bool chess960 = false);

// "Not a valid position: <reason>".
std::string InvalidPositionMessage(const std::string& reason);

enum class GameTextKind {
    None,       // neither a game nor a position
    Positions,  // FEN or EPD lines, the first one valid
    Pgn,        // a PGN game: tags and/or moves, with a valid FEN tag when it has one
};

struct GameTextCheck {
    GameTextKind kind = GameTextKind::None;
    // Positions: the first line that is not blank, without its line end.
    std::string positionLine;
    // None: the reason when the text was a position (or a FEN tag) that is not valid; empty
    // when it held nothing that looks like chess.
    std::string invalidPosition;
    // None: the Variant tag of a game of some other variant than standard chess or Chess960.
    std::string otherVariant;
    // Pgn: a Chess960 game by its Variant tag, to be played on a Chess960 position.
    bool chess960 = false;

    bool Accepted() const { return kind != GameTextKind::None; }
};

// What a text of one game or one position is. A first line whose first field holds a '/' is a
// position (a FEN line may end in a field that reads as a move, "... b KQkq e3"); any other text
// must be a PGN game: tags, or moves from its first token on. positionLine: the text is an entry
// of a FEN or EPD file, never read as PGN.
GameTextCheck CheckGameText(const std::string& text, bool positionLine = false);

// The message of a refused text: "Not a valid position: <reason>", "Not a standard chess game:
// Variant <value>", or "No chess game found in <source>" when there was nothing like a position.
std::string RefusalMessage(const GameTextCheck& check, const std::string& source);

}  // namespace quendric
