// The book reader against Polyglot's own tool: the moves and shares `polyglot dump-book` shows
// for positions of gnuchess's book are the ones Probe gives.
#include "book/PolyglotBook.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

namespace quendric::test {
namespace {

// Runs two fixtures on gnuchess's book. One has polyglot dump the book once for each colour,
// replays every dumped line from the start position, and collects the printed move percentages in
// a map keyed by position. Its tests then probe the book for those positions and compare the
// results, so both programs have to be installed. The other fixture needs only the book and checks
// a few facts about Probe directly. Tests skip when what they need is absent.
const char* const kGnuchessBook = "/usr/share/games/gnuchess/book.bin";

// Takes the first path that exists. An empty result makes SetUpTestSuite leave the map empty,
// which in turn makes SetUp skip.
std::string PolyglotProgram() {
    for (const char* path : {"/usr/games/polyglot", "/usr/bin/polyglot"})
        if (std::filesystem::exists(path)) return path;
    return "";
}

Position PlaySan(const std::vector<std::string>& sans) {
    Position pos = Position::Start();
    for (const std::string& san : sans) {
        const auto move = ParseSan(pos, san);
        if (!move) {
            // ADD_FAILURE marks the test failed without returning, which a function with a return
            // value needs; the caller gets the position reached so far.
            ADD_FAILURE() << "not a legal move here: " << san;
            break;
        }
        pos.Play(*move);
    }
    return pos;
}

// A position dump-book passes through, with the SAN and rounded percent of each book move it prints
// for the side it follows.
struct Shown {
    Position pos;
    std::map<std::string, int> moves;
};
using ShownMoves = std::map<std::uint64_t, Shown>;

// Our moves with their shares printed as dump-book prints them: the weight's fraction of the
// total times 100, in that order (0.575 * 100 prints 57), then rounded as printf rounds.
std::map<std::string, int> OurMoves(PolyglotBook& book, const Position& pos) {
    const std::vector<BookMove> moves = book.Probe(pos);
    double total = 0;
    for (const BookMove& m : moves) total += m.weight;
    std::map<std::string, int> ours;
    for (const BookMove& m : moves) {
        // When all weights are zero the total is zero too, and dividing by it would give NaN.
        const double share = total == 0 ? 0.0 : m.weight / total;
        EXPECT_NEAR(m.percent, share * 100, 1e-9);
        // In the default rounding mode nearbyint takes exact halves to the even number: weight 1
        // of 8 is 12.5 and becomes 12.
        ours[ToSan(pos, m.move)] = static_cast<int>(std::nearbyint(share * 100));
    }
    return ours;
}

// Returns void because ASSERT_TRUE leaves by a plain return. Entries from earlier lines and
// earlier calls stay in the map, so both colours gather in it.
void ReadDump(const std::string& path, ShownMoves& shown) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // the title
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;  // the line number
        Position pos = Position::Start();
        while (words >> word) {
            if (word.front() == '{') break;  // {trans: ...} or {cycle: ...}
            if (word.back() == '.') continue;  // a move number
            // Stays -1 for a move printed without a percentage, so that a printed 0 still counts
            // as a book move.
            int percent = -1;
            const std::size_t brace = word.find('{');
            if (brace != std::string::npos) {
                // atoi stops at the first character that is no digit: "e4{57}" gives 57, and the
                // resize then leaves "e4" for the lookup and the map.
                percent = std::atoi(word.c_str() + brace + 1);
                word.resize(brace);
            }
            const auto move = ParseSan(pos, word);
            ASSERT_TRUE(move) << "dump-book move " << word << " in: " << line;
            if (percent >= 0) {
                // Must come before Play, since the percentage belongs to the position the move is
                // made from. Lines that pass through the same position share one entry.
                Shown& at = shown[pos.Key()];
                at.pos = pos;
                at.moves[word] = percent;
            }
            pos.Play(*move);
        }
    }
}

class DumpBookComparisonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string polyglot = PolyglotProgram();
        if (polyglot.empty() || !std::filesystem::exists(kGnuchessBook)) return;
        const auto dir = std::filesystem::temp_directory_path();
        for (const char* color : {"white", "black"}) {
            // ctest runs each test of the suite in a process of its own, at the same time.
            const std::string out =
                (dir / ("quendric_dump_" + std::to_string(::getpid()) + "_" + std::string(color) + ".txt")).string();
            const std::string command = polyglot + " dump-book -bin " + kGnuchessBook + " -color " +
                                        color + " -out " + out + " > /dev/null 2>&1";
            if (std::system(command.c_str()) != 0) return;
            ReadDump(out, *s_shown);
            std::filesystem::remove(out);
        }
    }
    void SetUp() override {
        // Skipping here also keeps the test body from running, so the tests can rely on a filled
        // map and an open book.
        if (s_shown->empty()) GTEST_SKIP() << "polyglot or " << kGnuchessBook << " is not installed";
        ASSERT_TRUE(book.Open(kGnuchessBook)) << book.Error();
    }
    // Filled once for the suite and only read by the tests after that.
    static inline ShownMoves* s_shown = new ShownMoves;
    PolyglotBook book;
};

TEST_F(DumpBookComparisonTest, MovesAndSharesMatchDumpBook) {
    const std::vector<std::vector<std::string>> lines = {
        {},
        {"e4"},
        {"d4"},
        {"e4", "c5", "Nf3"},
        {"e4", "c5", "Nf3", "d6", "d4", "cxd4", "Nxd4", "Nf6", "Nc3"},
        {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O"},
        {"d4", "Nf6", "c4", "e6"},
    };
    for (const auto& line : lines) {
        const Position pos = PlaySan(line);
        SCOPED_TRACE(ToFen(pos));
        const auto found = s_shown->find(pos.Key());
        // Fatal, because the next line dereferences the iterator.
        ASSERT_NE(found, s_shown->end()) << "dump-book does not reach this position";
        EXPECT_EQ(OurMoves(book, pos), found->second.moves);
    }
}

TEST_F(DumpBookComparisonTest, EveryPositionDumpBookShowsMatches) {
    // Tens of thousands of positions of both colours, castling and en passant keys included.
    int mismatches = 0;
    for (const auto& [key, shown] : *s_shown) {
        // The map key came from Position's own Key, so this also checks PolyglotKey against it.
        EXPECT_EQ(PolyglotKey(shown.pos), key);
        const auto ours = OurMoves(book, shown.pos);
        // The counter goes up only on a mismatch, and only the first five are printed in full:
        // with seven, five are shown and the check after the loop reports 7.
        if (ours != shown.moves && ++mismatches <= 5) {
            SCOPED_TRACE(ToFen(shown.pos));
            EXPECT_EQ(ours, shown.moves);
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Keeps the test from passing on a dump that yielded few positions or none.
    EXPECT_GT(s_shown->size(), 10000u);
}

class GnuchessBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kGnuchessBook)) GTEST_SKIP() << kGnuchessBook << " is not installed";
        ASSERT_TRUE(book.Open(kGnuchessBook)) << book.Error();
    }
    PolyglotBook book;
};

TEST_F(GnuchessBookTest, StartPositionOpensWithKingPawnQueenPawnAndKnight) {
    const std::vector<BookMove> moves = book.Probe(Position::Start());
    // Guards the three indexed reads below, which also fix the order in which Probe returns the
    // moves.
    ASSERT_GE(moves.size(), 3u);
    const Position start = Position::Start();
    EXPECT_EQ(ToSan(start, moves[0].move), "e4");
    EXPECT_EQ(ToSan(start, moves[1].move), "d4");
    EXPECT_EQ(ToSan(start, moves[2].move), "Nf3");
    double total = 0;
    for (const BookMove& m : moves) total += m.percent;
    EXPECT_NEAR(total, 100.0, 1e-6);
}

TEST_F(GnuchessBookTest, PositionOutsideTheBookHasNoMoves) {
    // If one of these moves were not legal, PlaySan would fail the test itself, so the empty
    // answer is known to be for the whole line.
    const Position pos = PlaySan({"a4", "h5", "Ra3", "Rh6", "Rg3", "Rb6"});
    EXPECT_TRUE(book.Probe(pos).empty());
}

}  // namespace
}  // namespace quendric::test
