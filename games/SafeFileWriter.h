#pragma once

// The one way this program writes a file: the new text goes to a temporary file beside the
// target, every write, flush and close is checked, the file is flushed to disk and then renamed
// over the target, and the folder is flushed too. A failure at any step, or a crash in the
// middle, leaves the earlier file exactly as it was. Only a regular file (or a link to one) is
// ever replaced: a named pipe or a device is refused before anything is opened, since writing to
// it could block for good or lose the text.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace quendric {

// How the writing of one file ended: error is 0 when it was written, else the errno of the step
// that failed, or one of the codes below for a target that is not a regular file.
struct FileWriteResult {
    static constexpr int kIsNamedPipe = -1;
    static constexpr int kIsDevice = -2;
    static constexpr int kIsSocket = -3;

    int error = 0;

    bool Ok() const { return error == 0; }
    explicit operator bool() const { return Ok(); }
    // The system's words for the error ("No space left on device"), or "Is a named pipe, not a
    // regular file" and the like.
    std::string Reason() const;
    bool NotARegularFile() const { return error < 0; }
};

// "Could not save <path>: <reason>".
std::string CouldNotSaveMessage(const std::string& path, const FileWriteResult& result);

struct SafeWriteOptions {
    // Missing folders on the way are created (the settings and recovery folders). A file the
    // user names in a missing folder is not saved instead.
    bool createFolders = false;
};

// Replaces the file at path with text. An existing file keeps its permission bits (and its
// owner where that may be set); a new one gets the bits the umask allows. A symbolic link is
// followed to its target, which is replaced, and stays a link. A target that exists but is
// not a regular file is refused: EISDIR for a folder, the codes of FileWriteResult for the rest.
FileWriteResult WriteFileSafely(const std::string& path, const std::string& text, SafeWriteOptions options = {});

// Whether path could be replaced, without touching it: a failure for a folder, a named pipe, a
// device or a socket at its end (links followed), success for a regular file or none.
FileWriteResult CheckWriteTarget(const std::string& path);

// Writes all of text to an open file, going on after interrupted and short writes; 0 or the
// errno of the write that failed.
int WriteAll(int fd, const std::string& text);

// A failure of a file in a batch.
struct FileWriteFailure {
    std::string path;
    FileWriteResult result;
};

// How often a batch puts its files in place while it is being written.
struct BatchLimits {
    std::size_t files = 1000;
    std::chrono::milliseconds interval{1000};
};

// Many files written as one job (a conversion). Each file goes to its temporary file at once, so
// that a full disk is reported for the file it struck. Whenever limits.files are waiting, or the
// oldest has waited limits.interval, a thread flushes their file systems to disk once while the
// next ones are written, and they are renamed into place in the order they were added, much
// faster than a flush per file. At most two batches' temporaries exist at a time. Used from one
// thread.
class SafeFileBatch {
public:
    explicit SafeFileBatch(BatchLimits limits = {}) : m_limits(limits) {}
    // Puts the files handed over to the flush in place; the temporaries of the rest are removed.
    ~SafeFileBatch();
    SafeFileBatch(const SafeFileBatch&) = delete;
    SafeFileBatch& operator=(const SafeFileBatch&) = delete;

    // Writes text for path, to be put in place with its batch. A failure here leaves path untouched.
    FileWriteResult Add(const std::string& path, const std::string& text);
    // Puts every file added so far in place; returns those that could not be put in place since
    // the last Commit, in order (their earlier files stay as they were).
    std::vector<FileWriteFailure> Commit();
    // Nothing waits to be put in place.
    bool Empty() const;

private:
    struct Pending {
        std::string path;       // as the caller named it, for messages
        std::string target;     // the file replaced (symbolic links followed)
        std::string temporary;  // where the text is now
    };
    // Gives m_pending to the flush, once the batch before is flushed and in place.
    void HandOver();
    bool FlushDone() const;
    void WaitUntilFlushed();
    // Renames the batch flushed last into place.
    void PlaceFlushed();
    // The flushing thread.
    void FlushWhenDue();

    const BatchLimits m_limits;
    std::vector<Pending> m_pending;
    std::chrono::steady_clock::time_point m_oldestPending;
    std::vector<Pending> m_flushing;   // handed to the flush, renamed once it is done
    std::set<std::string> m_folders;   // those of m_flushing
    std::set<std::string> m_placedIn;  // folders whose renames are not flushed yet
    std::vector<FileWriteFailure> m_failures;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_flushDue = false;  // m_folders are being flushed
    bool m_allFlushed = true;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace quendric
