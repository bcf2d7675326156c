#pragma once

// Real ways for a write to fail, for the tests of saving: a full file system, a file size limit,
// a folder this process may not write to.

#include <functional>
#include <string>

namespace quendric::test {

// A small tmpfs mounted on folder for the object's life, in a mount namespace of this test
// process's own (as root, or where the system lets a user make one; the process must have one
// thread). Mounted() is false when it cannot be made here.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& folder, int kilobytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool Mounted() const { return m_mounted; }

private:
    std::string m_folder;
    bool m_mounted = false;
};

// Runs work with writes limited to maxBytes per file (RLIMIT_FSIZE, the signal ignored), then
// lifts the limit again.
void WithFileSizeLimit(long maxBytes, const std::function<void()>& work);

// Runs work in a child process as a user without rights to others' files (as root: "nobody",
// so that a folder's missing write permission counts) and gives what work returned.
int AsUnprivilegedUser(const std::function<int()>& work);

// Names of the files in folder, sorted, hidden ones too.
std::string FolderListing(const std::string& folder);

}  // namespace quendric::test
