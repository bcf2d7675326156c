// `quendric --convert` and `quendric --make-book` as the real program: interrupted in the middle
// of a large conversion, and given outputs that are named pipes or devices.
#include "games/ConvertCommandLine.h"
#include "tests/settings/TempFolder.h"
#include "tests/support/EventLoopWaits.h"
#include "tests/support/FailingDisks.h"
#include "tests/support/PrivateNullDevice.h"
#include "tests/support/ProcessProbe.h"

#include <QCoreApplication>
#include <QProcess>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace quendric::test {
namespace {

namespace fs = std::filesystem;

const char kGame[] = "[Event \"Ruy Lopez\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0\n\n";

struct Ended {
    bool ended = false;
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::unique_ptr<QProcess> Start(const QStringList& arguments) {
    auto program = std::make_unique<QProcess>();
    program->start(QUENDRIC_BINARY, arguments);
    program->waitForStarted();
    return program;
}

// Waits for the program to end by itself; one that does not within timeoutMs is killed.
Ended Finish(QProcess& program, int timeoutMs) {
    Ended run;
    run.ended = WaitUntil([&] { return program.state() == QProcess::NotRunning; }, timeoutMs);
    if (!run.ended) {
        program.kill();
        program.waitForFinished();
    }
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = program.readAllStandardOutput().toStdString();
    run.err = program.readAllStandardError().toStdString();
    return run;
}

std::string LastLine(const std::string& text) {
    std::string lines = text;
    while (!lines.empty() && lines.back() == '\n') lines.pop_back();
    const std::size_t start = lines.rfind('\n');
    return start == std::string::npos ? lines : lines.substr(start + 1);
}

// What --convert writes for one copy of kGame, made in this process.
std::string ConvertedGame(const TempFolder& folder) {
    WriteBytes(folder.File("one.pgn"), kGame);
    std::ostringstream out, err;
    EXPECT_EQ(RunConvertCommandLine(folder.File("one.pgn"), folder.File("one.fen"), out, err), 0) << err.str();
    return ReadBytes(folder.File("one1.fen"));
}

// SIGINT or SIGTERM in the middle of a conversion: every file finished is in place and whole,
// numbered from 1 without a gap, no temporary file is left, and the exit status says which
// signal ended it.
TEST(ConvertProcess, AnInterruptPutsTheFinishedFilesInPlaceAndLeavesNoTemporary) {
    TempFolder folder;
    const std::string expected = ConvertedGame(folder);
    ASSERT_FALSE(expected.empty());
    // Enough games that the signal, sent once the first batch is in place, lands mid-run.
    const int games = kUnderAddressSanitizer ? 40000 : 200000;
    std::string collection;
    for (int i = 0; i < games; ++i) collection += kGame;
    WriteBytes(folder.File("games.pgn"), collection);
    const struct {
        int signal;
        int status;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        const fs::path out = folder.File("out" + std::to_string(c.signal));
        fs::create_directory(out);
        const std::unique_ptr<QProcess> program =
            Start({"--convert", QString::fromStdString(folder.File("games.pgn")), QString::fromStdString((out / "g.fen").string())});
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(out / "g1.fen"); }, 30000));
        ::kill(static_cast<pid_t>(program->processId()), c.signal);
        const Ended run = Finish(*program, 30000);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, c.status) << run.err;

        int written = 0;
        std::vector<std::string> temporaries;
        for (const auto& entry : fs::directory_iterator(out)) {
            const std::string name = entry.path().filename().string();
            if (name[0] == '.') temporaries.push_back(name);
            else ++written;
        }
        EXPECT_TRUE(temporaries.empty()) << temporaries.size() << " temporary files left, " << temporaries[0];
        EXPECT_GT(written, 0);
        EXPECT_LT(written, games) << "the signal came after the end";
        for (int k = 1; k <= written; ++k) {
            const fs::path file = out / ("g" + std::to_string(k) + ".fen");
            ASSERT_EQ(ReadBytes(file.string()), expected) << file;
        }
        EXPECT_EQ(LastLine(run.out), "Converted " + std::to_string(written) + "/" + std::to_string(games) + " games");
        EXPECT_NE(run.err.find("interrupted after entry"), std::string::npos) << run.err;
    }
}

// A conversion started under nohup keeps going when the terminal hangs up.
TEST(ConvertProcess, AHangUpIgnoredAtTheStartStaysIgnored) {
    TempFolder folder;
    const int games = kUnderAddressSanitizer ? 5000 : 20000;
    std::string collection;
    for (int i = 0; i < games; ++i) collection += kGame;
    WriteBytes(folder.File("games.pgn"), collection);
    const fs::path out = folder.File("out");
    fs::create_directory(out);
    QProcess program;
    program.setChildProcessModifier([] { std::signal(SIGHUP, SIG_IGN); });
    program.start(QUENDRIC_BINARY, {"--convert", QString::fromStdString(folder.File("games.pgn")),
                                    QString::fromStdString((out / "g.fen").string())});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(out / "g1.fen"); }, 30000));
    ::kill(static_cast<pid_t>(program.processId()), SIGHUP);
    const Ended run = Finish(program, 60000);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LastLine(run.out), "Converted " + std::to_string(games) + "/" + std::to_string(games) + " games");
}

// A named pipe (or a link to a device) where an output goes is refused with its reason before
// anything is written to it; the program ends at once instead of waiting for a reader.
TEST(ConvertProcess, OutputsThatAreNotRegularFilesAreRefusedWithoutHanging) {
    TempFolder folder;
    WriteBytes(folder.File("games.pgn"), kGame);
    const std::string device = PrivateNullDevice(folder.Path());
    struct Case {
        const char* command;
        const char* output;  // named in the command
        const char* special;  // made in the folder: a named pipe, or a link to a null device
        bool pipe;
        const char* message;
    };
    const Case cases[] = {
        {"--convert", "g.pgn", "g1.pgn", true, "Could not save %1: Is a named pipe, not a regular file"},
        {"--convert", "g.pgn", "g1.pgn", false, "Could not save %1: Is a device, not a regular file"},
        {"--make-book", "book.bin", "book.bin", true, "cannot write %1: Is a named pipe, not a regular file"},
        {"--make-book", "book.bin", "book.bin", false, "cannot write %1: Is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.pipe ? " to a named pipe" : " to a device"));
        const fs::path out = folder.File(std::string("out-") + (c.command + 2) + (c.pipe ? "-pipe" : "-device"));
        fs::create_directory(out);
        const std::string special = (out / c.special).string();
        if (c.pipe) ASSERT_EQ(::mkfifo(special.c_str(), 0644), 0);
        else fs::create_symlink(device, special);
        const std::unique_ptr<QProcess> program =
            Start({c.command, QString::fromStdString(folder.File("games.pgn")), QString::fromStdString((out / c.output).string())});
        Ended run = Finish(*program, 10000);
        if (!run.ended && c.pipe) {
            // A program stuck on the pipe: a reader lets it go, so that the folder can be removed.
            const int reader = ::open(special.c_str(), O_RDONLY | O_NONBLOCK);
            if (reader >= 0) ::close(reader);
        }
        EXPECT_TRUE(run.ended) << "the program did not end";
        EXPECT_EQ(run.exitCode, 1);
        std::string message = c.message;
        message.replace(message.find("%1"), 2, special);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(FolderListing(out.string()), c.special) << "something else was written";
        struct stat info {};
        ASSERT_EQ(::lstat(special.c_str(), &info), 0);
        EXPECT_TRUE(c.pipe ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode));
    }
}

}  // namespace
}  // namespace quendric::test

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
