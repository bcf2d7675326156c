// The reasons `quendric --convert` gives for input it cannot use: each its own, and never a
// control byte from a file or a name passed to the terminal.
#include "games/ConvertCommandLine.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>

namespace quendric::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Newline is exempt because each message ends with one. DEL (0x7f) counts as a control byte, while
// bytes from 0x80 up pass, so UTF-8 names are not flagged.
bool HoldsControlBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char ch) {
        // Where char is signed, a byte such as 0xc3 is negative and would pass for one below 0x20
        // without the cast.
        return ch != '\n' && (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f);
    });
}

TEST(ConvertMessages, EachRefusalGivesItsReason) {
    TempFolder folder;
    fs::create_directory(folder.File("folder.pgn"));
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(folder.File("pipe.pgn").c_str(), 0644), 0);
    struct Case {
        const char* name;
        std::string input;
        // With nullopt the input stays as the setup left it: absent, a folder or a pipe.
        std::optional<std::string> text;  // written to input first
        int status;
        std::string err;  // all of it
    };
    const std::string games = folder.File("games.pgn");
    // The doubled backslash makes this the four visible characters \x1b, while the input name in
    // the table holds the single byte 0x1b.
    const std::string escaped = folder.File("a\\x1b[2Jb.pgn");
    // The s suffix on the NUL case keeps the text after \0; a plain literal would end there when
    // converted to std::string.
    const Case cases[] = {
        {"a missing file", folder.File("none.pgn"), std::nullopt, 1,
         "Could not open the file " + folder.File("none.pgn") + ": no such file"},
        {"a folder", folder.File("folder.pgn"), std::nullopt, 1,
         "Could not open the file " + folder.File("folder.pgn") + ": is a folder, not a file"},
        {"a named pipe", folder.File("pipe.pgn"), std::nullopt, 1,
         "Could not open the file " + folder.File("pipe.pgn") + ": is a named pipe, not a file"},
        {"a name with a terminal escape", folder.File("a\x1b[2Jb.pgn"), std::nullopt, 1,
         "Could not open the file " + escaped + ": no such file"},
        {"a NUL byte among the moves", games, "[Event \"x\"]\n[Result \"1-0\"]\n\n1. e4 e5\0 2. Nf3 1-0\n"s, 1,
         "Entry 1 skipped: it holds a NUL byte"},
        {"a terminal escape in a tag", games, "[Event \"\x1b[2J\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n", 1,
         "Entry 1 skipped: it holds the control byte 0x1b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text) WriteBytes(c.input, *c.text);
        std::ostringstream out, err;
        EXPECT_EQ(RunConvertCommandLine(c.input, folder.File("out.pgn"), out, err), c.status);
        EXPECT_EQ(err.str(), "quendric: " + c.err + "\n");
        EXPECT_FALSE(HoldsControlBytes(err.str()));
        // Outputs are numbered before the extension, so the first game would land in out1.pgn. All
        // cases share the folder, so a file left by one also fails those after it.
        EXPECT_FALSE(fs::exists(folder.File("out1.pgn")));
    }
}

}  // namespace
}  // namespace quendric::test
