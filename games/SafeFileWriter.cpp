#include "games/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace quendric {

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a path names once every symbolic link on its end is followed (the folders on the way
// are the system's business). A link to nowhere gives the file it would create.
int FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
        if (length < 0) return errno;
        link.resize(static_cast<std::size_t>(length));
        target = !link.empty() && link[0] == '/' ? link : FolderOf(target) + "/" + link;
    }
    return ELOOP;
}

// The permission bits a new file gets, as the umask says. Read without changing the umask,
// which other threads may be using, and once: this program never changes it.
mode_t NewFileMode() {
    static const mode_t mode = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("Umask:", 0) == 0)
                return static_cast<mode_t>(0666 & ~std::strtoul(line.c_str() + 6, nullptr, 8));
        return static_cast<mode_t>(0644);
    }();
    return mode;
}

int SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// A target that is not a regular file is never opened: a named pipe without a reader blocks the
// open for good, and a device swallows the text.
enum class TargetKind { Missing, Regular, Folder, Special };

TargetKind KindOf(const std::string& target, struct stat& info) {
    if (::stat(target.c_str(), &info) != 0) return TargetKind::Missing;
    if (S_ISREG(info.st_mode)) return TargetKind::Regular;
    if (S_ISDIR(info.st_mode)) return TargetKind::Folder;
    return TargetKind::Special;
}

int SpecialFileError(const struct stat& info) {
    if (S_ISFIFO(info.st_mode)) return FileWriteResult::kIsNamedPipe;
    if (S_ISSOCK(info.st_mode)) return FileWriteResult::kIsSocket;
    return FileWriteResult::kIsDevice;
}

// Writes text to a new temporary file beside target, with the permissions target has or a new
// file would get; flushed to disk when sync is set. The temporary name is in temporary on success.
int WriteTemporary(const std::string& target, const TargetKind kind, const struct stat& existing,
                   const std::string& text, bool sync, std::string& temporary) {
    const std::string folder = FolderOf(target);
    const std::size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string pattern = folder + "/." + name + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    temporary = pattern;
    int error = 0;
    if (kind == TargetKind::Regular) {
        // Another owner's file stays theirs where this program may say so (as root); else it
        // becomes the writer's, as any program's rewrite would make it.
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
            static_cast<void>(::fchown(fd, existing.st_uid, existing.st_gid));
        if (::fchmod(fd, existing.st_mode & 07777) != 0) error = errno;
    } else if (::fchmod(fd, NewFileMode()) != 0) {
        error = errno;
    }
    if (error == 0) error = WriteAll(fd, text);
    if (error == 0 && sync && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        temporary.clear();
    }
    return error;
}

// Everything before the temporary file is written: the links followed, the target's kind, the
// folder (created when asked).
int Prepare(const std::string& path, const SafeWriteOptions& options, std::string& target, TargetKind& kind,
            struct stat& existing) {
    if (path.empty()) return ENOENT;
    if (const int error = FollowLinks(path, target); error != 0) return error;
    kind = KindOf(target, existing);
    if (kind == TargetKind::Folder) return EISDIR;
    if (kind == TargetKind::Special) return SpecialFileError(existing);
    if (options.createFolders && kind == TargetKind::Missing) {
        std::error_code ignored;
        std::filesystem::create_directories(FolderOf(target), ignored);
    }
    return 0;
}

}  // namespace

int WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

std::string FileWriteResult::Reason() const {
    switch (error) {
    case 0: return {};
    case kIsNamedPipe: return "Is a named pipe, not a regular file";
    case kIsDevice: return "Is a device, not a regular file";
    case kIsSocket: return "Is a socket, not a regular file";
    default: return std::strerror(error);
    }
}

std::string CouldNotSaveMessage(const std::string& path, const FileWriteResult& result) {
    return "Could not save " + path + ": " + result.Reason();
}

FileWriteResult CheckWriteTarget(const std::string& path) {
    std::string target;
    TargetKind kind = TargetKind::Missing;
    struct stat existing {};
    return {Prepare(path, {}, target, kind, existing)};
}

FileWriteResult WriteFileSafely(const std::string& path, const std::string& text, SafeWriteOptions options) {
    std::string target;
    TargetKind kind = TargetKind::Missing;
    struct stat existing {};
    if (const int error = Prepare(path, options, target, kind, existing); error != 0) return {error};
    std::string temporary;
    if (const int error = WriteTemporary(target, kind, existing, text, true, temporary); error != 0) return {error};
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return {error};
    }
    // The new file is in place now; a folder that cannot be flushed changes nothing for it.
    SyncFolder(FolderOf(target));
    return {};
}

SafeFileBatch::~SafeFileBatch() {
    if (m_thread.joinable()) {
        WaitUntilFlushed();
        PlaceFlushed();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    for (const Pending& file : m_pending) ::unlink(file.temporary.c_str());
}

FileWriteResult SafeFileBatch::Add(const std::string& path, const std::string& text) {
    std::string target;
    TargetKind kind = TargetKind::Missing;
    struct stat existing {};
    if (const int error = Prepare(path, {}, target, kind, existing); error != 0) return {error};
    std::string temporary;
    if (const int error = WriteTemporary(target, kind, existing, text, false, temporary); error != 0) return {error};
    const auto now = std::chrono::steady_clock::now();
    if (m_pending.empty()) m_oldestPending = now;
    m_pending.push_back({path, target, temporary});
    if (!m_flushing.empty() && FlushDone()) PlaceFlushed();
    if (m_pending.size() >= m_limits.files || now - m_oldestPending >= m_limits.interval) HandOver();
    return {};
}

bool SafeFileBatch::Empty() const { return m_pending.empty() && m_flushing.empty(); }

bool SafeFileBatch::FlushDone() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_flushDue;
}

void SafeFileBatch::WaitUntilFlushed() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_flushDue; });
}

void SafeFileBatch::HandOver() {
    if (m_pending.empty()) return;
    WaitUntilFlushed();
    PlaceFlushed();
    m_flushing.swap(m_pending);
    m_folders.clear();
    for (const Pending& file : m_flushing) m_folders.insert(FolderOf(file.target));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_flushDue = true;
    }
    if (!m_thread.joinable()) m_thread = std::thread([this] { FlushWhenDue(); });
    m_changed.notify_all();
}

void SafeFileBatch::FlushWhenDue() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_flushDue; });
        if (!m_flushDue) return;
        // m_folders is not touched by the writer while the flush is due.
        lock.unlock();
        // One flush of each file system, for the files and the renames of the batch before.
        bool allFlushed = true;
        for (const std::string& folder : m_folders) {
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0 || ::syncfs(fd) != 0) allFlushed = false;
            if (fd >= 0) ::close(fd);
        }
        lock.lock();
        m_allFlushed = allFlushed;
        m_flushDue = false;
        m_changed.notify_all();
    }
}

void SafeFileBatch::PlaceFlushed() {
    // The renames are made here, on the writer's thread: made beside the new temporary files by
    // another thread, they would contend with them for the folder.
    for (const Pending& file : m_flushing) {
        int error = 0;
        // Only where the flush failed is each file flushed on its own, to learn which ones did
        // not reach the disk.
        if (!m_allFlushed) {
            const int fd = ::open(file.temporary.c_str(), O_RDONLY | O_CLOEXEC);
            error = fd < 0 ? errno : (::fsync(fd) == 0 ? 0 : errno);
            if (fd >= 0) ::close(fd);
        }
        if (error == 0 && ::rename(file.temporary.c_str(), file.target.c_str()) != 0) error = errno;
        if (error == 0) continue;
        ::unlink(file.temporary.c_str());
        m_failures.push_back({file.path, {error}});
    }
    m_flushing.clear();
    m_placedIn.insert(m_folders.begin(), m_folders.end());
}

std::vector<FileWriteFailure> SafeFileBatch::Commit() {
    HandOver();
    WaitUntilFlushed();
    PlaceFlushed();
    // The renames of the last batch reach the disk now; those before went with the flush of the
    // batch after them.
    for (const std::string& folder : m_placedIn) SyncFolder(folder);
    m_placedIn.clear();
    std::vector<FileWriteFailure> failures;
    failures.swap(m_failures);
    return failures;
}

}  // namespace quendric
