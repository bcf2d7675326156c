/*
 * Reads a collection file in chunks and feeds them to a splitter chosen by the file's extension,
 * which fills the caller's collection. That collection is kept by pointer, so it must outlive the
 * reading. The last ReadChunk finishes the splitter and closes the file by itself.
 */
#include "games/CollectionReader.h"

#include "notation/GameFileFormat.h"

#include <sys/stat.h>

#include <vector>

namespace quendric {

// Either splitter behind one face.
class CollectionReader::Splitter {
public:
    Splitter(GameCollection& into, bool positions) : m_positions(positions), m_pgn(into), m_lines(into) {}
    void Feed(std::string_view chunk) {
        if (m_positions) m_lines.Feed(chunk);
        else m_pgn.Feed(chunk);
    }
    void Finish() {
        if (m_positions) m_lines.Finish();
        else m_pgn.Finish();
    }
    std::size_t KeepFrom() const { return m_positions ? m_lines.KeepFrom() : m_pgn.KeepFrom(); }

private:
    bool m_positions;
    PgnCollectionSplitter m_pgn;
    PositionLineSplitter m_lines;
};

CollectionReader::CollectionReader() = default;

CollectionReader::~CollectionReader() { Close(); }

bool CollectionReader::Open(const std::string& path, GameCollection& into, bool wholeFile) {
    Close();
    // Done before the file is tested, so a failed Open leaves the collection empty.
    into.Clear();
    // A folder or a device opens as a stream but is no game file.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    m_file = std::fopen(path.c_str(), "rb");
    if (m_file == nullptr) return false;
    m_fileSize = static_cast<std::size_t>(info.st_size);
    m_bytesRead = 0;
    // Held once, without the doubling of a growing string.
    if (wholeFile) into.Reserve(m_fileSize);
    m_into = &into;
    const std::size_t dot = path.rfind('.');
    const GameFileFormat format = FormatOfExtension(dot == std::string::npos ? std::string() : path.substr(dot + 1));
    const bool positions = format == GameFileFormat::Fen || format == GameFileFormat::Epd;
    into.SetHoldsPositions(positions);
    m_splitter = std::make_unique<Splitter>(into, positions);
    return true;
}

bool CollectionReader::ReadChunk() {
    if (m_file == nullptr) return false;
    std::vector<char> buffer(kChunkBytes);
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), m_file);
    m_bytesRead += got;
    if (got > 0) m_splitter->Feed(std::string_view(buffer.data(), got));
    // A full buffer means more may follow. A file of exactly kChunkBytes therefore takes two
    // calls: the second reads nothing and finishes. A short read ends the file, and Finish must
    // come before Close, which destroys the splitter.
    if (got == buffer.size()) return true;
    m_splitter->Finish();
    Close();
    return false;
}

std::size_t CollectionReader::KeepFrom() const {
    // Callers still ask after the last chunk, when the splitter is gone; the end of the
    // collection's text is then the answer, so Close leaves m_into set.
    return m_splitter != nullptr ? m_splitter->KeepFrom() : m_into != nullptr ? m_into->End() : 0;
}

void CollectionReader::Close() {
    if (m_file != nullptr) std::fclose(m_file);
    m_file = nullptr;
    m_splitter.reset();
}

}  // namespace quendric
