/*
 * Checks how endgame table answers from Syzygy and Gaviota are combined, worded for the panel, and
 * whether the two sets agree. The first test opens both through one Tablebases object, with a
 * deliberately thin Syzygy folder, and follows which source answers. Two tests need no table
 * files, as they probe with nothing open or build the probe results by hand. The last one
 * questions each set directly over thousands of three-piece positions. Tests that read the data
 * skip themselves when it is absent.
 */
#include <gtest/gtest.h>

#include "tablebase/Tablebases.h"
#include "tests/tablebase/TableFiles.h"

namespace quendric::test {
namespace {

const std::string kSyzygyFolder = QUENDRIC_SYZYGY_DATA;
const std::string kGaviotaFolder = QUENDRIC_GAVIOTA_DATA;

// One file stands for each whole set, so a folder that has it but lacks other tables is not
// skipped and fails in the probes instead.
bool BothSetsPresent() {
    return FolderHas(kSyzygyFolder, "KQvK.rtbw") && FolderHas(kGaviotaFolder, "kqk.gtb.cp4");
}

TEST(TablebasesTest, SyzygyAnswersFirstAndGaviotaFillsIn) {
    if (!BothSetsPresent()) GTEST_SKIP() << "Needs " << kSyzygyFolder << " and " << kGaviotaFolder;
    // Syzygy without the KQvK table, so that Gaviota must answer that one.
    ScratchFolder syzygy;
    syzygy.Copy(kSyzygyFolder + "/KRvK.rtbw");
    // This table lets Syzygy answer one case by itself: the rook against bishop position is a
    // draw, which is reported without a distance.
    syzygy.Copy(kSyzygyFolder + "/KRvKB.rtbw");
    // Declared after the scratch folder and so destroyed before it: the tables are gone by the
    // time their files are removed.
    Tablebases tables;
    ASSERT_TRUE(tables.OpenSyzygy(syzygy.Path())) << tables.Syzygy().Error();
    ASSERT_TRUE(tables.OpenGaviota(kGaviotaFolder)) << tables.Gaviota().Error();

    const struct {
        const char* fen;
        TablebaseSource source;
        const char* text;
    } cases[] = {
        // Syzygy holds K+R v K but has no DTZ here: Gaviota gives the distance to mate.
        {"k7/8/1K6/8/8/8/8/7R w - - 0 1", TablebaseSource::Gaviota, "Win, mate in 1"},
        {"8/8/8/4k3/8/8/8/R3K3 w - - 0 1", TablebaseSource::Gaviota, "Win, mate in 14"},
        {"8/8/8/4k3/8/8/8/R3K3 b - - 0 1", TablebaseSource::Gaviota, "Loss, mated in 14"},
        {"k7/8/1K6/8/8/8/7Q/8 w - - 0 1", TablebaseSource::Gaviota, "Win, mate in 1"},
        {"k7/8/1K6/8/8/8/8/7Q b - - 0 1", TablebaseSource::Gaviota, "Loss, mated in 1"},
        {"k6Q/8/1K6/8/8/8/8/8 b - - 0 1", TablebaseSource::Gaviota, "Loss, checkmated"},
        {"8/8/3k4/8/2b5/8/8/R5K1 w - - 0 1", TablebaseSource::Syzygy, "Draw"},
    };
    for (const auto& c : cases) {
        // Names the position in each failure message, since all cases share the same assertion
        // lines.
        SCOPED_TRACE(c.fen);
        const TablebaseProbe probe = tables.Probe(FenPosition(c.fen));
        // The result is read only after a hit. A miss ends the whole test here, so later cases are
        // not tried.
        ASSERT_EQ(probe.status, ProbeStatus::Found) << probe.message;
        EXPECT_EQ(probe.result.source, c.source);
        EXPECT_EQ(TablebasePanelText(probe), c.text);
    }

    // Neither has it: both reasons are given.
    const TablebaseProbe missing = tables.Probe(FenPosition("8/8/3k4/8/2n5/8/8/R5K1 w - - 0 1"));
    // The knight ending was not copied into the Syzygy folder, and the message must name both
    // sets.
    EXPECT_EQ(missing.status, ProbeStatus::NotInTables);
    EXPECT_NE(TablebasePanelText(missing).find("Syzygy"), std::string::npos) << missing.message;
    EXPECT_NE(TablebasePanelText(missing).find("Gaviota"), std::string::npos) << missing.message;

    // More pieces than either holds: one short reason, not one per set.
    const TablebaseProbe start = tables.Probe(Position::Start());
    EXPECT_EQ(start.status, ProbeStatus::NotInTables);
    // The start position has 32 pieces, and the limit of 4 is the largest count over both sets,
    // not a limit for each.
    EXPECT_EQ(TablebasePanelText(start), "32 pieces: the tables hold at most 4");
}

TEST(TablebasesTest, NothingOpenIsSaid) {
    Tablebases tables;
    const TablebaseProbe probe = tables.Probe(FenPosition("k7/8/1K6/8/8/8/7Q/8 w - - 0 1"));
    // Failed keeps having no tables apart from NotInTables, which means open tables lack the
    // position.
    EXPECT_EQ(probe.status, ProbeStatus::Failed);
    EXPECT_EQ(TablebasePanelText(probe), "No endgame tables are open");
}

TEST(TablebasesTest, PanelTextOfDistancesAndFiftyMoveDraws) {
    auto text = [](TablebaseOutcome outcome, bool cursed, std::optional<int> distance, TablebaseSource source) {
        // The probe is filled in directly, so these lines test the wording alone.
        return TablebasePanelText(TablebaseProbe::Found({outcome, cursed, distance, source}));
    };
    EXPECT_EQ(text(TablebaseOutcome::Win, false, 13, TablebaseSource::Syzygy), "Win, DTZ 13");
    EXPECT_EQ(text(TablebaseOutcome::Loss, false, std::nullopt, TablebaseSource::Syzygy), "Loss");
    // The cursed flag adds the fifty-move remark to a draw, and an empty distance leaves the
    // number out rather than showing a zero.
    EXPECT_EQ(text(TablebaseOutcome::Draw, true, std::nullopt, TablebaseSource::Syzygy), "Draw (fifty-move rule)");
    EXPECT_EQ(text(TablebaseOutcome::Draw, true, 120, TablebaseSource::Syzygy), "Draw (fifty-move rule), DTZ 120");
    // The source decides what the number is called: 13 from Syzygy reads "DTZ 13", while 16 from
    // Gaviota reads "mate in 16".
    EXPECT_EQ(text(TablebaseOutcome::Win, false, 16, TablebaseSource::Gaviota), "Win, mate in 16");
}

// Two independent sets must agree on every 3-piece position they both hold.
TEST(TablebasesTest, SyzygyAndGaviotaAgreeOnThreePieceEndings) {
    if (!BothSetsPresent()) GTEST_SKIP() << "Needs " << kSyzygyFolder << " and " << kGaviotaFolder;
    // The sets are opened separately because Tablebases would let one fill in for the other and
    // hide a missing or differing answer.
    SyzygyTables syzygy;
    GaviotaTables gaviota;
    ASSERT_TRUE(syzygy.Open(kSyzygyFolder)) << syzygy.Error();
    ASSERT_TRUE(gaviota.Open(kGaviotaFolder)) << gaviota.Error();

    int compared = 0;
    int decisive = 0;
    int draws = 0;
    for (PieceType extra : {PieceType::Queen, PieceType::Rook, PieceType::Pawn, PieceType::Knight}) {
        for (Color owner : {Color::White, Color::Black}) {
            for (int whiteKing : {0, 27, 36, 62}) {
                for (int piece = 0; piece < 64; ++piece) {
                    // Every third square keeps the run short: 22 squares for the black king, so at
                    // most 4 x 2 x 4 x 64 x 22 x 2 = 90112 positions before the unusable ones are
                    // dropped.
                    for (int blackKing = 0; blackKing < 64; blackKing += 3) {
                        // Two pieces cannot share a square, and a later Put would land on an
                        // earlier one.
                        if (piece == whiteKing || blackKing == whiteKing || blackKing == piece) continue;
                        for (Color toMove : {Color::White, Color::Black}) {
                            Position position;
                            position.Put(Square(whiteKing), Piece(Color::White, PieceType::King));
                            position.Put(Square(piece), Piece(owner, extra));
                            position.Put(Square(blackKing), Piece(Color::Black, PieceType::King));
                            position.SetSideToMove(toMove);
                            // Positions that Position itself objects to must go before the probes,
                            // as the assertions below demand an answer from both sets.
                            if (!position.Problem().empty()) continue;
                            const TablebaseProbe a = syzygy.Probe(position);
                            const TablebaseProbe b = gaviota.Probe(position);
                            ASSERT_EQ(a.status, ProbeStatus::Found) << a.message;
                            ASSERT_EQ(b.status, ProbeStatus::Found) << b.message;
                            // Only win, draw or loss is compared. The distances differ by nature,
                            // one counting to a zeroing move and the other to mate.
                            ASSERT_EQ(a.result.outcome, b.result.outcome)
                                << "white king " << Square(whiteKing).Name() << ", piece of "
                                << (owner == Color::White ? "White" : "Black") << " " << Square(piece).Name()
                                << ", black king " << Square(blackKing).Name();
                            ++compared;
                            // The comparison adds 1 or 0, so decisive and draws together make up
                            // compared.
                            decisive += a.result.outcome != TablebaseOutcome::Draw;
                            draws += a.result.outcome == TablebaseOutcome::Draw;
                        }
                    }
                }
            }
        }
    }
    // Both outcomes must have come up, or the comparison proved little.
    EXPECT_GT(compared, 20000);
    // These floors catch a loop that skips nearly everything, or sets that give one outcome
    // throughout, either of which would otherwise pass unnoticed.
    EXPECT_GT(decisive, 2000);
    EXPECT_GT(draws, 1000);
}

}  // namespace
}  // namespace quendric::test
