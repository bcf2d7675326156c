/*
 * Checks how game text is cut into separate entries: games for PgnCollectionSplitter, non-empty
 * lines for PositionLineSplitter. Both splitters are built on a GameCollection, take text through
 * Feed and need a Finish after the last of it; the entries are then read from the collection, not
 * from the splitter. Tables of input and expected entries drive most checks, through one helper
 * per splitter. Larger inputs test long tokens, arbitrary bytes and a high entry count.
 */
#include "notation/GameCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quendric;

namespace {

// Splits text fed in chunks of chunkSize bytes (0: all at once) and gives the entries. With
// dropping, the entries are taken after each chunk and dropped from the collection, as the
// command line's converter does.
std::vector<std::string> SplitPgn(const std::string& text, std::size_t chunkSize = 0, bool dropping = false) {
    GameCollection collection;
    PgnCollectionSplitter splitter(collection);
    std::vector<std::string> entries;
    // Copies out what the collection holds at this moment. When dropping, the count must fall back
    // to zero here, otherwise the next call would copy the same entries again and the comparison
    // would show duplicates.
    const auto take = [&] {
        for (int i = 0; i < collection.Count(); ++i) entries.push_back(collection.Entry(i));
        if (dropping) collection.DropFront(collection.Count(), splitter.KeepFrom());
    };
    // The step must not be 0, or the loop below would never advance. One more than the length
    // covers the whole text in a single pass; empty text skips the loop and goes straight to
    // Finish.
    if (chunkSize == 0) chunkSize = text.size() + 1;
    for (std::size_t at = 0; at < text.size(); at += chunkSize) {
        splitter.Feed(std::string_view(text).substr(at, chunkSize));
        if (dropping) take();
    }
    // A last game without a result, such as "1. g3 g6", has nothing after it to mark its end, so
    // it is complete only now. The entries must therefore be taken once more afterwards, even when
    // dropping.
    splitter.Finish();
    take();
    return entries;
}

std::vector<std::string> SplitLines(const std::string& text) {
    GameCollection collection;
    PositionLineSplitter splitter(collection);
    splitter.Feed(text);
    splitter.Finish();
    std::vector<std::string> entries;
    for (int i = 0; i < collection.Count(); ++i) entries.push_back(collection.Entry(i));
    return entries;
}

// The expected entries are compared byte for byte and in order, so each spells out its closing CR
// LF.
struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> entries;
};

}  // namespace

TEST(PgnCollectionSplitter, SplitsWhereRealPgnSplits) {
    // These texts carry no final line break. The expected entries add CR LF to them, while the LFs
    // inside stay as they are and the blank lines between games belong to neither neighbour.
    const std::string g1 = "[Event \"A\"]\n[White \"W\"]\n\n1. e4 e5 2. Nf3 1-0";
    const std::string g2 = "[Event \"B\"]\n\n1. d4 d5 0-1";
    const std::string g3 = "[Event \"C\"]\n\n1. c4 1/2-1/2";
    const std::vector<SplitCase> cases = {
        {"three games and a fourth without result",
         g1 + "\n\n" + g2 + "\n\n" + g3 + "\n\n[Event \"D\"]\n\n1. g3 g6\n",
         {g1 + "\r\n", g2 + "\r\n", g3 + "\r\n", "[Event \"D\"]\n\n1. g3 g6\r\n"}},
        {"a result inside a comment does not cut the game",
         "[Event \"A\"]\n1. e4 { 1-0 would follow } e5 *\n[Event \"B\"]\n1. d4 *",
         {"[Event \"A\"]\n1. e4 { 1-0 would follow } e5 *\r\n", "[Event \"B\"]\n1. d4 *\r\n"}},
        {"a result and a tag inside a variation do not count",
         "1. e4 (1. d4 1-0 [X \"y\"]) e5 0-1\n1. c4 *",
         {"1. e4 (1. d4 1-0 [X \"y\"]) e5 0-1\r\n", "1. c4 *\r\n"}},
        {"a rest-of-line comment and an escape line hide results",
         "1. e4 ; 1-0 here\n% 0-1\ne5 *",
         {"1. e4 ; 1-0 here\n% 0-1\ne5 *\r\n"}},
        {"a game without result ends where the next tag section begins",
         "[Event \"A\"]\n1. e4 e5\n\n[Event \"B\"]\n1. d4 1-0",
         {"[Event \"A\"]\n1. e4 e5\r\n", "[Event \"B\"]\n1. d4 1-0\r\n"}},
        {"stray tokens after a result stay with their game",
         "1. e4 1-0 stray {note} 1-0\n1. d4 *",
         {"1. e4 1-0 stray {note} 1-0\r\n", "1. d4 *\r\n"}},
        {"text before the first game is passed over",
         "Games of the club\n{ a comment }\n[Event \"A\"]\n1. e4 *",
         {"[Event \"A\"]\n1. e4 *\r\n"}},
        {"a bracket inside a tag value", "[Event \"a]b\"]\n1. e4 *\n[Event \"c\"]\n1. d4 *",
         {"[Event \"a]b\"]\n1. e4 *\r\n", "[Event \"c\"]\n1. d4 *\r\n"}},
        {"an unclosed tag string ends with its line",
         "[Event \"open\n1. e4 *\n[Event \"c\"]\n1. d4 *",
         {"[Event \"open\n1. e4 *\r\n", "[Event \"c\"]\n1. d4 *\r\n"}},
        {"an unclosed comment swallows the rest, nothing more", "1. e4 {never closed 1-0 [Event \"x\"]",
         {"1. e4 {never closed 1-0 [Event \"x\"]\r\n"}},
        {"games without tags, one after another", "1.e4 e5 1-0 1.d4 d5 0-1 1.c4 *",
         {"1.e4 e5 1-0\r\n", "1.d4 d5 0-1\r\n", "1.c4 *\r\n"}},
        {"a game with tags and a result but no moves", "[Event \"A\"]\n*\n[Event \"B\"]\n1. e4 *",
         {"[Event \"A\"]\n*\r\n", "[Event \"B\"]\n1. e4 *\r\n"}},
        {"nothing but blanks and comments", "  \n{ only a comment }\n\n", {}},
        {"empty", "", {}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitPgn(c.text), c.entries) << c.name;
        // The window and the command line feed the file in chunks: any cut gives the same entries.
        for (std::size_t chunk : {1u, 2u, 7u}) {
            // Chunks of one byte spread a result like 1/2-1/2 over seven Feed calls, so the
            // splitter has to carry its state from one call to the next.
            EXPECT_EQ(SplitPgn(c.text, chunk), c.entries) << c.name << ", chunks of " << chunk;
            EXPECT_EQ(SplitPgn(c.text, chunk, true), c.entries) << c.name << ", chunks of " << chunk << ", dropped";
        }
    }
}

TEST(PgnCollectionSplitter, HostileTextGivesBoundedEntries) {
    // One enormous token, binary bytes and a million tiny games: no crash, entries as expected.
    const std::string longToken(1 << 20, 'x');
    EXPECT_EQ(SplitPgn("1. " + longToken + " 1-0").size(), 1u);

    std::string binary;
    // Since 131 is odd, every run of 256 steps yields each byte value once: 0, 131, 6 (262 - 256)
    // and so on.
    for (int i = 0; i < 65536; ++i) binary += static_cast<char>((i * 131) & 0xFF);
    const std::vector<std::string> fromBinary = SplitPgn(binary);
    // The 2 allows for the CR LF that ends an entry. How many entries such bytes give is left
    // open.
    for (const std::string& entry : fromBinary) EXPECT_LE(entry.size(), binary.size() + 2);

    std::string many;
    for (int i = 0; i < 1000000; ++i) many += "1.e4 *\n";
    GameCollection collection;
    PgnCollectionSplitter splitter(collection);
    splitter.Feed(many);
    splitter.Finish();
    // Stops the test on a wrong count, before the last index is read.
    ASSERT_EQ(collection.Count(), 1000000);
    EXPECT_EQ(collection.Entry(999999), "1.e4 *\r\n");
}

// A line ending in CR LF must not end up with a doubled CR, and a line of only spaces or tabs
// counts as empty.
TEST(PositionLineSplitter, OneEntryPerNonEmptyLine) {
    const std::vector<SplitCase> cases = {
        {"lines with LF and CR LF, empty lines skipped", "8/8/8/8/8/8/8/K6k w - - 0 1\n\n\r\nk7/8/8/8/8/8/8/7K b - -\r\n",
         {"8/8/8/8/8/8/8/K6k w - - 0 1\r\n", "k7/8/8/8/8/8/8/7K b - -\r\n"}},
        {"a last line without a line break is kept", "a\nb", {"a\r\n", "b\r\n"}},
        {"blank lines only", " \n\t\n", {}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(SplitLines(c.text), c.entries) << c.name;
}
