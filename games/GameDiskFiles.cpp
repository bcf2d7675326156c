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
        const std::size_t want = std::min(sizeof buffer, maxBytes - text.size());
        in.read(buffer, static_cast<std::streamsize>(want));
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    return !in.bad();
}

bool GameDiskFiles::WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

}  // namespace quendric
