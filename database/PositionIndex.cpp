#include "database/PositionIndex.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "database/GameCodec.h"
#include "database/SqliteStatement.h"
#include "notation/PositionFen.h"

namespace quendric {

namespace {

constexpr char kMagic[8] = {'Q', 'N', 'D', 'R', 'I', 'D', 'X', '1'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 64;

struct IndexHeader {
    char magic[8];
    std::uint32_t version;
    std::uint32_t reserved;
    std::uint64_t games;
    std::uint64_t positions;
    std::uint64_t lastGameId;
    std::uint64_t lastDigest;  // of the last game indexed, to know the index is this database's
    std::uint64_t check;
    std::uint8_t padding[8];
};
static_assert(sizeof(IndexHeader) == kHeaderBytes, "the header is the file's layout");

std::uint64_t HeaderCheck(const IndexHeader& h) {
    return (h.games * 0x9e3779b97f4a7c15ull) ^ (h.positions * 0xc2b2ae3d27d4eb4full) ^ h.lastGameId ^
           (h.lastDigest * 0x165667b19e3779f9ull) ^ 0x5155454e44524943ull;
}

// The three files open for appending, with the header of the first.
class IndexFiles {
public:
    explicit IndexFiles(const std::string& base)
        : m_paths{base + ".qpg", base + ".qpk", base + ".qpd"} {}
    ~IndexFiles() {
        for (int fd : m_fds)
            if (fd >= 0) ::close(fd);
    }
    const std::string& Path(int i) const { return m_paths[i]; }

    bool Open(std::string& error) {
        for (int i = 0; i < 3; ++i) {
            m_fds[i] = ::open(m_paths[i].c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (m_fds[i] < 0) return Fail(error, m_paths[i]);
        }
        return true;
    }
    // The header when it is whole and sound; a zero one otherwise.
    IndexHeader ReadHeader() const {
        IndexHeader h{};
        if (::pread(m_fds[0], &h, sizeof h, 0) != static_cast<ssize_t>(sizeof h) ||
            std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kVersion || h.check != HeaderCheck(h))
            return IndexHeader{};
        return h;
    }
    std::uint64_t Size(int i) const {
        struct stat st {};
        return ::fstat(m_fds[i], &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    }
    // Cuts the files to what header counts (what a crash left after it goes).
    bool Truncate(const IndexHeader& h, std::string& error) {
        const std::uint64_t sizes[3] = {kHeaderBytes + h.games * sizeof(IndexedGame), h.positions * 4, h.positions * 3};
        for (int i = 0; i < 3; ++i)
            if (::ftruncate(m_fds[i], static_cast<off_t>(sizes[i])) != 0) return Fail(error, m_paths[i]);
        return true;
    }
    bool Append(int i, const void* bytes, std::size_t size, std::string& error) {
        const auto* p = static_cast<const char*>(bytes);
        while (size > 0) {
            const ssize_t put = ::pwrite(m_fds[i], p, size, static_cast<off_t>(Size(i)));
            if (put <= 0) return Fail(error, m_paths[i]);
            p += put;
            size -= static_cast<std::size_t>(put);
        }
        return true;
    }
    bool WriteHeader(IndexHeader h, std::string& error) {
        std::memcpy(h.magic, kMagic, sizeof kMagic);
        h.version = kVersion;
        h.check = HeaderCheck(h);
        if (::pwrite(m_fds[0], &h, sizeof h, 0) != static_cast<ssize_t>(sizeof h)) return Fail(error, m_paths[0]);
        return true;
    }

private:
    bool Fail(std::string& error, const std::string& path) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::string m_paths[3];
    int m_fds[3] = {-1, -1, -1};
};

// Whether the header's last game is still the database's game of that id.
bool MatchesDatabase(const IndexHeader& h, const GameDatabase& db) {
    if (h.games == 0) return h.lastGameId == 0;
    SqliteStatement s(db.Handle(), "SELECT digest FROM games WHERE id = ?");
    s.Bind(1, static_cast<std::int64_t>(h.lastGameId));
    return s.Step() == SQLITE_ROW && static_cast<std::uint64_t>(s.Int(0)) == h.lastDigest;
}

// Adds the games after the header's last one, flushing every batch with its header after it.
bool AppendNewGames(IndexFiles& files, IndexHeader& h, const GameDatabase& db, std::string& error) {
    SqliteStatement s(db.Handle(),
                      "SELECT id, result, white_elo, black_elo, date, start_fen, moves, digest FROM games"
                      " WHERE id > ? ORDER BY id");
    s.Bind(1, static_cast<std::int64_t>(h.lastGameId));
    std::vector<IndexedGame> games;
    std::vector<std::uint32_t> keys;
    std::vector<std::uint8_t> data;
    auto flush = [&]() {
        if (games.empty()) return true;
        if (!files.Append(0, games.data(), games.size() * sizeof(IndexedGame), error) ||
            !files.Append(1, keys.data(), keys.size() * 4, error) || !files.Append(2, data.data(), data.size(), error) ||
            !files.WriteHeader(h, error))
            return false;
        games.clear();
        keys.clear();
        data.clear();
        return true;
    };
    int step;
    while ((step = s.Step()) == SQLITE_ROW) {
        std::optional<Position> start = Position::Start();
        if (!s.IsNull(5)) start = ReadFen(s.Text(5));
        LinePositions line;
        if (start) line = MainLinePositions(*start, s.Blob(6), s.BlobSize(6));
        IndexedGame g;
        g.firstPosition = h.positions;
        g.gameId = static_cast<std::uint32_t>(s.Int(0));
        g.positions = static_cast<std::uint16_t>(line.keys.size());
        g.year = static_cast<std::uint16_t>(YearOf(s.Text(4)));
        g.whiteElo = static_cast<std::uint16_t>(s.Int(2));
        g.blackElo = static_cast<std::uint16_t>(s.Int(3));
        g.result = static_cast<std::uint8_t>(s.IsNull(1) ? 0 : s.Int(1));
        g.flags = s.BlobSize(6) > 0 && s.Blob(6)[0] != 0 ? PositionIndex::kHasVariations : 0;
        games.push_back(g);
        for (std::size_t i = 0; i < line.keys.size(); ++i) {
            keys.push_back(PositionIndex::KeyHigh(line.keys[i]));
            const std::uint16_t check = PositionIndex::KeyCheck(line.keys[i]);
            data.push_back(static_cast<std::uint8_t>(check));
            data.push_back(static_cast<std::uint8_t>(check >> 8));
            data.push_back(line.nextMoves[i]);
        }
        h.games += 1;
        h.positions += line.keys.size();
        h.lastGameId = static_cast<std::uint64_t>(s.Int(0));
        h.lastDigest = static_cast<std::uint64_t>(s.Int(7));
        if (games.size() >= 65536 && !flush()) return false;
    }
    if (step != SQLITE_DONE) {
        error = db.Path() + ": " + db.LastError();
        return false;
    }
    return flush();
}

void AddPosition(LinePositions& line, const Position& pos, std::uint8_t next) {
    line.keys.push_back(pos.Key());
    line.nextMoves.push_back(next);
}

}  // namespace

LinePositions MainLinePositions(const Position& start, const std::uint8_t* moves, std::size_t size) {
    LinePositions line;
    if (size == 0) return line;
    Position pos = start;
    if (moves[0] == 0) {
        // A bare main line: its bytes are the codes themselves.
        for (std::size_t i = 2; i < size && line.keys.size() + 1 < PositionIndex::kMaxPositions; ++i) {
            const MoveList legal = SortedLegalMoves(pos);
            if (moves[i] >= legal.size()) break;
            AddPosition(line, pos, moves[i]);
            pos.Play(legal[moves[i]]);
        }
        AddPosition(line, pos, PositionIndex::kNoNextMove);
        return line;
    }
    const std::optional<MoveTree> tree = DecodeMoveTree(start, moves, size);
    if (!tree) return line;
    for (int at = MoveTree::kRoot; line.keys.size() + 1 < PositionIndex::kMaxPositions;) {
        const MoveNode& node = tree->Node(at);
        if (node.children.empty()) break;
        const MoveNode& next = tree->Node(node.children[0]);
        AddPosition(line, pos, next.nullMove ? PositionIndex::kNoNextMove
                                             : static_cast<std::uint8_t>(MoveCodeOf(pos, next.move)));
        if (next.nullMove) PlayNullMove(pos);
        else pos.Play(next.move);
        at = node.children[0];
    }
    AddPosition(line, pos, PositionIndex::kNoNextMove);
    return line;
}

std::unique_ptr<PositionIndex> PositionIndex::Open(const GameDatabase& db, std::string& error) {
    std::unique_ptr<PositionIndex> index(new PositionIndex());
    index->m_base = db.Path();
    {
        IndexFiles files(index->m_base);
        if (!files.Open(error)) return nullptr;
        IndexHeader h = files.ReadHeader();
        const bool whole = files.Size(0) >= kHeaderBytes + h.games * sizeof(IndexedGame) &&
                           files.Size(1) >= h.positions * 4 && files.Size(2) >= h.positions * 3;
        if (!whole || !MatchesDatabase(h, db)) h = IndexHeader{};
        if (!files.Truncate(h, error) || !files.WriteHeader(h, error) || !AppendNewGames(files, h, db, error))
            return nullptr;
        index->m_gameCount = h.games;
        index->m_positionCount = h.positions;
    }
    if (!index->Map(error)) return nullptr;
    return index;
}

PositionIndex::~PositionIndex() { Unmap(); }

bool PositionIndex::Map(std::string& error) {
    const char* suffixes[3] = {".qpg", ".qpk", ".qpd"};
    const std::uint64_t sizes[3] = {kHeaderBytes + m_gameCount * sizeof(IndexedGame), m_positionCount * 4,
                                    m_positionCount * 3};
    const void* at[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (sizes[i] == 0) continue;
        const std::string path = m_base + suffixes[i];
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            error = path + ": " + std::strerror(errno);
            return false;
        }
        void* map = ::mmap(nullptr, sizes[i], PROT_READ, MAP_SHARED, fd, 0);
        ::close(fd);
        if (map == MAP_FAILED) {
            error = path + ": " + std::strerror(errno);
            return false;
        }
        m_maps.emplace_back(map, sizes[i]);
        at[i] = map;
    }
    if (at[0] != nullptr) m_games = reinterpret_cast<const IndexedGame*>(static_cast<const char*>(at[0]) + kHeaderBytes);
    m_keys = static_cast<const std::uint32_t*>(at[1]);
    m_data = static_cast<const std::uint8_t*>(at[2]);
    return true;
}

void PositionIndex::Unmap() {
    for (auto& [map, size] : m_maps) ::munmap(map, size);
    m_maps.clear();
}

std::uint64_t PositionIndex::FileBytes() const {
    return kHeaderBytes + m_gameCount * sizeof(IndexedGame) + m_positionCount * 7;
}

}  // namespace quendric
