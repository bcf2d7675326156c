// Importing: compressed files read as the plain one, games that do not read named by file and
// line, duplicates left out when asked, and an import stopped midway keeping what it committed.
#include "database/GameImporter.h"
#include "tests/database/DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <zlib.h>
#include <zstd.h>

namespace quendric::test {
namespace {

// Builds PGN text, packs it as gzip or zstd where a test needs that, writes it to a scratch file
// and imports it into a fresh database. Each test then compares the import's report with the
// number of games the database really holds. Both are taken in one helper after the import
// returns, so a report that counts games never stored shows up as a difference.
std::string Gzip(const std::string& text) {
    z_stream z{};
    // Window bits 15 plus 16 make zlib write a gzip header and trailer in place of its own.
    deflateInit2(&z, 6, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, text.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // A single call with Z_FINISH completes the stream only if the whole output fits, hence the
    // buffer of deflateBound size. total_out then gives the true length, read before deflateEnd.
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string Zstd(const std::string& text) {
    std::string out(ZSTD_compressBound(text.size()), '\0');
    out.resize(ZSTD_compress(out.data(), out.size(), text.data(), text.size(), 3));
    return out;
}

std::string Joined(const std::vector<std::string>& games) {
    std::string text;
    for (const std::string& g : games) text += g;
    return text;
}

struct Imported {
    ImportReport report;
    std::int64_t stored = 0;
};

// Imports the same file as many times as asked in one call, so a test can offer each game again.
// The folder is declared before the database and so outlives it: the database is closed first when
// the function returns.
Imported ImportText(const std::string& bytes, const ImportOptions& options = {}, int times = 1) {
    ScratchFolder folder;
    WriteFile(folder.File("in"), bytes);
    std::string error;
    auto db = GameDatabase::Open(folder.File("db"), GameDatabase::OpenMode::CreateIfMissing, error);
    EXPECT_TRUE(db) << error;
    const std::vector<std::string> files(static_cast<std::size_t>(times), folder.File("in"));
    Imported result{ImportGameFiles(*db, files, options), 0};
    result.stored = db->GameCount();
    return result;
}

TEST(GameImporter, CompressedFilesReadAsThePlainOne) {
    // Big enough for several chunks of the decoders.
    const std::string text = Joined(RandomGameTexts(1500, 11, 100));
    ASSERT_GT(text.size(), 1u << 20);
    // The second gzip member starts at byte 1000, wherever that falls in a game. The reader has to
    // go on after the first member ends and join the text across the edge.
    const std::pair<const char*, std::string> cases[] = {
        {"plain", text}, {"gzip", Gzip(text)}, {"two gzip members", Gzip(text.substr(0, 1000)) + Gzip(text.substr(1000))},
        {"zstd", Zstd(text)}};
    for (const auto& [name, bytes] : cases) {
        const Imported imported = ImportText(bytes);
        EXPECT_TRUE(imported.report.error.empty()) << name << ": " << imported.report.error;
        EXPECT_EQ(imported.stored, 1500) << name;
    }
}

TEST(GameImporter, DamagedCompressedFilesSayWhy) {
    const std::string text = Joined(RandomGameTexts(1500, 12, 100));
    std::string garbled = Gzip(text);
    // Inverts 64 bytes in the middle and leaves the length and the gzip header alone, so the
    // damage can only be met while decoding.
    for (std::size_t i = garbled.size() / 2; i < garbled.size() / 2 + 64; ++i) garbled[i] = static_cast<char>(~garbled[i]);
    const std::string zstd = Zstd(text);
    const std::pair<const char*, std::string> cases[] = {
        {"gzip cut short", Gzip(text).substr(0, Gzip(text).size() / 2)},
        {"gzip garbled", garbled},
        {"zstd cut short", zstd.substr(0, zstd.size() / 2)},
    };
    for (const auto& [name, bytes] : cases) {
        const Imported imported = ImportText(bytes);
        EXPECT_NE(imported.report.error.find("the compressed file is"), std::string::npos)
            << name << ": " << imported.report.error;
        // How many games came through before the damage is left open. What counts is that the
        // report and the database agree on it.
        EXPECT_EQ(imported.stored, imported.report.imported) << name;
    }
}

TEST(GameImporter, GamesThatDoNotReadAreNamedByLine) {
    const std::string text =
        "[Event \"a\"]\n\n1. e4 e5 *\n\n"
        "[Event \"b\"]\n\n1. e4 Ke7 Kxe8 *\n\n"
        "; a comment line\n[Event \"c\"]\n\n1. d4 *\n\n"
        "[Event \"d\"]\n\n1. Nf3 Nf6 2. Qxd8 *\n";
    const Imported imported = ImportText(text);
    EXPECT_EQ(imported.stored, 2);
    EXPECT_EQ(imported.report.unreadable, 2);
    ASSERT_EQ(imported.report.problems.size(), 2u);
    EXPECT_NE(imported.report.problems[0].find(":5: "), std::string::npos) << imported.report.problems[0];
    EXPECT_NE(imported.report.problems[1].find(":14: "), std::string::npos) << imported.report.problems[1];
}

TEST(GameImporter, DuplicatesAreLeftOutWhenAsked) {
    std::vector<std::string> games = RandomGameTexts(10, 13);
    games.push_back(games[3]);
    // The same moves under other tags are another game.
    std::string retagged = games[4];
    // The generated games must contain "Here" in their text, or find returns npos and replace
    // throws.
    retagged.replace(retagged.find("Here"), 4, "There");
    games.push_back(retagged);
    ImportOptions skip;
    skip.skipDuplicates = true;
    // The file has 12 games, 11 of them different: ten, a copy of one, and one retagged. Read
    // twice that is 24 games, so 11 are stored and 24 - 11 = 13 are duplicates, met both within a
    // pass and from one pass to the next.
    const Imported once = ImportText(Joined(games), skip, 2);
    EXPECT_EQ(once.stored, 11);
    EXPECT_EQ(once.report.duplicates, 13);
    const Imported all = ImportText(Joined(games), {}, 2);
    EXPECT_EQ(all.stored, 24);
}

TEST(GameImporter, ACancelledImportKeepsTheGamesReadBeforeIt) {
    ImportOptions options;
    options.batchGames = 7;
    int asked = 0;
    // The 30th call is the first to say stop. Thirty is no multiple of the batch of 7: after four
    // full batches, 28 games, two more wait in an unfilled one, and they must be committed as
    // well.
    options.cancelled = [&] { return ++asked >= 30; };
    const Imported imported = ImportText(Joined(RandomGameTexts(100, 14)), options);
    EXPECT_TRUE(imported.report.cancelled);
    EXPECT_EQ(imported.report.imported, 30);
    EXPECT_EQ(imported.stored, 30);
    // Being cancelled is an outcome of its own and must not be reported as an error.
    EXPECT_TRUE(imported.report.error.empty());
}

}  // namespace
}  // namespace quendric::test
