/*
 * Sorts a path by what stat reports and turns anything but a regular file into a reason for the
 * user. KindOfFile sets the error number only for Unknown, the one kind whose reason is built from
 * it.
 */
#include "games/FileKind.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace quendric {

FileKind KindOfFile(const std::string& path, int* error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR means that a part of the path before the last is not a folder, so nothing can
        // exist there either.
        if (errno == ENOENT || errno == ENOTDIR) return FileKind::Missing;
        if (error) *error = errno;
        return FileKind::Unknown;
    }
    if (S_ISREG(info.st_mode)) return FileKind::Regular;
    if (S_ISDIR(info.st_mode)) return FileKind::Folder;
    if (S_ISFIFO(info.st_mode)) return FileKind::Pipe;
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return FileKind::Device;
    if (S_ISSOCK(info.st_mode)) return FileKind::Socket;
    // stat succeeded here and left no errno to pass on, so EINVAL gives strerror something to
    // describe.
    if (error) *error = EINVAL;
    return FileKind::Unknown;
}

std::string NotAFileReason(const std::string& path) {
    int error = 0;
    switch (KindOfFile(path, &error)) {
    case FileKind::Regular: return {};
    case FileKind::Missing: return "no such file";
    case FileKind::Folder: return "is a folder, not a file";
    case FileKind::Pipe: return "is a named pipe, not a file";
    case FileKind::Device: return "is a device, not a file";
    case FileKind::Socket: return "is a socket, not a file";
    case FileKind::Unknown: break;
    }
    return std::string("cannot be read: ") + std::strerror(error);
}

}  // namespace quendric
