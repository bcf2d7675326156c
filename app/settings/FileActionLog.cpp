/*
 * Appends time-stamped lines to a log file named after the player, and reads back or empties that
 * file. LogAction, ReadShown and Clear each build the path with PathLocked, open it with
 * OpenLogFile and close it again, so a new player name takes effect at the next call. m_mutex
 * guards the state that can change; PathLocked expects it to be held already.
 */
#include "app/settings/FileActionLog.h"

#include "games/SafeFileWriter.h"

#include "app/settings/LogFileName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace quendric {

namespace {

// Opens the log file itself: never through a symbolic link (which could point out of the
// folder), never waiting on a pipe, and only when it is a regular file. -1 otherwise.
int OpenLogFile(const std::string& path, int flags) {
    // The mode counts only when O_CREAT makes the file, and the umask still applies.
    const int fd = open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat info {};
    // Tests the opened descriptor, not the path, so the answer holds for the very file that is
    // used afterwards.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

FileActionLog::FileActionLog(std::string folder) : m_folder(std::move(folder)) {}

void FileActionLog::SetLogging(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_logging = on;
}

bool FileActionLog::Logging() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_logging;
}

void FileActionLog::SetPlayerName(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_playerName = name;
}

void FileActionLog::SetWallClock(const WallClockPort* clock) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The clock is not owned and must live as long as it is set. m_clock is never null, so
    // LogAction needs no test.
    m_clock = clock != nullptr ? clock : &m_systemClock;
}

std::string FileActionLog::FormatLine(const std::tm& local, const std::string& text) {
    char stamp[96];
    // tm_mon counts from 0 and tm_year from 1900, so 11 and 100 print as 12 and 2000. Nothing is
    // padded: 9:5:0.
    std::snprintf(stamp, sizeof stamp, "%d/%d/%d %d:%d:%d: ", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                  local.tm_hour, local.tm_min, local.tm_sec);
    return stamp + text + "\r\n";
}

void FileActionLog::LogAction(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_logging) return;
    // PathLocked, not FilePath: the mutex is held here and is not recursive.
    const int fd = OpenLogFile(PathLocked(), O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) return;
    const std::time_t now = static_cast<std::time_t>(m_clock->Now());
    std::tm local {};
    localtime_r(&now, &local);
    // One write per line, so that even another program appending to the file cannot split it.
    WriteAll(fd, FormatLine(local, text));
    close(fd);
}

std::string FileActionLog::FileName() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return SafeLogFileName(m_playerName);
}

std::string FileActionLog::FilePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return PathLocked();
}

std::string FileActionLog::PathLocked() const {
    const std::string name = SafeLogFileName(m_playerName);
    return m_folder.empty() ? name : m_folder + "/" + name;
}

bool FileActionLog::ReadShown(std::string& text) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Cleared before opening, so a failed call leaves no older text.
    text.clear();
    const int fd = OpenLogFile(PathLocked(), O_RDONLY);
    if (fd < 0) return false;
    char buffer[8192];
    while (text.size() < kMaxShownBytes) {
        // After short reads the room left can be smaller than the buffer: with 65000 bytes held,
        // 536 are asked for.
        const std::size_t wanted = std::min(sizeof buffer, kMaxShownBytes - text.size());
        const ssize_t got = read(fd, buffer, wanted);
        if (got < 0 && errno == EINTR) continue;
        // The end of the file or an error; what was read so far is kept.
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return true;
}

bool FileActionLog::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Works whether or not logging is on.
    const int fd = OpenLogFile(PathLocked(), O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

}  // namespace quendric
