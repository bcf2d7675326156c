// Books that are missing, empty, cut short or garbage: a clear message or a usable book, never a
// crash.
#include "book/PolyglotBook.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace quendric::test {
namespace {

std::string Entry(std::uint64_t key, std::uint16_t move, std::uint16_t weight) {
    std::string bytes;
    for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>(key >> shift);
    bytes += static_cast<char>(move >> 8);
    bytes += static_cast<char>(move);
    bytes += static_cast<char>(weight >> 8);
    bytes += static_cast<char>(weight);
    bytes += std::string(4, '\0');
    return bytes;
}

// A book file in the temporary folder, removed with the test's files at exit.
std::string WriteFile(const std::string& name, const std::string& bytes) {
    struct Written {
        std::vector<std::filesystem::path> paths;
        ~Written() {
            std::error_code ignored;
            for (const auto& path : paths) std::filesystem::remove(path, ignored);
        }
    };
    static Written written;
    const auto path = std::filesystem::temp_directory_path() / ("quendric_book_" + std::to_string(::getpid()) + "_" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    written.paths.push_back(path);
    return path.string();
}

TEST(DamagedBookTest, FilesThatCannotBeUsed) {
    const Position start = Position::Start();
    struct Case {
        const char* name;
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {"missing", "/nonexistent/quendric/book.bin", "does not exist"},
        {"folder", std::filesystem::temp_directory_path().string(), "is not a file"},
        {"empty", WriteFile("empty.bin", ""), "is empty"},
        {"shorter than an entry", WriteFile("short.bin", Entry(PolyglotKey(start), 0x31c, 1).substr(0, 15)),
         "too short"},
    };
    for (const Case& c : cases) {
        PolyglotBook book;
        EXPECT_FALSE(book.Open(c.path)) << c.name;
        EXPECT_NE(book.Error().find(c.message), std::string::npos) << c.name << ": " << book.Error();
        EXPECT_NE(book.Error().find(c.path), std::string::npos) << c.name;
        EXPECT_TRUE(book.Probe(start).empty()) << c.name;
    }
}

TEST(DamagedBookTest, CutShortBookKeepsItsWholeEntries) {
    const Position start = Position::Start();
    const std::uint64_t key = PolyglotKey(start);
    // e2e4 with weight 3, d2d4 with weight 1, then half of a third entry for g1f3.
    const std::string bytes = Entry(key, 0x31c, 3) + Entry(key, 0x2db, 1) + Entry(key, 0x195, 9).substr(0, 7);
    PolyglotBook book;
    ASSERT_TRUE(book.Open(WriteFile("cut.bin", bytes))) << book.Error();
    EXPECT_NE(book.Warning().find("7 bytes"), std::string::npos) << book.Warning();
    EXPECT_EQ(book.EntryCount(), 2u);
    const auto moves = book.Probe(start);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].move, Move(*Square::Parse("e2"), *Square::Parse("e4")));
    EXPECT_DOUBLE_EQ(moves[0].percent, 75.0);
    EXPECT_EQ(moves[1].move, Move(*Square::Parse("d2"), *Square::Parse("d4")));
}

TEST(DamagedBookTest, GarbageAndIllegalEntriesGiveOnlyLegalMoves) {
    const Position start = Position::Start();
    const std::uint64_t key = PolyglotKey(start);
    std::mt19937_64 random(99);
    std::string garbage;
    for (int i = 0; i < 4000; ++i) garbage += static_cast<char>(random());
    // The start key many times with moves that are nonsense, one legal, one repeated: unsorted
    // keys around them must not make the search loop or run off the file.
    std::string repeated;
    for (int i = 0; i < 3000; ++i) repeated += Entry(key, static_cast<std::uint16_t>(random()), 1);
    repeated += Entry(key, 0x31c, 5) + Entry(key, 0x31c, 5);
    const std::string files[] = {garbage, garbage + repeated + garbage, repeated};
    int index = 0;
    for (const std::string& bytes : files) {
        PolyglotBook book;
        ASSERT_TRUE(book.Open(WriteFile("garbage" + std::to_string(index++) + ".bin", bytes)));
        const MoveList legal = start.LegalMoves();
        for (const BookMove& m : book.Probe(start)) EXPECT_TRUE(legal.Contains(m.move));
    }
}

}  // namespace
}  // namespace quendric::test
