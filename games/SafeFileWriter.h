#pragma once

// The one way this program writes a file: the new text goes to a temporary file beside the
// target, every write, flush and close is checked, the file is flushed to disk and then renamed
// over the target, and the folder is flushed too. A failure at any step, or a crash in the
// middle, leaves the earlier file exactly as it was.

#include <string>
#include <vector>

namespace quendric {

// How the writing of one file ended: error is 0 when it was written, else the errno of the step
// that failed.
struct FileWriteResult {
    int error = 0;

    bool Ok() const { return error == 0; }
    explicit operator bool() const { return Ok(); }
    // The system's words for the error ("No space left on device").
    std::string Reason() const;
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
// neither a regular file nor a folder (a pipe, a device) is written in place, checked.
FileWriteResult WriteFileSafely(const std::string& path, const std::string& text, SafeWriteOptions options = {});

// Writes all of text to an open file, going on after interrupted and short writes; 0 or the
// errno of the write that failed.
int WriteAll(int fd, const std::string& text);

// A failure of a file in a batch.
struct FileWriteFailure {
    std::string path;
    FileWriteResult result;
};

// Many files written as one job (a conversion). Each file goes to its temporary file at once, so
// that a full disk is reported for the file it struck; Commit then flushes the folders to disk
// once and renames every file into place, which is much faster than a flush per file. Files not
// committed are never put in place: their temporary files are removed.
class SafeFileBatch {
public:
    SafeFileBatch() = default;
    ~SafeFileBatch();
    SafeFileBatch(const SafeFileBatch&) = delete;
    SafeFileBatch& operator=(const SafeFileBatch&) = delete;

    // Writes text for path, to be put in place by Commit. A failure here leaves path untouched.
    FileWriteResult Add(const std::string& path, const std::string& text);
    // Flushes and renames the files added since the last Commit, in the order they were added;
    // returns those that could not be put in place (their earlier files stay as they were).
    std::vector<FileWriteFailure> Commit();
    bool Empty() const { return m_pending.empty(); }

private:
    struct Pending {
        std::string path;       // as the caller named it, for messages
        std::string target;     // the file replaced (symbolic links followed)
        std::string temporary;  // where the text is now
    };
    void Abandon();

    std::vector<Pending> m_pending;
};

}  // namespace quendric
