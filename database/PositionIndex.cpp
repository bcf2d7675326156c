/*
 * Keeps the main-line positions of all games in three files beside the database: .qpg has a header
 * and one record per game, .qpk four key bytes per position, .qpd three bytes of key check and
 * next move. A record names its first position, and that number finds the bytes in both other
 * files. The header's counts decide how much is valid: data is appended first, the header after
 * it, and any longer tail is cut. PositionIndex::Open catches up with the database and maps the
 * files for reading; AppendToIndex adds games just committed.
 */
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

// Written to disk byte for byte, so a change of field order or size is a change of file format and
// calls for a new kVersion.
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

// Ties the counts and the last game together, so a header with one field altered or half written
// does not pass ReadHeader.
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

    // Creates the files that are missing. If one fails, those already open are closed by the
    // destructor.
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
        // A new, empty file gives a short read and so counts as having no header.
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
        // ftruncate also lengthens: with no games the first file becomes 64 bytes, so the first
        // record appended lands after the header. For 100 positions the others become 400 and 300
        // bytes.
        const std::uint64_t sizes[3] = {kHeaderBytes + h.games * sizeof(IndexedGame), h.positions * 4, h.positions * 3};
        for (int i = 0; i < 3; ++i)
            if (::ftruncate(m_fds[i], static_cast<off_t>(sizes[i])) != 0) return Fail(error, m_paths[i]);
        return true;
    }
    bool Append(int i, const void* bytes, std::size_t size, std::string& error) {
        const auto* p = static_cast<const char*>(bytes);
        while (size > 0) {
            // Writes at the current end of the file, asked again each round, so a partial write is
            // continued where it stopped.
            const ssize_t put = ::pwrite(m_fds[i], p, size, static_cast<off_t>(Size(i)));
            if (put <= 0) return Fail(error, m_paths[i]);
            p += put;
            size -= static_cast<std::size_t>(put);
        }
        return true;
    }
    // Magic, version and check are filled into this copy alone; the caller's header keeps its own
    // values.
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
    // An empty index fits any database, as nothing in it could disagree.
    if (h.games == 0) return h.lastGameId == 0;
    SqliteStatement s(db.Handle(), "SELECT digest FROM games WHERE id = ?");
    s.Bind(1, static_cast<std::int64_t>(h.lastGameId));
    return s.Step() == SQLITE_ROW && static_cast<std::uint64_t>(s.Int(0)) == h.lastDigest;
}

// Appends games to the files, flushing every batch with its header after it.
class IndexAppender {
public:
    IndexAppender(IndexFiles& files, IndexHeader& header) : m_files(files), m_header(header) {}

    bool Add(const IndexGameEntry& entry, std::string& error) {
        IndexedGame g = entry.record;
        // The count before this game is added is the number of its first position: after games of
        // 80 and 60 positions, the third starts at 140.
        g.firstPosition = m_header.positions;
        g.gameId = static_cast<std::uint32_t>(entry.id);
        g.positions = static_cast<std::uint16_t>(entry.line.keys.size());
        m_games.push_back(g);
        for (std::size_t i = 0; i < entry.line.keys.size(); ++i) {
            m_keys.push_back(PositionIndex::KeyHigh(entry.line.keys[i]));
            const std::uint16_t check = PositionIndex::KeyCheck(entry.line.keys[i]);
            // The check is stored low byte first: 0x1234 becomes 0x34, 0x12, then the move code
            // follows.
            m_data.push_back(static_cast<std::uint8_t>(check));
            m_data.push_back(static_cast<std::uint8_t>(check >> 8));
            m_data.push_back(entry.line.nextMoves[i]);
        }
        // The shared header runs ahead of the files here; Flush brings them level.
        m_header.games += 1;
        m_header.positions += entry.line.keys.size();
        m_header.lastGameId = static_cast<std::uint64_t>(entry.id);
        m_header.lastDigest = entry.digest;
        return m_games.size() < 65536 || Flush(error);
    }

    bool Flush(std::string& error) {
        if (m_games.empty()) return true;
        // The header goes last. An interruption before it leaves the old counts in force, and the
        // bytes already appended are a tail for Truncate to cut.
        if (!m_files.Append(0, m_games.data(), m_games.size() * sizeof(IndexedGame), error) ||
            !m_files.Append(1, m_keys.data(), m_keys.size() * 4, error) ||
            !m_files.Append(2, m_data.data(), m_data.size(), error) || !m_files.WriteHeader(m_header, error))
            return false;
        m_games.clear();
        m_keys.clear();
        m_data.clear();
        return true;
    }

private:
    IndexFiles& m_files;
    IndexHeader& m_header;
    std::vector<IndexedGame> m_games;
    std::vector<std::uint32_t> m_keys;
    std::vector<std::uint8_t> m_data;
};

// Adds the games after the header's last one, read back from the database.
bool AppendNewGames(IndexFiles& files, IndexHeader& h, const GameDatabase& db, std::string& error) {
    SqliteStatement s(db.Handle(),
                      "SELECT id, result, white_elo, black_elo, date, start_fen, moves, digest FROM games"
                      " WHERE id > ? ORDER BY id");
    s.Bind(1, static_cast<std::int64_t>(h.lastGameId));
    IndexAppender appender(files, h);
    int step;
    while ((step = s.Step()) == SQLITE_ROW) {
        std::optional<Position> start = Position::Start();
        // A null start_fen means the usual starting position. When a FEN cannot be read, the game
        // still gets its record, with no positions, and the index moves past its id.
        if (!s.IsNull(5)) start = ReadFen(s.Text(5));
        IndexGameEntry entry;
        if (start) entry.line = MainLinePositions(*start, s.Blob(6), s.BlobSize(6));
        entry.id = s.Int(0);
        entry.digest = static_cast<std::uint64_t>(s.Int(7));
        entry.record = IndexRecordOf(s.IsNull(1) ? 0 : static_cast<int>(s.Int(1)), static_cast<int>(s.Int(2)),
                                     static_cast<int>(s.Int(3)), s.Text(4), s.BlobSize(6) > 0 && s.Blob(6)[0] != 0);
        if (!appender.Add(entry, error)) return false;
    }
    // The loop also ends on a database error, and only SQLITE_DONE shows that every row was read.
    // Games flushed before the error stay in the index, and the next run continues after them.
    if (step != SQLITE_DONE) {
        error = db.Path() + ": " + db.LastError();
        return false;
    }
    return appender.Flush(error);
}

}  // namespace

LinePositions MainLinePositions(const Position& start, const std::uint8_t* moves, std::size_t size) {
    LinePositions line;
    if (size == 0) return line;
    // A nonzero first byte marks a whole tree, which has to be decoded to find its main line. A
    // tree that does not decode gives no positions.
    if (moves[0] != 0) {
        const std::optional<MoveTree> tree = DecodeMoveTree(start, moves, size);
        return tree ? TreeMainLinePositions(*tree) : line;
    }
    // A bare main line: its bytes are the codes themselves.
    Position pos = start;
    // The codes begin at the third byte. The limit leaves room for the final position added after
    // the loop: with a limit of 3, two positions are added here and one below.
    for (std::size_t i = 2; i < size && line.keys.size() + 1 < kMaxLinePositions; ++i) {
        const Move move = MoveOfCode(pos, moves[i]);
        if (move == Move::Null()) break;
        // Added before the move is played, so each position is paired with the move made from it.
        line.Add(pos, moves[i]);
        pos.Play(move);
    }
    // The end of the line is a position too, without a next move. A code that yields no move ends
    // the line here as well.
    line.Add(pos, kNoNextMove);
    return line;
}

IndexedGame IndexRecordOf(int result, int whiteElo, int blackElo, const std::string& date, bool wholeTree) {
    IndexedGame g;
    // A negative result is stored as 0, the same value callers pass for a missing one.
    g.result = static_cast<std::uint8_t>(result < 0 ? 0 : result);
    g.whiteElo = static_cast<std::uint16_t>(whiteElo);
    g.blackElo = static_cast<std::uint16_t>(blackElo);
    g.year = static_cast<std::uint16_t>(YearOf(date));
    g.flags = wholeTree ? PositionIndex::kHasVariations : 0;
    return g;
}

// Returning true does not mean the games were added: an index that cannot take them directly is
// left alone.
bool AppendToIndex(const std::string& databasePath, const std::vector<IndexGameEntry>& games, std::string& error) {
    if (games.empty()) return true;
    IndexFiles files(databasePath);
    if (!files.Open(error)) return false;
    IndexHeader h = files.ReadHeader();
    // The files may be longer than the header says, as after an interrupted append, but not
    // shorter.
    const bool whole = files.Size(0) >= kHeaderBytes + h.games * sizeof(IndexedGame) &&
                       files.Size(1) >= h.positions * 4 && files.Size(2) >= h.positions * 3;
    // An index that does not end just before these games is put right when it is next opened;
    // none yet is begun here with the database's first games.
    const std::uint64_t first = static_cast<std::uint64_t>(games.front().id);
    // No usable header: the index can start here when the batch holds game 1, otherwise earlier
    // games would be missing from it. With a header ending at game 500, a batch from 501 is
    // appended and one from 503 is not.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
        if (first != 1) return true;
        h = IndexHeader{};
    } else if (!whole || h.lastGameId + 1 != first) {
        return true;
    }
    // Append writes at the end of each file, so a leftover tail must go first or the new data
    // would not lie where the counts place it.
    if (!files.Truncate(h, error)) return false;
    IndexAppender appender(files, h);
    for (const IndexGameEntry& entry : games)
        if (!appender.Add(entry, error)) return false;
    return appender.Flush(error);
}

std::unique_ptr<PositionIndex> PositionIndex::Open(const GameDatabase& db, std::string& error) {
    std::unique_ptr<PositionIndex> index(new PositionIndex());
    index->m_base = db.Path();
    {
        // The block closes these writing descriptors before Map opens the files again for reading.
        IndexFiles files(index->m_base);
        if (!files.Open(error)) return nullptr;
        IndexHeader h = files.ReadHeader();
        const bool whole = files.Size(0) >= kHeaderBytes + h.games * sizeof(IndexedGame) &&
                           files.Size(1) >= h.positions * 4 && files.Size(2) >= h.positions * 3;
        // An index that is cut short or belongs to other data is emptied and built again from the
        // first game.
        if (!whole || !MatchesDatabase(h, db)) h = IndexHeader{};
        // The header is written even if no game follows, because Flush writes nothing when it has
        // no games.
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
        // mmap refuses a length of zero, so an index without positions leaves its key and data
        // pointers null.
        if (sizes[i] == 0) continue;
        const std::string path = m_base + suffixes[i];
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            error = path + ": " + std::strerror(errno);
            return false;
        }
        // The mapping outlives its descriptor. Each one is noted in m_maps, so if a later file
        // fails, the destructor releases those already made.
        void* map = ::mmap(nullptr, sizes[i], PROT_READ, MAP_SHARED, fd, 0);
        ::close(fd);
        if (map == MAP_FAILED) {
            error = path + ": " + std::strerror(errno);
            return false;
        }
        m_maps.emplace_back(map, sizes[i]);
        at[i] = map;
    }
    // The records start after the header, so game i is m_games[i] without an offset.
    if (at[0] != nullptr) m_games = reinterpret_cast<const IndexedGame*>(static_cast<const char*>(at[0]) + kHeaderBytes);
    m_keys = static_cast<const std::uint32_t*>(at[1]);
    m_data = static_cast<const std::uint8_t*>(at[2]);
    return true;
}

void PositionIndex::Unmap() {
    for (auto& [map, size] : m_maps) ::munmap(map, size);
    m_maps.clear();
}

// Worked out from the counts, with 4 key bytes and 3 data bytes making 7 per position.
std::uint64_t PositionIndex::FileBytes() const {
    return kHeaderBytes + m_gameCount * sizeof(IndexedGame) + m_positionCount * 7;
}

}  // namespace quendric
