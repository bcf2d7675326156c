// Times endgame table probes: a Syzygy WDL probe and a Gaviota DTM probe, each the median over
// batches of varied positions (so that the tables' caches see new blocks), plus the first probe
// after opening, which maps or reads the table. Goal: under 1 ms a probe.
//
// bench_tablebase [syzygy folder] [gaviota folder]
#include "bench/MedianTime.h"
#include "tablebase/GaviotaTables.h"
#include "tablebase/SyzygyTables.h"

#include <cstdio>
#include <random>
#include <vector>

using namespace quendric;

namespace {

// Split evenly over three kinds of material, so a set holds 3 * 333 = 999 positions, not 1000.
constexpr int kBatch = 1000;
constexpr int kRuns = 21;

// Legal positions of the two kings, White's pieces and Black's, side to move at random.
std::vector<Position> RandomPositions(std::mt19937& random, const std::vector<Piece>& extras, int count) {
    // Draws whole positions and throws away the unusable ones until count are kept, so the result
    // has exactly that size. Material that can never give a legal position would loop for ever.
    std::vector<Position> positions;
    std::uniform_int_distribution<int> square(0, 63);
    while (static_cast<int>(positions.size()) < count) {
        Position position;
        position.Put(Square(square(random)), Piece(Color::White, PieceType::King));
        bool clash = false;
        auto place = [&](Piece piece) {
            const Square at(square(random));
            // A clash only marks the position; the remaining pieces are still drawn, and the test
            // at the end of the loop discards it.
            if (!position.At(at).IsNone()) clash = true;
            else position.Put(at, piece);
        };
        place(Piece(Color::Black, PieceType::King));
        for (Piece extra : extras) place(extra);
        position.SetSideToMove(random() % 2 ? Color::White : Color::Black);
        if (!clash && position.Problem().empty()) positions.push_back(position);
    }
    return positions;
}

// A template, so that both table classes can be timed by the same code; each needs only a Probe
// whose result has a status.
template <typename Tables>
void TimeProbes(const char* what, const Tables& tables, const std::vector<Position>& positions) {
    int found = 0;
    // found is cleared before each batch, so the printed count is that of one batch. Without this,
    // 21 batches of 999 could add up to 20979.
    const double ms = bench::MedianMs(
        kRuns, [&] { found = 0; },
        [&] {
            // Positions without an answer are timed as well and count in the average, so read the
            // time together with the number answered.
            for (const Position& position : positions) found += tables.Probe(position).status == ProbeStatus::Found;
        });
    std::printf("%-34s %8.4f ms a probe (median of %d batches of %zu; %d answered)\n", what,
                ms / static_cast<double>(positions.size()), kRuns, positions.size(), found);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string syzygyFolder = argc > 1 ? argv[1] : QUENDRIC_SYZYGY_DATA;
    const std::string gaviotaFolder = argc > 2 ? argv[2] : QUENDRIC_GAVIOTA_DATA;
    // The fixed seed repeats the same positions from run to run, which keeps timings comparable.
    std::mt19937 random(20261216);
    const Piece whiteQueen(Color::White, PieceType::Queen), whiteRook(Color::White, PieceType::Rook),
        whitePawn(Color::White, PieceType::Pawn), blackRook(Color::Black, PieceType::Rook),
        blackBishop(Color::Black, PieceType::Bishop);

    std::vector<Position> threePieces;
    // The first element must name its type: the list's element type is deduced from it, and the
    // bare braces after it follow.
    for (const auto& extras : {std::vector<Piece>{whiteQueen}, {whiteRook}, {whitePawn}})
        for (const Position& p : RandomPositions(random, extras, kBatch / 3)) threePieces.push_back(p);
    std::vector<Position> fourPieces;
    for (const auto& extras : {std::vector<Piece>{whiteRook, blackBishop}, {whiteQueen, blackRook}, {whitePawn, blackRook}})
        for (const Position& p : RandomPositions(random, extras, kBatch / 3)) fourPieces.push_back(p);

    SyzygyTables syzygy;
    // One run only, because a table can be opened for the first time just once; the median of one
    // is that time itself.
    double firstMs = bench::MedianMs(1, [] {}, [&] {
        if (syzygy.Open(syzygyFolder)) syzygy.Probe(fourPieces.front());
    });
    // Tables that do not open print their error and the program goes on, so either kind can be
    // timed alone.
    if (!syzygy.IsOpen()) {
        std::printf("Syzygy: %s\n", syzygy.Error().c_str());
    } else {
        std::printf("%-34s %8.4f ms\n", "Syzygy open and first probe", firstMs);
        TimeProbes("Syzygy WDL, 3 pieces", syzygy, threePieces);
        TimeProbes("Syzygy WDL, 4 pieces", syzygy, fourPieces);
    }

    GaviotaTables gaviota;
    firstMs = bench::MedianMs(1, [] {}, [&] {
        if (gaviota.Open(gaviotaFolder)) gaviota.Probe(threePieces.front());
    });
    if (!gaviota.IsOpen()) {
        std::printf("Gaviota: %s\n", gaviota.Error().c_str());
    } else {
        std::printf("%-34s %8.4f ms\n", "Gaviota open and first probe", firstMs);
        TimeProbes("Gaviota DTM, 3 pieces", gaviota, threePieces);
    }
    return 0;
}
