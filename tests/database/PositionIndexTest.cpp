// The position index follows its database: whatever state a crash, another database's files or
// damage left it in, opening it gives the index of the games the database holds.
#include "database/GameImporter.h"
#include "database/PositionIndex.h"
#include "database/PositionSearch.h"
#include "tests/database/DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "notation/PgnTreeReader.h"

namespace quendric::test {
namespace {

// Makes a database from generated games, changes or removes its index files or imports more games,
// then opens the index again and searches it. An index passes if it counts as many games as were
// imported and finds sampled games at their final positions. One test goes further and compares
// index files byte for byte. The tests rely on game ids running from 1 in import order, so game i
// of a list has id i + 1.
std::unique_ptr<GameDatabase> MakeDatabase(const std::string& path, const std::string& pgnPath,
                                           const std::vector<std::string>& games) {
    std::string text, error;
    for (const std::string& g : games) text += g;
    WriteFile(pgnPath, text);
    auto db = GameDatabase::Open(path, GameDatabase::OpenMode::CreateIfMissing, error);
    EXPECT_TRUE(db) << error;
    EXPECT_TRUE(ImportGameFiles(*db, {pgnPath}, {}).error.empty());
    return db;
}

// Every game is found at its last position.
void ExpectIndexOf(GameDatabase& db, const std::vector<std::string>& games, const char* name) {
    std::string error;
    auto index = PositionIndex::Open(db, error);
    // An ASSERT here leaves only this function; the calling test carries on with its next step.
    ASSERT_TRUE(index) << name << ": " << error;
    ASSERT_EQ(index->GameCount(), games.size()) << name;
    // Steps of seven keep the search short: of 40 games it checks 1, 8, 15, 22, 29 and 36.
    for (std::size_t i = 0; i < games.size(); i += 7) {
        const MoveTree tree = ReadPgnGameTree(games[i]).read.tree;
        PositionQuery query;
        query.position = tree.PositionAt(tree.MainLine().back());
        const PositionSearchResult found = SearchPosition(db, *index, query);
        ASSERT_FALSE(found.matches.empty()) << name << " game " << i + 1;
        // The game must come first among the matches, which holds as long as no match listed ahead
        // of it reached the same final position.
        EXPECT_EQ(found.matches.front().gameId, static_cast<std::int64_t>(i + 1)) << name;
    }
}

// Replaces bytes in place, so the file keeps its length as long as the new bytes end inside it. An
// offset past the end makes replace throw.
void Overwrite(const std::string& path, std::size_t at, const std::string& bytes) {
    std::string text = ReadFile(path);
    text.replace(at, bytes.size(), bytes);
    WriteFile(path, text);
}

TEST(PositionIndex, OpeningPutsRightWhatWasLeft) {
    struct Case {
        const char* name;
        // Gets the database path, to which the index suffixes are added, and the folder for any
        // further files it needs.
        std::function<void(const std::string& db, const ScratchFolder&)> damage;
    };
    const Case cases[] = {
        {"untouched", [](const std::string&, const ScratchFolder&) {}},
        {"missing", [](const std::string& db, const ScratchFolder&) {
             for (const char* s : {".qpg", ".qpk", ".qpd"}) std::filesystem::remove(db + s);
         }},
        {"a garbled header", [](const std::string& db, const ScratchFolder&) { Overwrite(db + ".qpg", 8, "garbage!"); }},
        {"positions cut short", [](const std::string& db, const ScratchFolder&) {
             std::filesystem::resize_file(db + ".qpk", std::filesystem::file_size(db + ".qpk") / 2);
         }},
        {"a crash's tail after the counted part", [](const std::string& db, const ScratchFolder&) {
             WriteFile(db + ".qpd", ReadFile(db + ".qpd") + "tail");
         }},
        {"another database's index", [](const std::string& db, const ScratchFolder& folder) {
             // The other database also has 40 games, from another seed, so the number of games
             // cannot tell the two indexes apart.
             auto other = MakeDatabase(folder.File("other.qdb"), folder.File("other.pgn"), RandomGameTexts(40, 99));
             std::string error;
             // The returned index is dropped at the end of this statement, so no open index holds
             // the files when they are copied.
             PositionIndex::Open(*other, error);
             for (const char* s : {".qpg", ".qpk", ".qpd"})
                 std::filesystem::copy_file(folder.File("other.qdb") + s, db + s,
                                            std::filesystem::copy_options::overwrite_existing);
         }},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const std::vector<std::string> games = RandomGameTexts(40, 7);
        const std::string path = folder.File("games.qdb");
        auto db = MakeDatabase(path, folder.File("games.pgn"), games);
        {
            std::string error;
            // Makes sure a good index exists before the damage. It is a temporary, gone before the
            // files are touched, while the database itself stays open throughout.
            ASSERT_TRUE(PositionIndex::Open(*db, error)) << error;
        }
        c.damage(path, folder);
        ExpectIndexOf(*db, games, c.name);
    }
}

TEST(PositionIndex, GamesImportedLaterAreAdded) {
    ScratchFolder folder;
    std::vector<std::string> games = RandomGameTexts(30, 8);
    auto db = MakeDatabase(folder.File("games.qdb"), folder.File("first.pgn"), games);
    // Besides checking the first 30 games, this opens and closes an index, so the second import
    // meets one that already counts them.
    ExpectIndexOf(*db, games, "first import");
    const std::vector<std::string> more = RandomGameTexts(20, 9);
    std::string text;
    for (const std::string& g : more) text += g;
    WriteFile(folder.File("second.pgn"), text);
    ASSERT_TRUE(ImportGameFiles(*db, {folder.File("second.pgn")}, {}).error.empty());
    games.insert(games.end(), more.begin(), more.end());
    // The new games take ids 31 to 50. The steps of seven reach 36, 43 and 50 among them, so old
    // and new games are both searched.
    ExpectIndexOf(*db, games, "second import");
}

// The index an import appends as it commits is the one built again from the database alone.
TEST(PositionIndex, TheImportsIndexIsTheOneBuiltFromTheDatabase) {
    ScratchFolder folder;
    std::vector<std::string> games = RandomGameTexts(25, 10);
    // Games 26 and 27 bring what the generated ones may lack: a start from a FEN, variations,
    // comments, a null move and a move mark. Ten more games follow, so a slip in either of them
    // would also shift what comes after.
    games.push_back("[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n\n1. e4 {up} (1. e3 Kd7) Kd7 2. -- Ke6 *\n\n");
    games.push_back("[White \"A\"]\n\n1. d4 (1. e4 e5) d5 $1 2. c4 {gambit} *\n\n");
    const std::vector<std::string> more = RandomGameTexts(10, 11);
    games.insert(games.end(), more.begin(), more.end());
    const std::string path = folder.File("games.qdb");
    auto db = MakeDatabase(path, folder.File("games.pgn"), games);
    // Read before any index is opened here, so these are the bytes the import itself left.
    std::vector<std::string> appended;
    for (const char* s : {".qpg", ".qpk", ".qpd"}) appended.push_back(ReadFile(path + s));
    // With all three files gone, the next open can only build from the stored games.
    for (const char* s : {".qpg", ".qpk", ".qpd"}) std::filesystem::remove(path + s);
    std::string error;
    ASSERT_TRUE(PositionIndex::Open(*db, error)) << error;
    for (int i = 0; i < 3; ++i) {
        const char* suffix = i == 0 ? ".qpg" : i == 1 ? ".qpk" : ".qpd";
        // Two empty files would compare equal, so an import that wrote nothing has to be caught
        // here.
        EXPECT_FALSE(appended[static_cast<std::size_t>(i)].empty()) << suffix;
        EXPECT_EQ(ReadFile(path + suffix), appended[static_cast<std::size_t>(i)]) << suffix;
    }
}

}  // namespace
}  // namespace quendric::test
