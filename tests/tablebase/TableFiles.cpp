/*
 * Gives the table tests scratch folders, ways to damage the files copied into them, and positions
 * read from FEN. Copy returns the path of the new file, which is what the damaging functions
 * should be given so that the source stays whole.
 */
#include "tests/tablebase/TableFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "notation/PositionFen.h"

namespace quendric::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    // mkdtemp writes the final name over the X's, so it needs a writable buffer. If it fails,
    // m_path stays empty and the destructor removes nothing.
    std::string pattern = (fs::temp_directory_path() / "quendric-tb-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    if (!m_path.empty()) fs::remove_all(m_path, ec);
}

std::string ScratchFolder::Copy(const std::string& file) const {
    const fs::path target = fs::path(m_path) / fs::path(file).filename();
    fs::copy_file(file, target, fs::copy_options::overwrite_existing);
    // The copy may inherit a read-only mode from its source, which would stop the tests from
    // damaging it.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    return target.string();
}

bool FolderHas(const std::string& folder, const std::string& file) {
    std::error_code ec;
    return fs::exists(fs::path(folder) / file, ec);
}

void TruncateFile(const std::string& file, std::uintmax_t size) { fs::resize_file(file, size); }

void OverwriteBytes(const std::string& file, std::uintmax_t offset, std::size_t count) {
    // Opening with in as well as out keeps the existing contents; out alone would empty the file.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(offset));
    // The first bytes are 0xA5, 0x80 and 0xEF for i = 0, 1 and 2.
    for (std::size_t i = 0; i < count; ++i) out.put(static_cast<char>(0xA5 ^ (i * 37)));
}

Position FenPosition(const std::string& fen) {
    std::string error;
    std::optional<Position> position = ReadFen(fen, &error);
    EXPECT_TRUE(position.has_value()) << fen << ": " << error;
    // EXPECT_TRUE records the failure without stopping, so a bad FEN still needs some position to
    // return.
    return position.value_or(Position());
}

}  // namespace quendric::test
