/*
 * Makes writes fail for real through the kernel: a tmpfs of fixed size, a lowered file size limit,
 * or a forked child that gives up root. The mount is undone by the destructor and the limit at the
 * end of its call, but the private mount namespace, once entered, is kept for the rest of the
 * process.
 */
#include "tests/support/FailingDisks.h"

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace quendric::test {

namespace {

// The stream buffers the text, so only the flush shows whether the kernel took it; a file that did
// not open gives false too.
bool WriteProcFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace

namespace {

bool EnterOwnMountNamespace() {
    static bool inOwnNamespace = false;
    if (!inOwnNamespace) {
        // Read before unshare: inside a new user namespace the ids show as the overflow id until
        // they are mapped.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (uid == 0) {
            if (::unshare(CLONE_NEWNS) != 0) return false;
        } else {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
            // The kernel refuses an unprivileged process's gid_map until setgroups is denied.
            WriteProcFile("/proc/self/setgroups", "deny");
            // For uid 1000 the line is "1000 1000 1": one id, mapped to itself.
            if (!WriteProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1\n") ||
                !WriteProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1\n"))
                return false;
        }
        // Nothing mounted here is seen outside this process.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
        // Set only after every step worked, so a failed attempt is not remembered as done.
        inOwnNamespace = true;
    }
    return true;
}

}  // namespace

SmallFileSystem::SmallFileSystem(const std::string& folder, int kilobytes) : m_folder(folder) {
    if (!EnterOwnMountNamespace()) return;
    const std::string options = "size=" + std::to_string(kilobytes) + "k";
    m_mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallFileSystem::~SmallFileSystem() {
    // MNT_DETACH lets the unmount go through even while a file in the folder is still open.
    if (m_mounted) ::umount2(m_folder.c_str(), MNT_DETACH);
}

void WithFileSizeLimit(long maxBytes, const std::function<void()>& work) {
    struct rlimit before {};
    ::getrlimit(RLIMIT_FSIZE, &before);
    struct sigaction ignore {};
    struct sigaction previous {};
    // By default SIGXFSZ ends the process; ignored, the write that passes the limit fails with
    // EFBIG instead.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    struct rlimit limited = before;
    // Only the soft limit is lowered, since without privileges a lowered hard limit could not be
    // raised again.
    limited.rlim_cur = static_cast<rlim_t>(maxBytes);
    ::setrlimit(RLIMIT_FSIZE, &limited);
    work();
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::sigaction(SIGXFSZ, &previous, nullptr);
}

int AsUnprivilegedUser(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, because after setuid the process has no right to change it. _exit
        // skips the parent's exit handlers and buffered output, which the child inherited.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(255);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // An exit status keeps only the low 8 bits, so work should return 0 to 253: 255 means root
    // could not be given up, 254 that the child did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 254;
}

std::string FolderListing(const std::string& folder) {
    std::vector<std::string> names;
    // With the error code a missing folder gives an empty listing instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names) listing += (listing.empty() ? "" : " ") + name;
    return listing;
}

}  // namespace quendric::test
