#include "games/SafeFileWriter.h"
#include "tests/settings/TempFolder.h"
#include "tests/support/FailingDisks.h"
#include "tests/support/PrivateNullDevice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>

namespace quendric::test {
namespace {

const std::string kEarlier = "[Event \"earlier\"]\r\n1. e4 e5 *\r\n";
// At 64 KiB it exceeds the size limits of 8 KiB and 1 KiB set below, while kEarlier fits within
// both.
const std::string kLarge(64 * 1024, 'x');

// What a path holds: a file's bytes, or the names in a folder.
std::string Contents(const std::string& path) {
    // For a folder the names are compared, not the bytes of the files in it.
    return std::filesystem::is_directory(path) ? "folder: " + FolderListing(path) : ReadBytes(path);
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // The mask drops the file type bits of st_mode and keeps the permissions with the set-id and
    // sticky bits.
    return info.st_mode & 07777;
}

// Each way a save can fail: the earlier file stays byte for byte, nothing is left beside it, and
// the reason is the system's.
struct FailingWrite {
    const char* name;
    // Sets up the folder and gives the path to write and the error expected (0: skipped here).
    std::function<int(const TempFolder&, std::string&)> prepare;
    // Runs the write in the conditions of the case.
    std::function<FileWriteResult(const std::string&)> write;
};

// A function of its own, so that cases without special conditions can use it directly as their
// write step.
FileWriteResult PlainWrite(const std::string& path) { return WriteFileSafely(path, kLarge); }

TEST(SafeFileWriter, EveryFailureKeepsTheEarlierFileAndSaysWhy) {
    const FailingWrite cases[] = {
        {"a file size limit",
         [](const TempFolder& folder, std::string& path) {
             path = folder.File("a.pgn");
             WriteBytes(path, kEarlier);
             return EFBIG;
         },
         [](const std::string& path) {
             FileWriteResult result;
             WithFileSizeLimit(8 * 1024, [&] { result = PlainWrite(path); });
             return result;
         }},
        {"a folder without write permission",
         [](const TempFolder& folder, std::string& path) {
             std::filesystem::create_directory(folder.File("locked"));
             path = folder.File("locked/a.pgn");
             // Written while the folder still allows it. The file is then made writable for
             // everyone and the folder is not, so the expected EACCES comes from the folder: the
             // writer may not fall back to overwriting the file in place.
             WriteBytes(path, kEarlier);
             ::chmod(path.c_str(), 0666);
             ::chmod(folder.File("locked").c_str(), 0555);
             ::chmod(folder.Path().c_str(), 0755);
             return EACCES;
         },
         [](const std::string& path) {
             // Root is not held back by permission bits, so the write has to run as another user.
             // The callback hands back just the error number, from which the result is rebuilt.
             return FileWriteResult{AsUnprivilegedUser([&] { return PlainWrite(path).error; })};
         }},
        {"a path through a missing folder",
         [](const TempFolder& folder, std::string& path) {
             path = folder.File("missing/a.pgn");
             return ENOENT;
         },
         PlainWrite},
        {"a target that is a folder",
         [](const TempFolder& folder, std::string& path) {
             path = folder.File("games");
             std::filesystem::create_directory(path);
             // Gives the folder something to lose, which Contents would show as a changed listing.
             WriteBytes(path + "/inside.pgn", kEarlier);
             return EISDIR;
         },
         PlainWrite},
    };
    for (const FailingWrite& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::string path;
        // Has to run first, since it fills in path, which the two snapshots below read.
        const int expected = c.prepare(folder, path);
        const std::string before = FolderListing(std::filesystem::path(path).parent_path().string());
        const std::string earlier = Contents(path);
        const FileWriteResult result = c.write(path);
        EXPECT_EQ(result.error, expected);
        EXPECT_FALSE(result.Ok());
        // The message carries the name passed in, not the path that was written.
        EXPECT_EQ(CouldNotSaveMessage("games/a.pgn", result), "Could not save games/a.pgn: " + result.Reason());
        EXPECT_FALSE(result.Reason().empty());
        EXPECT_EQ(Contents(path), earlier);
        EXPECT_EQ(FolderListing(std::filesystem::path(path).parent_path().string()), before);
        ::chmod(folder.File("locked").c_str(), 0755);
    }
}

TEST(SafeFileWriter, AFullFileSystemKeepsTheEarlierFile) {
    TempFolder folder;
    // Declared after folder, so it is destroyed first, while the folder it was mounted on still
    // exists.
    SmallFileSystem disk(folder.Path(), 64);
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here; the file size limit case covers the write";
    const std::string path = folder.File("a.pgn");
    WriteBytes(path, kEarlier);
    // The filler takes 56 KiB, so the 64 KiB of kLarge cannot fit beside it.
    WriteBytes(folder.File("filler"), std::string(56 * 1024, 'f'));
    const FileWriteResult result = WriteFileSafely(path, kLarge);
    EXPECT_EQ(result.error, ENOSPC);
    EXPECT_EQ(CouldNotSaveMessage("games/a.pgn", result), "Could not save games/a.pgn: No space left on device");
    EXPECT_EQ(ReadBytes(path), kEarlier);
    EXPECT_EQ(FolderListing(folder.Path()), "a.pgn filler");
}

TEST(SafeFileWriter, ReplacesTheFileKeepingItsPermissionsAndFollowingLinks) {
    TempFolder folder;
    const std::string path = folder.File("a.pgn");
    WriteBytes(path, kEarlier);
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(WriteFileSafely(path, "new text"));
    EXPECT_EQ(ReadBytes(path), "new text");
    // The new text may arrive in a new file, which would not have the mode 0640 by itself.
    EXPECT_EQ(ModeOf(path), 0640u);

    // The link stays a link; the file it points to gets the text.
    std::filesystem::create_directory(folder.File("real"));
    WriteBytes(folder.File("real/b.pgn"), kEarlier);
    // A relative target counts from the folder of the link, not from the working directory.
    std::filesystem::create_symlink("real/b.pgn", folder.File("link.pgn"));
    ASSERT_TRUE(WriteFileSafely(folder.File("link.pgn"), "through the link"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.pgn")));
    EXPECT_EQ(ReadBytes(folder.File("real/b.pgn")), "through the link");
    // A link to a file not there yet creates the file.
    std::filesystem::create_symlink("real/c.pgn", folder.File("new-link.pgn"));
    ASSERT_TRUE(WriteFileSafely(folder.File("new-link.pgn"), "created"));
    EXPECT_EQ(ReadBytes(folder.File("real/c.pgn")), "created");
    // A temporary file could also be left beside the real target, so this folder is listed too.
    EXPECT_EQ(FolderListing(folder.File("real")), "b.pgn c.pgn");

    // A new file gets what the umask allows; no temporary file is left anywhere.
    const mode_t old = ::umask(027);
    // Empty text must still create a file, as the listing below expects. The umask belongs to the
    // whole process and is put back straight after.
    ASSERT_TRUE(WriteFileSafely(folder.File("d.pgn"), ""));
    ::umask(old);
    EXPECT_EQ(ReadBytes(folder.File("d.pgn")), "");
    EXPECT_EQ(FolderListing(folder.Path()), "a.pgn d.pgn link.pgn new-link.pgn real");
}

TEST(SafeFileWriter, MakesMissingFoldersOnlyWhenAsked) {
    TempFolder folder;
    const std::string path = folder.File("state/Quendric/game.pgn");
    // By default a missing folder is an error, so a mistyped path does not create folders.
    EXPECT_EQ(WriteFileSafely(path, "x").error, ENOENT);
    SafeWriteOptions options;
    options.createFolders = true;
    // Two levels are missing here, state and Quendric, and both have to be made.
    ASSERT_TRUE(WriteFileSafely(path, "x", options));
    EXPECT_EQ(ReadBytes(path), "x");
}

// Runs write on its own thread and gives its result, or, when it blocks on a named pipe for more
// than a few seconds, opens the pipe for reading so that it ends, and gives nothing: a writer
// that opens the pipe must fail the test, not hang it.
std::optional<FileWriteResult> WithoutBlockingOn(const std::string& fifo, const std::function<FileWriteResult()>& write) {
    auto result = std::async(std::launch::async, write);
    if (result.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return result.get();
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    result.wait();
    if (reader >= 0) ::close(reader);
    return std::nullopt;
}

// A named pipe would block the writer for good, a device would swallow the text: both are
// refused before anything is opened, whether named or reached through a link, alone or in a batch.
TEST(SafeFileWriter, RefusesTargetsThatAreNotRegularFiles) {
    TempFolder folder;
    const std::string fifo = folder.File("pipe.pgn");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_symlink(PrivateNullDevice(folder.Path()), folder.File("null.pgn"));
    std::filesystem::create_symlink("pipe.pgn", folder.File("to-pipe.pgn"));
    struct Case {
        const char* name;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {"pipe.pgn", FileWriteResult::kIsNamedPipe, "Is a named pipe, not a regular file"},
        {"to-pipe.pgn", FileWriteResult::kIsNamedPipe, "Is a named pipe, not a regular file"},
        {"null.pgn", FileWriteResult::kIsDevice, "Is a device, not a regular file"},
    };
    const std::string before = FolderListing(folder.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        const std::optional<FileWriteResult> alone = WithoutBlockingOn(fifo, [&] { return WriteFileSafely(path, kEarlier); });
        ASSERT_TRUE(alone.has_value()) << "the write blocked";
        EXPECT_EQ(alone->error, c.error);
        EXPECT_EQ(CouldNotSaveMessage(c.name, *alone), std::string("Could not save ") + c.name + ": " + c.reason);
        EXPECT_EQ(CheckWriteTarget(path).error, c.error);
        SafeFileBatch batch;
        const std::optional<FileWriteResult> inBatch = WithoutBlockingOn(fifo, [&] { return batch.Add(path, kEarlier); });
        ASSERT_TRUE(inBatch.has_value()) << "the write blocked";
        EXPECT_EQ(inBatch->error, c.error);
        EXPECT_TRUE(batch.Commit().empty());
        EXPECT_EQ(FolderListing(folder.Path()), before);
    }
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(CheckWriteTarget(folder.File("new.pgn")).Ok());
}

TEST(SafeFileBatch, ReportsTheFileThatFailedAndPutsTheOthersInPlace) {
    TempFolder folder;
    WriteBytes(folder.File("g1.fen"), kEarlier);
    {
        SafeFileBatch batch;
        ASSERT_TRUE(batch.Add(folder.File("g1.fen"), "one"));
        ASSERT_TRUE(batch.Add(folder.File("g2.fen"), "two"));
        FileWriteResult third;
        WithFileSizeLimit(1024, [&] { third = batch.Add(folder.File("g3.fen"), kLarge); });
        EXPECT_EQ(third.error, EFBIG);
        EXPECT_EQ(batch.Add(folder.File("none/g4.fen"), "four").error, ENOENT);
        EXPECT_TRUE(batch.Commit().empty());
        EXPECT_TRUE(batch.Empty());
    }
    EXPECT_EQ(ReadBytes(folder.File("g1.fen")), "one");
    EXPECT_EQ(ReadBytes(folder.File("g2.fen")), "two");
    EXPECT_EQ(FolderListing(folder.Path()), "g1.fen g2.fen");
}

// Files are put in place while the batch goes on, a batch of them at a time: what an interrupted
// job finished is not lost, and its temporary files never pile up.
TEST(SafeFileBatch, PutsEachFullBatchInPlaceWhileTheNextIsWritten) {
    TempFolder folder;
    WriteBytes(folder.File("g1.fen"), kEarlier);
    {
        SafeFileBatch batch(BatchLimits{2, std::chrono::hours(1)});
        for (const char* name : {"g1.fen", "g2.fen", "g3.fen"}) ASSERT_TRUE(batch.Add(folder.File(name), name));
        // The fourth file hands over the second batch, which waits until the first is in place.
        ASSERT_TRUE(batch.Add(folder.File("g4.fen"), "g4.fen"));
        EXPECT_EQ(ReadBytes(folder.File("g1.fen")), "g1.fen");
        EXPECT_EQ(ReadBytes(folder.File("g2.fen")), "g2.fen");
        // One file short of a batch when the job ends without Commit: it is never put in place,
        // while the batch handed over is.
        ASSERT_TRUE(batch.Add(folder.File("g5.fen"), "g5.fen"));
    }
    EXPECT_EQ(ReadBytes(folder.File("g4.fen")), "g4.fen");
    EXPECT_EQ(FolderListing(folder.Path()), "g1.fen g2.fen g3.fen g4.fen");

    // A batch is handed over once its oldest file has waited long enough, however few there are.
    {
        SafeFileBatch batch(BatchLimits{1000, std::chrono::milliseconds(0)});
        ASSERT_TRUE(batch.Add(folder.File("t1.fen"), "t1"));
        ASSERT_TRUE(batch.Add(folder.File("t2.fen"), "t2"));
        EXPECT_EQ(ReadBytes(folder.File("t1.fen")), "t1");
        EXPECT_TRUE(batch.Commit().empty());
    }
    EXPECT_EQ(ReadBytes(folder.File("t2.fen")), "t2");
}

}  // namespace
}  // namespace quendric::test
