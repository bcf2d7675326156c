// Books made from games against the books Polyglot's own make-book writes from the same games
// and limits, and the make-book command on bad input.
#include "book/BookMaker.h"
#include "book/PolyglotBook.h"
#include "notation/PositionFen.h"
#include "tests/support/PrivateNullDevice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace quendric::test {
namespace {

namespace fs = std::filesystem;

// Eleven games that share openings, so that moves gather counts above one. They hold castling on
// both sides, en passant, an unfinished game, a comment and a move annotation. The tests below
// rely on the number of games and on the results after 1.e4 and 1.d4, so a change here changes
// their expected weights.
const char* const kGames = R"([Event "Ruy Lopez, closed"]
[Result "1-0"]

1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 1-0

[Event "Ruy Lopez, open"]
[Result "1/2-1/2"]

1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Nxe4 6. d4 b5 7. Bb3 d5 8. dxe5 Be6 1/2-1/2

[Event "Najdorf, castling long"]
[Result "0-1"]

1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 6. Be3 e5 7. Nb3 Be6 8. f3 Be7
9. Qd2 O-O 10. O-O-O Nbd7 0-1

[Event "Queen's Gambit"]
[Result "1-0"]

1. d4 d5 2. c4 e6 3. Nc3 Nf6 4. Bg5 Be7 5. e3 O-O 6. Nf3 h6 1-0

[Event "King's Indian"]
[Result "0-1"]

1. d4 Nf6 2. c4 g6 3. Nc3 Bg7 4. e4 d6 5. Nf3 O-O 6. Be2 e5 7. O-O Nc6 0-1

[Event "Italian, unfinished"]
[Result "*"]

1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 *

[Event "Queen's Gambit, drawn"]
[Result "1/2-1/2"]

1. d4 d5 2. c4 e6 3. Nc3 Nf6 4. Bg5 Be7 1/2-1/2

[Event "Najdorf again"]
[Result "0-1"]

1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 0-1

[Event "French, en passant"]
[Result "1-0"]

1. e4 e6 2. e5 d5 3. exd6 Bxd6 4. d4 Nf6 1-0

[Event "French, en passant again"]
[Result "0-1"]

1. e4 e6 2. e5 d5 3. exd6 Bxd6 4. Nf3 Nf6 0-1

[Event "Ruy Lopez with comments"]
[Result "1-0"]

1. e4 {the usual} e5 2. Nf3 Nc6 3. Bb5 $1 a6 4. Ba4 1-0
)";

// Gives the first of the usual places that exists, or an empty text when there is none, which
// makes the comparing test skip itself.
std::string PolyglotProgram() {
    for (const char* path : {"/usr/games/polyglot", "/usr/bin/polyglot"})
        if (fs::exists(path)) return path;
    return "";
}

// Each test runs in a process of its own, at the same time as the others (and another build's).
fs::path TempPath(const std::string& name) {
    return fs::temp_directory_path() / ("quendric_bookmaker_" + std::to_string(::getpid()) + "_" + name);
}

// The stream is a temporary, closed at the end of the statement, so the file is complete when the
// next reader opens it. Binary mode and a std::string let NUL bytes through as they are.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The inner parentheses keep the line from being read as a function declaration. A file that
// cannot be opened gives an empty text.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Per position key, its moves and weights in the book's order.
using BookContents = std::map<std::uint64_t, std::vector<std::pair<std::uint16_t, std::uint16_t>>>;

// Reads the book without the program's own reader, so a mistake shared by writer and reader would
// still show. An entry is 16 bytes, high byte first: 8 for the key, 2 for the move, 2 for the
// weight; the last 4 are not looked at.
BookContents ReadContents(const fs::path& path) {
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.size() % 16, 0u) << path;
    BookContents contents;
    std::uint64_t previous = 0;
    // The bound is on the end of the entry, so a cut-off last entry is left out and not read past
    // the end.
    for (std::size_t at = 0; at + 16 <= bytes.size(); at += 16) {
        auto number = [&](std::size_t from, int count) {
            std::uint64_t value = 0;
            // Each byte moves the earlier ones up by 8 bits: the bytes 1 and 2 give 1 * 256 + 2 =
            // 258. The cast keeps a byte of 0x80 or more from being widened as a negative number,
            // which would set all the higher bits.
            for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + from + i]);
            return value;
        };
        const std::uint64_t key = number(0, 8);
        // Equal keys are allowed, because a position with several moves has one entry for each; a
        // key lower than the one before would break the order that a search by halving depends on.
        EXPECT_GE(key, previous) << "keys out of order in " << path;
        previous = key;
        contents[key].emplace_back(static_cast<std::uint16_t>(number(8, 2)), static_cast<std::uint16_t>(number(10, 2)));
    }
    return contents;
}

// The weights of each position, heaviest first, must come in the same order; moves of equal
// weight may come in either order.
void ExpectSameBook(const BookContents& ours, const BookContents& theirs) {
    // Equal sizes, together with every key of theirs being found in ours, mean that both books
    // hold the same positions.
    ASSERT_EQ(ours.size(), theirs.size());
    for (const auto& [key, moves] : theirs) {
        const auto found = ours.find(key);
        // This has to be fatal, since the lines below read through the iterator.
        ASSERT_NE(found, ours.end()) << std::hex << "position " << key << " missing";
        auto weights = [](const std::vector<std::pair<std::uint16_t, std::uint16_t>>& list) {
            std::vector<std::uint16_t> w;
            for (const auto& m : list) w.push_back(m.second);
            return w;
        };
        // Compares the weights in file order. With weights 8, 3, 3 the first move is fixed, while
        // the last two may change places without failing here.
        EXPECT_EQ(weights(found->second), weights(moves)) << std::hex << "position " << key;
        auto sorted = [](std::vector<std::pair<std::uint16_t, std::uint16_t>> list) {
            std::sort(list.begin(), list.end());
            return list;
        };
        // Sorting by move and then by weight removes the order, so this compares which move has
        // which weight, the part the list of weights alone does not show.
        EXPECT_EQ(sorted(found->second), sorted(moves)) << std::hex << "position " << key;
    }
}

// Lets Polyglot itself read a book and returns its lines for one colour. Used on both books, it
// shows that Polyglot finds the same lines in ours as in its own.
std::string DumpBook(const std::string& polyglot, const fs::path& book, const char* color) {
    const fs::path out = TempPath(std::string("dump_") + color + ".txt");
    const std::string command = polyglot + " dump-book -bin " + book.string() + " -color " + color + " -out " +
                                out.string() + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    // The title names the file; the lines are compared without it.
    std::istringstream lines(ReadBytes(out));
    std::string line, rest;
    // Reads the title line away; it differs between the two books because their names do.
    std::getline(lines, line);
    while (std::getline(lines, line)) rest += line + "\n";
    fs::remove(out);
    return rest;
}

TEST(BookMakerTest, SameBookAsPolyglotMakeBook) {
    const std::string polyglot = PolyglotProgram();
    if (polyglot.empty()) GTEST_SKIP() << "polyglot is not installed";

    // Many games of one line: the counts pass the point where they are halved.
    std::string manyGames;
    // Every fifth game is a draw: 32000 wins and 8000 draws. At 2 points a win and 1 a draw, 1.e4
    // would reach 2 * 32000 + 8000 = 72000, more than the 65535 that a 16-bit weight can hold.
    for (int i = 0; i < 40000; ++i) manyGames += i % 5 == 0 ? "[Result \"1/2-1/2\"]\n\n1. e4 e5 2. Nf3 1/2-1/2\n\n"
                                                            : "[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 1-0\n\n";
    // These games are all lost by White, so 1.d4 scores no points however often it was played.
    for (int i = 0; i < 9000; ++i) manyGames += "[Result \"0-1\"]\n\n1. d4 d5 2. c4 0-1\n\n";

    struct Case {
        const char* name;
        std::string games;
        // Counted in half moves: 4 is two moves by each side, and 3 covers the whole of each short
        // game above.
        int maxPly;
        // A move played in fewer games than this is left out of the book.
        int minGames;
    };
    const Case cases[] = {
        {"every move", kGames, 40, 1},
        {"first four plies", kGames, 4, 1},
        {"played twice", kGames, 40, 2},
        {"played three times in ten plies", kGames, 10, 3},
        {"many games", manyGames, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path games = TempPath("games.pgn"), ours = TempPath("ours.bin"), theirs = TempPath("theirs.bin");
        WriteText(games, c.games);
        // Polyglot gets the same games and the same two limits as the command under test.
        const std::string command = polyglot + " make-book -pgn " + games.string() + " -bin " + theirs.string() +
                                    " -max-ply " + std::to_string(c.maxPly) + " -min-game " +
                                    std::to_string(c.minGames) + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;

        std::ostringstream out, err;
        ASSERT_EQ(RunMakeBookCommandLine(games.string(), ours.string(), BookLimits{c.maxPly, c.minGames}, out, err), 0)
            << err.str();
        // Good games must leave the error stream empty, not only end with success.
        EXPECT_EQ(err.str(), "");
        const BookContents theirContents = ReadContents(theirs);
        // Two books that were both empty would compare as equal; this makes sure there is
        // something to compare.
        EXPECT_GT(theirContents.size(), 1u);
        ExpectSameBook(ReadContents(ours), theirContents);
        // The entries were compared above byte by byte; here both files go through Polyglot's own
        // reader, once for each side.
        for (const char* color : {"white", "black"})
            EXPECT_EQ(DumpBook(polyglot, ours, color), DumpBook(polyglot, theirs, color)) << color;
        // The names are used again by the next case, which must not find a book left from this
        // one.
        fs::remove(games);
        fs::remove(ours);
        fs::remove(theirs);
    }
}

TEST(BookMakerTest, MadeBookReadsBackThroughTheReader) {
    const fs::path games = TempPath("readback.pgn"), book = TempPath("readback.bin");
    WriteText(games, kGames);
    std::ostringstream out, err;
    // With at least two games asked for, both first moves stay in: 1.e4 has 8 games and 1.d4 has
    // 3.
    ASSERT_EQ(RunMakeBookCommandLine(games.string(), book.string(), BookLimits{40, 2}, out, err), 0) << err.str();
    PolyglotBook reader;
    ASSERT_TRUE(reader.Open(book.string())) << reader.Error();
    // 1.e4: 8 games, 3 won, 2 drawn or unfinished, 3 lost. 1.d4: 3 games, 1 won, 1 drawn.
    const std::vector<BookMove> start = reader.Probe(Position::Start());
    ASSERT_EQ(start.size(), 2u);
    // The reader gives the heaviest move first, so 1.e4 comes before 1.d4.
    EXPECT_EQ(start[0].move, Move(*Square::Parse("e2"), *Square::Parse("e4")));
    EXPECT_EQ(start[1].move, Move(*Square::Parse("d2"), *Square::Parse("d4")));
    // 2 points for each win and 1 for each draw: 3 wins and 2 draws make 8. The game with the
    // result * counts as a draw.
    EXPECT_EQ(start[0].weight, 2 * 3 + 2);
    // One win and one draw make 3; the lost game adds nothing.
    EXPECT_EQ(start[1].weight, 2 * 1 + 1);
    EXPECT_NE(out.str().find("from 11 of 11 games"), std::string::npos) << out.str();
    fs::remove(games);
    fs::remove(book);
}

// Each way the command can fail gives its own reason, on one line with no control byte in it,
// and leaves no book.
TEST(BookMakerTest, BadInputGivesAReasonAndFailure) {
    const fs::path games = TempPath("bad_games.pgn"), book = TempPath("bad_book.bin");
    const fs::path folder = TempPath("bad_folder"), fifo = TempPath("bad_fifo"), null = TempPath("bad_null.bin");
    // Leftovers of an earlier run with the same process number would make the creating calls below
    // fail, so they are removed first.
    fs::remove_all(folder);
    fs::create_directory(folder);
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::remove(null);
    // The book path in the last case is a link to a device. The message must name the path that
    // was given, not the one it leads to.
    fs::create_symlink(PrivateNullDevice(folder.string()), null);
    struct Case {
        const char* name;
        std::optional<std::string> text;  // nothing: no file
        std::string input;
        std::string output;
        std::string message;  // the first line on err
    };
    using namespace std::string_literals;
    const std::string in = games.string();
    // The first cases have bad input and a good book path, the last ones good games and a book
    // that cannot be written. The text with the NUL byte needs the s suffix, as a plain literal
    // would end at that byte. The literal with \x07 is split because the f after it would
    // otherwise be read as part of the hexadecimal number.
    const Case cases[] = {
        {"missing file", std::nullopt, in, book.string(), in + ": no such file"},
        {"a folder", std::nullopt, folder.string(), book.string(), folder.string() + ": is a folder, not a file"},
        {"a named pipe", std::nullopt, fifo.string(), book.string(), fifo.string() + ": is a named pipe, not a file"},
        {"empty file", "", in, book.string(), in + " holds no game to make a book from"},
        {"text that is no game", "hello, this is not chess\n", in, book.string(), in + " holds no game to make a book from"},
        {"only an illegal move", "[Result \"1-0\"]\n\n1. e5 e4 1-0\n", in, book.string(),
         in + ": game 1 move e5 is not legal at ply 1"},
        {"a NUL byte among the moves", "[Result \"1-0\"]\n\n1. e4 e5\0 2. Nf3 1-0\n"s, in, book.string(),
         in + ": game 1 holds a NUL byte"},
        {"a terminal escape in a tag", "[Event \"\x1b[2J\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n", in, book.string(),
         in + ": game 1 holds the control byte 0x1b"},
        {"a control byte in a move, shown escaped", "[Result \"1-0\"]\n\n1. e4 e5\n2. N\x07" "f3 1-0\n", in, book.string(),
         in + ": game 1 move N\\x07f3 is not legal at ply 3"},
        {"unwritable book", kGames, in, "/nonexistent/quendric/book.bin",
         "cannot write /nonexistent/quendric/book.bin: No such file or directory"},
        {"a book that is a folder", kGames, in, folder.string(), "cannot write " + folder.string() + ": Is a directory"},
        {"a book that is a named pipe", kGames, in, fifo.string(),
         "cannot write " + fifo.string() + ": Is a named pipe, not a regular file"},
        {"a book that is a device", kGames, in, null.string(),
         "cannot write " + null.string() + ": Is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with neither file there, so the missing file is really missing and a
        // book found afterwards could only come from this case.
        fs::remove(games);
        fs::remove(book);
        if (c.text) WriteText(games, *c.text);
        std::ostringstream out, err;
        EXPECT_NE(RunMakeBookCommandLine(c.input, c.output, BookLimits{}, out, err), 0);
        const std::string said = err.str();
        // Only the first line is compared. Without a line end, find gives npos and substr keeps
        // the whole text, so a one-line message works either way.
        EXPECT_EQ(said.substr(0, said.find('\n')), "quendric: " + c.message);
        // Counts bytes below 0x20 other than line ends: an escape sequence from the games must not
        // reach the user's terminal. The cast keeps bytes of 0x80 and above, as in UTF-8 names,
        // from counting as negative.
        EXPECT_EQ(std::count_if(said.begin(), said.end(),
                                [](char ch) { return ch != '\n' && static_cast<unsigned char>(ch) < 0x20; }),
                  0);
        EXPECT_FALSE(fs::exists(book));
    }
    struct stat info {};
    // The pipe was used both as input and as book; it must still be a pipe, neither replaced by a
    // file nor removed.
    EXPECT_TRUE(::stat(fifo.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
    fs::remove(games);
    fs::remove_all(folder);
    fs::remove(fifo);
    // Removes the link itself and not what it points to.
    fs::remove(null);
}

// A FEN tag with the move number 0, common in puzzle files, is read as --convert reads it: the
// move counters are no part of the position a book looks up.
TEST(BookMakerTest, GamesFromAFenWithMoveNumberZeroCount) {
    const fs::path games = TempPath("zero.pgn"), book = TempPath("zero.bin");
    // The last number of the FEN is the 0 in question. The one move is mate, so the game gives the
    // book exactly one entry.
    WriteText(games, "[FEN \"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 0\"]\n[Result \"1-0\"]\n\n1. Ra8# 1-0\n");
    std::ostringstream out, err;
    ASSERT_EQ(RunMakeBookCommandLine(games.string(), book.string(), BookLimits{40, 1}, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    PolyglotBook reader;
    ASSERT_TRUE(reader.Open(book.string())) << reader.Error();
    // Looked up with move number 1 where the game had 0: the entry is found only if the number
    // plays no part in the key.
    const std::optional<Position> start = ReadFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    ASSERT_TRUE(start);
    const std::vector<BookMove> moves = reader.Probe(*start);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].move, Move(*Square::Parse("a1"), *Square::Parse("a8")));
    fs::remove(games);
    fs::remove(book);

    // The puzzle file of that kind: every game counts.
    const std::string puzzles = std::string(QUENDRIC_SHARED_DATA) + "/mate_in_2.pgn";
    // The skip comes after the small game above has been checked, so that part runs on every
    // machine.
    if (!fs::exists(puzzles)) GTEST_SKIP() << "no shared data at " << puzzles;
    std::ostringstream puzzleOut, puzzleErr;
    EXPECT_EQ(RunMakeBookCommandLine(puzzles, book.string(), BookLimits{}, puzzleOut, puzzleErr), 0);
    EXPECT_EQ(puzzleErr.str(), "");
    // Both numbers must be 166: a game refused for its move number would lower the first one.
    EXPECT_NE(puzzleOut.str().find("from 166 of 166 games"), std::string::npos) << puzzleOut.str();
    fs::remove(book);
}

TEST(BookMakerTest, IllegalMoveEndsOnlyItsGame) {
    const fs::path games = TempPath("one_bad.pgn"), book = TempPath("one_bad.bin");
    // Added behind the eleven games, this is number 12. Its third half move is impossible, as a
    // king on e1 cannot reach e3.
    WriteText(games, std::string(kGames) + "\n[Result \"1-0\"]\n\n1. e4 e5 2. Ke3 Nc6 1-0\n");
    std::ostringstream out, err;
    // The command still succeeds and makes the book, though it reports the bad game; it fails when
    // no move at all can be used, as in the illegal-move case of the test for bad input.
    ASSERT_EQ(RunMakeBookCommandLine(games.string(), book.string(), BookLimits{40, 1}, out, err), 0);
    EXPECT_NE(err.str().find("game 12 move Ke3 is not legal at ply 3"), std::string::npos) << err.str();
    // The broken game is left out of the count of good games but stays in the total.
    EXPECT_NE(out.str().find("from 11 of 12 games"), std::string::npos) << out.str();
    // Its first two plies still count: 1.e4 has one more win than without it.
    PolyglotBook reader;
    ASSERT_TRUE(reader.Open(book.string())) << reader.Error();
    // Four wins and two draws make 10, where the eleven games alone give 8.
    EXPECT_EQ(reader.Probe(Position::Start())[0].weight, 2 * 4 + 2);
    fs::remove(games);
    fs::remove(book);
}

}  // namespace
}  // namespace quendric::test
