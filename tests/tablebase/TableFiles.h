#pragma once

#include <string>

#include "core/Position.h"

namespace quendric::test {

// A fresh empty folder under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // Copies a file in; its path in this folder.
    std::string Copy(const std::string& file) const;

private:
    std::string m_path;
};

bool FolderHas(const std::string& folder, const std::string& file);
void TruncateFile(const std::string& file, std::uintmax_t size);
// Overwrites count bytes from offset with a pattern unlike table data.
void OverwriteBytes(const std::string& file, std::uintmax_t offset, std::size_t count);

Position FenPosition(const std::string& fen);

}  // namespace quendric::test
