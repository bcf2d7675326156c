#pragma once

// The FEN and EPD text of a position: the writers and the reader of one position line.

#include "core/ChessGame.h"

#include <cstdint>
#include <string>

namespace quendric {

enum class PositionFormat { Fen, Epd };

// The colour and kind of a FEN letter: upper case White, lower case Black; anything else is
// colour 0 and kind 0. The letter field holds the character itself.
PieceCode FenLetterToPiece(int letter);

// One position line with CR LF, rank 8 first whatever the orientation. side is the side letter
// to write ('w' or 'b'); it is toggled afterwards so that a caller can step through positions.
// forceCastling writes "KQkq" whatever the castling flags say. withComment adds the c0 operation
// with the last move's comment to an EPD line once a move has been made (SaveWithComments).
std::string WritePosition(const ChessGame& game, PositionFormat format, char& side, bool forceCastling,
                          bool withComment);

// The fields of the game's position as the line above writes them: the castling rights its
// king and rook flags leave (bits of CastlingRight), the square behind a pawn's double step
// just made (None otherwise), and the halfmove clock going on from the start position's.
std::uint8_t GameCastlingRights(const ChessGame& game);
Square GameEnPassantSquare(const ChessGame& game);
int GameHalfmoveClock(const ChessGame& game);

// The side letter of a single position: 'w' when m_nTurnColor is White, else 'b'.
char SideLetter(const ChessGame& game);

// The lines of every position of the game from its start up to the current move. Steps the game
// back and forward with TakeBack and StepForward and leaves it where it stood.
std::string WriteGamePositions(ChessGame& game, PositionFormat format, bool withComment);

// Sets the board from a FEN or EPD line: placement, side, castling (a right whose king or rook is
// not at home is dropped) and, when they are numbers, the FEN move counters (else 0 and 1); the
// en passant field is read over. The position becomes the start of the history: Undo restores its
// castling rights there, and the counters and move numbers written later go on from its side and
// counters. The history is not touched. Any text is accepted. The callers show the board
// unturned afterwards. The caller redraws and restarts the one-second clock timer.
void ReadFenPosition(ChessGame& game, const std::string& text);

}  // namespace quendric
