// CEngineProcess with real child processes: small shell scripts, and the scripted test engine.
#include "engine/CEngineProcess.h"
#include "tests/engine/QtWait.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quendric::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Runs CEngineProcess on real shell scripts and checks how their output, their end and their
// transcript come back. A script is written into the test's folder, loaded, and read from after
// StartReading; its lines and its end arrive through the event loop, so the tests wait with
// WaitUntil or Spin before they look. Whether a process is gone is asked with signal 0, which
// sends nothing and just tests that the process exists. A pid of 0 or less counts as not gone, as
// kill would take it for a group of processes.
bool ProcessGone(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0; }

class EngineProcessTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep the folders apart when several tests run at the
        // same time.
        dir = fs::temp_directory_path() / ("quendric_process_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // Set once for the fixture's engine; the handlers stay in place when another program is
        // loaded into it.
        engine.SetLineHandler([this](const std::string& line) { lines.push_back(line); });
        engine.SetEndHandler([this](const EngineEnd& end) {
            ++ends;
            lastEnd = end;
            // The number of lines that had arrived when the end was reported, so that a test can
            // tell that no line came after it.
            linesAtEnd = lines.size();
        });
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Script(const std::string& name, const std::string& body) {
        const fs::path path = dir / name;
        // The name may contain a folder, as in "with space/engine", which has to exist before the
        // file is opened.
        fs::create_directories(path.parent_path());
        // The file must be closed again before it is run: Linux refuses to execute a file that is
        // still open for writing.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    fs::path dir;
    CEngineProcess engine;
    Lines lines;
    int ends = 0;
    // Starts as a crash with status -1, so a check for a normal exit cannot pass on a value that
    // was never set.
    EngineEnd lastEnd{true, -1};
    std::size_t linesAtEnd = 0;
};

TEST_F(EngineProcessTest, LinesSplitAcrossReadsComeWholeAndCrLfGivesAnEmptyLine) {
    // The pause after "mo" makes the first line arrive in two reads. CR and LF each end a line,
    // which gives the empty one in between. The final sleep keeps the script alive, so the lines
    // do not come from its ending.
    ASSERT_TRUE(engine.Load(Script("split", "printf 'mo'; sleep 0.3; printf 've e2e4\\r\\nsecond\\n'; sleep 5")));
    engine.StartReading();
    ASSERT_TRUE(WaitUntil([&] { return lines.size() >= 3; }));
    EXPECT_EQ(lines, (Lines{"move e2e4", "", "second"}));
    // The transcript ends each line with CR LF, the empty one included.
    EXPECT_EQ(engine.Log(), "move e2e4\r\n\r\nsecond\r\n");
}

TEST_F(EngineProcessTest, LongLinesAreCutAndTheTranscriptKeepsItsNewestPart) {
    // 300000 bytes without a line end, then 40000 short lines, then "last".
    ASSERT_TRUE(engine.Load(Script(
        "flood", "head -c 300000 /dev/zero | tr '\\0' x; echo; yes 'info depth 9 score cp 12 pv e2e4 e7e5 g1f3' | "
                 "head -n 40000; echo last; sleep 5")));
    engine.StartReading();
    ASSERT_TRUE(WaitUntil([&] { return !lines.empty() && lines.back() == "last"; }, 20000));
    // 1 + 40000 + 1: what is cut from the long line is dropped and does not turn up as further
    // lines.
    EXPECT_EQ(lines.size(), 40002u);
    EXPECT_EQ(lines.front(), std::string(CEngineProcess::kMaxLineBytes, 'x'));
    // The transcript may grow a quarter beyond its limit before it is cut, and a cut must leave at
    // least half of the limit.
    EXPECT_LE(engine.Log().size(), CEngineProcess::kMaxLogBytes + CEngineProcess::kMaxLogBytes / 4);
    EXPECT_GE(engine.Log().size(), CEngineProcess::kMaxLogBytes / 2);
    EXPECT_EQ(engine.Log().substr(engine.Log().size() - 6), "last\r\n");
    EXPECT_EQ(engine.Log().compare(0, 11, "info depth "), 0);  // cut at a line start
}

TEST_F(EngineProcessTest, OutputBeforeStartReadingComesFirstAndWritesWaitForReading) {
    const std::string echo = Script("echo", "printf 'one\\ntwo\\n'; while read l; do echo \"got $l\"; done");
    ASSERT_TRUE(engine.Load(echo));
    engine.WriteLine("early");  // not reading yet: dropped, not logged
    // Gives the two lines time to arrive. They must be kept until StartReading, neither handed
    // over nor lost.
    Spin(300);
    EXPECT_TRUE(lines.empty());
    engine.StartReading();
    engine.WriteLine("hello");
    ASSERT_TRUE(WaitUntil([&] { return lines.size() >= 3; }));
    EXPECT_EQ(lines, (Lines{"one", "two", "got hello"}));
    // "hello" comes before "one" although the engine wrote first: the kept lines are handed over
    // from the event loop, after the write.
    EXPECT_EQ(engine.Log(), "hello\r\none\r\ntwo\r\ngot hello\r\n");
}

TEST_F(EngineProcessTest, HeldWritesFollowInOrder) {
    ASSERT_TRUE(engine.Load(Script("echo", "while read l; do echo \"got $l\"; done")));
    engine.StartReading();
    engine.WriteLine("xboard");
    // Lines written during the hold are queued instead of sent, and must leave in the order they
    // were written.
    engine.HoldWrites(150);
    engine.WriteLine("protover 2");
    engine.WriteLine("a\nb");  // a text with a line break: two lines, logged with CR LF
    ASSERT_TRUE(WaitUntil([&] { return lines.size() >= 4; }));
    EXPECT_EQ(lines, (Lines{"got xboard", "got protover 2", "got a", "got b"}));
    EXPECT_NE(engine.Log().find("protover 2\r\na\r\nb\r\n"), std::string::npos);
}

TEST_F(EngineProcessTest, StartsInItsOwnFolderWithArgumentsAndNoShell) {
    const std::string path = Script("with space/engine", "pwd; for a in \"$@\"; do echo \"arg:$a\"; done; sleep 5");
    // Double quotes group words and nothing else is special: the semicolon, $HOME and the
    // backquotes reach the program as they are. With the folder from pwd that makes five lines.
    ASSERT_TRUE(engine.Load("\"" + path + "\" a;b $HOME \"c d\" `id`"));
    engine.StartReading();
    ASSERT_TRUE(WaitUntil([&] { return lines.size() >= 5; }));
    EXPECT_EQ(lines, (Lines{(dir / "with space").string(), "arg:a;b", "arg:$HOME", "arg:c d", "arg:`id`"}));
    // A path with blanks names the whole program.
    CEngineProcess whole;
    Lines wholeLines;
    whole.SetLineHandler([&](const std::string& line) { wholeLines.push_back(line); });
    // The same path without quotes: it names an existing file, so it is not split at the blank.
    ASSERT_TRUE(whole.Load(path));
    whole.StartReading();
    ASSERT_TRUE(WaitUntil([&] { return !wholeLines.empty(); }));
    EXPECT_EQ(wholeLines.front(), (dir / "with space").string());
}

TEST_F(EngineProcessTest, OnlyExecutableFilesAreLoaded) {
    const fs::path plain = dir / "plain";
    std::ofstream(plain) << "#!/bin/sh\n";
    fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
    for (const std::string& bad : {plain.string(), dir.string(), (dir / "missing").string(), std::string()})
        EXPECT_FALSE(engine.Load(bad)) << bad;
    EXPECT_FALSE(engine.IsLoaded());
}

TEST_F(EngineProcessTest, TheEndIsNoticedAtOnceAfterItsLastLine) {
    // The last text has no line end, so it can be handed over as a line only when the output
    // closes, and still before the end is reported.
    ASSERT_TRUE(engine.Load(Script("exits", "echo bye; printf 'no line end'; exit 3")));
    engine.StartReading();
    ASSERT_TRUE(WaitUntil([&] { return ends > 0; }));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(lines, (Lines{"bye", "no line end"}));
    EXPECT_EQ(linesAtEnd, 2u);
    EXPECT_FALSE(lastEnd.crashed);
    EXPECT_EQ(lastEnd.exitStatus, 3);
    EXPECT_FALSE(engine.IsLoaded());
    EXPECT_FALSE(engine.IsReading());
    engine.WriteLine("anyone there?");  // does nothing
    // Time for a second report of the end to show up, if there were one.
    Spin(100);
    EXPECT_EQ(ends, 1);
    EXPECT_NE(engine.Log().find("bye"), std::string::npos);  // kept for the console
}

TEST_F(EngineProcessTest, AKilledEngineIsNoticed) {
    // exec puts sleep in place of the shell, so the signal below hits the only process there is
    // and no child keeps the output open.
    ASSERT_TRUE(engine.Load(Script("sleeper", "echo ready; exec sleep 30")));
    engine.StartReading();
    ASSERT_TRUE(WaitUntil([&] { return !lines.empty(); }));
    ::kill(static_cast<pid_t>(engine.ProcessId()), SIGKILL);
    ASSERT_TRUE(WaitUntil([&] { return ends > 0; }));
    EXPECT_TRUE(lastEnd.crashed);
    EXPECT_FALSE(engine.IsLoaded());
}

TEST_F(EngineProcessTest, ALoadThatFailsSaysWhy) {
    // No executable file of the name; an executable file the system cannot run.
    EXPECT_FALSE(engine.Load((dir / "missing").string()));
    EXPECT_EQ(engine.LoadError(), "no executable file of that name");
    // Has the execute bit but names an interpreter that does not exist, so it passes the file
    // check and fails when the system runs it. The reason is the system's own wording, so it is
    // only required to be there.
    const fs::path broken = dir / "broken";
    std::ofstream(broken) << "#!/no/such/interpreter\n";
    fs::permissions(broken, fs::perms::owner_all);
    EXPECT_FALSE(engine.Load(broken.string()));
    EXPECT_FALSE(engine.LoadError().empty());
    EXPECT_FALSE(engine.IsLoaded());
    ASSERT_TRUE(engine.Load(Script("fine", "sleep 5")));
    // A load that works clears the reason of the one before.
    EXPECT_EQ(engine.LoadError(), "");
}

TEST_F(EngineProcessTest, AnEngineIgnoringQuitIsEndedAfterTheGraceTime) {
    // The script ignores the signals that can be ignored here, so only SIGKILL, which no process
    // can catch, ends it.
    ASSERT_TRUE(engine.Load(Script("stubborn", "trap '' HUP TERM INT; while :; do sleep 0.05; done")));
    engine.StartReading();
    // Read before Quit, after which the object no longer counts the engine as loaded.
    const qint64 pid = engine.ProcessId();
    ASSERT_GT(pid, 0);
    engine.Quit();
    EXPECT_FALSE(engine.IsLoaded());
    EXPECT_TRUE(WaitUntil([&] { return ProcessGone(pid); }, 5000));
    EXPECT_EQ(ends, 0);  // told to quit: no end message
}

TEST_F(EngineProcessTest, QuitTellsAReadingEngineAndItEndsItself) {
    const fs::path received = dir / "received";
    // The script notes what it reads in a file, so the check does not need output delivered after
    // Quit. It would also end when its input closes, which is why the first line must be "quit".
    ASSERT_TRUE(engine.Load(Script("polite", "while read l; do echo \"$l\" >> '" + received.string() +
                                                 "'; [ \"$l\" = quit ] && exit 0; done; exit 0")));
    engine.StartReading();
    const qint64 pid = engine.ProcessId();
    engine.Quit();
    ASSERT_TRUE(WaitUntil([&] { return ProcessGone(pid); }, 5000));
    std::ifstream in(received);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "quit");
}

TEST_F(EngineProcessTest, NoEngineOutlivesItsObjectStartedOrNot) {
    qint64 loadedOnly = 0, reading = 0;
    {
        // One engine that was never read from and one that has been told to quit and ignores it.
        // When the scope ends both must be gone, and this is checked without waiting.
        CEngineProcess a, b;
        ASSERT_TRUE(a.Load(Script("a", "trap '' HUP TERM; while :; do sleep 0.05; done")));
        ASSERT_TRUE(b.Load(Script("b", "trap '' HUP TERM; while :; do sleep 0.05; done")));
        b.StartReading();
        loadedOnly = a.ProcessId();
        reading = b.ProcessId();
        b.Quit();  // still in its grace time when the object goes
    }
    EXPECT_TRUE(ProcessGone(loadedOnly));
    EXPECT_TRUE(ProcessGone(reading));
}

// A line handler may open a message box, whose event loop runs while the engine's output is
// being read; the engine ends meanwhile and its process object must outlive the reading.
TEST_F(EngineProcessTest, AnEngineEndingWhileAHandlerHasABoxOpenIsSafe) {
    engine.SetLineHandler([this](const std::string& line) {
        lines.push_back(line);
        if (line != "first") return;
        // Runs the event loop inside the handler, as a message box would. The rest of the output
        // and the end of the engine are dealt with while the call that delivered "first" has not
        // returned.
        EXPECT_TRUE(WaitUntil([this] { return ends > 0; }, 5000));
        Spin(50);  // long enough for anything deleted later in the box's loop to go
    });
    ASSERT_TRUE(engine.Load(Script("short", "echo first; sleep 0.3; echo last; exit 3")));
    engine.StartReading();
    ASSERT_TRUE(WaitUntil([&] { return ends > 0; }));
    Spin(50);
    EXPECT_EQ(lines, (Lines{"first", "last"}));
    EXPECT_EQ(lastEnd.exitStatus, 3);
    EXPECT_FALSE(engine.IsLoaded());
}

TEST_F(EngineProcessTest, AnEndedEngineCanBeLoadedAgain) {
    ASSERT_TRUE(engine.Load(Script("once", "echo once")));
    engine.StartReading();
    ASSERT_TRUE(WaitUntil([&] { return ends > 0; }));
    ASSERT_TRUE(engine.Load(Script("twice", "echo twice; sleep 5")));
    engine.StartReading();
    ASSERT_TRUE(WaitUntil([&] { return lines.size() >= 2; }));
    // Both runs arrive through the handler set in SetUp, and the end of the first run leaves
    // nothing that stops the second.
    EXPECT_EQ(lines, (Lines{"once", "twice"}));
}

}  // namespace
}  // namespace quendric::test
