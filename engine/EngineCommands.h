#pragma once

// The text of every command line written to an engine. Each function returns the lines in the
// order they are written; a line never holds a line end of its own.

#include "engine/EngineSettings.h"

#include <string>
#include <vector>

namespace quendric {

using CommandLines = std::vector<std::string>;

// The start-up sequence: WinBoard 1 "xboard" and the level line; WinBoard 2 also "protover 2";
// UCI "uci"; nothing while no protocol was chosen.
CommandLines StartupCommands(int protocol, const EngineLevel& level);
// "level %d %d %d": moves per control, minutes, increment.
std::string LevelCommand(const EngineLevel& level);

// The WinBoard 1 way to set a position: "new", "force", "a2a3" when Black is to move, "edit",
// "#", one "Ke1"-style line per piece with "c" at every change of colour, ".".
CommandLines WinBoardEditCommands(const std::string& fen);
// A WinBoard position that leaves the engine in force mode: "force" and "setboard <fen>" when the
// engine declared setboard=1, else the edit sequence.
CommandLines WinBoardSetBoardCommands(const std::string& fen, bool engineHasSetboard);

// What a UCI engine needs to know of the game.
struct UciGameText {
    std::string currentFen;
    // The position the history starts from; empty when not known.
    std::string startFen;
    // Coordinate texts of the moves from the start up to the current one.
    std::vector<std::string> moves;
    // False when the history holds something that is no move (a placement of manual editing).
    bool movesKnown = true;
};
// Setting 1 ("FEN string"): "position fen <current>". Setting 2 ("Start Position"): "position
// startpos moves ..." from the initial position, else "position fen <start> moves ...", and the
// current position alone where the start or the moves are not known or do not lead to it.
std::string UciPositionCommand(int uciMoveSetting, const UciGameText& game);
// The search command after a position: the same times for every move.
std::string UciGoCommand();

// Ponder on: WinBoard "hard", "post"; other protocols "setoption name Ponder value true".
// Off: "nopost", "easy"; "setoption name Ponder value false".
CommandLines PonderCommands(int protocol, bool on);
// Analyze on: WinBoard "analyze", others "setoption name analyze value true"; off: WinBoard
// "exit", others nothing.
CommandLines AnalyzeCommands(int protocol, bool on);
// "new" for WinBoard, "ucinewgame" for any other protocol value.
std::string NewGameCommand(int protocol);
// The remaining times from a chess server: WinBoard "time" and "otim" in centiseconds (own,
// other); UCI "wtime" and "btime" in milliseconds (White's, Black's).
CommandLines ClockTimeCommands(int protocol, int ownSeconds, int otherSeconds, int engineColor);
// The Time Control dialog's command for one engine: WinBoard by mode ("level %d %d 0",
// "st %d", "level 0 %d %d"); UCI "infinite" or the four time lines in milliseconds.
CommandLines TimeControlCommands(int protocol, const TimeControlValues& values);
// What the other engine is told of a result, draw claim or resignation line.
std::string ResultCommand(const std::string& engineLine);

// A line other parts of the program hand to an engine (the clock's "pause" and "resume", a
// peer's result or resignation): only the shapes this program sends, as one line. A peer could
// otherwise make a process on this machine run any command.
bool IsPassableEngineLine(const std::string& line);

// A FEN an engine can be given: one king of each colour, no pawn on the first or last rank, eight
// ranks of eight squares. Engines may crash on anything else (an edited board without kings).
bool IsPlayablePosition(const std::string& fen);
// Whether the moves (coordinate texts) played from the start position give the placement and
// side to move of the current one; castling moves the rook, en passant takes the pawn.
bool MovesLeadTo(const std::string& startFen, const std::vector<std::string>& moves, const std::string& currentFen);
// The fields that make a position (placement, side, castling, en passant), without the move
// counters: two FENs of one position compare equal by it.
std::string PositionKey(const std::string& fen);
// The standard initial position (placement, side, castling), whatever the counters say.
bool IsInitialPosition(const std::string& fen);

}  // namespace quendric
