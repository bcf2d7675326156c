// The time control as the settings file keeps it: written and read back, and texts that are not
// one are refused whole.
#include "app/settings/TimeControlText.h"

#include <gtest/gtest.h>

namespace quendric {
namespace {

TEST(TimeControlText, ValuesComeBackAsTheyWereWritten) {
    TimeControlValues values;
    values.mode = TimeControlValues::kIncremental;
    values.moves = 30;
    values.minutes = 90;
    values.baseMinutes = 3;
    values.incrementSeconds = 2;
    values.exactSeconds = 15;
    values.wtime = 600;
    values.btime = 500;
    values.winc = 5;
    values.binc = 4;
    values.movetime = 1000000;
    values.infinite = true;
    const std::string text = TimeControlText(values);
    EXPECT_EQ(text, "3,30,90,3,2,15,600,500,5,4,1000000,1");
    const std::optional<TimeControlValues> read = ReadTimeControlText(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(TimeControlText(*read), text);
    EXPECT_EQ(read->mode, TimeControlValues::kIncremental);
    EXPECT_EQ(read->movetime, 1000000);
    EXPECT_TRUE(read->infinite);
    EXPECT_EQ(TimeControlText(TimeControlValues{}), "1,40,5,2,12,20,300,300,12,12,20,0");
}

TEST(TimeControlText, TextsThatAreNotATimeControlAreRefused) {
    const char* const texts[] = {
        "",
        "1",
        "1,40,5,2,12,20,300,300,12,12,20",      // one field short
        "1,40,5,2,12,20,300,300,12,12,20,0,0",  // one too many
        "4,40,5,2,12,20,300,300,12,12,20,0",    // no such mode
        "0,40,5,2,12,20,300,300,12,12,20,0",
        "1,40,5,2,12,20,300,300,12,12,20,2",    // infinite is 0 or 1
        "1,-40,5,2,12,20,300,300,12,12,20,0",
        "1,40,5,2,12,20,1000001,300,12,12,20,0",  // more than the dialog takes
        "1,40,5,2,12,20,99999999999,300,12,12,20,0",
        "1,40,,2,12,20,300,300,12,12,20,0",
        "1,40,5,2,12,20,300,300,12,12,20,0,",
        "1, 40,5,2,12,20,300,300,12,12,20,0",
        "1,4x,5,2,12,20,300,300,12,12,20,0",
    };
    for (const char* text : texts) EXPECT_FALSE(ReadTimeControlText(text).has_value()) << text;
}

}  // namespace
}  // namespace quendric
