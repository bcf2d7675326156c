#pragma once

// The database commands of the command line, with no window and no display:
//   --db-import DB FILE... [--skip-duplicates]
//   --db-export DB OUT.pgn [filter options]
//   --db-search DB [filter options] [--variations] [--pgnout FILE]
//   --db-tree DB [filter options] [--json]
// Filter options: --fen FEN (the position; the start for --db-tree without it), --player,
// --white, --black, --event, --site NAME, --date-from, --date-to YYYY.MM.DD, --min-elo,
// --max-elo N, --result 1-0|0-1|1/2-1/2|*, --eco A00-B99 (or one code), --plies MIN-MAX.

#include <iosfwd>
#include <string>
#include <vector>

namespace quendric {

// command: "--db-import" and the like; arguments: the words after it. 0 when done, 1 on an
// error, 2 for arguments that do not read, 128 and the signal's number when interrupted
// (the games imported until then stay, and the last line says how many).
int RunDatabaseCommandLine(const std::string& command, const std::vector<std::string>& arguments, std::ostream& out,
                           std::ostream& err);

bool IsDatabaseCommand(const std::string& word);

}  // namespace quendric
