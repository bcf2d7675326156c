#pragma once

// A game file read a chunk at a time, plain or compressed with gzip or zstd (told by the
// file's first bytes, not its name), so that memory does not grow with the file.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace quendric {

class GameFileStream {
public:
    static constexpr std::size_t kChunkBytes = 1u << 20;

    GameFileStream();
    ~GameFileStream();
    GameFileStream(const GameFileStream&) = delete;
    GameFileStream& operator=(const GameFileStream&) = delete;

    // False with the reason in error when the file cannot be read.
    bool Open(const std::string& path, std::string& error);
    // The next chunk of text into out (emptied first); false at the end or on an error, which
    // Error() then tells (a damaged or cut compressed stream).
    bool Read(std::string& out);
    const std::string& Error() const { return m_error; }
    // Bytes of the file itself read so far, for a progress line.
    std::size_t FileBytesRead() const;
    std::size_t FileSize() const { return m_fileSize; }

    // Plain, gzip or zstd; defined where the file is read.
    class Decoder;

private:
    std::unique_ptr<Decoder> m_decoder;
    std::string m_error;
    std::size_t m_fileSize = 0;
};

}  // namespace quendric
