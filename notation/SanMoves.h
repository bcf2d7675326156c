#pragma once

// Moves on a Position as text: standard algebraic notation (SAN) and coordinates (e2e4, e7e8q),
// in and out, and whole lines such as an engine's principal variation. Nothing here touches a
// game: each function works on the position it is given.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Position.h"

namespace quendric {

// The legal move a SAN text names ("Nf3", "exd6", "e8=Q+", "O-O", "Rad1"), or nothing when the
// text names no legal move or more than one. Check, mate and annotation marks are ignored.
std::optional<Move> ParseSan(const Position& pos, std::string_view text);

// The SAN of a legal move, with "+" or "#" when it gives check or mate.
std::string ToSan(const Position& pos, Move move);

// The legal move a coordinate text names ("e2e4", "e7e8q", "e1g1"), or nothing. In a Chess960
// position castling is the king onto its rook ("b1h1"); the king's move to where castling puts
// it ("b1g1") is read as that castling too when it is no ordinary king move.
std::optional<Move> ParseCoordinate(const Position& pos, std::string_view text);

// "e2e4", "e7e8q".
std::string ToCoordinate(Move move);

// SAN or coordinates, whichever the text is.
std::optional<Move> ParseMove(const Position& pos, std::string_view text);

// The moves of a line of text (SAN or coordinates, move numbers allowed), played in turn from
// the position; the line is cut at its first move that is not legal where it stands.
std::vector<Move> ReadLine(const Position& start, std::string_view text);

// A line of moves in SAN with move numbers ("12... Nf6 13. Bg5"), cut at the first move that is
// not legal where it stands.
std::string LineToSan(const Position& start, const std::vector<Move>& moves);

}  // namespace quendric
