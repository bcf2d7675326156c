#pragma once

// Games and database files for the database tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quendric::test {

// A folder of its own under the system's temporary folder, removed with its files.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// count games of random legal moves (a seed of their own each), all different, as PGN text.
std::vector<std::string> RandomGameTexts(int count, std::uint32_t seed, int plies = 60);

void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);

}  // namespace quendric::test
