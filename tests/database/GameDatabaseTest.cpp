// The database file: games stored and read back, files that are not a database of ours (or
// are damaged) refused with a message, and imports that end abruptly keeping exactly the games
// committed before.
#include "database/GameDatabase.h"
#include "database/GameExport.h"
#include "database/GameImporter.h"
#include "database/SqliteStatement.h"
#include "tests/database/DatabaseFixtures.h"
#include "tests/support/FailingDisks.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include "notation/PgnTreeReader.h"

namespace quendric::test {
namespace {

// Creates a new database or reopens an existing one, as the path requires. The result is null when
// the file is refused, and the reason then goes to error if the caller asked for it.
std::unique_ptr<GameDatabase> OpenDb(const std::string& path, std::string* error = nullptr) {
    std::string why;
    auto db = GameDatabase::Open(path, GameDatabase::OpenMode::CreateIfMissing, why);
    if (error != nullptr) *error = why;
    return db;
}

std::string Joined(const std::vector<std::string>& games) {
    std::string text;
    for (const std::string& g : games) text += g;
    return text;
}

// Every game of the database equals the game of the same number among texts.
void ExpectGamesAreTheFirstOf(GameDatabase& db, const std::vector<std::string>& texts) {
    // Relies on ids running from 1 without gaps in the order of import, so game 1 is texts[0].
    // Fewer games than texts is accepted, which lets the interrupted imports use this check;
    // callers test the count themselves.
    const std::int64_t count = db.GameCount();
    ASSERT_LE(count, static_cast<std::int64_t>(texts.size()));
    for (std::int64_t id = 1; id <= count; ++id) {
        std::string error;
        const std::optional<StoredGame> game = db.ReadGame(id, &error);
        ASSERT_TRUE(game.has_value()) << error;
        // The source text is parsed again here, so the stored game is compared with what the PGN
        // reader gives and not with the raw text.
        const PgnTreeGame original = ReadPgnGameTree(texts[static_cast<std::size_t>(id - 1)]);
        EXPECT_EQ(game->tags, original.tags) << id;
        EXPECT_TRUE(game->tree == original.read.tree) << id;
    }
}

TEST(GameDatabase, GamesComeBackWithTheirTagsAndTrees) {
    ScratchFolder folder;
    std::vector<std::string> texts = RandomGameTexts(30, 1);
    // The random games have no set-up position, comment, variation or glyph, so this one game
    // brings in all four.
    texts.push_back("[White \"X\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n[SetUp \"1\"]\n\n"
                    "1. e4 {up} (1. e3 $2) Kd7 1/2-1/2\n\n");
    WriteFile(folder.File("in.pgn"), Joined(texts));
    {
        // The inner block closes the database before it is opened again, so the games checked
        // below come from the file and not from the importing connection.
        auto db = OpenDb(folder.File("games.qdb"));
        ASSERT_TRUE(db);
        const ImportReport report = ImportGameFiles(*db, {folder.File("in.pgn")}, {});
        EXPECT_EQ(report.imported, 31);
        EXPECT_TRUE(report.error.empty()) << report.error;
    }
    auto db = OpenDb(folder.File("games.qdb"));
    ASSERT_TRUE(db);
    EXPECT_EQ(db->GameCount(), 31);
    ExpectGamesAreTheFirstOf(*db, texts);
    // Row 2 is the generator's g = 1: White is Player 1 % 7 = 1 and the round is g + 1 = 2. The 60
    // plies are the generator's default, reached as long as this game does not end early.
    const std::optional<GameRow> row = db->ReadRow(2);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->white, "Player 1");
    EXPECT_EQ(row->round, "2");
    EXPECT_EQ(row->plies, 60);
}

TEST(GameDatabase, PlayersAreKeptOnceEach) {
    ScratchFolder folder;
    WriteFile(folder.File("in.pgn"), Joined(RandomGameTexts(40, 2)));
    auto db = OpenDb(folder.File("games.qdb"));
    ASSERT_TRUE(ImportGameFiles(*db, {folder.File("in.pgn")}, {}).error.empty());
    // The 40 games name 80 players between them, but a name that is stored already must be used
    // again, whichever colour it plays.
    SqliteStatement players(db->Handle(), "SELECT count(*) FROM names WHERE kind = 0");
    ASSERT_EQ(players.Step(), SQLITE_ROW);
    EXPECT_EQ(players.Int(0), 7);  // Player 0..6 as White, 0..4 as Black
}

// Files offered as a database that are none of ours, or are damaged: each refused, with why.
TEST(GameDatabase, FilesThatAreNotOurDatabaseAreRefused) {
    ScratchFolder folder;
    WriteFile(folder.File("good.pgn"), Joined(RandomGameTexts(200, 3)));
    {
        // The database has to be closed at the end of this block before its file is read as bytes
        // and copied.
        auto db = OpenDb(folder.File("good.qdb"));
        ImportGameFiles(*db, {folder.File("good.pgn")}, {});
    }
    const std::string good = ReadFile(folder.File("good.qdb"));
    // The damage below needs a file of several pages: one case keeps only the first half, another
    // overwrites everything from byte 4096 on.
    ASSERT_GT(good.size(), 8192u);

    struct Refused {
        const char* name;
        std::string bytes;
        const char* message;
    };
    std::string damagedHeader = good;
    // An SQLite file begins with the text "SQLite format 3", so one changed letter is enough to
    // make the header unknown.
    damagedHeader[0] = 'X';
    std::string olderSchema, foreign;
    {
        sqlite3* raw = nullptr;
        sqlite3_open(folder.File("foreign.db").c_str(), &raw);
        // This is a sound SQLite file with a table of its own, so the header alone cannot be what
        // gets it refused.
        RunSql(raw, "CREATE TABLE t(x); INSERT INTO t VALUES (1);");
        sqlite3_close(raw);
        foreign = ReadFile(folder.File("foreign.db"));
        std::filesystem::copy_file(folder.File("good.qdb"), folder.File("old.qdb"));
        sqlite3_open(folder.File("old.qdb").c_str(), &raw);
        // Only the version number differs from the good file, so the refusal must come from that
        // number.
        RunSql(raw, "PRAGMA user_version = 0;");
        sqlite3_close(raw);
        olderSchema = ReadFile(folder.File("old.qdb"));
    }
    std::string garbledPages = good;
    // The first 4096 bytes stay intact, so the header still looks right and the damage must be
    // found further in. The filling repeats every 256 bytes: 0, 7, 14 and so on.
    for (std::size_t i = 4096; i < garbledPages.size(); ++i) garbledPages[i] = static_cast<char>(i * 7);
    const Refused cases[] = {
        {"a PGN file", "[Event \"x\"]\n\n1. e4 *\n", "is not a Quendric database"},
        {"a short text", "hello", "is not a Quendric database"},
        {"a damaged SQLite header", damagedHeader, "is not a Quendric database"},
        {"another program's SQLite file", foreign, "is not a Quendric database"},
        {"an older schema", olderSchema, "was made by an older version of Quendric"},
        {"cut short", good.substr(0, good.size() / 2), "is damaged: the file is cut short"},
        {"garbled pages", garbledPages, "is damaged"},
    };
    for (const Refused& c : cases) {
        const std::string path = folder.File("offered.qdb");
        WriteFile(path, c.bytes);
        std::string error;
        EXPECT_EQ(OpenDb(path, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        // OpenDb may create files, so this makes sure that a refused file is left byte for byte as
        // it was.
        EXPECT_EQ(ReadFile(path), c.bytes) << c.name << " was changed";
    }
}

TEST(GameDatabase, AKilledImportKeepsExactlyTheBatchesCommitted) {
    ScratchFolder folder;
    const std::vector<std::string> texts = RandomGameTexts(3000, 4);
    WriteFile(folder.File("in.pgn"), Joined(texts));
    constexpr int kBatch = 25;
    int ready[2];
    // The child uses the pipe to tell the parent that the import is well under way, which avoids
    // guessing with a sleep.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    // The child must leave through _exit. Returning from the test would run the ScratchFolder
    // destructor and delete the folder that the parent still needs.
    if (child == 0) {
        ::close(ready[0]);
        auto db = OpenDb(folder.File("games.qdb"));
        ImportOptions options;
        options.batchGames = kBatch;
        bool told = false;
        options.progress = [&](const ImportProgress& p) {
            // Speaks up once, at 4 * 25 = 100 games or more, so that several batches are in before
            // the kill.
            if (!told && p.games >= 4 * kBatch) {
                told = true;
                (void)!::write(ready[1], "x", 1);
            }
        };
        ImportGameFiles(*db, {folder.File("in.pgn")}, options);
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the child writes. The parent has closed its own writing end, so a child that
    // dies early makes read return 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    // A child that finished its import would exit normally, and the checks below would then say
    // nothing about an interruption.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before it was killed";

    auto db = OpenDb(folder.File("games.qdb"));
    ASSERT_TRUE(db);
    const std::int64_t count = db->GameCount();
    // The import runs on between the signal and the kill, so the exact count is unknown. It must
    // be at least the 100 games reported, less than all 3000, and a multiple of 25, since a batch
    // is kept whole or not at all.
    EXPECT_GE(count, 4 * kBatch);
    EXPECT_LT(count, 3000);
    EXPECT_EQ(count % kBatch, 0);
    ExpectGamesAreTheFirstOf(*db, texts);
}

TEST(GameDatabase, AFullDiskStopsTheImportWithTheGamesCommittedBefore) {
    ScratchFolder folder;
    const std::vector<std::string> texts = RandomGameTexts(3000, 5);
    WriteFile(folder.File("in.pgn"), Joined(texts));
    constexpr int kBatch = 50;
    ImportReport report;
    {
        auto db = OpenDb(folder.File("games.qdb"));
        ImportOptions options;
        options.batchGames = kBatch;
        // The limit covers the import only; the database is created before it and reopened after
        // it. At about one byte per half-move, 3000 games of 60 plies need some 180,000 bytes,
        // well over the 98,304 allowed, so the import cannot finish.
        WithFileSizeLimit(96 * 1024, [&] { report = ImportGameFiles(*db, {folder.File("in.pgn")}, options); });
    }
    EXPECT_FALSE(report.error.empty());
    // Some batches must fit before the disk is full, or the test would not show that earlier games
    // survive the failure.
    EXPECT_GT(report.imported, 0);
    EXPECT_EQ(report.imported % kBatch, 0);
    auto db = OpenDb(folder.File("games.qdb"));
    ASSERT_TRUE(db);
    // The report must agree with the file: a batch that failed to commit may not be counted as
    // imported.
    EXPECT_EQ(db->GameCount(), report.imported);
    ExpectGamesAreTheFirstOf(*db, texts);
}

}  // namespace
}  // namespace quendric::test
