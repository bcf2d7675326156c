// Tags split into the columns and the tag bytes come back as they were, in their order,
// whatever their values.
#include "database/GameHeader.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Splits each table row into header columns and tag bytes, joins the two again and expects the
// very list that went in, order and repeats included. Smaller tests then fix what the halves hold:
// how few bytes the usual tags take, which of two equal tags a column keeps, and that bytes which
// do not fit their header are refused. Later tests pick rows of the table by index, so a new row
// belongs at its end.
struct TagCase {
    const char* name;
    TagList tags;
};

const TagCase kTagCases[] = {
    {"the seven and Elos", {{"Event", "Open"}, {"Site", "Riga"}, {"Date", "2001.??.??"}, {"Round", "3"},
                            {"White", "A"}, {"Black", "B"}, {"Result", "1-0"}, {"WhiteElo", "2400"},
                            {"BlackElo", "0"}, {"ECO", "B12"}}},
    {"none at all", {}},
    {"odd order and unknown tags", {{"Zeta", "z"}, {"Black", "B"}, {"Opening", "Sicilian"}, {"White", "A"}}},
    {"a tag twice", {{"White", "First"}, {"White", "Second"}, {"Result", "0-1"}, {"Result", "1-0"}}},
    {"values the columns cannot keep", {{"WhiteElo", "02400"}, {"BlackElo", "-"}, {"Result", "won"},
                                        {"WhiteElo", "2500"}}},
    {"the seven, then others", {{"Event", "e"}, {"Site", "s"}, {"Date", "d"}, {"Round", "r"}, {"White", "w"},
                                {"Black", "b"}, {"Result", "*"}, {"Annotator", "x"}, {"WhiteElo", "2000"}}},
    {"empty values and odd bytes", {{"White", ""}, {"Event", "caf\xc3\xa9 \"q\""}, {"Annotator", ""}}},
};

TEST(GameHeader, TagsComeBackInTheirOrder) {
    for (const TagCase& c : kTagCases) {
        const SplitTags split = SplitGameTags(c.tags);
        const std::optional<TagList> back = JoinGameTags(split.header, split.tagBytes.data(), split.tagBytes.size());
        // A refused join returns no list, so this has to stop the test before the next line
        // dereferences it.
        ASSERT_TRUE(back.has_value()) << c.name;
        EXPECT_EQ(*back, c.tags) << c.name;
    }
}

TEST(GameHeader, TheUsualTagsTakeOneByte) {
    EXPECT_EQ(SplitGameTags(kTagCases[0].tags).tagBytes.size(), 1u);
    const TagList seven = {{"Event", "e"}, {"Site", "s"}, {"Date", "d"}, {"Round", "r"},
                           {"White", "w"}, {"Black", "b"}, {"Result", "*"}, {"Annotator", "x"}};
    // Annotator has no column, so its name and value must travel in the bytes: 4 in all, against 1
    // for the ten tags above.
    EXPECT_EQ(SplitGameTags(seven).tagBytes.size(), 1u + 1u + 2u);
}

TEST(GameHeader, ColumnsHoldTheFirstOfEachTag) {
    const SplitTags twice = SplitGameTags(kTagCases[3].tags);
    EXPECT_EQ(twice.header.white, "First");
    EXPECT_EQ(twice.header.result, 2);
    // The first WhiteElo, "02400", would come back from a number as "2400", so the column passes
    // it over and takes the later "2500". "-" and "won" leave their columns empty.
    const SplitTags odd = SplitGameTags(kTagCases[4].tags);
    EXPECT_EQ(odd.header.whiteElo, 2500);
    EXPECT_FALSE(odd.header.blackElo.has_value());
    EXPECT_FALSE(odd.header.result.has_value());
}

TEST(GameHeader, BytesNamingAnEmptyColumnAreRefused) {
    // These bytes say that White stands in its column. Joined with a header whose columns are all
    // empty, they name a value that is not there.
    const SplitTags split = SplitGameTags({{"White", "A"}});
    EXPECT_FALSE(JoinGameTags(GameHeader{}, split.tagBytes.data(), split.tagBytes.size()).has_value());
    const GameBytes unknownCode = {250};
    EXPECT_FALSE(JoinGameTags(GameHeader{}, unknownCode.data(), unknownCode.size()).has_value());
}

TEST(GameHeader, YearOfADate) {
    const std::pair<const char*, int> cases[] = {{"2019.05.??", 2019}, {"????.??.??", 0}, {"19", 0}, {"1999", 1999}};
    for (const auto& [date, year] : cases) EXPECT_EQ(YearOf(date), year) << date;
}

}  // namespace
}  // namespace quendric::test
