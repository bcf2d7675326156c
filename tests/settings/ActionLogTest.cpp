/*
 * Drives the action log in throwaway folders and compares the bytes that land on disk. A shared
 * fixture gives the log a clock set by hand, so expected lines can be spelled out in full. Entries
 * go in through LogAction, the player name picks the file, and ReadBytes looks at it without the
 * log's own reading. Other tests take the folder away, or put a link or a pipe in the file's
 * place.
 */
#include "app/settings/FileActionLog.h"
#include "app/settings/LogFileName.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <thread>

namespace quendric {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// A clock standing at a set local time.
class FixedClock : public WallClockPort {
public:
    // Takes the date as people write it and converts it to what tm wants: years count from 1900
    // and months from 0, so 2007 and 2 become 107 and 1.
    FixedClock(int year, int month, int day, int hour, int minute, int second) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        // A negative value lets mktime work out whether summer time is in force; a fixed 0 or 1
        // could move the hour in some time zones.
        local.tm_isdst = -1;
        m_now = static_cast<std::int64_t>(std::mktime(&local));
    }
    std::int64_t Now() const override { return m_now; }
    void Advance(int seconds) { m_now += seconds; }

private:
    std::int64_t m_now;
};

class ActionLogFixture : public ::testing::Test {
protected:
    // The members are built in the order folder, log, clock, so the clock's address is handed over
    // in the body, once the clock exists. Logging has to be switched on, or entries are dropped.
    ActionLogFixture() : log(folder.Path()), clock(2007, 2, 3, 9, 5, 7) {
        log.SetWallClock(&clock);
        log.SetLogging(true);
    }

    TempFolder folder;
    FileActionLog log;
    FixedClock clock;
};

TEST_F(ActionLogFixture, LinesCarryTheLocalTimeWithoutLeadingZeros) {
    log.LogAction("Welcome to Orvell's Quendric game!");
    clock.Advance(14 * 3600 + 54 * 60 + 50);  // 23:59:57
    log.LogAction("MOVE: e4");
    EXPECT_EQ(ReadBytes(folder.File("_Log.txt")),
              "3/2/2007 9:5:7: Welcome to Orvell's Quendric game!\r\n3/2/2007 23:59:57: MOVE: e4\r\n");
}

TEST_F(ActionLogFixture, TextIsWrittenAsItIsNeverAsAFormat) {
    const std::string text = "100% %s %d %n %%";
    log.LogAction(text);
    EXPECT_EQ(ReadBytes(folder.File("_Log.txt")), "3/2/2007 9:5:7: " + text + "\r\n");
}

TEST_F(ActionLogFixture, NoFileWhileLoggingIsOff) {
    log.SetLogging(false);
    log.LogAction("not logged");
    EXPECT_FALSE(std::filesystem::exists(folder.File("_Log.txt")));
    log.SetLogging(true);
    log.LogAction("logged");
    EXPECT_EQ(ReadBytes(folder.File("_Log.txt")), "3/2/2007 9:5:7: logged\r\n");
}

TEST_F(ActionLogFixture, ThePlayerNameChoosesTheFile) {
    EXPECT_EQ(log.FileName(), "_Log.txt");
    log.LogAction("before");
    log.SetPlayerName("Ann");
    EXPECT_EQ(log.FileName(), "Ann_Log.txt");
    EXPECT_EQ(log.FilePath(), folder.File("Ann_Log.txt"));
    log.LogAction("after");
    EXPECT_EQ(ReadBytes(folder.File("_Log.txt")), "3/2/2007 9:5:7: before\r\n");
    EXPECT_EQ(ReadBytes(folder.File("Ann_Log.txt")), "3/2/2007 9:5:7: after\r\n");
}

TEST(ActionLogLine, FormatsDayMonthYearAndTime) {
    std::tm local{};
    // The tm holds 110 and 11 here, so FormatLine must add 1900 and 1 to print 2010 and 12.
    // Midnight prints as single zeros.
    local.tm_year = 2010 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 31;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    EXPECT_EQ(FileActionLog::FormatLine(local, "x"), "31/12/2010 0:0:0: x\r\n");
}

TEST(ActionLogFileName, UnsafeNamesStayReadableAndInTheFolder) {
    // Names lose separators, control characters, leading dots and bytes that are not valid UTF-8,
    // while a proper two-byte ö stays. The cut at 200 bytes keeps characters whole: 199 letters
    // and an ö would make 201 bytes, so the ö goes and 199 remain.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ann", "Ann_Log.txt"},
        {"", "_Log.txt"},
        {"../../etc/passwd", "etcpasswd_Log.txt"},
        {"a/b", "ab_Log.txt"},
        {"a\\b", "ab_Log.txt"},
        {"..", "_Log.txt"},
        {".hidden", "hidden_Log.txt"},
        {"A..B", "A.B_Log.txt"},
        {"Dr. Who", "Dr. Who_Log.txt"},
        {"x\n\r\ty\x7f\x1b[2J", "xy[2J_Log.txt"},
        {"J\xC3\xB6rg", "J\xC3\xB6rg_Log.txt"},
        {"J\xF6rg", "Jrg_Log.txt"},
        {"a\xC2\x85" "b", "ab_Log.txt"},
        {std::string(300, 'a'), std::string(200, 'a') + "_Log.txt"},
        {std::string(199, 'a') + "\xC3\xB6", std::string(199, 'a') + "_Log.txt"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(SafeLogFileName(name), expected) << name;
}

TEST_F(ActionLogFixture, ANameThatPointsElsewhereStillWritesHere) {
    // This log's folder lies inside the test's folder, so a name that climbed one level would
    // leave its file where the last check looks.
    const std::string inner = folder.File("inner");
    std::filesystem::create_directory(inner);
    FileActionLog innerLog(inner);
    innerLog.SetLogging(true);
    innerLog.SetWallClock(&clock);
    innerLog.SetPlayerName("../escaped");
    innerLog.LogAction("x");
    EXPECT_TRUE(std::filesystem::exists(inner + "/escaped_Log.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder.File("escaped_Log.txt")));
}

TEST_F(ActionLogFixture, ALinkInTheLogsPlaceIsNotFollowed) {
    TempFolder elsewhere;
    const std::string target = elsewhere.File("victim.txt");
    WriteBytes(target, "untouched");
    ASSERT_EQ(symlink(target.c_str(), folder.File("Ann_Log.txt").c_str()), 0);
    log.SetPlayerName("Ann");
    log.LogAction("x");
    EXPECT_FALSE(log.Clear());
    EXPECT_EQ(ReadBytes(target), "untouched");
}

TEST(ActionLogFailures, ALogThatCannotBeWrittenIsSkipped) {
    TempFolder folder;
    FileActionLog missingFolder(folder.File("does/not/exist"));
    missingFolder.SetLogging(true);
    missingFolder.LogAction("lost quietly");
    EXPECT_FALSE(std::filesystem::exists(folder.File("does")));

    // A pipe in the file's place has no reader; the entry must not wait for one.
    FileActionLog piped(folder.Path());
    piped.SetLogging(true);
    ASSERT_EQ(mkfifo(folder.File("_Log.txt").c_str(), 0600), 0);
    piped.LogAction("not waiting");
    std::string text;
    // Opening a pipe for reading normally blocks until a writer comes, so ReadShown has to turn it
    // down rather than wait.
    EXPECT_FALSE(piped.ReadShown(text));
}

TEST_F(ActionLogFixture, ClearEmptiesTheFileAndReadingShowsItsStart) {
    std::string text;
    EXPECT_FALSE(log.ReadShown(text));
    const std::string entry(100, 'z');
    // A line takes 16 bytes of stamp, 100 of text and 2 of line end, so 800 of them make 94400
    // bytes, enough to pass the shown limit.
    for (int i = 0; i < 800; ++i) log.LogAction(entry);
    ASSERT_TRUE(log.ReadShown(text));
    EXPECT_EQ(text.size(), FileActionLog::kMaxShownBytes);
    EXPECT_EQ(text.substr(0, 16), "3/2/2007 9:5:7: ");
    ASSERT_TRUE(log.Clear());
    EXPECT_EQ(ReadBytes(log.FilePath()), "");
    log.LogAction("again");
    EXPECT_EQ(ReadBytes(log.FilePath()), "3/2/2007 9:5:7: again\r\n");
}

TEST_F(ActionLogFixture, EntriesFromSeveralThreadsNeverInterleave) {
    auto writer = [this](char mark) {
        for (int i = 0; i < 300; ++i) log.LogAction(std::string(40, mark) + std::to_string(i));
    };
    std::thread reader(writer, 'r');
    std::thread window(writer, 'w');
    reader.join();
    window.join();
    std::istringstream lines(ReadBytes(log.FilePath()));
    // Each line whole: the stamp, forty of one writer's mark, its number, the line end.
    const auto whole = [](const std::string& text) {
        const std::string stamp = "3/2/2007 9:5:7: ";
        // The length test comes before the cuts below, because substr throws on a start past the
        // end. The 42 are forty marks, at least one digit and the carriage return.
        if (text.compare(0, stamp.size(), stamp) != 0 || text.size() < stamp.size() + 42) return false;
        const std::string marks = text.substr(stamp.size(), 40);
        if (marks != std::string(40, 'r') && marks != std::string(40, 'w')) return false;
        // getline has taken the newline but left the carriage return; 41 covers the marks and that
        // byte. For number 17 the line has 59 characters, and 59 - 16 - 41 leaves 2.
        const std::string number = text.substr(stamp.size() + 40, text.size() - stamp.size() - 41);
        return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos && text.back() == '\r';
    };
    int count = 0;
    for (std::string text; std::getline(lines, text); ++count) EXPECT_TRUE(whole(text)) << text;
    EXPECT_EQ(count, 600);
}

}  // namespace
}  // namespace quendric
