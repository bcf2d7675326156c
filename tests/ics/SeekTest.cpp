// Seek announcements read into a description and a game number; the list of the last 100.
#include "ics/SeekAnnouncement.h"
#include "ics/SeekList.h"

#include <gtest/gtest.h>

#include <string>

namespace quendric {
namespace {

TEST(SeekAnnouncement, DescriptionAndNumber) {
    // The description is the third and fourth word after "seeking": "5 0 unrated blitz" gives
    // "unrated blitz". Missing words count as empty, which leaves just the joining space. The
    // "foreplay" row makes sure that a name containing "play" is not taken for the command.
    const struct {
        const char* line;
        const char* description;
        bool hasPlay;
        const char* numberText;
        std::int32_t number;
    } cases[] = {
        {"GuestA (++++) seeking 5 0 unrated blitz (\"play 12\" to respond)", "unrated blitz", true, "12", 12},
        {"Ann (1850) seeking 15 5 rated standard f (\"play 104\" to respond)", "rated standard", true, "104", 104},
        {"GuestA (++++) seeking 5 0 unrated blitz", "unrated blitz", false, "", 0},
        {"foreplay (1500) seeking 3 0 rated blitz (\"play 33\" to respond)", "rated blitz", true, "33", 33},
        {"GuestA seeking", " ", false, "", 0},
        {"a b seeking 1 2 c d (\"play 7", "c d", true, "7", 7},
        {"a b seeking 1 2 c d (\"play ", "c d", true, "", 0},
        {"a b seeking 1 2 c d play", "c d", true, "", 0},
        {"a b seeking 1 2 c d (\"play x9\")", "c d", true, "x9", 0},
        {"a b seeking 1 2 c d (\"play 99999999999999999999999\")", "c d", true, "999999999999999", 2147483647},
    };
    for (const auto& c : cases) {
        const SeekAnnouncement seek = ParseSeekAnnouncement(c.line);
        EXPECT_EQ(seek.description, c.description) << c.line;
        EXPECT_EQ(seek.hasPlay, c.hasPlay) << c.line;
        // The number text is cut to 15 characters, so the long run of nines leaves 15 of them.
        EXPECT_EQ(seek.numberText, c.numberText) << c.line;
        // Text that does not start with a digit, such as "x9", gives 0; a value beyond 32 bits
        // gives the largest one, 2147483647.
        EXPECT_EQ(seek.number, c.number) << c.line;
    }
}

TEST(SeekAnnouncement, LongWordsGiveABoundedDescription) {
    const std::string word(500, 'q');
    const SeekAnnouncement seek =
        ParseSeekAnnouncement("a b seeking 1 2 " + word + " " + word + " (\"play 5\" to respond)");
    // The first word alone overfills the description, so neither the space nor the second word
    // gets in. The number behind them must still be found.
    EXPECT_EQ(seek.description, std::string(SeekAnnouncement::kDescriptionSize, 'q'));
    EXPECT_EQ(seek.number, 5);
}

TEST(SeekList, KeepsTheLast100InArrivalOrder) {
    SeekList list;
    list.Add(12, "unrated blitz");
    ASSERT_EQ(list.Lines(), std::vector<std::string>{"unrated blitz 12"});
    // 13 to 112 are exactly 100 entries, which with the earlier 12 makes one too many.
    for (int n = 13; n <= 112; ++n) list.Add(n, "rated lightning");
    ASSERT_EQ(list.Size(), SeekList::kMaxEntries);
    EXPECT_EQ(list.At(0).number, 13);  // the first one went when the 101st came
    EXPECT_EQ(list.At(99).number, 112);
    EXPECT_EQ(list.Lines().front(), "rated lightning 13");
    // Pushes out 13 and takes index 99. The description is cut before the number is appended, so "
    // -4" survives whole.
    list.Add(-4, std::string(300, 'd'));
    EXPECT_EQ(list.At(99).description.size(), SeekList::kDescriptionSize);
    EXPECT_EQ(list.Lines().back(), std::string(SeekList::kDescriptionSize, 'd') + " -4");
}

}  // namespace
}  // namespace quendric
