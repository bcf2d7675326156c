// Every real file of ../shared/data imported and exported: each game as the program's own PGN
// reader and writer give it.
#include "database/GameDatabase.h"
#include "database/GameExport.h"
#include "database/GameImporter.h"
#include "tests/database/DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "notation/GameCollection.h"
#include "notation/PgnTreeReader.h"

namespace quendric::test {
namespace {

// Takes each PGN file of the shared data folder along two paths and expects the same text from
// both. One path imports the file into a database and writes out each stored game; the other
// splits the file, reads each game and writes it directly, with no database between. The reader
// and writer are thus the measure, and only what storing a game changes can show as a difference.
const std::filesystem::path kDataDir = QUENDRIC_SHARED_DATA;

// Cuts the text into single games with the program's own splitter. The collection is filled
// through the splitter, so entries are read only after Finish.
std::vector<std::string> GamesOf(const std::string& text) {
    GameCollection collection;
    PgnCollectionSplitter splitter(collection);
    splitter.Feed(text);
    splitter.Finish();
    std::vector<std::string> games;
    for (int i = 0; i < collection.Count(); ++i) games.push_back(collection.Entry(i));
    return games;
}

TEST(RealFilesImport, EachGameExportsAsTheProgramWritesIt) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code passed in, a folder that is missing gives an empty walk instead of an
    // exception, and the test is skipped below.
    for (const auto& entry : std::filesystem::directory_iterator(kDataDir, ec))
        if (entry.path().extension() == ".pgn") files.push_back(entry.path());
    if (files.empty()) GTEST_SKIP() << "no real files beside this checkout";
    for (const auto& file : files) {
        ScratchFolder folder;
        std::string error;
        // A new database for each file makes its game ids start at 1 again, which the comparison
        // below needs.
        auto db = GameDatabase::Open(folder.File("real.qdb"), GameDatabase::OpenMode::CreateIfMissing, error);
        ASSERT_TRUE(db) << error;
        const ImportReport report = ImportGameFiles(*db, {file.string()}, {});
        ASSERT_TRUE(report.error.empty()) << report.error;
        std::vector<std::string> expected;
        int unreadable = 0;
        for (const std::string& text : GamesOf(ReadFile(file.string()))) {
            const PgnTreeGame game = ReadPgnGameTree(text);
            // A game with even one warning counts as unreadable, and the importer must leave out
            // just as many.
            if (game.read.warningCount > 0) ++unreadable;
            else expected.push_back(WriteGamePgn(game.tags, game.read.tree));
        }
        EXPECT_EQ(report.unreadable, unreadable) << file;
        ASSERT_EQ(db->GameCount(), static_cast<std::int64_t>(expected.size())) << file;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Games that did not read take no id, so the stored ones are numbered without gaps and
            // the i-th expected text belongs to id i + 1.
            const std::optional<StoredGame> game = db->ReadGame(static_cast<std::int64_t>(i + 1));
            ASSERT_TRUE(game.has_value()) << file << " game " << i + 1;
            EXPECT_EQ(WriteGamePgn(game->tags, game->tree), expected[i]) << file << " game " << i + 1;
        }
    }
}

}  // namespace
}  // namespace quendric::test
