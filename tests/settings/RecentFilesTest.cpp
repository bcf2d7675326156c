// File > Recent files as the settings hold it: the order, the bound, and the keys of the file.
#include "app/settings/RecentFiles.h"
#include "app/settings/SettingsFile.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quendric {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;
using Paths = std::vector<std::string>;

// One run of Add calls and the list it must leave: added is in calling order, expected runs from
// the newest to the oldest. The name becomes part of the test's name, where gtest accepts only
// letters, digits and underscores.
struct AddCase {
    const char* name;
    Paths added;
    Paths expected;
};

class RecentFilesAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(RecentFilesAdd, NewestFirstEachOnceAtMostEight) {
    RecentFiles list;
    for (const std::string& path : GetParam().added) list.Add(path);
    EXPECT_EQ(list.Paths(), GetParam().expected);
}

// With /1 to /8 in the list, adding /9 pushes out /1. When /1 is added again first, it moves to
// the top without making the list longer, so /9 then pushes out /2, which has become the oldest.
INSTANTIATE_TEST_SUITE_P(Cases, RecentFilesAdd,
                         ::testing::Values(AddCase{"Empty", {}, {}},
                                           AddCase{"NewestFirst", {"/a", "/b", "/c"}, {"/c", "/b", "/a"}},
                                           AddCase{"AgainMovesToTheTop", {"/a", "/b", "/c", "/a"}, {"/a", "/c", "/b"}},
                                           AddCase{"TheTopAgainChangesNothing", {"/a", "/b", "/b"}, {"/b", "/a"}},
                                           AddCase{"TheOldestGoesPastEight",
                                                   {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"},
                                                   {"/9", "/8", "/7", "/6", "/5", "/4", "/3", "/2"}},
                                           AddCase{"AnOldOneBackBeforeTheBoundBites",
                                                   {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/1", "/9"},
                                                   {"/9", "/1", "/8", "/7", "/6", "/5", "/4", "/3"}},
                                           AddCase{"NoEmptyPath", {"/a", ""}, {"/a"}}),
                         [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

TEST(RecentFilesInFile, TheListComesBackFromTheSettingsFile) {
    TempFolder folder;
    RecentFiles list;
    // The path under /srv is added last, so it is the newest and must get key 1, while the first
    // one added ends at key 3. Its blank also shows that such a path is written without quotes.
    for (const char* path : {"/home/ann/games/club.pgn", "/home/ann/ending.fen", "/srv/big base.pgn"}) list.Add(path);
    Settings values;
    // An ordinary key is set too, so that the comparison after reading covers more than the list.
    values.autoSave = 1;
    list.Into(values);
    ASSERT_TRUE(SettingsFile(folder.Path()).Write(values));
    const std::string text = ReadBytes(SettingsFile(folder.Path()).Path());
    EXPECT_NE(text.find("RecentFile1=/srv/big base.pgn\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("RecentFile3=/home/ann/games/club.pgn\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("RecentFile4"), std::string::npos) << "empty places stay out of the file";

    const Settings read = SettingsFile(folder.Path()).Read();
    EXPECT_EQ(read, values);
    // Paths() is compared as a vector, so the order must survive the file as well as the names.
    EXPECT_EQ(RecentFiles::From(read).Paths(), list.Paths());
}

// A user's file written before the list existed is written back as it was.
TEST(RecentFilesInFile, AFileWithoutTheKeysStaysAsItWas) {
    TempFolder folder;
    // The thirteen keys the file has always to hold, with no RecentFile key among them.
    const std::string before =
        "[Quendric]\r\nAutoSave=1\r\nSaveWithComments=0\r\nInterval=2\r\nLog=0\r\n"
        "PGNMailFormat=0\r\nWhiteColor=12632256\r\nBlackColor=8421440\r\nUCIMove=1\r\n"
        "DefaultWhiteEngine=\r\nDefaultBlackEngine=\r\nFont=1\r\nFontSize=0\r\nFontFaceName=\r\n";
    SettingsFile file(folder.Path());
    WriteBytes(file.Path(), before);
    const Settings read = file.Read();
    EXPECT_TRUE(RecentFiles::From(read).Paths().empty());
    ASSERT_TRUE(file.Write(read));
    // Compared byte for byte: an empty list must not leave lines such as "RecentFile1=" behind.
    EXPECT_EQ(ReadBytes(file.Path()), before);
}

TEST(RecentFilesInFile, GapsAndRepeatsInTheFileAreSkipped) {
    TempFolder folder;
    SettingsFile file(folder.Path());
    WriteBytes(file.Path(), "[Quendric]\r\nRecentFile2=/b.pgn\r\nRecentFile5=/a.pgn\r\nRecentFile7=/b.pgn\r\n");
    // Places 1, 3, 4 and 6 are missing and place 7 repeats place 2. The paths close up in key
    // order and a repeat keeps its first place, so two are left.
    EXPECT_EQ(RecentFiles::From(file.Read()).Paths(), (Paths{"/b.pgn", "/a.pgn"}));
}

// A path longer than the file keeps would come back cut, naming another file: it is left out.
TEST(RecentFilesInFile, APathTooLongForTheFileIsLeftOut) {
    RecentFiles list;
    // 1 + kValueLimit + 4 bytes, which is five more than kValueLimit.
    const std::string longPath = "/" + std::string(SettingsFile::kValueLimit, 'x') + ".pgn";
    list.Add("/short.pgn");
    list.Add(longPath);
    Settings values;
    list.Into(values);
    // The long path was added last and would stand first; leaving it out must not take the short
    // one along.
    EXPECT_EQ(RecentFiles::From(values).Paths(), Paths{"/short.pgn"});
}

}  // namespace
}  // namespace quendric
