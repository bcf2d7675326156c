/*
 * Checks SyzygyTables against real table files: a test opens a folder, probes positions given as
 * FEN, and compares the status, outcome and message that come back. The fixture skips its tests
 * when the data folder has no KQvK.rtbw, while the test of missing and empty folders needs no data
 * and stands outside it. Tests that need a reduced or damaged set work on copies in a
 * ScratchFolder, so the shared data stays as it was. Only one object can hold the tables at a
 * time, so an object left open would make the next test's Open fail.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tablebase/SyzygyTables.h"
#include "tests/tablebase/TableFiles.h"

namespace quendric::test {
namespace {

const std::string kSyzygyFolder = QUENDRIC_SYZYGY_DATA;

class SyzygyTablesTest : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running. KQvK.rtbw stands for the whole set
    // here: a folder that has it but lacks other tables is not skipped, and the tests that need
    // those fail.
    void SetUp() override {
        if (!FolderHas(kSyzygyFolder, "KQvK.rtbw"))
            GTEST_SKIP() << "No Syzygy tables in " << kSyzygyFolder;
    }
};

struct WdlCase {
    const char* what;
    const char* fen;
    // Seen from the side to move, so KQvK with the bare king to move is a Loss although White has
    // the queen.
    TablebaseOutcome outcome;
};

TEST_F(SyzygyTablesTest, WdlOfKnownEndings) {
    SyzygyTables tables;
    ASSERT_TRUE(tables.Open(kSyzygyFolder)) << tables.Error();
    // Kings count as pieces: KBNvK, KNNvK and KRvKB have four each.
    EXPECT_EQ(tables.LargestPieceCount(), 4);
    EXPECT_TRUE(tables.DamagedFiles().empty());

    const WdlCase cases[] = {
        {"KQvK, the queen's side to move", "4k3/8/8/8/8/8/8/KQ6 w - - 0 1", TablebaseOutcome::Win},
        {"KQvK, the bare king to move", "8/8/8/4k3/8/8/8/KQ6 b - - 0 1", TablebaseOutcome::Loss},
        {"KQvK, bare king to move, the queen hangs", "8/8/8/8/8/8/1k6/1Q5K b - - 0 1", TablebaseOutcome::Draw},
        {"KPvK, king on the sixth in front of its pawn", "4k3/8/4K3/4P3/8/8/8/8 w - - 0 1", TablebaseOutcome::Win},
        {"KPvK, rook pawn with the king in the corner", "k7/8/K7/P7/8/8/8/8 w - - 0 1", TablebaseOutcome::Draw},
        {"KPvK, the king is outside the square", "8/8/8/8/6P1/8/k7/7K b - - 3 1", TablebaseOutcome::Loss},
        {"KRvKB, pieces apart", "8/8/3k4/8/2b5/8/8/R5K1 w - - 0 1", TablebaseOutcome::Draw},
        {"KBNvK, black to move", "8/8/8/4k3/8/8/8/KBN5 b - - 0 1", TablebaseOutcome::Loss},
        {"KBNvK, white to move", "8/8/8/4k3/8/8/8/KBN5 w - - 0 1", TablebaseOutcome::Win},
        {"KNNvK cannot be forced", "8/8/8/4k3/8/8/8/KNN5 w - - 0 1", TablebaseOutcome::Draw},
        {"stalemate", "k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", TablebaseOutcome::Draw},
    };
    for (const WdlCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TablebaseProbe probe = tables.Probe(FenPosition(c.fen));
        // Ends the test at the first position not found, since the result fields below mean
        // something only for a Found probe.
        ASSERT_EQ(probe.status, ProbeStatus::Found) << probe.message;
        EXPECT_EQ(probe.result.outcome, c.outcome);
        // A draw by the fifty-move rule also has the outcome Draw, so this flag is what shows that
        // the draws above are real ones.
        EXPECT_FALSE(probe.result.cursedOrBlessed);
        EXPECT_EQ(probe.result.source, TablebaseSource::Syzygy);
        // Only WDL tables are shipped here, so no distance may be made up.
        EXPECT_FALSE(probe.result.distance.has_value());
    }
}

// The castling case has only three pieces, so the rights alone must rule it out. The second has 1
// + 4 + 2 + 1 = 8 pieces and no rights. The start position fails on both counts and must name
// castling, which fixes the order in which the reasons are tested.
TEST_F(SyzygyTablesTest, PositionsOutsideTheTablesAreNotProbed) {
    SyzygyTables tables;
    ASSERT_TRUE(tables.Open(kSyzygyFolder)) << tables.Error();
    const struct {
        const char* what;
        const char* fen;
        const char* reason;
    } cases[] = {
        {"castling rights", "r3k3/8/8/8/8/8/8/4K3 w q - 0 1", "castling"},
        {"eight pieces", "4k3/pppp4/8/8/8/8/PP6/4K3 w - - 0 1", "8 pieces"},
        {"the start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "castling"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TablebaseProbe probe = tables.Probe(FenPosition(c.fen));
        EXPECT_EQ(probe.status, ProbeStatus::NotInTables);
        EXPECT_NE(probe.message.find(c.reason), std::string::npos) << probe.message;
    }
}

TEST_F(SyzygyTablesTest, MaterialWithoutATableIsNotInTheTables) {
    ScratchFolder folder;
    folder.Copy(kSyzygyFolder + "/KQvK.rtbw");
    SyzygyTables tables;
    ASSERT_TRUE(tables.Open(folder.Path())) << tables.Error();
    // With KQvK alone the largest count is 3. KRvK also has three pieces, so the last probe shows
    // that fitting the count is not enough: the table for that material must be there.
    EXPECT_EQ(tables.LargestPieceCount(), 3);
    EXPECT_EQ(tables.Probe(FenPosition("4k3/8/8/8/8/8/8/KQ6 w - - 0 1")).status, ProbeStatus::Found);
    EXPECT_EQ(tables.Probe(FenPosition("4k3/8/8/8/8/8/8/KR6 w - - 0 1")).status, ProbeStatus::NotInTables);
}

TEST_F(SyzygyTablesTest, OpeningAnotherFolderReplacesTheTables) {
    ScratchFolder krOnly;
    krOnly.Copy(kSyzygyFolder + "/KRvK.rtbw");
    SyzygyTables tables;
    ASSERT_TRUE(tables.Open(kSyzygyFolder)) << tables.Error();
    const Position kqk = FenPosition("4k3/8/8/8/8/8/8/KQ6 w - - 0 1");
    ASSERT_EQ(tables.Probe(kqk).status, ProbeStatus::Found);

    // Opens again without Close. The same object may do this, whereas a second object is refused
    // while the first is open. KQvK must then be gone, which shows that the new folder replaces
    // the old set and is not added to it.
    ASSERT_TRUE(tables.Open(krOnly.Path())) << tables.Error();
    EXPECT_EQ(tables.Probe(kqk).status, ProbeStatus::NotInTables);
    EXPECT_EQ(tables.Probe(FenPosition("4k3/8/8/8/8/8/8/KR6 w - - 0 1")).result.outcome, TablebaseOutcome::Win);
}

TEST_F(SyzygyTablesTest, OnlyOneObjectHoldsTheTables) {
    SyzygyTables first;
    ASSERT_TRUE(first.Open(kSyzygyFolder)) << first.Error();
    {
        SyzygyTables second;
        EXPECT_FALSE(second.Open(kSyzygyFolder));
        EXPECT_NE(second.Error().find("already open"), std::string::npos) << second.Error();
        // Failed, not NotInTables: this object has no tables open at all, which differs from open
        // tables that lack the material.
        EXPECT_EQ(second.Probe(FenPosition("4k3/8/8/8/8/8/8/KQ6 w - - 0 1")).status, ProbeStatus::Failed);
    }
    // The refused object's end must not have freed the owner's tables.
    EXPECT_EQ(first.Probe(FenPosition("4k3/8/8/8/8/8/8/KQ6 w - - 0 1")).status, ProbeStatus::Found);
    // Close must give up the hold while the object still lives, or the third Open would be refused
    // like the second.
    first.Close();
    SyzygyTables third;
    EXPECT_TRUE(third.Open(kSyzygyFolder)) << third.Error();
}

TEST(SyzygyTablesFolderTest, AMissingOrEmptyFolderIsReported) {
    // Must outlive the loop, because its destructor removes the folder whose path the second case
    // uses.
    ScratchFolder empty;
    const struct {
        std::string folder;
        const char* reason;
    } cases[] = {
        {"/nonexistent/quendric/syzygy", "does not exist"},
        {empty.Path(), "No Syzygy tables"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        SyzygyTables tables;
        EXPECT_FALSE(tables.Open(c.folder));
        EXPECT_NE(tables.Error().find(c.reason), std::string::npos) << tables.Error();
        EXPECT_FALSE(tables.IsOpen());
        const TablebaseProbe probe = tables.Probe(FenPosition("4k3/8/8/8/8/8/8/KQ6 w - - 0 1"));
        EXPECT_EQ(probe.status, ProbeStatus::Failed);
        EXPECT_FALSE(probe.message.empty());
    }
}

TEST_F(SyzygyTablesTest, DamagedFilesAreRefusedAndTheRestStillServe) {
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing. Each gets
        // the path of the scratch copy.
        void (*damage)(const std::string&);
    } damages[] = {
        {"cut to half", [](const std::string& f) { TruncateFile(f, 1232 / 2); }},
        {"empty", [](const std::string& f) { TruncateFile(f, 0); }},
        {"wrong start", [](const std::string& f) { OverwriteBytes(f, 0, 4); }},
        {"a DTZ file that is not one", [](const std::string& f) {
             // Swaps the last letter, so KBvKB.rtbw becomes KBvKB.rtbz: WDL contents under a DTZ
             // name. It must be listed as damaged and leave HasDtz false.
             std::filesystem::rename(f, f.substr(0, f.size() - 1) + "z");
         }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        ScratchFolder folder;
        folder.Copy(kSyzygyFolder + "/KRvK.rtbw");
        d.damage(folder.Copy(kSyzygyFolder + "/KBvKB.rtbw"));  // 1232 bytes

        SyzygyTables tables;
        ASSERT_TRUE(tables.Open(folder.Path())) << tables.Error();
        // Asserted because the next line reads element 0. KRvK is intact, so exactly one file may
        // be listed.
        ASSERT_EQ(tables.DamagedFiles().size(), 1u);
        EXPECT_NE(tables.DamagedFiles()[0].find("KBvKB"), std::string::npos) << tables.DamagedFiles()[0];
        EXPECT_FALSE(tables.HasDtz());
        // A refused file counts as an absent table, so its material is NotInTables while KRvK
        // still answers.
        EXPECT_EQ(tables.Probe(FenPosition("8/8/3k4/8/2b5/8/3B4/6K1 w - - 0 1")).status, ProbeStatus::NotInTables);
        EXPECT_EQ(tables.Probe(FenPosition("4k3/8/8/8/8/8/8/KR6 w - - 0 1")).result.outcome, TablebaseOutcome::Win);
    }
}

// With no good file left Open itself must fail, unlike above, where one intact table was enough
// for success.
TEST_F(SyzygyTablesTest, AFolderOfOnlyDamagedFilesSaysWhich) {
    ScratchFolder folder;
    TruncateFile(folder.Copy(kSyzygyFolder + "/KQvK.rtbw"), 100);
    SyzygyTables tables;
    EXPECT_FALSE(tables.Open(folder.Path()));
    EXPECT_NE(tables.Error().find("KQvK.rtbw is damaged"), std::string::npos) << tables.Error();
}

}  // namespace
}  // namespace quendric::test
