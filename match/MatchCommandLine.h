#pragma once
// `quendric --match ...` and `quendric --match-merge ...`: no window and no display. Exit
// status 2 for bad arguments.
#include <ostream>
#include <string>
#include <vector>

namespace quendric {

// arguments are those after "--match". argc and argv are the program's own, for Qt.
int RunMatchCommandLine(int argc, char* argv[], const std::vector<std::string>& arguments, std::ostream& out,
                        std::ostream& err);
int RunMatchMergeCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace quendric
