/*
 * Finds the program and arguments in an engine command line, testing files on disk, and gives the
 * folder of a path.
 */
#include "engine/EngineCommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quendric {

bool IsEngineFile(const std::string& path) {
    // A path with a NUL inside would be cut there by c_str(), and another file would be tested.
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return ::access(path.c_str(), X_OK) == 0;
}

namespace {

// Quotes are dropped and may start or end inside a word: "a b"c becomes the one word a bc, and ""
// gives an empty word.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char ch : text) {
        if (ch == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (ch == ' ' || ch == '\t')) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

}  // namespace

bool SplitEngineCommandLine(const std::string& commandLine, std::string& program, std::vector<std::string>& arguments) {
    arguments.clear();
    // Tried before splitting, so an unquoted path with blanks works.
    if (IsEngineFile(commandLine)) {
        program = commandLine;
        return true;
    }
    std::vector<std::string> words = Words(commandLine);
    if (words.empty() || !IsEngineFile(words.front())) return false;
    program = words.front();
    arguments.assign(words.begin() + 1, words.end());
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For "/engine" the cut would leave an empty string.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace quendric
