#pragma once

// The command lines every engine may be written, whatever its protocol, and the position checks
// behind them; each protocol's own texts are in XboardEngine.h and UciEngine.h. Lines are
// returned in the order they are written; a line never holds a line end of its own.

#include "core/Position.h"
#include "engine/EngineSettings.h"

#include <optional>

#include <string>
#include <vector>

namespace quendric {

using CommandLines = std::vector<std::string>;

// One command line of a printf-style format with up to three numbers.
std::string CommandText(const char* format, int a, int b = 0, int c = 0);
// seconds * factor, kept inside an int: a chess server's number may be huge.
int ScaledTime(int seconds, int factor);

// What the other engine is told of a result, draw claim or resignation line.
std::string ResultCommand(const std::string& engineLine);

// A line other parts of the program hand to an engine (the clock's "pause" and "resume", a
// peer's result or resignation): only the shapes this program sends, as one line. A peer could
// otherwise make a process on this machine run any command.
bool IsPassableEngineLine(const std::string& line);

// A FEN an engine can be given: one king of each colour, no pawn on the first or last rank, eight
// ranks of eight squares. Engines may crash on anything else (an edited board without kings).
bool IsPlayablePosition(const std::string& fen);
// Whether the moves (coordinate texts), each legal where it is played, lead from the start
// position to the placement and side to move of the current one. False when either FEN is one
// the reader refuses.
bool MovesLeadTo(const std::string& startFen, const std::vector<std::string>& moves, const std::string& currentFen);

// A start position and the typed moves played from it.
struct GameLine {
    Position start;
    std::vector<Move> moves;
};
// The same check, giving the start and the moves typed when they lead to the current position.
std::optional<GameLine> LineLeadingTo(const std::string& startFen, const std::vector<std::string>& moves,
                                      const std::string& currentFen);
// The fields that make a position (placement, side, castling, en passant), without the move
// counters: two FENs of one position compare equal by it.
std::string PositionKey(const std::string& fen);
// The standard initial position (placement, side, castling), whatever the counters say.
bool IsInitialPosition(const std::string& fen);

}  // namespace quendric
