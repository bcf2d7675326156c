// Chess960 on the Position: the numbered start positions, leaf counts of all 960 of them and of
// mid-game positions against Debian's stockfish, and the castling cases one by one.
#include "core/Chess960.h"
#include "core/Position.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace quendric {
namespace {

// The sanitizer build is many times slower: it counts the table one ply less deep and leaves
// depth 5 to the normal build.
#ifdef QUENDRIC_SANITIZED_BUILD
constexpr int kTableDepth = 3;
#else
constexpr int kTableDepth = 4;
#endif

struct PerftRow {
    std::string label;  // a start position's number, or "mid..." for a position of a game
    std::string fen;
    std::vector<std::uint64_t> counts;  // depth 1, 2, ...
};

// The table tests/core/data/make_chess960_perft.py made with stockfish.
std::vector<PerftRow> ReadPerftTable() {
    std::vector<PerftRow> rows;
    std::ifstream in(QUENDRIC_CHESS960_PERFT);
    for (std::string line; std::getline(in, line);) {
        const std::size_t bar = line.find('|');
        const std::size_t second = line.find('|', bar + 1);
        if (bar == std::string::npos || second == std::string::npos) continue;
        PerftRow row{line.substr(0, bar), line.substr(bar + 1, second - bar - 1), {}};
        std::istringstream counts(line.substr(second + 1));
        for (std::uint64_t n; counts >> n;) row.counts.push_back(n);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool IsStartRow(const PerftRow& row) { return row.label.rfind("mid", 0) != 0; }

TEST(Chess960Start, KnownNumbersAndTheRange) {
    const std::map<int, std::string> known = {
        {0, "BBQNNRKR"}, {1, "BQNBNRKR"}, {518, "RNBQKBNR"}, {959, "RKRNNQBB"}};
    for (const auto& [number, rank] : known) EXPECT_EQ(Chess960BackRank(number), rank) << number;
    for (int outside : {-1, 960, 100000}) {
        EXPECT_EQ(Chess960BackRank(outside), "") << outside;
        EXPECT_FALSE(Chess960Start(outside).has_value()) << outside;
    }
}

TEST(Chess960Start, EveryNumberIsItsOwnLegalStart) {
    std::set<std::string> ranks;
    for (int number = 0; number < kChess960Count; ++number) {
        const std::string rank = Chess960BackRank(number);
        ranks.insert(rank);
        const std::size_t king = rank.find('K');
        ASSERT_NE(king, std::string::npos) << number;
        EXPECT_LT(rank.find('R'), king) << rank;
        EXPECT_GT(rank.rfind('R'), king) << rank;
        EXPECT_NE(rank.find('B') % 2, rank.rfind('B') % 2) << rank << ": bishops on one colour";
        const std::optional<Position> pos = Chess960Start(number);
        ASSERT_TRUE(pos.has_value());
        EXPECT_TRUE(pos->IsChess960());
        EXPECT_EQ(pos->Problem(), "");
        EXPECT_EQ(pos->Castling(), kAllCastling);
        EXPECT_EQ(Chess960Number(*pos), number);
    }
    EXPECT_EQ(ranks.size(), 960u);
    // The standard start is number 518 also when it castles the standard way; a start after a
    // move is no start at all.
    EXPECT_EQ(Chess960Number(Position::Start()), kChess960StandardNumber);
    Position moved = *Chess960Start(7);
    moved.Play(*ParseCoordinate(moved, "e2e4"));
    EXPECT_FALSE(Chess960Number(moved).has_value());
}

TEST(Chess960Start, RandomNumbersRepeatWithTheSeedAndCoverTheRange) {
    std::mt19937_64 first(42), second(42);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int number = RandomChess960Number(first);
        ASSERT_EQ(number, RandomChess960Number(second));
        ASSERT_GE(number, 0);
        ASSERT_LT(number, kChess960Count);
        seen.insert(number);
    }
    EXPECT_GT(seen.size(), 900u);
    const int unseeded = RandomChess960Number();
    EXPECT_TRUE(unseeded >= 0 && unseeded < kChess960Count);
}

// Every row of the table counts as stockfish counted it, at the depths from `low` to `high`.
void ExpectTableCounts(int low, int high) {
    const std::vector<PerftRow> rows = ReadPerftTable();
    ASSERT_EQ(rows.size(), 970u) << "the table " << QUENDRIC_CHESS960_PERFT << " did not read";
    for (const PerftRow& row : rows) {
        std::string error;
        const std::optional<Position> pos = ReadFen(row.fen, &error);
        ASSERT_TRUE(pos.has_value()) << row.label << ": " << error;
        for (int depth = low; depth <= static_cast<int>(row.counts.size()) && depth <= high; ++depth)
            EXPECT_EQ(pos->Perft(depth), row.counts[depth - 1]) << row.label << " " << row.fen << " depth " << depth;
    }
}

// The table's start positions are laid out as their numbers say, by a second layout of its own.
TEST(Chess960Perft, TheTableStartsAreTheNumberedStarts) {
    for (const PerftRow& row : ReadPerftTable()) {
        if (!IsStartRow(row)) continue;
        const Position start = *Chess960Start(std::stoi(row.label));
        EXPECT_EQ(ToShredderFen(start), row.fen) << row.label;
        EXPECT_EQ(start.Key(), ReadFen(row.fen)->Key()) << row.label;
    }
}

TEST(Chess960Perft, EveryStartAndTheGamePositionsToDepthFour) { ExpectTableCounts(1, kTableDepth); }

TEST(Chess960Perft, TheSampleAndTheGamePositionsAtDepthFive) {
#ifdef QUENDRIC_SANITIZED_BUILD
    GTEST_SKIP() << "depth 5 is counted in the normal build";
#endif
    ExpectTableCounts(5, 5);
}

// Leaf counts below each first move, as stockfish's "go perft" prints them ("b1a1: 1234"), from
// a few start positions and the positions random moves lead to from them; empty without it.
class Stockfish {
public:
    static constexpr const char* kPath = "/usr/games/stockfish";
    static bool Present() { return access(kPath, X_OK) == 0; }

    // One map of first move to count for each FEN, in order.
    static std::vector<std::map<std::string, std::uint64_t>> Divide(const std::vector<std::string>& fens, int depth) {
        char name[] = "/tmp/quendric_chess960_XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) return {};
        std::string commands = "uci\nsetoption name UCI_Chess960 value true\n";
        for (const std::string& fen : fens)
            commands += "position fen " + fen + "\ngo perft " + std::to_string(depth) + "\n";
        commands += "quit\n";
        const bool written = write(fd, commands.data(), commands.size()) == static_cast<ssize_t>(commands.size());
        close(fd);
        std::vector<std::map<std::string, std::uint64_t>> answers;
        FILE* pipe = written ? popen((std::string(kPath) + " < " + name + " 2>/dev/null").c_str(), "r") : nullptr;
        std::map<std::string, std::uint64_t> current;
        char line[512];
        while (pipe && std::fgets(line, sizeof line, pipe)) {
            char move[16];
            unsigned long long count = 0;
            if (std::sscanf(line, "Nodes searched: %llu", &count) == 1) {
                answers.push_back(std::move(current));
                current.clear();
            } else if (std::sscanf(line, "%15[a-h1-8qrbn]: %llu", move, &count) == 2) {
                current[move] = count;
            }
        }
        if (pipe) pclose(pipe);
        unlink(name);
        return answers;
    }
};

std::map<std::string, std::uint64_t> OurDivide(const Position& pos, int depth) {
    std::map<std::string, std::uint64_t> counts;
    for (Move m : pos.LegalMoves()) {
        Position next = pos;
        next.Play(m);
        counts[ToCoordinate(m)] = next.Perft(depth - 1);
    }
    return counts;
}

// Positions a few random moves into some start positions, kept while a side may still castle.
std::vector<Position> SamplePositions() {
    std::vector<Position> sample;
    std::mt19937_64 random(960);
    for (int number : {0, 104, 357, 518, 711, 959}) {
        const Position start = *Chess960Start(number);
        sample.push_back(start);
        for (int game = 0; game < 3; ++game) {
            Position pos = start;
            for (int ply = 0; ply < 12; ++ply) {
                const MoveList moves = pos.LegalMoves();
                if (moves.empty()) break;
                Position next = pos;
                next.Play(moves[static_cast<int>(random() % static_cast<std::uint64_t>(moves.size()))]);
                if (!next.Castling()) break;
                pos = next;
            }
            sample.push_back(pos);
        }
    }
    return sample;
}

// Live, on positions the table does not hold: the count below every first move, written the
// way a Chess960 engine writes castling (the king onto its rook).
TEST(Chess960Perft, EachFirstMoveCountsAsStockfishCountsIt) {
    if (!Stockfish::Present()) GTEST_SKIP() << Stockfish::kPath << " is not installed";
    const std::vector<Position> sample = SamplePositions();
    std::vector<std::string> fens;
    for (const Position& pos : sample) fens.push_back(ToFen(pos));
    constexpr int kDepth = 3;
    const auto theirs = Stockfish::Divide(fens, kDepth);
    ASSERT_EQ(theirs.size(), sample.size()) << "stockfish did not answer every position";
    int castlings = 0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        EXPECT_EQ(OurDivide(sample[i], kDepth), theirs[i]) << fens[i];
        for (Move m : sample[i].LegalMoves()) castlings += sample[i].IsCastling(m);
    }
    // The sample is worth something only if castling is among its moves.
    EXPECT_GT(castlings, 0);
}

struct CastlingCase {
    const char* name;
    const char* fen;
    const char* move;   // the king onto its rook
    const char* san;    // "" when the castling is not legal
    const char* after;  // the FEN after it
};

const CastlingCase kCastlingCases[] = {
    {"king_b1_long", "4k3/8/8/8/8/8/8/RK6 w A - 0 1", "b1a1", "O-O-O", "4k3/8/8/8/8/8/8/2KR4 b - - 1 1"},
    {"king_g1_short_does_not_move", "4k3/8/8/8/8/8/8/6KR w H - 0 1", "g1h1", "O-O", "4k3/8/8/8/8/8/8/5RK1 b - - 1 1"},
    {"king_g1_long_across_the_rank", "4k3/8/8/8/8/8/8/R5K1 w A - 0 1", "g1a1", "O-O-O", "4k3/8/8/8/8/8/8/2KR4 b - - 1 1"},
    {"rook_next_to_the_king_swaps", "4k3/8/8/8/8/8/8/5KR1 w G - 0 1", "f1g1", "O-O", "4k3/8/8/8/8/8/8/5RK1 b - - 1 1"},
    {"king_c1_long_does_not_move", "4k3/8/8/8/8/8/8/1RK5 w B - 0 1", "c1b1", "O-O-O", "4k3/8/8/8/8/8/8/2KR4 b - - 1 1"},
    {"black_king_b8_short_with_check", "1k5r/8/8/8/8/5K2/8/8 b h - 3 7", "b8h8", "O-O+", "5rk1/8/8/8/8/5K2/8/8 w - - 4 8"},
    {"king_passes_an_attacked_square", "4r1k1/8/8/8/8/8/8/1K5R w H - 0 1", "b1h1", "", ""},
    {"king_lands_on_an_attacked_square", "6rk/7p/8/8/8/8/8/1K5R w H - 0 1", "b1h1", "", ""},
    {"king_in_check", "1r2k3/8/8/8/8/8/8/1K5R w H - 0 1", "b1h1", "", ""},
    {"rook_shields_the_king_from_a_rook", "k7/8/8/8/8/8/8/rRK5 w B - 0 1", "c1b1", "", ""},
    {"rook_path_blocked", "4k3/8/8/8/8/8/8/RN4K1 w A - 0 1", "g1a1", "", ""},
    {"king_target_taken_by_another_piece", "4k3/8/8/8/8/8/8/1K4NR w H - 0 1", "b1h1", "", ""},
    {"rook_target_taken_by_another_piece", "4k3/8/8/8/8/8/8/R2NK3 w A - 0 1", "e1a1", "", ""},
    {"no_right_left", "4k3/8/8/8/8/8/8/1K5R w - - 0 1", "b1h1", "", ""},
};

TEST(Chess960Castling, EachCaseIsLegalOrNotAndEndsWhereItShould) {
    for (const CastlingCase& c : kCastlingCases) {
        std::string error;
        const std::optional<Position> read = ReadChess960Fen(c.fen, &error);
        ASSERT_TRUE(read.has_value()) << c.name << ": " << error;
        const Position& pos = *read;
        const Move move(*Square::Parse(std::string_view(c.move).substr(0, 2)),
                        *Square::Parse(std::string_view(c.move).substr(2, 2)));
        const bool legal = *c.san != '\0';
        EXPECT_EQ(pos.IsLegal(move), legal) << c.name;
        EXPECT_EQ(pos.LegalMoves().Contains(move), legal) << c.name;
        EXPECT_EQ(ParseCoordinate(pos, c.move).has_value(), legal) << c.name;
        std::string_view plainSan = c.san;
        if (!plainSan.empty() && plainSan.back() == '+') plainSan.remove_suffix(1);
        EXPECT_EQ(ParseSan(pos, plainSan.empty() ? "O-O" : plainSan) == std::optional<Move>(move), legal) << c.name;
        if (!legal) continue;
        EXPECT_TRUE(pos.IsCastling(move)) << c.name;
        EXPECT_EQ(ToSan(pos, move), c.san) << c.name;
        EXPECT_EQ(ToCoordinate(move), c.move) << c.name;
        Position after = pos;
        after.Play(move);
        EXPECT_EQ(ToFen(after), c.after) << c.name;
        EXPECT_EQ(after.Key(), ReadChess960Fen(c.after)->Key()) << c.name;
        EXPECT_EQ(after.At(pos.CastlingKingTarget(move)).type(), PieceType::King) << c.name;
        EXPECT_EQ(after.At(pos.CastlingRookTarget(move)).type(), PieceType::Rook) << c.name;
    }
}

TEST(Chess960Castling, RightsGoWithTheKingAndTheirOwnRooks) {
    struct RightsCase {
        const char* name;
        const char* fen;
        const char* move;
        const char* after;
    };
    const RightsCase cases[] = {
        {"rook_moves", "4k3/8/8/8/8/8/8/RK5R w HA - 0 1", "a1a2", "4k3/8/8/8/8/8/R7/1K5R b K - 1 1"},
        {"rook_captured_on_its_square", "r3k2r/8/8/8/8/8/8/RK5R b HAha - 0 1", "h8h1",
         "r3k3/8/8/8/8/8/8/RK5r w Qq - 0 2"},
        {"king_moves", "r2k3r/8/8/8/8/8/8/RK5R b HAha - 0 1", "d8d7", "r6r/3k4/8/8/8/8/8/RK5R w KQ - 1 2"},
        {"other_rook_moves", "4k3/8/8/8/8/8/8/RKR5 w A - 0 1", "c1c2", "4k3/8/8/8/8/8/2R5/RK6 b Q - 1 1"},
        {"inner_rook_keeps_its_letter", "4k3/8/8/8/8/8/8/1RK3RR w G - 0 1", "b1b2", "4k3/8/8/8/8/8/1R6/2K3RR b G - 1 1"},
    };
    for (const RightsCase& c : cases) {
        const std::optional<Position> pos = ReadFen(c.fen);
        ASSERT_TRUE(pos.has_value()) << c.name;
        EXPECT_TRUE(pos->IsChess960()) << c.name;
        const std::optional<Move> move = ParseCoordinate(*pos, c.move);
        ASSERT_TRUE(move.has_value()) << c.name;
        Position after = *pos;
        after.Play(*move);
        EXPECT_EQ(ToFen(after), c.after) << c.name;
        EXPECT_EQ(after.Key(), ReadFen(c.after)->Key()) << c.name;
    }
}

// Movers that write castling as the king's move to its square after castling are read too,
// where that is no ordinary king move.
TEST(Chess960Castling, TheKingsTargetSquareNamesTheCastlingToo) {
    struct TargetCase {
        const char* fen;
        const char* text;
        const char* move;  // "" when nothing is legal
    };
    const TargetCase cases[] = {
        {"4k3/8/8/8/8/8/8/R5K1 w A - 0 1", "g1c1", "g1a1"},
        {"4k3/8/8/8/8/8/8/1K5R w H - 0 1", "b1g1", "b1h1"},
        {"4k3/8/8/8/8/8/8/RK6 w A - 0 1", "b1c1", "b1c1"},    // an ordinary king move comes first
        {"4k3/8/8/8/8/8/8/1K4NR w H - 0 1", "b1g1", ""},      // no castling: g1 is taken
        {"4k3/8/8/8/8/8/8/R5K1 w A - 0 1", "g1b1", ""},      // not where castling puts the king
    };
    for (const TargetCase& c : cases) {
        const std::optional<Move> move = ParseCoordinate(*ReadChess960Fen(c.fen), c.text);
        EXPECT_EQ(move ? ToCoordinate(*move) : "", c.move) << c.fen << " " << c.text;
    }
    // In SAN only O-O and O-O-O name it: not the king "taking" its rook.
    const Position pos = *ReadChess960Fen("4k3/8/8/8/8/8/8/1K5R w H - 0 1");
    for (const char* san : {"Kh1", "Kxh1", "Kg1"}) EXPECT_FALSE(ParseSan(pos, san).has_value()) << san;
    EXPECT_EQ(ToCoordinate(*ParseSan(pos, "O-O")), "b1h1");
}

// Rights given by hand that do not fit the board castle nowhere: a king off its back rank, a
// rook on the other wing or on another rank.
TEST(Chess960Castling, RightsThatDoNotFitTheBoardGiveNoCastling) {
    struct HandCase {
        const char* name;
        const char* king;
        const char* rook;
        CastlingRight right;
    };
    const HandCase cases[] = {
        {"king_off_its_rank", "b2", "h1", kWhiteShort},
        {"rook_on_the_other_wing", "e1", "a1", kWhiteShort},
        {"rook_on_another_rank", "b1", "h2", kWhiteShort},
        {"black_rook_for_the_long_wing_right_of_the_king", "c8", "h8", kBlackLong},
    };
    for (const HandCase& c : cases) {
        Position pos;
        pos.SetChess960(true);
        const Color side = c.right == kBlackLong || c.right == kBlackShort ? Color::Black : Color::White;
        pos.Put(*Square::Parse(c.king), Piece(side, PieceType::King));
        pos.Put(*Square::Parse(side == Color::White ? "e8" : "e1"), Piece(~side, PieceType::King));
        pos.Put(*Square::Parse(c.rook), Piece(side, PieceType::Rook));
        pos.SetSideToMove(side);
        pos.SetCastlingRook(c.right, *Square::Parse(c.rook));
        pos.SetCastling(c.right);
        ASSERT_EQ(pos.Problem(), "") << c.name;
        for (Move m : pos.LegalMoves()) EXPECT_FALSE(pos.IsCastling(m)) << c.name << " " << ToCoordinate(m);
    }
}

// A standard position castles as before: the king two squares, "e1g1", the rook beside it.
TEST(Chess960Castling, AStandardPositionKeepsTheKingsTwoSquareMove) {
    const Position pos = *ReadFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    EXPECT_FALSE(pos.IsChess960());
    EXPECT_TRUE(ParseCoordinate(pos, "e1g1").has_value());
    EXPECT_FALSE(ParseCoordinate(pos, "e1h1").has_value());
    EXPECT_EQ(ToCoordinate(*ParseSan(pos, "O-O-O")), "e1c1");
    // The same board known to be Chess960 castles the king onto its rook.
    const Position chess960 = *ReadChess960Fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    EXPECT_TRUE(chess960.IsChess960());
    EXPECT_EQ(ToCoordinate(*ParseSan(chess960, "O-O-O")), "e1a1");
    EXPECT_FALSE(ParseCoordinate(chess960, "e1h1") == std::nullopt);
    EXPECT_EQ(pos.Key(), chess960.Key());
    EXPECT_EQ(ToFen(chess960), "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    EXPECT_EQ(pos.Perft(3), chess960.Perft(3));
}

}  // namespace
}  // namespace quendric
