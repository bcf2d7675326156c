#pragma once

// The recovery files of the game in progress, one per running copy of the program, in the
// state folder ($XDG_STATE_HOME/Quendric, by default ~/.local/state/Quendric). Each copy holds a
// lock on a file of its own beside its recovery file for as long as it runs, so a copy starting
// later tells a file left by a crash (nobody holds its lock) from one that another running copy
// keeps, and never takes the other's.

#include "games/SafeFileWriter.h"

#include <string>
#include <vector>

namespace quendric {

// A recovery file left by a copy that is no longer running. While this object lives, it holds
// that file's lock: no other copy offers the same game at the same time.
class LeftRecovery {
public:
    LeftRecovery(std::string path, std::string lockPath, int lockFd);
    ~LeftRecovery();
    LeftRecovery(LeftRecovery&& other) noexcept;
    LeftRecovery& operator=(LeftRecovery&& other) noexcept;
    LeftRecovery(const LeftRecovery&) = delete;
    LeftRecovery& operator=(const LeftRecovery&) = delete;

    const std::string& Path() const { return m_path; }
    // The file's text, at most maxBytes; false when it cannot be read or is longer.
    bool Read(std::string& text, std::size_t maxBytes) const;
    // The game was brought back or refused: the file goes.
    void Remove();
    // The file is damaged: it is kept beside, renamed with ".bad", and never offered again.
    void SetAside();

private:
    void Release();

    std::string m_path;
    std::string m_lockPath;
    int m_lockFd = -1;
};

class RecoveryStore {
public:
    // The folder of the recovery files: $XDG_STATE_HOME/Quendric when that is an absolute path,
    // otherwise ~/.local/state/Quendric; empty when no home folder is known.
    static std::string DefaultFolder();

    // folder: where the files are kept; empty keeps none.
    explicit RecoveryStore(std::string folder);
    // The normal end of the program: this copy's files go.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Replaces this copy's recovery file with text, safely (the folder is made when missing).
    FileWriteResult Write(const std::string& text);
    // This copy's recovery file goes (the game was saved, or has no moves any more).
    void Remove();
    // This copy's recovery file; it exists only between Write and Remove.
    const std::string& Path() const { return m_path; }

    // The files left by copies that crashed, newest first, each held for this copy.
    std::vector<LeftRecovery> ClaimLeftFiles() const;

private:
    // Takes this copy's own lock and names its files, on the first write.
    int ClaimOwnFiles();

    std::string m_folder;
    std::string m_path;
    std::string m_lockPath;
    int m_lockFd = -1;
};

}  // namespace quendric
