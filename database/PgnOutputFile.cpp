/*
 * Buffers text into a temporary file and renames it over the target at the end. Open must succeed
 * before Write, and Finish ends the work; m_fd tells the destructor whether a temporary file is
 * still open.
 */
#include "database/PgnOutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "games/SafeFileWriter.h"

namespace quendric {

// Reached with an open file when Finish was not called: the partial text is removed.
PgnOutputFile::~PgnOutputFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temporary.c_str());
    }
}

bool PgnOutputFile::Fail(std::string& error, int code) {
    FileWriteResult result;
    result.error = code;
    error = CouldNotSaveMessage(m_path, result);
    return false;
}

bool PgnOutputFile::Open(const std::string& path, std::string& error) {
    m_path = path;
    const FileWriteResult target = CheckWriteTarget(path);
    if (!target) return Fail(error, target.error);
    // Beside the target, so the rename stays within one file system.
    m_temporary = path + ".XXXXXX";
    m_fd = ::mkstemp(m_temporary.data());
    if (m_fd < 0) return Fail(error, errno);
    // A new file gets the bits the umask allows, as any other file the program writes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(m_fd, 0666 & ~mask);
    return true;
}

bool PgnOutputFile::Write(const std::string& text, std::string& error) {
    m_buffer += text;
    // Text collects until it reaches 1 MiB, which spares a system call per game.
    if (m_buffer.size() < (1u << 20)) return true;
    const int code = WriteAll(m_fd, m_buffer);
    m_buffer.clear();
    return code == 0 || Fail(error, code);
}

bool PgnOutputFile::Finish(std::string& error) {
    int code = WriteAll(m_fd, m_buffer);
    m_buffer.clear();
    // The data is forced to disk before the rename, so the new name does not precede its contents.
    if (code == 0 && ::fsync(m_fd) != 0) code = errno;
    if (::close(m_fd) != 0 && code == 0) code = errno;
    m_fd = -1;
    if (code == 0 && std::rename(m_temporary.c_str(), m_path.c_str()) != 0) code = errno;
    if (code != 0) {
        ::unlink(m_temporary.c_str());
        return Fail(error, code);
    }
    return true;
}

}  // namespace quendric
