#pragma once

#include "core/ChessGame.h"
#include "notation/GameFileSettings.h"
#include "core/GameTags.h"
#include "notation/MoveTree.h"

#include <string>
#include <vector>

namespace quendric {

// Appends the tag line [Name "value"] and CR LF, with \" and \\ for a quote and a backslash.
void AppendPgnTag(std::string& out, const char* name, const std::string& value);

// Appends the tags that have a value (with roster: the seven always, "?" and the like when
// unknown), the known ones in their usual order or, for a game with tags beyond the thirteen,
// all in the order read. fen: the FEN tag's value, none when empty; with roster SetUp "1"
// goes before it.
void AppendPgnTags(std::string& out, const GameTags& tags, const std::string& fen, bool roster);

// WritePgn mode 0: the tags that have a value, then the moves up to the current one on one line
// with move numbers (and the comments, with SaveWithComments). No result and nothing after the
// last move. With no move recorded, a FEN tag of the board (with its castling rights) and "1...".
// A game with moves that began from a set-up position (a FEN tag value) keeps that FEN tag.
std::string WritePgn(const ChessGame& game, const GameTags& tags, const GameFileSettings& settings);

// The PGN of a game file: WritePgn, but the seven tags Event, Site, Date, Round, White, Black and
// Result always come first ("?", "????.??.??" or "*" when unknown) and a FEN tag has SetUp "1"
// before it; then the game termination (the Result tag's value when it is
// a result, else "*") and CR LF, which other programs need to read the game.
std::string WritePgnFile(const ChessGame& game, const GameTags& tags, const GameFileSettings& settings);

// WritePgnFile for a game with variations, comments, glyphs or marks: the same tags, then the
// tree's movetext in export form (its result last).
std::string WritePgnFileWithTree(const ChessGame& game, const GameTags& tags, const MoveTree& tree);
// The same for a game that has no ChessGame (one from a database).
std::string WritePgnFileWithTree(const GameTags& tags, const MoveTree& tree);

// WritePgn mode 1: appends one move-list line per recorded move, up to m_nLastMove.
void WritePgnMoveList(const ChessGame& game, const GameFileSettings& settings, std::vector<std::string>& lines);

}  // namespace quendric
