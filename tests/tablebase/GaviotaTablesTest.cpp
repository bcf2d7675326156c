/*
 * Checks the Gaviota reader against real three-piece tables: known endings, a whole mating line,
 * positions it must decline, missing folders and damaged files. The tests open a folder, probe
 * positions given as FEN or built piece by piece, and compare status, outcome and distance. Damage
 * is done to copies in a scratch folder, beside an intact table that must go on answering.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tablebase/GaviotaTables.h"
#include "tests/tablebase/TableFiles.h"

namespace quendric::test {
namespace {

const std::string kGaviotaFolder = QUENDRIC_GAVIOTA_DATA;

// A skip in SetUp keeps the test body from running, so a machine without the tables reports
// skipped tests, not failures. Only the KQvK file is looked for; the other tables are expected
// beside it.
class GaviotaTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FolderHas(kGaviotaFolder, "kqk.gtb.cp4"))
            GTEST_SKIP() << "No Gaviota tables in " << kGaviotaFolder << " (Debian package gaviotatb)";
    }
};

// The outcome is for the side to move. mateIn counts the winner's moves, not single turns: 0 is a
// king already mated, and a draw has no distance at all.
struct DtmCase {
    const char* what;
    const char* fen;
    TablebaseOutcome outcome;
    std::optional<int> mateIn;
};

TEST_F(GaviotaTablesTest, DistanceToMateOfKnownEndings) {
    GaviotaTables tables;
    ASSERT_TRUE(tables.Open(kGaviotaFolder)) << tables.Error();
    EXPECT_EQ(tables.LargestPieceCount(), 3);

    // The cases cover both sides as winner and loser. Win 1 and Loss 1 are both one winning move
    // from the end: in the second case Black must first step to b8, and only then does the queen
    // mate.
    const DtmCase cases[] = {
        {"KQvK, Qh8 mates", "k7/8/1K6/8/8/8/7Q/8 w - - 0 1", TablebaseOutcome::Win, 1},
        {"KQvK, in check: Kb8 then Qh8 mates", "k7/8/1K6/8/8/8/8/7Q b - - 0 1", TablebaseOutcome::Loss, 1},
        {"KQvK, mated", "k6Q/8/1K6/8/8/8/8/8 b - - 0 1", TablebaseOutcome::Loss, 0},
        {"KQvK, Black has the queen", "8/7q/8/8/8/1k6/8/K7 b - - 0 1", TablebaseOutcome::Win, 1},
        {"KRvK, Rh8 mates", "k7/8/1K6/8/8/8/8/7R w - - 0 1", TablebaseOutcome::Win, 1},
        {"KRvK, the rook hangs", "8/8/8/8/8/8/1k6/1R5K b - - 0 1", TablebaseOutcome::Draw, std::nullopt},
        {"KPvK, rook pawn with the king in the corner", "k7/8/K7/P7/8/8/8/8 w - - 0 1", TablebaseOutcome::Draw,
         std::nullopt},
        {"KPvK, stalemate", "4k3/4P3/4K3/8/8/8/8/8 b - - 0 1", TablebaseOutcome::Draw, std::nullopt},
    };
    for (const DtmCase& c : cases) {
        // The assertions are shared by all cases, so the trace is what names the failing one.
        SCOPED_TRACE(c.what);
        const TablebaseProbe probe = tables.Probe(FenPosition(c.fen));
        // Stops here on any other status, since the result is only worth comparing when the
        // position was found.
        ASSERT_EQ(probe.status, ProbeStatus::Found) << probe.message;
        EXPECT_EQ(probe.result.outcome, c.outcome);
        EXPECT_EQ(probe.result.distance, c.mateIn);
        EXPECT_EQ(probe.result.source, TablebaseSource::Gaviota);
    }
}

// Follows one line to mate. From a win in 12, White picks a move after which Black is lost in 11,
// Black picks the reply that holds out longest, a win in 11 for White, and the loop goes on with
// 11.
TEST_F(GaviotaTablesTest, LongerMatesCountDownMoveByMove) {
    // The winner's best move takes one move off the mate; every reply of the loser keeps or
    // shortens it by at most one. Checked along a line picked by the tables themselves.
    GaviotaTables tables;
    ASSERT_TRUE(tables.Open(kGaviotaFolder)) << tables.Error();
    Position position = FenPosition("8/8/8/4k3/8/8/8/R3K3 w - - 0 1");
    TablebaseProbe probe = tables.Probe(position);
    ASSERT_EQ(probe.status, ProbeStatus::Found);
    ASSERT_EQ(probe.result.outcome, TablebaseOutcome::Win);
    // Read only after the outcome was asserted to be a win, because a draw has no distance.
    int mateIn = *probe.result.distance;
    // Keeps the test from passing on a line too short to show the countdown.
    EXPECT_GT(mateIn, 10);  // KRvK from the middle takes well over ten moves
    while (mateIn > 0) {
        // White: some move reaches "mated in mateIn - 1".
        std::optional<Position> best;
        for (Move move : position.LegalMoves()) {
            Position next = position;
            next.Play(move);
            const TablebaseProbe reply = tables.Probe(next);
            ASSERT_EQ(reply.status, ProbeStatus::Found);
            // When several moves keep the mate, the last one found is used; any of them would do.
            if (reply.result.outcome == TablebaseOutcome::Loss && *reply.result.distance == mateIn - 1) best = next;
        }
        ASSERT_TRUE(best.has_value()) << "no move keeps the mate in " << mateIn;
        position = *best;
        // Must come before the search for Black's replies: a mated side has none, so longest would
        // stay -1 and the check against 0 would fail.
        if (mateIn == 1) {
            EXPECT_TRUE(position.IsCheckmate());
            break;
        }
        // Black: the longest defence still loses in mateIn - 1.
        int longest = -1;
        Position slowest;
        for (Move move : position.LegalMoves()) {
            Position next = position;
            next.Play(move);
            const TablebaseProbe reply = tables.Probe(next);
            ASSERT_EQ(reply.status, ProbeStatus::Found);
            if (reply.result.outcome == TablebaseOutcome::Draw) continue;  // a rook capture
            EXPECT_EQ(reply.result.outcome, TablebaseOutcome::Win);
            // No reply may lengthen the mate; shorter ones are allowed, as Black may defend badly.
            EXPECT_LE(*reply.result.distance, mateIn - 1);
            // Distance and position change together, so slowest is the position that longest
            // belongs to; among equals the first is kept.
            if (*reply.result.distance > longest) longest = *reply.result.distance, slowest = next;
        }
        // Equality is needed: if even the best defence were shorter, the mate given before White's
        // move would have been too long.
        ASSERT_EQ(longest, mateIn - 1);
        position = slowest;
        --mateIn;
    }
}

// Both positions are legal chess but not in these tables: the first has three pieces yet a
// castling right, the second one piece too many. Any status but Found will do, as long as a
// message explains it.
TEST_F(GaviotaTablesTest, PositionsOutsideTheTablesAreNotProbed) {
    GaviotaTables tables;
    ASSERT_TRUE(tables.Open(kGaviotaFolder)) << tables.Error();
    const struct {
        const char* what;
        const char* fen;
    } cases[] = {
        {"castling rights", "r3k3/8/8/8/8/8/8/4K3 w q - 0 1"},
        {"four pieces", "8/8/3k4/8/2b5/8/8/R5K1 w - - 0 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TablebaseProbe probe = tables.Probe(FenPosition(c.fen));
        EXPECT_NE(probe.status, ProbeStatus::Found);
        EXPECT_FALSE(probe.message.empty());
    }
}

// A plain TEST without the fixture, so it also runs where no tables are installed. The error must
// name the folder, and probing after the failed Open must report Failed, even for a position that
// the tables would hold.
TEST(GaviotaTablesFolderTest, AMissingOrEmptyFolderIsReported) {
    ScratchFolder empty;
    for (const std::string& folder : {std::string("/nonexistent/quendric/gaviota"), empty.Path()}) {
        SCOPED_TRACE(folder);
        GaviotaTables tables;
        EXPECT_FALSE(tables.Open(folder));
        EXPECT_NE(tables.Error().find(folder), std::string::npos) << tables.Error();
        EXPECT_EQ(tables.Probe(FenPosition("k7/8/1K6/8/8/8/7Q/8 w - - 0 1")).status, ProbeStatus::Failed);
    }
}

// Each round copies two tables to a fresh folder, damages one, and probes it throughout. The
// damaged table may stay silent but must not give a wrong outcome.
TEST_F(GaviotaTablesTest, DamagedFilesGiveNoAnswerAndNoCrash) {
    // The size of the undamaged file, from which the cases work out where to cut or overwrite.
    const auto size = std::filesystem::file_size(kGaviotaFolder + "/kqk.gtb.cp4");
    const struct {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*damage)(const std::string&, std::uintmax_t);
        bool refusedAtOpen;  // the compressed blocks carry no checksum: only decoding can tell
    } damages[] = {
        {"cut to half", [](const std::string& f, std::uintmax_t n) { TruncateFile(f, n / 2); }, true},
        {"cut by a byte", [](const std::string& f, std::uintmax_t n) { TruncateFile(f, n - 1); }, true},
        {"cut short", [](const std::string& f, std::uintmax_t) { TruncateFile(f, 40); }, true},
        {"overwritten header", [](const std::string& f, std::uintmax_t) { OverwriteBytes(f, 0, 64); }, true},
        {"overwritten index", [](const std::string& f, std::uintmax_t) { OverwriteBytes(f, 44, 8); }, true},
        {"overwritten body", [](const std::string& f, std::uintmax_t n) { OverwriteBytes(f, n / 2, 512); }, false},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        ScratchFolder folder;
        folder.Copy(kGaviotaFolder + "/krk.gtb.cp4");
        // Damaged before Open, so the reader never sees this file whole; the installed table is
        // left as it was.
        d.damage(folder.Copy(kGaviotaFolder + "/kqk.gtb.cp4"), size);
        GaviotaTables tables;
        // One bad file does not make Open fail while another table is usable; it is listed in
        // DamagedFiles instead.
        ASSERT_TRUE(tables.Open(folder.Path())) << tables.Error();
        if (d.refusedAtOpen) {
            ASSERT_EQ(tables.DamagedFiles().size(), 1u);
            EXPECT_NE(tables.DamagedFiles()[0].find("kqk.gtb.cp4 is damaged"), std::string::npos)
                << tables.DamagedFiles()[0];
        }
        int answered = 0;
        // Every KQvK position the table answers must still be a loss for the bare king.
        for (int square = 0; square < 64; ++square) {
            // White's king stands in the corner with the queen beside it, so the bare king can
            // never take the queen. Every legal placement with Black to move is therefore lost,
            // unless it is stalemate.
            Position position;
            position.Put(Square::At(0, 0), Piece(Color::White, PieceType::King));
            position.Put(Square::At(1, 0), Piece(Color::White, PieceType::Queen));
            // Skips the two squares already taken, which leaves 62 placements. Some are illegal,
            // with the kings side by side, and need not be answered.
            if (!position.At(Square(square)).IsNone()) continue;
            position.Put(Square(square), Piece(Color::Black, PieceType::King));
            position.SetSideToMove(Color::Black);
            const TablebaseProbe probe = tables.Probe(position);
            // Stalemate is left out because it is a draw, so Loss would be the wrong expectation.
            if (probe.status == ProbeStatus::Found && !position.IsStalemate()) {
                EXPECT_EQ(probe.result.outcome, TablebaseOutcome::Loss) << Square(square).Name();
            }
            // Adds 1 for each position found, 0 otherwise.
            answered += probe.status == ProbeStatus::Found;
        }
        // A table refused at Open must answer nothing at all. With only the body overwritten, some
        // blocks may still decode, so no count is expected there.
        if (d.refusedAtOpen) {
            EXPECT_EQ(answered, 0);
        }
        // The sound table beside it still answers.
        EXPECT_EQ(tables.Probe(FenPosition("k7/8/1K6/8/8/8/8/7R w - - 0 1")).result.distance, 1);
    }
}

}  // namespace
}  // namespace quendric::test
