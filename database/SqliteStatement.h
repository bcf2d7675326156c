#pragma once

// A prepared SQLite statement that finalizes itself, with typed binds and columns.

#include <cstdint>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace quendric {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Prepared() const { return m_statement != nullptr; }
    // Binds count from 1, as SQLite does.
    void Bind(int at, std::int64_t value);
    void Bind(int at, std::string_view text);
    void BindBlob(int at, const void* bytes, std::size_t size);
    void BindNull(int at);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Step for a statement that returns no rows: true when it ran.
    bool Run() { return Step() == SQLITE_DONE; }
    void Reset();

    bool IsNull(int column) const;
    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    const std::uint8_t* Blob(int column) const;
    std::size_t BlobSize(int column) const;

private:
    sqlite3_stmt* m_statement = nullptr;
};

// Runs statements that return nothing; false (and the message in error) when one fails.
bool RunSql(sqlite3* db, const char* sql, std::string* error = nullptr);

}  // namespace quendric
