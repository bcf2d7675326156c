/*
 * Each test works on a Quendric.ini in a temporary folder: it puts bytes there and checks the
 * Settings that SettingsFile reads, or writes Settings and checks the bytes. The two directions
 * meet in the SettingsFile object, because a Write after a Read on the same object leaves alone
 * the lines whose values could not be taken in full. Where a test must show what is really on
 * disk, it therefore reads through a new object. The key table from SettingKeys lets the checks
 * run over the keys without naming them. The last tests change environment variables to see which
 * folder is chosen.
 */
#include "app/settings/SettingsFile.h"
#include "tests/settings/SettingsPrinter.h"
#include "tests/settings/TempFolder.h"
#include "tests/support/SavedVariable.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace quendric {
namespace {

using test::ReadBytes;
using test::SavedVariable;
using test::TempFolder;
using test::WriteBytes;

// Finds a key by its exact name. An unknown name throws, so a misspelt case fails instead of
// passing unnoticed. The reference points into what SettingKeys returns, which has to outlive this
// call.
const SettingKey& Key(const std::string& name) {
    for (const SettingKey& key : SettingKeys()) {
        if (name == key.name) return key;
    }
    throw std::invalid_argument(name);
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

struct ReadCase {
    const char* key;
    // A std::string and not a char pointer, because one case holds a zero byte, which would end a
    // C string early.
    std::string fileText;
    std::string expected;  // the value as the file would write it
};

class SettingsRead : public ::testing::TestWithParam<ReadCase> {};

// Writes one key to the file and checks two things: that key's value, and that no other key was
// moved by it.
TEST_P(SettingsRead, EachKeyFollowsItsReadRule) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    WriteBytes(folder.File("Quendric.ini"), "[Quendric]\r\n" + std::string(c.key) + "=" + c.fileText + "\r\n");
    SettingsFile file(folder.Path());
    const Settings values = file.Read();
    // ValueText turns numbers and texts alike into the file's form, so one string comparison
    // serves every kind of key: "12abc" for Interval is read as 12 and compared as "12".
    EXPECT_EQ(Key(c.key).ValueText(values), c.expected) << c.key << "=" << c.fileText;
    // Every other key keeps its initial value.
    for (const SettingKey& key : SettingKeys()) {
        // Making one side a std::string compares the characters and not the addresses of two char
        // pointers.
        if (std::string(key.name) != c.key) {
            EXPECT_TRUE(key.SameValue(values, Settings{})) << key.name;
        }
    }
}

// Blanks and enclosing quotes go before a key's own rule applies, so " 1 " and "\"1\"" both count
// as exactly 1. The long path is 1 + 119 = 120 bytes and keeps the slash and 98 letters, 99 in
// all. The Interval of a 7, 50 blanks and 100 letters gives 0 and not 7: leading digits do not
// count when the whole text is too long. Some literals are split in two because a hex escape would
// otherwise swallow a following letter such as c or F.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRead,
    ::testing::Values(
        // 0/1 keys: exactly "1".
        ReadCase{"AutoSave", "1", "1"}, ReadCase{"AutoSave", "true", "0"}, ReadCase{"AutoSave", "11", "0"},
        ReadCase{"AutoSave", "default", "0"}, ReadCase{"AutoSave", " 1 ", "1"},
        ReadCase{"SaveWithComments", "1", "1"}, ReadCase{"SaveWithComments", "yes", "0"},
        ReadCase{"Log", "1", "1"}, ReadCase{"Log", "0", "0"}, ReadCase{"PGNMailFormat", "1", "1"},
        ReadCase{"PGNMailFormat", "\"1\"", "1"},
        // Numbers: "default" and empty keep the initial value; leading digits; no digits give 0.
        ReadCase{"Interval", "5", "5"}, ReadCase{"Interval", "12abc", "12"}, ReadCase{"Interval", "abc", "0"},
        ReadCase{"WhiteColor", "default", "12632256"}, ReadCase{"WhiteColor", "", "12632256"},
        ReadCase{"WhiteColor", "black", "0"}, ReadCase{"WhiteColor", "255", "255"},
        ReadCase{"WhiteColor", "-5", "0"}, ReadCase{"BlackColor", "16777215", "16777215"},
        ReadCase{"BlackColor", "default", "8421440"}, ReadCase{"UCIMove", "2", "2"},
        ReadCase{"UCIMove", "x", "0"}, ReadCase{"UCIMove", "default", "1"}, ReadCase{"Font", "2", "2"},
        ReadCase{"FontSize", "24", "24"},
        // Numbers that do not fit keep the initial value.
        ReadCase{"UCIMove", "99999999999999999999", "1"}, ReadCase{"FontSize", "5000", "0"},
        ReadCase{"Interval", "7" + Repeat(' ', 50) + Repeat('x', 100), "0"},
        // Texts: taken as they are, cut to 99 bytes.
        ReadCase{"DefaultWhiteEngine", "/usr/games/stockfish", "/usr/games/stockfish"},
        ReadCase{"DefaultWhiteEngine", "default", ""},
        ReadCase{"DefaultWhiteEngine", "/" + Repeat('e', 119), "/" + Repeat('e', 98)},
        ReadCase{"DefaultBlackEngine", "\"/opt/my engine\"", "/opt/my engine"},
        ReadCase{"DefaultBlackEngine", "/opt/\xC3\xA9" "checs/\xFF", "/opt/\xC3\xA9" "checs/\xFF"},
        ReadCase{"FontFaceName", "Chess Merida", "Chess Merida"},
        // A text with control characters is not taken.
        ReadCase{"FontFaceName", std::string("Bad\x01" "Face"), ""},
        ReadCase{"FontFaceName", std::string("Bad\0Face", 8), ""}));

TEST(SettingsFileRead, FilesThatHoldNoSettingsGiveTheInitialValues) {
    std::string garbage;
    // 7919 is odd, so each run of 256 steps yields every byte value once, line ends, brackets and
    // zero bytes included. The bytes are the same on every run, so a failure can be repeated.
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 256);
    // The first field names the case in a failure message. Several cases hold a key with a value
    // other than its initial one, so taking it by mistake would show.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"binary bytes", garbage},
        {"other section", "[Other]\r\nAutoSave=1\r\nWhiteColor=5\r\n"},
        {"keys before any section", "AutoSave=1\r\nInterval=4\r\n[Quendric]\r\n"},
        {"no equals signs", "[Quendric]\r\nAutoSave 1\r\nInterval\r\n"},
        {"a section header never closed", "[Quendric\r\nAutoSave=1\r\n"},
        {"an over-long line", "[Quendric]\r\nAutoSave=" + std::string(200000, '1') + "\r\n"},
        {"empty", ""},
    };
    // A new folder for each case keeps one case's file from being seen by the next.
    for (const auto& [what, bytes] : files) {
        TempFolder folder;
        WriteBytes(folder.File("Quendric.ini"), bytes);
        SettingsFile file(folder.Path());
        EXPECT_EQ(file.Read(), Settings{}) << what;
    }
}

TEST(SettingsFileRead, MissingFileOrFolderGivesTheInitialValuesAndWritesNothing) {
    TempFolder folder;
    // The path lies inside the temporary folder but is never created, so the check below shows
    // that reading does not create it either.
    SettingsFile missing(folder.File("nowhere"));
    EXPECT_EQ(missing.Read(), Settings{});
    EXPECT_FALSE(std::filesystem::exists(folder.File("nowhere")));
    SettingsFile noFolder("");
    EXPECT_EQ(noFolder.Read(), Settings{});
}

TEST(SettingsFileRead, WhatIsNotARegularSmallFileIsNotRead) {
    TempFolder folder;
    // A pipe in the file's place must not hold the program.
    ASSERT_EQ(mkfifo(folder.File("Quendric.ini").c_str(), 0600), 0);
    // Opening a pipe for reading normally waits for a writer, and there is none here. A Read that
    // opened it that way would hang the test rather than fail it.
    EXPECT_EQ(SettingsFile(folder.Path()).Read(), Settings{});

    // The name is already taken by the pipe in the first folder, so the next two cases get folders
    // of their own.
    TempFolder directory;
    std::filesystem::create_directory(directory.File("Quendric.ini"));
    EXPECT_EQ(SettingsFile(directory.Path()).Read(), Settings{});

    TempFolder large;
    // AutoSave=1 stands before the two megabytes of padding and would be read if only the start of
    // the file were taken. Getting the initial values shows that the file is refused as a whole.
    WriteBytes(large.File("Quendric.ini"), "[Quendric]\r\nAutoSave=1\r\n;" + std::string(2 * 1024 * 1024, 'x') + "\r\n");
    EXPECT_EQ(SettingsFile(large.Path()).Read(), Settings{});
}

TEST(SettingsFileRead, SectionAndKeysMatchAsThePlatformMatchesThem) {
    TempFolder folder;
    // The header differs from the section's name in case and has blanks inside its brackets, and
    // the keys differ in case too. Interval=9 belongs to another section and must not win over the
    // 3.
    WriteBytes(folder.File("Quendric.ini"),
               "; comment\n[Other]\nInterval=9\n[ quendric ]\n  autosave = 1  \nINTERVAL=3\nInterval=4\n"
               "[Quendric]\nLog=1\n");
    const Settings values = SettingsFile(folder.Path()).Read();
    EXPECT_EQ(values.autoSave, 1);
    EXPECT_EQ(values.interval, 3);  // the first line of a key counts
    EXPECT_EQ(values.log, 0);       // only the first section of the name is read
}

// What Apply/Save writes to a new file: every key in order, numbers in decimal.
TEST(SettingsFileWrite, WritesAllThirteenKeysInOrder) {
    TempFolder folder;
    Settings values;
    values.autoSave = 1;
    values.interval = 7;
    // Written in hexadecimal here, but the file holds it in decimal, as 255.
    values.whiteColor = 0x0000FF;
    values.uciMove = 2;
    values.defaultWhiteEngine = "/usr/games/stockfish";
    values.font = 2;
    values.fontSize = 18;
    values.fontFaceName = "DejaVu Sans";
    // Neither level of this folder exists yet, so Write has to create both.
    SettingsFile file(folder.File("config/Quendric"));
    ASSERT_TRUE(file.Write(values));
    // Comparing the whole file pins the order and the line ends, and also shows that the keys
    // added later are absent while they hold their initial values.
    EXPECT_EQ(ReadBytes(file.Path()),
              "[Quendric]\r\nAutoSave=1\r\nSaveWithComments=0\r\nInterval=7\r\nLog=0\r\nPGNMailFormat=0\r\n"
              "WhiteColor=255\r\nBlackColor=8421440\r\nUCIMove=2\r\nDefaultWhiteEngine=/usr/games/stockfish\r\n"
              "DefaultBlackEngine=\r\nFont=2\r\nFontSize=18\r\nFontFaceName=DejaVu Sans\r\n");
    EXPECT_EQ(SettingsFile(file.Folder()).Read(), values);
    // Nothing but the file is left in the folder.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.Folder())) {
        (void)entry;
        ++entries;
    }
    // A temporary file left behind by the write would make this 2.
    EXPECT_EQ(entries, 1);
}

// The file starts with a single key. Writing back just what was read must still fill in the
// others, so that the file ends up complete.
TEST(SettingsFileWrite, UnchangedValuesAreWrittenToo) {
    TempFolder folder;
    WriteBytes(folder.File("Quendric.ini"), "[Quendric]\r\nLog=1\r\n");
    SettingsFile file(folder.Path());
    const Settings values = file.Read();
    ASSERT_TRUE(file.Write(values));
    const std::string text = ReadBytes(file.Path());
    for (const SettingKey& key : SettingKeys()) {
        // These keys are left out of the file until they differ from their initial values, so
        // their absence here is right.
        if (key.addedLater) continue;
        EXPECT_NE(text.find(std::string(key.name) + "="), std::string::npos) << key.name;
    }
    EXPECT_EQ(SettingsFile(folder.Path()).Read(), values);
}

// The analysis keys, like the chess clock's, join the file only once they differ from their
// initial values, and read back as written.
TEST(SettingsFileWrite, TheAnalysisKeysAreWrittenOnceSetAndReadBack) {
    TempFolder folder;
    SettingsFile file(folder.Path());
    Settings values;
    ASSERT_TRUE(file.Write(values));
    const std::string untouched = ReadBytes(file.Path());
    // The names are sought without an equals sign, so no trace of them may appear at all.
    for (const char* name : {"AnalysisPanel", "BookFile", "BookMoves", "SyzygyFolder", "GaviotaFolder", "EvalComments"})
        EXPECT_EQ(untouched.find(name), std::string::npos) << name;

    values.analysisPanel = 1;
    values.bookFile = "/home/ann/books/my book.bin";
    values.bookMoves = 12;
    values.syzygyFolder = "/srv/syzygy";
    values.gaviotaFolder = "/srv/gtb";
    // The value set here is 0, which differs from this key's initial value. It is the difference
    // that brings a key into the file, not a value other than zero.
    values.evalComments = 0;
    ASSERT_TRUE(file.Write(values));
    const std::string written = ReadBytes(file.Path());
    for (const char* line : {"AnalysisPanel=1\r\n", "BookFile=/home/ann/books/my book.bin\r\n", "BookMoves=12\r\n",
                             "SyzygyFolder=/srv/syzygy\r\n", "GaviotaFolder=/srv/gtb\r\n", "EvalComments=0\r\n"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
    EXPECT_EQ(SettingsFile(folder.Path()).Read(), values);

    // A number of book moves beyond the largest is not taken from the file.
    WriteBytes(file.Path(), "[Quendric]\r\nBookMoves=100000\r\n");
    // 12 was accepted above, but 100000 is over the limit. It is dropped, not cut down to the
    // largest number allowed.
    EXPECT_EQ(SettingsFile(folder.Path()).Read().bookMoves, 0);
}

// The time control and the analysis panel's choices join the file only once set, and read back.
TEST(SettingsFileWrite, TheTimeControlAndThePanelChoicesAreWrittenOnceSetAndReadBack) {
    TempFolder folder;
    SettingsFile file(folder.Path());
    Settings values;
    ASSERT_TRUE(file.Write(values));
    const std::string untouched = ReadBytes(file.Path());
    for (const char* name : {"TimeControl", "ScoreFrom", "PreviewPosition", "PreviewLine", "MovesPanel"})
        EXPECT_EQ(untouched.find(name), std::string::npos) << name;

    // The texts chosen here hold commas, slashes, blanks and dots, which must reach the file
    // unchanged and unquoted.
    values.movesPanel = "left";
    values.timeControl = "3,40,5,2,12,20,300,300,12,12,20,0";
    values.scoreFrom = 1;
    values.previewPosition = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";
    values.previewLine = "1. e4 e5 2. Nf3 Nc6";
    ASSERT_TRUE(file.Write(values));
    const std::string written = ReadBytes(file.Path());
    for (const char* line : {"TimeControl=3,40,5,2,12,20,300,300,12,12,20,0\r\n", "ScoreFrom=1\r\n",
                             "PreviewPosition=rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2\r\n",
                             "PreviewLine=1. e4 e5 2. Nf3 Nc6\r\n", "MovesPanel=left\r\n"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
    EXPECT_EQ(SettingsFile(folder.Path()).Read(), values);

    // Set back to White, "Score from" stays in the file.
    values.scoreFrom = 0;
    // 0 is also this key's initial value, so a difference alone would not have it written. It is
    // written because the file already holds the key.
    SettingsFile again(folder.Path());
    // The settings returned are not needed; the call makes the write below follow a read by the
    // same object, as a later run would do it.
    again.Read();
    ASSERT_TRUE(again.Write(values));
    EXPECT_NE(ReadBytes(file.Path()).find("ScoreFrom=0\r\n"), std::string::npos);
    // Only White (0) and the side to move (1) are read.
    WriteBytes(file.Path(), "[Quendric]\r\nScoreFrom=7\r\n");
    EXPECT_EQ(SettingsFile(folder.Path()).Read().scoreFrom, 0);
}

// The chess clock's key joins the file once it is set, and stays in it (as 0 too) from then on;
// a file that never had it is written without it.
TEST(SettingsFileWrite, TheChessClockKeyIsWrittenOnceSet) {
    TempFolder folder;
    SettingsFile file(folder.Path());
    Settings values;
    ASSERT_TRUE(file.Write(values));
    EXPECT_EQ(ReadBytes(file.Path()).find("ChessClock"), std::string::npos);

    values.chessClock = 1;
    ASSERT_TRUE(file.Write(values));
    // Searching for the line before it as well pins the place: a key added later comes straight
    // after the last of the thirteen.
    EXPECT_NE(ReadBytes(file.Path()).find("FontFaceName=\r\nChessClock=1\r\n"), std::string::npos);
    SettingsFile again(folder.Path());
    EXPECT_EQ(again.Read().chessClock, 1);

    values.chessClock = 0;
    // Written through the object that read the 1. A missing line would read back as 0 too, so the
    // bytes are checked before the value is.
    ASSERT_TRUE(again.Write(values));
    EXPECT_NE(ReadBytes(file.Path()).find("ChessClock=0\r\n"), std::string::npos);
    EXPECT_EQ(SettingsFile(folder.Path()).Read().chessClock, 0);
}

// Interval changes on its own line, and MyOwnKey, which the program does not know, stays where it
// is. The missing keys go in after the section's last line but before the blank line that parts it
// from the next section. AutoSave=1 under the other header is neither changed nor taken for this
// section's key.
TEST(SettingsFileWrite, KeepsTheFileOtherLinesAndReplacesKeysInPlace) {
    TempFolder folder;
    WriteBytes(folder.File("Quendric.ini"),
               "; kept\r\n[Quendric]\r\nInterval=3\r\nMyOwnKey=kept\r\n\r\n[Other]\r\nAutoSave=1\r\n");
    SettingsFile file(folder.Path());
    Settings values = file.Read();
    values.interval = 9;
    ASSERT_TRUE(file.Write(values));
    EXPECT_EQ(ReadBytes(file.Path()),
              "; kept\r\n[Quendric]\r\nInterval=9\r\nMyOwnKey=kept\r\nAutoSave=0\r\nSaveWithComments=0\r\nLog=0\r\n"
              "PGNMailFormat=0\r\nWhiteColor=12632256\r\nBlackColor=8421440\r\nUCIMove=1\r\nDefaultWhiteEngine=\r\n"
              "DefaultBlackEngine=\r\nFont=1\r\nFontSize=0\r\nFontFaceName=\r\n\r\n[Other]\r\nAutoSave=1\r\n");
}

// A value the program could not read stays in the file as the user wrote it, until the user
// sets that value.
TEST(SettingsFileWrite, WhatCouldNotBeReadIsNotWrittenBackAsIfRead) {
    TempFolder folder;
    // 120 bytes, more than the 99 a text keeps, so what is read is only the start of what the file
    // holds.
    const std::string longPath = "/" + Repeat('p', 119);
    WriteBytes(folder.File("Quendric.ini"), "[Quendric]\r\nDefaultWhiteEngine=" + longPath +
                                                "\r\nUCIMove=99999999999999\r\nFontFaceName=A\x02Z\r\nInterval=4\r\n");
    SettingsFile file(folder.Path());
    // Reading and writing have to go through this one object. The values alone do not show that
    // the path was cut or that the number did not fit.
    Settings values = file.Read();
    EXPECT_EQ(values.defaultWhiteEngine, longPath.substr(0, 99));
    EXPECT_EQ(values.uciMove, 1);
    EXPECT_EQ(values.fontFaceName, "");
    // Nothing was changed since the read, so the three lines stay byte for byte. Writing the
    // values instead would shorten the path, turn the number into 1 and empty the font name.
    ASSERT_TRUE(file.Write(values));
    std::string text = ReadBytes(file.Path());
    EXPECT_NE(text.find("DefaultWhiteEngine=" + longPath + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("UCIMove=99999999999999\r\n"), std::string::npos);
    EXPECT_NE(text.find("FontFaceName=A\x02Z\r\n"), std::string::npos);
    EXPECT_NE(text.find("Interval=4\r\n"), std::string::npos);

    // Setting a value ends the protection for that key alone, and its line is now replaced.
    values.defaultWhiteEngine = "/usr/games/fairymax";
    values.uciMove = 2;
    ASSERT_TRUE(file.Write(values));
    text = ReadBytes(file.Path());
    EXPECT_NE(text.find("DefaultWhiteEngine=/usr/games/fairymax\r\n"), std::string::npos);
    EXPECT_NE(text.find("UCIMove=2\r\n"), std::string::npos);
    // The old path must be gone, not left beside the new line as a second one for the same key.
    EXPECT_EQ(text.find(longPath), std::string::npos);
}

TEST(SettingsFileWrite, ALineBreakInAValueCannotAddAKey) {
    TempFolder folder;
    SettingsFile file(folder.Path());
    Settings values;
    // Written as it is, this text would end its line early and leave AutoSave=1 as a line of its
    // own.
    values.defaultBlackEngine = "/engine\r\nAutoSave=1";
    ASSERT_TRUE(file.Write(values));
    const Settings back = SettingsFile(folder.Path()).Read();
    EXPECT_EQ(back.autoSave, 0);
    // The carriage return and the line feed each become a blank, hence two blanks in a row.
    EXPECT_EQ(back.defaultBlackEngine, "/engine  AutoSave=1");
}

// Reading drops blanks around a value and one pair of enclosing quotes, so a text that would lose
// either is written in quotes; every other text is written as it is.
TEST(SettingsFileWrite, TextsComeBackAsTheyWereWritten) {
    struct Case {
        std::string text;
        std::string line;  // as the file holds it
    };
    // What decides is the first and last character, not whether the quotes belong together. The
    // third text begins and ends with a quote, so reading would strip both although they are not a
    // pair, and it gets an outer pair to lose instead. A lone quote has no partner to be stripped
    // with and is written bare. Single quotes count as enclosing quotes too.
    const Case cases[] = {
        {"/usr/games/stockfish", "/usr/games/stockfish"},
        {"a \"b\" c", "a \"b\" c"},
        {"\"/opt/my engine/run\" -x \"foo\"", "\"\"/opt/my engine/run\" -x \"foo\"\""},
        {"'quoted'", "\"'quoted'\""},
        {"\"\"", "\"\"\"\""},
        {"\"", "\""},
        {" leading blank", "\" leading blank\""},
        {"trailing tab\t", "\"trailing tab\t\""},
        {"\"\tinner\tquote=\"\t", "\"\"\tinner\tquote=\"\t\""},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        Settings values;
        values.defaultBlackEngine = c.text;
        SettingsFile file(folder.Path());
        ASSERT_TRUE(file.Write(values));
        // The line ends on both sides make this match the whole line, so an extra quote or blank
        // at either end would fail it.
        EXPECT_NE(ReadBytes(file.Path()).find("\r\nDefaultBlackEngine=" + c.line + "\r\n"), std::string::npos)
            << c.text;
        SettingsFile again(folder.Path());
        const Settings back = again.Read();
        EXPECT_EQ(back.defaultBlackEngine, c.text);
        // Saved once more, the file does not change.
        const std::string before = ReadBytes(file.Path());
        // Were quotes added without regard to those dropped on reading, each save would wrap the
        // text once more.
        ASSERT_TRUE(again.Write(back));
        EXPECT_EQ(ReadBytes(file.Path()), before) << c.text;
    }
}

TEST(SettingsFileWrite, AFailedWriteLeavesNoHalfFileAndSaysSo) {
    TempFolder folder;
    // A folder in the file's place cannot be replaced by the new file.
    std::filesystem::create_directories(folder.File("Quendric.ini/inside"));
    SettingsFile file(folder.Path());
    EXPECT_FALSE(file.Write(Settings{}));
    // The count and the name check together show that the failed write removed any file it had
    // made on the way.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename(), "Quendric.ini");
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    // Without a folder there is nowhere to write, and that has to be reported as a failure as
    // well.
    EXPECT_FALSE(SettingsFile("").Write(Settings{}));
}

TEST(SettingsFileWrite, KeepsTheFilePermissions) {
    TempFolder folder;
    WriteBytes(folder.File("Quendric.ini"), "[Quendric]\r\n");
    // Set by hand to a mode that a newly created file would not usually get. A write that puts a
    // new file in the old one's place must carry the mode over.
    ASSERT_EQ(chmod(folder.File("Quendric.ini").c_str(), 0600), 0);
    SettingsFile file(folder.Path());
    ASSERT_TRUE(file.Write(file.Read()));
    struct stat info {};
    ASSERT_EQ(stat(file.Path().c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SettingsFileFolder, ConfigurationFolderComesFromXdgConfigHomeOrHome) {
    // setenv changes the environment of the whole process, so both variables are put in the care
    // of these objects before the first change.
    SavedVariable config("XDG_CONFIG_HOME");
    SavedVariable home("HOME");
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(SettingsFile::DefaultFolder(), "/tmp/cfg/Quendric");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFile::DefaultFolder(), "/home/ann/.config/Quendric");
    // Set but empty counts the same as not set, so the folder under HOME is used again.
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(SettingsFile::DefaultFolder(), "/home/ann/.config/Quendric");
    // A relative path is not a configuration folder.
    setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
    EXPECT_EQ(SettingsFile::DefaultFolder(), "/home/ann/.config/Quendric");
    EXPECT_EQ(SettingsFile(SettingsFile::DefaultFolder()).Path(), "/home/ann/.config/Quendric/Quendric.ini");
}

TEST(SettingsFileFolder, AWrittenFileIsReadBackThroughXdgConfigHome) {
    SavedVariable config("XDG_CONFIG_HOME");
    TempFolder folder;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    Settings values;
    values.blackColor = 0x123456;
    // DefaultFolder is called anew for the write and for the read, after the variable was set, so
    // both have to arrive at the same folder. Its last level does not exist until Write creates
    // it.
    ASSERT_TRUE(SettingsFile(SettingsFile::DefaultFolder()).Write(values));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.File("Quendric/Quendric.ini")));
    EXPECT_EQ(SettingsFile(SettingsFile::DefaultFolder()).Read().blackColor, 0x123456);
}

}  // namespace
}  // namespace quendric
