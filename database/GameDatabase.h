#pragma once

// One game database: a single SQLite file. The schema carries this program's application id
// and a version; a file that is not such a database, is of another version, or is cut short is
// refused with a message before anything is read from it. Writes go through ImportBatch, one
// transaction per batch, so a crash leaves the games of the batches committed before it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>

#include "database/GameHeader.h"
#include "notation/MoveTree.h"

namespace quendric {

// A game as the database gives it back: every tag in order and its tree (with its start).
struct StoredGame {
    std::int64_t id = 0;
    TagList tags;
    MoveTree tree;
};

// What the game list shows of a game.
struct GameRow {
    std::int64_t id = 0;
    std::string white, black, event, site, date, round, eco;
    int whiteElo = 0, blackElo = 0;  // 0 when unknown
    std::string result;
    int plies = 0;
};

class GameDatabase {
public:
    static constexpr int kSchemaVersion = 1;
    static constexpr std::int32_t kApplicationId = 0x516e6472;

    enum class OpenMode { Existing, CreateIfMissing };
    // The database at path, or none with the reason in error.
    static std::unique_ptr<GameDatabase> Open(const std::string& path, OpenMode mode, std::string& error);
    ~GameDatabase();
    GameDatabase(const GameDatabase&) = delete;
    GameDatabase& operator=(const GameDatabase&) = delete;

    const std::string& Path() const { return m_path; }
    sqlite3* Handle() const { return m_db; }
    std::int64_t GameCount() const;
    std::int64_t LastGameId() const;

    // The game with this id; none when there is none or its bytes are damaged (error says which).
    std::optional<StoredGame> ReadGame(std::int64_t id, std::string* error = nullptr) const;
    std::optional<GameRow> ReadRow(std::int64_t id) const;

    // The message of SQLite's last error on this database.
    std::string LastError() const;

private:
    GameDatabase(sqlite3* db, std::string path);
    class SqliteStatement& GameStatement(std::int64_t id) const;
    bool CheckSchema(std::string& error);
    bool CreateSchema(std::string& error);

    sqlite3* m_db;
    std::string m_path;
    // Kept prepared: a list reads rows one by one, many times over.
    mutable std::unique_ptr<class SqliteStatement> m_readGame;
};

// Adds games in one transaction; Commit makes them stay. Destroyed uncommitted, it rolls back.
class ImportBatch {
public:
    explicit ImportBatch(GameDatabase& db);
    ~ImportBatch();
    ImportBatch(const ImportBatch&) = delete;
    ImportBatch& operator=(const ImportBatch&) = delete;

    bool Begun() const { return m_begun; }
    // The new game's id, or 0 when SQLite failed (a full disk): the batch is lost then.
    // moves: EncodeMoveTree(tree).
    std::int64_t Add(const TagList& tags, const MoveTree& tree, const GameBytes& moves, std::uint64_t digest);
    bool Commit();
    const std::string& Error() const { return m_error; }

private:
    std::optional<std::int64_t> NameId(int kind, const std::optional<std::string>& name);
    bool Fail();

    GameDatabase& m_db;
    bool m_begun = false;
    bool m_failed = false;
    std::string m_error;
    std::unique_ptr<class SqliteStatement> m_insertGame;
    std::unique_ptr<class SqliteStatement> m_findName;
    std::unique_ptr<class SqliteStatement> m_insertName;
    std::unordered_map<std::string, std::int64_t> m_names;
};

// The number of plies of the main line of tree.
int MainLinePlies(const MoveTree& tree);

}  // namespace quendric
