/*
 * Wraps the SQLite C API for one prepared statement: the constructor prepares it, the binds fill
 * its parameters, Step moves to the next row and the column readers read that row. Reset readies
 * it for another round with new values. RunSql runs plain SQL without parameters.
 */
#include "database/SqliteStatement.h"

namespace quendric {

// A failed prepare leaves a null statement, which Step answers with SQLITE_MISUSE and the
// destructor may still finalize, as SQLite accepts null there.
SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) != SQLITE_OK)
        m_statement = nullptr;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_statement); }

void SqliteStatement::Bind(int at, std::int64_t value) { sqlite3_bind_int64(m_statement, at, value); }

void SqliteStatement::Bind(int at, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go right
    // after.
    sqlite3_bind_text(m_statement, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::BindBlob(int at, const void* bytes, std::size_t size) {
    // An empty blob is still a blob, not NULL.
    if (size == 0) sqlite3_bind_zeroblob(m_statement, at, 0);
    else sqlite3_bind_blob(m_statement, at, bytes, static_cast<int>(size), SQLITE_TRANSIENT);
}

void SqliteStatement::BindNull(int at) { sqlite3_bind_null(m_statement, at); }

int SqliteStatement::Step() { return m_statement == nullptr ? SQLITE_MISUSE : sqlite3_step(m_statement); }

void SqliteStatement::Reset() {
    sqlite3_reset(m_statement);
    // Resetting alone keeps the old bindings; clearing sets them to NULL.
    sqlite3_clear_bindings(m_statement);
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(m_statement, column); }

std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    // The length comes from SQLite, so text with a NUL inside is kept whole.
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text),
                                                         static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)));
}

// The pointer belongs to SQLite and lasts at most until the next Step, Reset or destruction.
const std::uint8_t* SqliteStatement::Blob(int column) const {
    return static_cast<const std::uint8_t*>(sqlite3_column_blob(m_statement, column));
}

std::size_t SqliteStatement::BlobSize(int column) const {
    return static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column));
}

bool RunSql(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error != nullptr) *error = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

}  // namespace quendric
