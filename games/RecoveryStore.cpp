#include "games/RecoveryStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <utility>

namespace quendric {

namespace {

const char kPrefix[] = "game-";
const char kGameSuffix[] = ".pgn";
const char kLockSuffix[] = ".lock";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Opens and locks a lock file without waiting; -1 when another process holds it (or it cannot be
// opened). Not passed on to engines and other children, which could outlive a crash.
int LockWithoutWaiting(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

LeftRecovery::LeftRecovery(std::string path, std::string lockPath, int lockFd)
    : m_path(std::move(path)), m_lockPath(std::move(lockPath)), m_lockFd(lockFd) {}

LeftRecovery::~LeftRecovery() {
    if (m_lockFd >= 0) ::close(m_lockFd);
}

LeftRecovery::LeftRecovery(LeftRecovery&& other) noexcept
    : m_path(std::move(other.m_path)), m_lockPath(std::move(other.m_lockPath)), m_lockFd(other.m_lockFd) {
    other.m_lockFd = -1;
}

LeftRecovery& LeftRecovery::operator=(LeftRecovery&& other) noexcept {
    if (this == &other) return *this;
    if (m_lockFd >= 0) ::close(m_lockFd);
    m_path = std::move(other.m_path);
    m_lockPath = std::move(other.m_lockPath);
    m_lockFd = other.m_lockFd;
    other.m_lockFd = -1;
    return *this;
}

bool LeftRecovery::Read(std::string& text, std::size_t maxBytes) const {
    text.clear();
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > maxBytes) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    return ok;
}

void LeftRecovery::Release() {
    // The lock file goes while it is still held, so that no other copy can take it meanwhile.
    ::unlink(m_lockPath.c_str());
    if (m_lockFd >= 0) ::close(m_lockFd);
    m_lockFd = -1;
}

void LeftRecovery::Remove() {
    ::unlink(m_path.c_str());
    Release();
}

void LeftRecovery::SetAside() {
    ::rename(m_path.c_str(), (m_path + ".bad").c_str());
    Release();
}

std::string RecoveryStore::DefaultFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/Quendric";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return {};
    return std::string(home) + "/.local/state/Quendric";
}

RecoveryStore::RecoveryStore(std::string folder) : m_folder(std::move(folder)) {}

RecoveryStore::~RecoveryStore() {
    Remove();
    if (m_lockFd < 0) return;
    ::unlink(m_lockPath.c_str());
    ::close(m_lockFd);
}

int RecoveryStore::ClaimOwnFiles() {
    if (m_lockFd >= 0) return 0;
    if (m_folder.empty()) return ENOENT;
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error) return error.value();
    // The process number and the time keep apart the files of copies running at once and of a
    // crashed copy whose process number came round again; the count, two stores of one process
    // made in the same millisecond.
    static std::atomic<unsigned> storesMade{0};
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string stem = m_folder + "/" + kPrefix + std::to_string(::getpid()) + "-" + std::to_string(now) + "-" +
                             std::to_string(storesMade++);
    m_lockFd = LockWithoutWaiting(stem + kLockSuffix);
    if (m_lockFd < 0) return errno != 0 ? errno : EAGAIN;
    m_lockPath = stem + kLockSuffix;
    m_path = stem + kGameSuffix;
    return 0;
}

FileWriteResult RecoveryStore::Write(const std::string& text) {
    if (const int error = ClaimOwnFiles(); error != 0) return {error};
    SafeWriteOptions options;
    options.createFolders = true;
    return WriteFileSafely(m_path, text, options);
}

void RecoveryStore::Remove() {
    if (!m_path.empty()) ::unlink(m_path.c_str());
}

std::vector<LeftRecovery> RecoveryStore::ClaimLeftFiles() const {
    // The stems of this folder's game and lock files, each once, this copy's own left out.
    std::set<std::string> stems;
    DIR* folder = m_folder.empty() ? nullptr : ::opendir(m_folder.c_str());
    if (folder == nullptr) return {};
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.rfind(kPrefix, 0) != 0) continue;
        for (const char* suffix : {kGameSuffix, kLockSuffix})
            if (EndsWith(name, suffix)) stems.insert(m_folder + "/" + name.substr(0, name.size() - std::strlen(suffix)));
    }
    ::closedir(folder);
    if (!m_path.empty()) stems.erase(m_path.substr(0, m_path.size() - std::strlen(kGameSuffix)));

    std::vector<std::pair<std::int64_t, LeftRecovery>> found;
    for (const std::string& stem : stems) {
        const int lock = LockWithoutWaiting(stem + kLockSuffix);
        if (lock < 0) continue;  // its copy is running
        struct stat info {};
        if (::stat((stem + kGameSuffix).c_str(), &info) != 0) {
            // A lock left without a game (a crash before any move was kept), or a file just taken.
            ::unlink((stem + kLockSuffix).c_str());
            ::close(lock);
            continue;
        }
        found.emplace_back(static_cast<std::int64_t>(info.st_mtime), LeftRecovery(stem + kGameSuffix, stem + kLockSuffix, lock));
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<LeftRecovery> left;
    for (auto& entry : found) left.push_back(std::move(entry.second));
    return left;
}

}  // namespace quendric
