#include "notation/GameCollection.h"
#include "notation/PgnGameScript.h"
#include "notation/PgnText.h"
#include "notation/PgnWriter.h"
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// The entries of a PGN text as the collection reader splits them.
std::vector<std::string> SplitGames(const std::string& text) {
    GameCollection collection;
    PgnCollectionSplitter splitter(collection);
    splitter.Feed(text);
    splitter.Finish();
    std::vector<std::string> entries;
    for (int i = 0; i < collection.Count(); ++i) entries.push_back(collection.Entry(i));
    return entries;
}

// A value with a line break or a control byte (from a broken file or a chess server) is written
// on one line as spaces, so that the saved file still reads back as the game.
TEST(PgnTags, ControlBytesInAValueAreWrittenAsSpaces) {
    FileTestGame t;
    t.tags[GameTag::Site] = std::string("a\r\nb\x04" "c\0d\x7f", 9);
    PlayMoves(t, "e4 e5");
    const std::string file = WritePgnFile(t.game, t.tags, t.settings);
    EXPECT_NE(file.find("[Site \"a  b c d \"]\r\n"), std::string::npos) << file;

    FileTestGame u;
    u.loader.LoadFileText("game.pgn", file);
    EXPECT_EQ(u.tags[GameTag::Site], "a  b c d ");
    EXPECT_EQ(u.Moves(), "e4 e5");
}

// Values that a careless writer or reader breaks: spaces, quotes, backslashes, the PGN's own
// brackets and braces, and UTF-8.
TEST(PgnTags, ValuesComeBackAsWrittenThroughSaveAndOpen) {
    const std::string values[] = {
        "Judit Polgár",
        "Kremlin PCA Rapid",
        "A \"quoted\" name",
        "C:\\games\\",
        "\\\"",
        "ends with a quote\"",
        "a]b {not a comment} (nor a variation) ; 1. e4",
        "Гарри Каспаров",
        "  spaced  out  ",
    };
    for (const std::string& value : values) {
        FileTestGame t;
        t.tags[GameTag::Event] = value;
        t.tags[GameTag::Site] = value + " site";
        t.tags[GameTag::Date] = "1994.??.??";
        t.tags[GameTag::Round] = value;
        t.tags[GameTag::White] = value;
        t.tags[GameTag::Black] = "Black " + value;
        t.tags[GameTag::Result] = "1/2-1/2";
        t.tags[GameTag::Eco] = value;
        t.tags[GameTag::EventDate] = value;
        PlayMoves(t, "e4 e5 Nf3");
        const std::string file = WritePgnFile(t.game, t.tags, t.settings);

        FileTestGame u;
        u.loader.LoadFileText("game.pgn", file);
        EXPECT_EQ(u.tags, t.tags) << file;
        EXPECT_EQ(u.Moves(), "e4 e5 Nf3") << file;

        // Two such games in one file: the collection splits them where the reader reads them.
        const std::vector<std::string> games = SplitGames(file + "\r\n" + file);
        ASSERT_EQ(games.size(), 2u) << file;
        FileTestGame second;
        second.loader.LoadCollectionEntry(games[1], false, false, nullptr);
        EXPECT_EQ(second.tags, t.tags) << games[1];
        EXPECT_EQ(second.Moves(), "e4 e5 Nf3") << games[1];
    }
}

TEST(PgnTags, SavedFilesBeginWithTheSevenTagsThenTheOthers) {
    struct Case {
        const char* name;
        void (*set)(FileTestGame&);
        const char* begins;
    };
    const Case cases[] = {
        {"nothing known", [](FileTestGame&) {},
         "[Event \"?\"]\r\n[Site \"?\"]\r\n[Date \"????.??.??\"]\r\n[Round \"?\"]\r\n[White \"?\"]\r\n"
         "[Black \"?\"]\r\n[Result \"*\"]\r\n1. e4 e5 *\r\n"},
        {"some known, others after the seven",
         [](FileTestGame& t) {
             t.tags[GameTag::EventDate] = "2001.05.01";
             t.tags[GameTag::Eco] = "C60";
             t.tags[GameTag::White] = "Ann";
             t.tags[GameTag::Result] = "0-1";
             t.tags[GameTag::WhiteElo] = "2100";
         },
         "[Event \"?\"]\r\n[Site \"?\"]\r\n[Date \"????.??.??\"]\r\n[Round \"?\"]\r\n[White \"Ann\"]\r\n"
         "[Black \"?\"]\r\n[Result \"0-1\"]\r\n[ECO \"C60\"]\r\n[WhiteElo \"2100\"]\r\n[EventDate \"2001.05.01\"]\r\n"
         "1. e4 e5 0-1\r\n"},
        {"a game from a set-up position has SetUp before its FEN",
         [](FileTestGame& t) {
             t.load.LoadGameText("[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n*");
             t.tags[GameTag::Black] = "Bob";
             t.tags[GameTag::PlyCount] = "2";
         },
         "[Event \"?\"]\r\n[Site \"?\"]\r\n[Date \"????.??.??\"]\r\n[Round \"?\"]\r\n[White \"?\"]\r\n"
         "[Black \"Bob\"]\r\n[Result \"*\"]\r\n[PlyCount \"2\"]\r\n[SetUp \"1\"]\r\n"
         "[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\r\n1. e4 Kd7 *\r\n"},
        {"tags beyond the thirteen keep the order read, known ones among them; ones set later follow",
         [](FileTestGame& t) {
             t.load.LoadGameText("[TimeControl \"180+2\"]\n[ECO \"C20\"]\n[White \"Ann\"]\n[Termination \"Normal\"]\n"
                                 "[WhiteElo \"2100\"]\n[Opening \"K\\\"s \\\\ Pawn\"]\n*");
             t.tags[GameTag::BlackElo] = "2050";
         },
         "[Event \"?\"]\r\n[Site \"?\"]\r\n[Date \"????.??.??\"]\r\n[Round \"?\"]\r\n[White \"Ann\"]\r\n"
         "[Black \"?\"]\r\n[Result \"*\"]\r\n[TimeControl \"180+2\"]\r\n[ECO \"C20\"]\r\n[Termination \"Normal\"]\r\n"
         "[WhiteElo \"2100\"]\r\n[Opening \"K\\\"s \\\\ Pawn\"]\r\n[BlackElo \"2050\"]\r\n1. e4 e5 *\r\n"},
        {"with them a FEN keeps its place; a SetUp read, a repeat and a name that is no name are not kept twice",
         [](FileTestGame& t) {
             t.load.LoadGameText("[Variant \"From Position\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n[SetUp \"1\"]\n"
                                 "[Annotator \"a\"]\n[Bad.Name \"x\"]\n[Variant \"Standard\"]\n*");
         },
         "[Event \"?\"]\r\n[Site \"?\"]\r\n[Date \"????.??.??\"]\r\n[Round \"?\"]\r\n[White \"?\"]\r\n"
         "[Black \"?\"]\r\n[Result \"*\"]\r\n[Variant \"Standard\"]\r\n[SetUp \"1\"]\r\n"
         "[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\r\n[Annotator \"a\"]\r\n1. e4 Kd7 *\r\n"},
    };
    for (const Case& c : cases) {
        FileTestGame t;
        c.set(t);
        if (t.tags[GameTag::Fen].empty()) PlayMoves(t, "e4 e5");
        else PlayMoves(t, "e4 Kd7");
        EXPECT_EQ(WritePgnFile(t.game, t.tags, t.settings), c.begins) << c.name;
    }
    // Copy writes them too, without the roster.
    FileTestGame copied;
    copied.load.LoadGameText("[Site \"x\"]\n[UTCTime \"18:02:11\"]\n[ECO \"C20\"]\n*");
    PlayMoves(copied, "e4");
    EXPECT_EQ(WritePgn(copied.game, copied.tags, copied.settings), "[Site \"x\"]\r\n[UTCTime \"18:02:11\"]\r\n[ECO \"C20\"]\r\n1. e4");
    // A board without moves is saved as its position, with SetUp too.
    FileTestGame empty;
    const std::string file = WritePgnFile(empty.game, empty.tags, empty.settings);
    EXPECT_NE(file.find("[Result \"*\"]\r\n[SetUp \"1\"]\r\n[FEN \""), std::string::npos) << file;
}

// Files of other programs: escaped values, several tags on a line, and the broken values of
// programs that do not escape or never close them. Each reads to something sensible and leaves
// the moves after it alone.
TEST(PgnTags, OtherProgramsTagsAreReadWithTheirEscapes) {
    struct Case {
        const char* text;
        const char* event;
        const char* white;
    };
    const Case cases[] = {
        {"[Event \"The \\\"Big\\\" Open\"]\n[White \"Back\\\\slash\"]\n", "The \"Big\" Open", "Back\\slash"},
        {"[Event \"Kremlin PCA Rapid\"] [White \"Polgár, Judit\"]\r\n", "Kremlin PCA Rapid", "Polgár, Judit"},
        {"[Event   \"spaced\"  ]\n[White\t\"tab\"]\n", "spaced", "tab"},
        {"[Event \"C:\\games\"]\n[White \"x\"]\n", "C:\\games", "x"},
        // Written without escapes: a backslash before the closing quote, quotes inside.
        {"[Event \"C:\\\"]\n[White \"x\"]\n", "C:\\", "x"},
        {"[Event \"say \"hi\" now\"]\n[White \"x\"]\n", "say \"hi\" now", "x"},
        // Never closed: the value ends with its line.
        {"[Event \"Unterminated\n[White \"x\"]\n", "Unterminated", "x"},
        {"[Event \"No bracket\"\n[White \"x\"]\n", "No bracket", "x"},
        {"[Event \"No quote]\n[White \"x\"]\n", "No quote", "x"},
        {"[Event \"\n[White \"x\"]\n", "", "x"},
        {"[Event Bare words]\n[White \"x\"]\n", "Bare words", "x"},
        {"[Event \"\\\n[White \"x\\\"]\n", "\\", "x\\"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(c.text) + "\n1. e4 e5 2. Nf3 *\n";
        FileTestGame t;
        t.loader.LoadFileText("other.pgn", text);
        EXPECT_EQ(t.tags[GameTag::Event], c.event) << c.text;
        EXPECT_EQ(t.tags[GameTag::White], c.white) << c.text;
        EXPECT_EQ(t.Moves(), "e4 e5 Nf3") << c.text;
        EXPECT_EQ(SplitGames(text).size(), 1u) << c.text;
    }
}

// A broken value at the very end of the text: nothing is read past it.
TEST(PgnTags, ABrokenValueAtTheEndOfTheTextReadsWhatIsThere) {
    struct Case {
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        {" \"x\\", "x\\"}, {" \"x\\\"", "x\\"}, {" \"", ""}, {" \"x\"", "x"}, {"", ""}, {" \"\\\\", "\\\\"},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        std::string value = "old";
        EXPECT_EQ(ReadPgnTagValue(text, 0, value), text.size()) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        PgnGameScript script("[Event" + text);
        GameTags tags;
        EXPECT_FALSE(script.ReadTags(tags)) << c.text;
        EXPECT_EQ(tags[GameTag::Event], c.value) << c.text;
    }
}

}  // namespace
}  // namespace quendric::test
