/*
 * Reads and writes whole files on disk for the game file commands. Reading is bounded by the
 * caller and refuses all but regular files. Writing goes to the open batch if there is one,
 * otherwise straight to the safe writer.
 */
#include "games/GameDiskFiles.h"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

namespace quendric {

bool GameDiskFiles::ReadText(const std::string& path, std::size_t maxBytes, std::string& text) {
    // A folder or a device opens as a stream but is no game file.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.clear();
    char buffer[65536];
    while (text.size() < maxBytes && in) {
        // The last request is cut to the room left: with maxBytes 100000 the reads ask for 65536
        // and then 34464 bytes.
        const std::size_t want = std::min(sizeof buffer, maxBytes - text.size());
        in.read(buffer, static_cast<std::streamsize>(want));
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end of the file also sets the fail state, so only bad() tells a real read
    // error.
    return !in.bad();
}

std::uintmax_t GameDiskFiles::FileSize(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
}

FileWriteResult GameDiskFiles::WriteText(const std::string& path, const std::string& text) {
    return m_batch ? m_batch->Add(path, text) : WriteFileSafely(path, text);
}

void GameDiskFiles::BeginBatch() {
    // A second call while a batch is open keeps that batch and the files already added to it.
    if (!m_batch) m_batch = std::make_unique<SafeFileBatch>();
}

std::vector<FileWriteFailure> GameDiskFiles::EndBatch() {
    if (!m_batch) return {};
    std::vector<FileWriteFailure> failures = m_batch->Commit();
    m_batch.reset();
    return failures;
}

}  // namespace quendric
