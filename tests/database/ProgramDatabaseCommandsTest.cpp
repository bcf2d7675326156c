// The program itself runs the database commands with no display at all.
#include "tests/database/DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts the built program as a child process with the display variables taken out of its
// environment, collects what it writes to standard output and waits for its exit code. The test
// runs an import, a tree and a search in turn, the later two on the database file the import made,
// so their order matters. Standard error is not captured and goes wherever the test's own goes.
extern char** environ;

namespace quendric::test {
namespace {

struct ProgramRun {
    // Stays -1 if the program could not be started or was ended by a signal, so neither can pass
    // for an exit code.
    int status = -1;
    std::string out;
};

// Runs the program with arguments, without DISPLAY or WAYLAND_DISPLAY in its environment.
ProgramRun RunProgram(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {QUENDRIC_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of words, which must not change from here until the
    // child is started.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The "=" is part of the comparison, so a variable whose name only begins with DISPLAY is
        // kept.
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0) env.push_back(*e);
    }
    env.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), env.data());
    // The parent has to close its own write end before it reads. While that is open, read would
    // wait for more even after the child had exited.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ProgramRun run;
    // Output is read to its end before waiting for the child, since a child that fills the pipe
    // would block and never exit.
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) run.out.append(buffer, static_cast<std::size_t>(got));
    ::close(out[0]);
    if (spawned != 0) return run;
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ProgramDatabaseCommands, RunWithNoDisplay) {
    ScratchFolder folder;
    std::string text;
    for (const std::string& g : RandomGameTexts(5, 21)) text += g;
    WriteFile(folder.File("games.pgn"), text);
    const ProgramRun import = RunProgram({"--db-import", folder.File("games.qdb"), folder.File("games.pgn")});
    EXPECT_EQ(import.status, 0);
    EXPECT_EQ(import.out, "5 games imported; 5 in " + folder.File("games.qdb") + "\n");
    const ProgramRun tree = RunProgram({"--db-tree", folder.File("games.qdb"), "--json"});
    EXPECT_EQ(tree.status, 0);
    EXPECT_NE(tree.out.find("\"games\": 5,"), std::string::npos) << tree.out;
    const ProgramRun bad = RunProgram({"--db-search", folder.File("games.qdb"), "--min-elo", "x"});
    // A value that is not a number is a usage error with its own exit code, 2.
    EXPECT_EQ(bad.status, 2);
}

}  // namespace
}  // namespace quendric::test
