// Style-12 board updates read into their fields, and the analysis text.
#include "ics/Style12.h"

#include "tests/ics/IcsTestPorts.h"

#include <gtest/gtest.h>

#include <string>

namespace quendric {
namespace {

// The server's line after 1. e4, 33 items long with the marker counted as the first. Neighbouring
// numbers differ where they can (39 and 38, 178 and 180, 3 and 2), so two swapped fields would
// show up in the tests that use it.
const std::string kAfterE4 =
    "<12> rnbqkbnr pppppppp -------- -------- ----P--- -------- PPPP-PPP RNBQKBNR B 4 1 1 1 0 0 42 GuestAnn GuestBob "
    "-1 3 2 39 38 178 180 1 P/e2-e4 (0:02) e4 1 1 250";

// The "fics% " prompt in front shows that the parser looks for the marker inside the line rather
// than expecting it at the very start.
TEST(Style12, FullLineFillsEveryField) {
    const Style12 u = ParseStyle12("fics% " + kAfterE4);
    EXPECT_EQ(u.ranks[0], "rnbqkbnr");
    EXPECT_EQ(u.ranks[4], "----P---");
    EXPECT_EQ(u.ranks[7], "RNBQKBNR");
    EXPECT_EQ(u.sideToMove, 'B');
    // The pushed pawn's file, counted from 0 for the a-file, so the e-file gives 4.
    EXPECT_EQ(u.doublePawnPush, 4);
    EXPECT_EQ(u.whiteCastleShort, 1);
    EXPECT_EQ(u.whiteCastleLong, 1);
    EXPECT_EQ(u.blackCastleShort, 1);
    // The only castling flag that is 0 in the sample. It ties the last of the four flags to
    // Black's long side, in the order White short, White long, Black short, Black long.
    EXPECT_EQ(u.blackCastleLong, 0);
    EXPECT_EQ(u.movesSinceIrreversible, 0);
    EXPECT_EQ(u.gameNumber, 42);
    EXPECT_EQ(u.whiteName, "GuestAnn");
    EXPECT_EQ(u.blackName, "GuestBob");
    // The raw item is -1, so the enumerator has to keep exactly that number: the parsed value is
    // compared with it directly.
    EXPECT_EQ(u.relation, Style12::kPlayingOpponentToMove);
    EXPECT_EQ(u.initialTime, 3);
    EXPECT_EQ(u.increment, 2);
    EXPECT_EQ(u.whiteMaterial, 39);
    EXPECT_EQ(u.blackMaterial, 38);
    EXPECT_EQ(u.whiteSeconds, 178);
    EXPECT_EQ(u.blackSeconds, 180);
    EXPECT_EQ(u.moveNumber, 1);
    EXPECT_EQ(u.verboseMove, "P/e2-e4");
    EXPECT_EQ(u.timeTaken, "(0:02)");
    EXPECT_EQ(u.prettyMove, "e4");
    EXPECT_EQ(u.flip, 1);
    EXPECT_EQ(u.extra1, 1);
    EXPECT_EQ(u.extra2, 250);
    // The answer comes from the move text of the update; here it is "e4" and not "none".
    EXPECT_FALSE(u.HasNoMove());
}

// A line that breaks off keeps what was read up to that point, and the fields after it stay zero
// or empty. Nothing is reported as an error, so a caller can't tell a short line from a full one
// by a return value.
TEST(Style12, ShortAndOddLines) {
    // The verbose move is in small letters and the pretty one in capitals. That lets a search for
    // " 1 o-o" find the place just before the verbose move, and shows which of the two words ended
    // up in prettyMove.
    const std::string full = test::Style12Line(7, "A", "B", 0, 60, 61, "o-o", "O-O");
    // The cut before " A " leaves the game number 7 as the last item, so both names and times stay
    // unset. The cut before " 1 o-o" keeps the times 60 and 61 but no moves. In the tab row
    // substr(5) drops the marker and its blank, five characters, and a tab takes the blank's
    // place.
    const struct {
        const char* name;
        std::string text;
        int gameNumber, whiteSeconds, blackSeconds;
        std::string white, pretty;
    } cases[] = {
        {"no marker", "rnbqkbnr pppppppp W -1 1 1 1 1 0 7", 0, 0, 0, "", ""},
        {"marker only", "<12>", 0, 0, 0, "", ""},
        {"cut after the game number", full.substr(0, full.find(" A ")), 7, 0, 0, "", ""},
        {"cut after the times", full.substr(0, full.find(" 1 o-o")), 7, 60, 61, "A", ""},
        {"full", full, 7, 60, 61, "A", "O-O"},
        {"tabs and many blanks", "<12>\t" + full.substr(5) + "   ", 7, 60, 61, "A", "O-O"},
        {"text after the 33 items ignored", full + " 99 extra words", 7, 60, 61, "A", "O-O"},
        {"two markers: the first counts", full + " <12> x", 7, 60, 61, "A", "O-O"},
    };
    for (const auto& c : cases) {
        const Style12 u = ParseStyle12(c.text);
        EXPECT_EQ(u.gameNumber, c.gameNumber) << c.name;
        EXPECT_EQ(u.whiteSeconds, c.whiteSeconds) << c.name;
        EXPECT_EQ(u.blackSeconds, c.blackSeconds) << c.name;
        EXPECT_EQ(u.whiteName, c.white) << c.name;
        EXPECT_EQ(u.prettyMove, c.pretty) << c.name;
    }
}

TEST(Style12, OverlongWordsAreCutToTheirFields) {
    const std::string longWord(300, 'z');
    std::string line = "<12>";
    // 32 words and the marker make the full 33 items, so every field receives an overlong word.
    for (int i = 0; i < 32; ++i) line += " " + longWord;
    const Style12 u = ParseStyle12(line);
    EXPECT_EQ(u.ranks[3], std::string(Style12::kRankSize, 'z'));
    EXPECT_EQ(u.whiteName, std::string(Style12::kNameSize, 'z'));
    EXPECT_EQ(u.blackName, std::string(Style12::kNameSize, 'z'));
    EXPECT_EQ(u.verboseMove, std::string(Style12::kVerboseMoveSize, 'z'));
    EXPECT_EQ(u.timeTaken, std::string(Style12::kTimeTakenSize, 'z'));
    EXPECT_EQ(u.prettyMove, std::string(Style12::kPrettyMoveSize, 'z'));
    // A one-character field takes the first letter of its word, however long the word is.
    EXPECT_EQ(u.sideToMove, 'z');
    EXPECT_EQ(u.gameNumber, 0);  // not a number
    // Words within their sizes are kept whole.
    const Style12 fits = ParseStyle12(test::Style12Line(1, std::string(19, 'w'), "b", 0, 1, 1, "P/e2-e4", "exd8=Q+"));
    // Nineteen letters must survive uncut, so kNameSize can't go below 19, nor kPrettyMoveSize
    // below the seven of "exd8=Q+".
    EXPECT_EQ(fits.whiteName, std::string(19, 'w'));
    EXPECT_EQ(fits.prettyMove, "exd8=Q+");
}

// Reading takes an optional sign and then digits up to the first other character: "12abc" gives
// 12, while "-" and "abc" give 0. Values outside 32 bits stop at the nearest limit instead of
// wrapping round.
TEST(Style12, NumbersAreBoundedAndSigned) {
    // The lowest value is written as -2147483647 - 1 because 2147483648 doesn't fit a 32-bit int
    // before the minus is applied.
    const struct {
        const char* word;
        std::int32_t value;
    } cases[] = {
        {"-3", -3},  {"+2", 2}, {"0", 0}, {"-", 0}, {"12abc", 12}, {"abc", 0},
        {"99999999999999999999", 2147483647}, {"-99999999999999999999", -2147483647 - 1},
    };
    const std::string line = test::Style12Line(1, "a", "b", 0, 0, 0, "x", "y");
    // In " a b 0 " five characters stand before the 0, so adding 5 lands on the relation item
    // itself.
    const std::size_t relation = line.find(" a b 0 ") + 5;
    for (const auto& c : cases) {
        std::string text = line;
        // Works on a fresh copy, since words of other lengths would shift the offset of whatever
        // follows.
        text.replace(relation, 1, c.word);
        EXPECT_EQ(ParseStyle12(text).relation, c.value) << c.word;
    }
}

// Only the pretty move decides, and it must match exactly: in the second line the verbose word is
// still "none", yet "None" with a capital counts as a move.
TEST(Style12, NoneMeansNoPreviousMove) {
    EXPECT_TRUE(ParseStyle12(test::Style12Line(1, "a", "b", 0, 0, 0, "none", "none")).HasNoMove());
    EXPECT_FALSE(ParseStyle12(test::Style12Line(1, "a", "b", 0, 0, 0, "none", "None")).HasNoMove());
}

// Compares the whole text, so line order, wording and the \r\n endings are all fixed here. The
// ranks, the flip flag and the two extra items have no line of their own.
TEST(Style12Analysis, WholeTextOfOneUpdate) {
    const std::string expected =
        "**********Message Info analyzed by Quendric***********\r\n"
        "It is Black turn to move\r\n"
        "Double Pawn push\r\n"
        "White still can castle(short side)\r\n"
        "White still can castle(long side)\r\n"
        "Black still can castle(short side)\r\n"
        "Black can not castle(long side)\r\n"
        "the number of moves made since the last irreversible move are 0\r\n"
        "the game number 42\r\n"
        "White's player name: GuestAnn\r\n"
        "Black's player name: GuestBob\r\n"
        "I am playing, it is my opponent's move\r\n"
        "Initial time of the match: 3 seconds\r\n"
        "Increament 2 seconds\r\n"
        "White material strength 39\r\n"
        "Black material strength 38\r\n"
        "White's remaining time: 178\r\n"
        "Black's remaining time: 180\r\n"
        "The number of the move about to be made: 1\r\n"
        "verbose coordinate notation for the previous move: P/e2-e4\r\n"
        "time taken to make previous move \"(min:sec)\": (0:02)\r\n"
        "pretty notation for the previous move: e4\r\n"
        "**********End Message Info ***********\r\n";
    EXPECT_EQ(Style12Analysis(ParseStyle12(kAfterE4)), expected);
}

// Relations from -3 to 2 have one sentence each; the neighbours -4 and 3 check that a value
// outside that range adds no line at all.
TEST(Style12Analysis, RelationSideAndPushLines) {
    const struct {
        int relation;
        const char* line;  // nullptr: no relation line
    } relations[] = {
        {0, "I am observing a game being played\r\n"},
        {1, "I am playing and it is my move\r\n"},
        {2, "I am the examiner of this game\r\n"},
        {-3, "isolated position\r\n"},
        {-2, "I am observing game being examined\r\n"},
        {-1, "I am playing, it is my opponent's move\r\n"},
        {3, nullptr},
        {-4, nullptr},
    };
    // The same six sentences without their line ends, searched for in every text so that a wrong
    // extra sentence is noticed as well as a missing one.
    const char* all[] = {"I am observing a game being played", "I am playing and it is my move",
                         "I am the examiner of this game", "isolated position", "I am observing game being examined",
                         "I am playing, it is my opponent's move"};
    for (const auto& r : relations) {
        const std::string text =
            Style12Analysis(ParseStyle12(test::Style12Line(5, "a", "b", r.relation, 10, 10, "none", "none")));
        int found = 0;
        // Adding \r\n makes the sentence match only where its line ends there. Each sentence adds
        // at most 1, so found is the number of different relation lines in the text.
        for (const char* line : all) found += text.find(std::string(line) + "\r\n") != std::string::npos ? 1 : 0;
        if (r.line == nullptr) {
            EXPECT_EQ(found, 0) << r.relation;
        } else {
            EXPECT_EQ(found, 1) << r.relation;
            EXPECT_NE(text.find(r.line), std::string::npos) << r.relation;
        }
        // The start position: White to move, no double push, every castling still possible.
        EXPECT_NE(text.find("It is White turn to move\r\n"), std::string::npos);
        EXPECT_EQ(text.find("Double Pawn push"), std::string::npos);
        EXPECT_EQ(text.find("can not castle"), std::string::npos);
    }
    // An empty update: every field zero, so a double push of 0 and no castling.
    const std::string empty = Style12Analysis(Style12{});
    // A zero side to move gives the Black line, just as 'B' does.
    EXPECT_NE(empty.find("It is Black turn to move\r\n"), std::string::npos);
    // Push 0 is the a-file and a real push, which is why a zeroed update prints this line.
    EXPECT_NE(empty.find("Double Pawn push\r\n"), std::string::npos);
    EXPECT_NE(empty.find("White can not castle(short side)\r\n"), std::string::npos);
    // Relation 0 is the observer's value, so an update that was never filled reads as an observed
    // game.
    EXPECT_NE(empty.find("I am observing a game being played\r\n"), std::string::npos);
}

}  // namespace
}  // namespace quendric
