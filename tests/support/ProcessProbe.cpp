/*
 * Parses the text files of /proc: children are found by scanning all processes for those whose
 * parent is this one, and memory is taken from this process's own status. Each result is a
 * snapshot.
 */
#include "tests/support/ProcessProbe.h"

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace quendric::test {

std::vector<pid_t> ChildProcesses() {
    std::vector<pid_t> children;
    const pid_t self = ::getpid();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Only the all-digit names in /proc are processes.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat)) continue;  // gone meanwhile
        // "pid (command) state ppid ...": the command may hold blanks and parentheses.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        // For "42 (a) b) S 7 0" the last parenthesis leaves " S 7 0", so the state is S and the
        // parent 7.
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        long parent = 0;
        if (rest >> state >> parent && parent == self) children.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return children;
}

long ResidentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    // A line like "VmRSS:  5120 kB" gives 5120: atol skips the blanks and stops at the unit.
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace quendric::test
