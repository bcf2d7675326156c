#pragma once

#include "notation/GameCollection.h"

#include <cstdio>
#include <memory>
#include <string>

namespace quendric {

// Reads a collection file into a GameCollection a chunk at a time, so that the window can
// answer between chunks and a large file does not freeze it. The file's extension chooses the
// splitting: exactly FEN, fen, EPD or epd gives one position per line, anything else PGN games.
class CollectionReader {
public:
    static constexpr std::size_t kChunkBytes = 1u << 20;

    CollectionReader();
    ~CollectionReader();
    CollectionReader(const CollectionReader&) = delete;
    CollectionReader& operator=(const CollectionReader&) = delete;

    // Empties into and opens path; false when it is not a regular file that can be read.
    // wholeFile: the collection will hold the whole file (room is made for it at once); a
    // reader that drops the entries as it takes them passes false.
    bool Open(const std::string& path, GameCollection& into, bool wholeFile = true);
    // Reads and splits the next chunk; false when the file is done and the collection whole.
    bool ReadChunk();
    // Reads the rest at once (the command line).
    void ReadAll() {
        while (ReadChunk()) {
        }
    }
    bool IsReading() const { return m_file != nullptr; }
    // The first position of the text still needed for the entry being split (DropFront).
    std::size_t KeepFrom() const;
    std::size_t BytesRead() const { return m_bytesRead; }
    std::size_t FileSize() const { return m_fileSize; }
    // Stops reading; what was read so far stays split.
    void Close();

private:
    class Splitter;
    std::FILE* m_file = nullptr;
    GameCollection* m_into = nullptr;
    std::unique_ptr<Splitter> m_splitter;
    std::size_t m_bytesRead = 0;
    std::size_t m_fileSize = 0;
};

}  // namespace quendric
