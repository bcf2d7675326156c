/*
 * Keeps games in one SQLite file: it creates or checks the file on opening, reads games back by id
 * and adds new ones in batches. Open hands out a database only once its schema has been made or
 * checked, so the other methods can count on the tables. Names are stored once and games refer to
 * them by id, while moves and the remaining tags are blobs. ReadGame and ReadRow share one
 * prepared statement, so a row must be read out before the next one is asked for. An ImportBatch
 * is one transaction from its construction on, and without a successful Commit its games are
 * rolled back.
 */
#include "database/GameDatabase.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "database/SqliteStatement.h"
#include "notation/PositionFen.h"

namespace quendric {

namespace {

constexpr const char* kSchema =
    "PRAGMA application_id = 1366189170;"
    "PRAGMA user_version = 1;"
    "CREATE TABLE names(id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, text TEXT NOT NULL,"
    " UNIQUE(kind, text));"
    "CREATE TABLE games(id INTEGER PRIMARY KEY, white INTEGER, black INTEGER, event INTEGER,"
    " site INTEGER, date TEXT, round TEXT, result INTEGER, white_elo INTEGER, black_elo INTEGER,"
    " eco TEXT, plies INTEGER NOT NULL, start_fen TEXT, tags BLOB NOT NULL, moves BLOB NOT NULL,"
    " digest INTEGER NOT NULL);";

// Stored in names.kind, so the values must stay as they are. White and black share kPlayer, which
// gives a player one row for both colours.
enum NameKind { kPlayer = 0, kEvent = 1, kSite = 2 };

// LEFT JOIN keeps a game whose name is null, where a plain join would drop its row. HeaderOf,
// ReadGame and ReadRow fetch the columns by number, so their order here must not change alone.
constexpr const char* kGameColumns =
    "SELECT g.id, w.text, b.text, e.text, s.text, g.date, g.round, g.result, g.white_elo,"
    " g.black_elo, g.eco, g.plies, g.start_fen, g.tags, g.moves FROM games g"
    " LEFT JOIN names w ON w.id = g.white LEFT JOIN names b ON b.id = g.black"
    " LEFT JOIN names e ON e.id = g.event LEFT JOIN names s ON s.id = g.site WHERE g.id = ?";

// A statement kept prepared is reset once read, so that it holds no read lock on the file.
struct ResetAfterUse {
    SqliteStatement& statement;
    ~ResetAfterUse() { statement.Reset(); }
};

// A null column is a tag the game does not have, kept apart from a tag with an empty text.
std::optional<std::string> OptionalText(const SqliteStatement& s, int column) {
    if (s.IsNull(column)) return std::nullopt;
    return s.Text(column);
}

std::optional<int> OptionalInt(const SqliteStatement& s, int column) {
    if (s.IsNull(column)) return std::nullopt;
    return static_cast<int>(s.Int(column));
}

GameHeader HeaderOf(const SqliteStatement& s) {
    GameHeader h;
    h.white = OptionalText(s, 1);
    h.black = OptionalText(s, 2);
    h.event = OptionalText(s, 3);
    h.site = OptionalText(s, 4);
    h.date = OptionalText(s, 5);
    h.round = OptionalText(s, 6);
    h.result = OptionalInt(s, 7);
    h.whiteElo = OptionalInt(s, 8);
    h.blackElo = OptionalInt(s, 9);
    h.eco = OptionalText(s, 10);
    return h;
}

// The first 100 bytes of an SQLite file: its magic and, with checkSize, whether the file holds
// the pages it claims (asked after SQLite has rolled back what a crash left in its journal).
std::string CheckFileHeader(const std::string& path, bool checkSize) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[100] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // The 16 bytes compared are the 15 characters and the closing zero of the literal, which is
    // part of SQLite's magic.
    if (in.gcount() < static_cast<std::streamsize>(sizeof header) ||
        std::memcmp(header, "SQLite format 3", 16) != 0)
        return "is not a Quendric database";
    if (!checkSize) return {};
    // The header's numbers are big-endian: 0x10 0x00 is a page size of 4096. The largest size,
    // 65536, does not fit two bytes and is written as 1.
    std::uint32_t pageSize = (header[16] << 8) | header[17];
    if (pageSize == 1) pageSize = 65536;
    const std::uint32_t pages = (std::uint32_t(header[28]) << 24) | (header[29] << 16) | (header[30] << 8) | header[31];
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Multiplied in 64 bits, since the product can pass 4 GiB. With 25 pages of 4096 bytes, a file
    // below 102400 bytes is refused; a longer one passes.
    if (ec || size < static_cast<std::uint64_t>(pageSize) * pages) return "is damaged: the file is cut short";
    return {};
}

}  // namespace

// Follows the first child of each node, so variations do not count, while a null move in the main
// line counts as a ply.
int MainLinePlies(const MoveTree& tree) {
    int plies = 0;
    for (int at = MoveTree::kRoot; !tree.Node(at).children.empty(); at = tree.Node(at).children[0]) ++plies;
    return plies;
}

std::unique_ptr<GameDatabase> GameDatabase::Open(const std::string& path, OpenMode mode, std::string& error) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (!exists && mode == OpenMode::Existing) {
        error = path + ": no such database";
        return nullptr;
    }
    // An empty file has no header to check; it is let through and given the schema below, like a
    // new one.
    if (exists && std::filesystem::file_size(path, ec) > 0) {
        const std::string problem = CheckFileHeader(path, false);
        if (!problem.empty()) {
            error = path + " " + problem;
            return nullptr;
        }
    }
    sqlite3* handle = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        error = path + ": " + (handle != nullptr ? sqlite3_errmsg(handle) : "cannot be opened");
        // SQLite may hand back a handle even when opening fails, and it must be closed after its
        // message is read; closing a null handle does nothing.
        sqlite3_close(handle);
        return nullptr;
    }
    // From here on db owns the handle, so the failure return below closes it through the
    // destructor.
    std::unique_ptr<GameDatabase> db(new GameDatabase(handle, path));
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(handle, 2000);
    // A negative cache_size counts KiB rather than pages: 65536 KiB are 64 MiB.
    RunSql(handle, "PRAGMA synchronous = NORMAL; PRAGMA cache_size = -65536;");
    const bool fresh = !exists || std::filesystem::file_size(path, ec) == 0;
    if (fresh ? !db->CreateSchema(error) : !db->CheckSchema(error)) {
        error = path + " " + error;
        return nullptr;
    }

    return db;
}

GameDatabase::GameDatabase(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {}

GameDatabase::~GameDatabase() {
    // Must come before the close: sqlite3_close refuses while a prepared statement is left, and
    // the member itself would only be destroyed after this body.
    m_readGame.reset();
    sqlite3_close(m_db);
}

// Prepared on first use and then kept. The reset comes before Bind because SQLite does not bind to
// a statement that is midway through its rows.
SqliteStatement& GameDatabase::GameStatement(std::int64_t id) const {
    if (!m_readGame) m_readGame = std::make_unique<SqliteStatement>(m_db, kGameColumns);
    m_readGame->Reset();
    m_readGame->Bind(1, id);
    return *m_readGame;
}

bool GameDatabase::CreateSchema(std::string& error) {
    std::string why;
    // One transaction, so that the file gets the whole schema or none of it.
    if (RunSql(m_db, "BEGIN;") && RunSql(m_db, kSchema, &why) && RunSql(m_db, "COMMIT;", &why)) return true;
    RunSql(m_db, "ROLLBACK;");
    error = "cannot be created: " + why;
    return false;
}

bool GameDatabase::CheckSchema(std::string& error) {
    SqliteStatement id(m_db, "PRAGMA application_id");
    if (id.Step() != SQLITE_ROW) {
        // A file cut short can make this very first query fail, so that cause is looked for first,
        // as it says more than SQLite's own message.
        const std::string cut = CheckFileHeader(m_path, true);
        error = cut.empty() ? "is damaged: " + LastError() : cut;
        return false;
    }
    if (id.Int(0) != kApplicationId) {
        error = "is not a Quendric database";
        return false;
    }
    // The first query has rolled back what a crash left in the journal: the file is whole now.
    if (std::string problem = CheckFileHeader(m_path, true); !problem.empty()) {
        error = std::move(problem);
        return false;
    }
    SqliteStatement version(m_db, "PRAGMA user_version");
    const int found = version.Step() == SQLITE_ROW ? static_cast<int>(version.Int(0)) : -1;
    if (found != kSchemaVersion) {
        error = found < kSchemaVersion ? "was made by an older version of Quendric (schema " + std::to_string(found) +
                                             "); import its games again into a new database"
                                       : "was made by a newer version of Quendric (schema " + std::to_string(found) + ")";
        return false;
    }
    SqliteStatement tables(m_db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('names', 'games')");
    if (tables.Step() != SQLITE_ROW || tables.Int(0) != 2) {
        error = "is damaged: " + (tables.Prepared() ? std::string("its tables are missing") : LastError());
        return false;
    }
    // The first and the last game read whole: a file damaged in its tables' pages shows it here
    // rather than midway through a list; damage elsewhere is met game by game, each refused whole.
    SqliteStatement ends(m_db, "SELECT min(id), max(id) FROM games");
    // An aggregate gives one row even for an empty table, with both ids null; the loop below then
    // reads no game.
    if (ends.Step() != SQLITE_ROW) {
        error = "is damaged: " + LastError();
        return false;
    }
    // ReadGame steps a statement of its own, so the row of ends stays readable during the loop.
    for (const int column : {0, 1}) {
        std::string why;
        if (!ends.IsNull(column) && !ReadGame(ends.Int(column), &why)) {
            error = "is damaged: " + why;
            return false;
        }
    }
    return true;
}

std::string GameDatabase::LastError() const { return sqlite3_errmsg(m_db); }

std::int64_t GameDatabase::GameCount() const {
    SqliteStatement s(m_db, "SELECT count(*) FROM games");
    return s.Step() == SQLITE_ROW ? s.Int(0) : 0;
}

std::int64_t GameDatabase::LastGameId() const {
    SqliteStatement s(m_db, "SELECT max(id) FROM games");
    return s.Step() == SQLITE_ROW ? s.Int(0) : 0;
}

std::optional<StoredGame> GameDatabase::ReadGame(std::int64_t id, std::string* error) const {
    SqliteStatement& s = GameStatement(id);
    const ResetAfterUse done{s};
    const int step = s.Step();
    // SQLITE_DONE means that the query ran and found no such id; any other code is an error of
    // SQLite's, whose text is passed on.
    if (step != SQLITE_ROW) {
        if (error != nullptr)
            *error = step == SQLITE_DONE ? "no game " + std::to_string(id) : "game " + std::to_string(id) + ": " + LastError();
        return std::nullopt;
    }
    std::optional<Position> start = Position::Start();
    // Null stands for the usual starting position, as Add stores a FEN only for a different one.
    if (!s.IsNull(12)) start = ReadFen(s.Text(12));
    std::optional<TagList> tags = JoinGameTags(HeaderOf(s), s.Blob(13), s.BlobSize(13));
    std::optional<MoveTree> tree;
    // A FEN that does not read leaves start empty and so tree as well, which lets the one test
    // below cover damage in the FEN, the tags and the moves.
    if (start) tree = DecodeMoveTree(*start, s.Blob(14), s.BlobSize(14));
    if (!tags || !tree) {
        if (error != nullptr) *error = "game " + std::to_string(id) + " is damaged";
        return std::nullopt;
    }
    return StoredGame{id, std::move(*tags), std::move(*tree)};
}

// Leaves the two blobs undecoded, so it costs less than ReadGame and also gives a row for a game
// whose moves no longer decode.
std::optional<GameRow> GameDatabase::ReadRow(std::int64_t id) const {
    SqliteStatement& s = GameStatement(id);
    const ResetAfterUse done{s};
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    GameRow row;
    row.id = id;
    row.white = s.Text(1);
    row.black = s.Text(2);
    row.event = s.Text(3);
    row.site = s.Text(4);
    row.date = s.Text(5);
    row.round = s.Text(6);
    // A missing result stays an empty text, apart from a stored 0, which reads "*".
    row.result = s.IsNull(7) ? std::string() : ResultText(static_cast<int>(s.Int(7)));
    row.whiteElo = static_cast<int>(s.Int(8));
    row.blackElo = static_cast<int>(s.Int(9));
    row.eco = s.Text(10);
    row.plies = static_cast<int>(s.Int(11));
    return row;
}

ImportBatch::ImportBatch(GameDatabase& db) : m_db(db) {
    // IMMEDIATE takes the write lock at once, so another writer is met here and not midway through
    // the batch. On failure m_begun stays false, and Add and Commit then refuse.
    m_begun = RunSql(db.Handle(), "BEGIN IMMEDIATE;", &m_error);
    m_insertGame = std::make_unique<SqliteStatement>(
        db.Handle(),
        "INSERT INTO games(white, black, event, site, date, round, result, white_elo, black_elo, eco,"
        " plies, start_fen, tags, moves, digest) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    m_findName = std::make_unique<SqliteStatement>(db.Handle(), "SELECT id FROM names WHERE kind = ? AND text = ?");
    m_insertName = std::make_unique<SqliteStatement>(db.Handle(), "INSERT INTO names(kind, text) VALUES (?, ?)");
}

ImportBatch::~ImportBatch() {
    m_insertGame.reset();
    m_findName.reset();
    m_insertName.reset();
    // Still set unless Commit succeeded, so an abandoned or failed batch is undone here.
    if (m_begun) RunSql(m_db.Handle(), "ROLLBACK;");
}

// Keeps the message of the first failure and blocks the batch from then on. In Add the returned
// false becomes id 0, its sign that nothing was stored.
bool ImportBatch::Fail() {
    if (!m_failed) m_error = m_db.LastError();
    m_failed = true;
    return false;
}

// The name must have a value, as it is dereferenced unchecked; Add skips the absent ones. None
// means that SQLite failed, not that the name is new.
std::optional<std::int64_t> ImportBatch::NameId(int kind, const std::optional<std::string>& name) {
    // The kind in front keeps equal texts apart: "0:Paris" is a player and "2:Paris" a site.
    std::string key = std::to_string(kind) + ':' + *name;
    if (auto it = m_names.find(key); it != m_names.end()) return it->second;
    m_findName->Reset();
    m_findName->Bind(1, kind);
    m_findName->Bind(2, *name);
    std::int64_t id = 0;
    const int found = m_findName->Step();
    if (found == SQLITE_ROW) {
        id = m_findName->Int(0);
    } else if (found == SQLITE_DONE) {
        m_insertName->Reset();
        m_insertName->Bind(1, kind);
        m_insertName->Bind(2, *name);
        if (!m_insertName->Run()) return std::nullopt;
        // Has to follow the insert directly, since it gives the last row inserted on this
        // connection into whichever table.
        id = sqlite3_last_insert_rowid(m_db.Handle());
    } else {
        return std::nullopt;
    }
    // Names are few beside games; the map keeps a batch from asking SQLite for each again.
    m_names.emplace(std::move(key), id);
    return id;
}

std::int64_t ImportBatch::Add(const TagList& tags, const MoveTree& tree, const GameBytes& moves,
                              std::uint64_t digest) {
    if (!m_begun || m_failed) return 0;
    const SplitTags split = SplitGameTags(tags);
    const GameHeader& h = split.header;
    SqliteStatement& s = *m_insertGame;
    s.Reset();
    // This array and the two below list their values in column order, so a placeholder is a base
    // plus the index: i + 1, 5 + i and 7 + i. The black Elo, at index 2, lands on 7 + 2 = 9.
    const std::pair<int, const std::optional<std::string>*> names[] = {
        {kPlayer, &h.white}, {kPlayer, &h.black}, {kEvent, &h.event}, {kSite, &h.site}};
    for (int i = 0; i < 4; ++i) {
        if (!names[i].second->has_value()) continue;
        const std::optional<std::int64_t> id = NameId(names[i].first, *names[i].second);
        if (!id) return Fail();
        s.Bind(i + 1, *id);
    }
    const std::optional<std::string>* texts[] = {&h.date, &h.round};
    for (int i = 0; i < 2; ++i)
        if (texts[i]->has_value()) s.Bind(5 + i, **texts[i]);
    const std::optional<int>* numbers[] = {&h.result, &h.whiteElo, &h.blackElo};
    for (int i = 0; i < 3; ++i)
        if (numbers[i]->has_value()) s.Bind(7 + i, static_cast<std::int64_t>(**numbers[i]));
    if (h.eco) s.Bind(10, *h.eco);
    s.Bind(11, static_cast<std::int64_t>(MainLinePlies(tree)));
    if (tree.Start() != Position::Start()) s.Bind(12, ToFen(tree.Start()));
    s.BindBlob(13, split.tagBytes.data(), split.tagBytes.size());
    s.BindBlob(14, moves.data(), moves.size());
    // SQLite's integers are signed, so a digest with its top bit set is stored as a negative
    // number; a lookup must cast it the same way.
    s.Bind(15, static_cast<std::int64_t>(digest));
    if (!s.Run()) return Fail();
    return sqlite3_last_insert_rowid(m_db.Handle());
}

bool ImportBatch::Commit() {
    if (!m_begun || m_failed) return false;
    m_insertGame.reset();
    m_findName.reset();
    m_insertName.reset();
    // If this fails, m_begun stays set and the destructor rolls back. After success it is cleared,
    // so that nothing is rolled back and a later Add returns 0.
    if (!RunSql(m_db.Handle(), "COMMIT;", &m_error)) return false;
    m_begun = false;
    return true;
}

}  // namespace quendric
