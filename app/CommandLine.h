#pragma once

#include <string>
#include <vector>

namespace quendric {

// What the program was asked to do by its arguments. Read before any window or display exists,
// so that the work without a window runs with no display at all.
struct CommandLine {
    enum class Mode { Window, Convert, MakeBook, Match, MatchMerge, Database, Help, Version, Error };
    Mode mode = Mode::Window;
    // Help: the mode whose options are asked for ("quendric --match --help"); Window for the
    // summary of every mode.
    Mode helpTopic = Mode::Window;
    // Window: the game file to open (may be empty). Convert: the collection and the output name.
    // MakeBook: the games, the book to write, and the plies and games it keeps.
    std::string file;
    std::string input;
    std::string output;
    int maxPly = 1024;
    int minGames = 3;
    // Match and MatchMerge: the arguments after --match or --match-merge, read by match/.
    // Database: the command (--db-import and the like) in input, its arguments here.
    std::vector<std::string> rest;
    // Error: what was wrong with the arguments.
    std::string error;

    static CommandLine Parse(const std::vector<std::string>& arguments);
    // The summary of every mode, one paragraph each.
    static const char* Usage();
    // The options of --convert or --make-book, one line each; the other modes' help is their own.
    static const char* ModeUsage(Mode mode);
};

}  // namespace quendric
