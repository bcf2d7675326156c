// Load games and the browsing of the collection, Convert, and `quendric --convert`.
#include "games/CollectionConverter.h"
#include "games/ConvertCommandLine.h"
#include "games/GameCollectionCommands.h"
#include "games/GameDiskFiles.h"
#include "notation/FenPosition.h"
#include "tests/games/GameFileFakes.h"
#include "tests/support/FailingDisks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quendric::test {
namespace {

namespace fs = std::filesystem;

// Answers the Go to game dialog from a preset value and notes the index it was opened with, for
// cancelled calls as well.
class ScriptedCollectionDialogs : public CollectionDialogsPort {
public:
    // The index goes both ways: on entry it is the game the dialog shows first, on return the
    // chosen one. A cancel leaves it untouched, and the false result tells the caller to load
    // nothing.
    bool GoToGame(const GameCollection&, int& index) override {
        shownAt.push_back(index);
        if (answer < 0) return false;
        index = answer;
        return true;
    }
    // Any negative value cancels, so a test that sets no answer changes nothing through this
    // dialog.
    int answer = -1;  // Cancel
    std::vector<int> shownAt;
};

// A game with the file commands, the collection commands on real files in a folder of its own.
struct CollectionTest : ::testing::Test {
    // The commands work on the game's own loader, prompts and dialogs, so a test can script those
    // and read back what the commands did to them.
    CollectionTest()
        : commands(t.loader, GameCollectionCommands::Ports{t.prompts, t.display, t.dialogs, t.timer, gotoDialogs}) {
        // The pattern has to be a writable array, because mkdtemp replaces the X characters in
        // place. The folder name is unique, which keeps tests that run at the same time apart.
        char pattern[] = "/tmp/quendric-collection-XXXXXX";
        dir = mkdtemp(pattern);
    }
    // The body runs before the members are destroyed, so the path is still valid here. Whatever a
    // test wrote goes with the folder.
    ~CollectionTest() override { fs::remove_all(dir); }

    // Binary mode keeps the line ends as given. The stream is a temporary that closes at the end
    // of its statement, so the file is complete when the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // A file that cannot be opened reads as an empty text, so a missing output shows up as a
    // failed comparison. Binary mode keeps the "\r\n" that the tests look for.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Load games through its dialog, read to the end.
    void LoadGames(const std::string& path) {
        // Loading has two stages: the first call takes the path from the dialog and opens the
        // file, then ContinueLoad is repeated until it returns false. The collection is complete
        // only after that.
        t.dialogs.opens = {path};
        ASSERT_TRUE(commands.BeginLoadGames());
        int chunks = 0;
        while (commands.ContinueLoad()) ++chunks;
    }

    // The order of these members matters. The commands are built from the game and from the
    // dialogs, so both must be declared earlier; they then also outlive the commands.
    FileTestGame t;
    ScriptedCollectionDialogs gotoDialogs;
    GameCollectionCommands commands;
    fs::path dir;
};

// Results stand where they must not end a game: "0-1" inside a comment in game two, "1/2-1/2"
// inside a variation in game three. Game four has no result at all and ends with the file.
const char kFourGames[] =
    "[Event \"One\"]\n\n1. e4 e5 1-0\n\n"
    "[Event \"Two\"]\n\n1. d4 { 0-1 is not here } d5 2. c4 0-1\n\n"
    "[Event \"Three\"]\n\n1. c4 (1. Nf3 1/2-1/2) e5 1/2-1/2\n\n"
    "[Event \"Four\"]\n\n1. Nf3 Nf6 2. g3\n";

// Loading the file fills the collection but puts nothing on the board. The commands then run as
// one chain, each starting from the entry the previous one left.
TEST_F(CollectionTest, BrowsesEveryEntryAndStopsAtBothEnds) {
    LoadGames(Write("games.pgn", kFourGames));
    EXPECT_EQ(t.prompts.LastStatus(0), "Loaded 4 games/positions");
    EXPECT_EQ(t.game.HistoryIndex(), -1) << "no entry is loaded yet";

    // One command and the state expected after it. The index counts from 0, the status text from
    // 1, so index 2 goes with "Loaded 3/4".
    struct Step {
        void (GameCollectionCommands::*command)();
        int index;
        const char* moves;
        const char* status;
    };
    // LoadPrev at entry 0 stays there and loads it again. LoadNext at entry 3 moves to 4, which
    // equals the count and means past the end, and LoadPrev returns from there to 3. The moves and
    // status of the row with index 4 are not compared.
    const Step steps[] = {
        {&GameCollectionCommands::LoadFirst, 0, "e4 e5", "Loaded 1/4 PGN game"},
        {&GameCollectionCommands::LoadPrev, 0, "e4 e5", "Loaded 1/4 PGN game"},
        {&GameCollectionCommands::LoadNext, 1, "d4 d5 c4", "Loaded 2/4 PGN game"},
        {&GameCollectionCommands::LoadNext, 2, "c4 e5", "Loaded 3/4 PGN game"},
        {&GameCollectionCommands::LoadLast, 3, "Nf3 Nf6 g3", "Loaded 4/4 PGN game"},
        // Past the end nothing new is loaded; Prev then brings the last one back.
        {&GameCollectionCommands::LoadNext, 4, "Nf3 Nf6 g3", "Loaded 4/4 PGN game"},
        {&GameCollectionCommands::LoadPrev, 3, "Nf3 Nf6 g3", "Loaded 4/4 PGN game"},
        {&GameCollectionCommands::Reload, 3, "Nf3 Nf6 g3", "Loaded 4/4 PGN game"},
    };
    for (const Step& s : steps) {
        // Clears the traces of the previous command. Without this, a command that loaded nothing
        // would pass on the board and the status left by the one before, as in the rows that stay
        // on the same entry.
        t.prompts.statuses.clear();
        t.game.ResetBoard();
        (commands.*s.command)();
        // Lets the timer work run to its end before the board is looked at.
        t.RunTimer();
        EXPECT_EQ(commands.Collection().CurrentIndex(), s.index) << s.status;
        // At index 4 with a count of 4 nothing may be loaded: the board stays as reset above and
        // no status is written.
        if (s.index < commands.Collection().Count()) {
            EXPECT_EQ(t.Moves(), s.moves) << s.index;
            EXPECT_EQ(t.prompts.LastStatus(0), s.status);
        } else {
            EXPECT_EQ(t.Moves(), "") << "past the end";
            EXPECT_EQ(t.prompts.LastStatus(0), "");
        }
    }
    EXPECT_EQ(t.tags[GameTag::Event], "Four");
}

// The second opening also shows entry 0, because the cancel left the current index at -1.
TEST_F(CollectionTest, GotoGameLoadsTheConfirmedEntryAndCancelKeepsTheBoard) {
    LoadGames(Write("games.pgn", kFourGames));
    commands.GoToGame();  // cancelled
    EXPECT_EQ(t.game.LastMoveIndex(), -1);
    EXPECT_EQ(commands.Collection().CurrentIndex(), -1);
    gotoDialogs.answer = 2;
    commands.GoToGame();
    EXPECT_EQ(t.Moves(), "c4 e5");
    EXPECT_EQ(commands.Collection().CurrentIndex(), 2);
    EXPECT_EQ(gotoDialogs.shownAt, (std::vector<int>{0, 0})) << "-1 opens at the first entry";
}

TEST_F(CollectionTest, PositionsAreEntriesOfTheirOwn) {
    // The empty line between the positions makes no entry, and the last line counts although no
    // line end closes it. That gives three entries.
    LoadGames(Write("set.epd", "8/8/8/8/8/8/8/K6k w - -\n\n4k3/8/8/8/8/8/8/4K2R w K -\n"
                               "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3"));
    EXPECT_EQ(t.prompts.LastStatus(0), "Loaded 3 games/positions");
    commands.LoadLast();
    EXPECT_EQ(t.prompts.LastStatus(0), "Loaded 3/3 Position");
    EXPECT_EQ(t.Placement(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
    commands.LoadPrev();
    EXPECT_EQ(t.Placement(), "4k3/8/8/8/8/8/8/4K2R");
    EXPECT_EQ(t.prompts.LastStatus(0), "Loaded 2/3 Position");
}

// Four games are loaded first, so the failure has something to remove: the old collection does not
// survive it. LoadFirst on the empty collection must leave the board alone.
TEST_F(CollectionTest, AFileThatCannotBeOpenedLeavesAnEmptyCollection) {
    LoadGames(Write("games.pgn", kFourGames));
    t.dialogs.opens = {(dir / "missing.pgn").string()};
    EXPECT_FALSE(commands.BeginLoadGames());
    EXPECT_EQ(t.prompts.messages.back(), "Could not open the file " + (dir / "missing.pgn").string());
    EXPECT_EQ(commands.Collection().Count(), 0);
    EXPECT_FALSE(commands.CanBrowse());
    commands.LoadFirst();
    EXPECT_EQ(t.game.LastMoveIndex(), -1);
}

// The last three characters are the extension, and the last four are cut off before the number is
// put in. "games.fen" becomes "games", then "games3.fen". "gamesfen" has no dot, so it loses its
// "s" and gives "game3.fen". In "dir/fen" the name has just three characters, and the cut stops at
// the slash. The case of the extension is kept.
TEST(ConvertOutputName, NumbersTheFileInsideItsFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"games.fen", "games3.fen"},
        {"/tmp/out/games.PGN", "/tmp/out/games3.PGN"},
        {"gamesfen", "game3.fen"},
        // Cutting four characters never eats into the folder.
        {"dir/fen", "dir/3.fen"},
        {"dir/x.pgn", "dir/x3.pgn"},
        {"../up/.epd", "../up/3.epd"},
    };
    for (const auto& [name, third] : cases) EXPECT_EQ(CollectionConverter::OutputName(name, 3), third) << name;
}

TEST_F(CollectionTest, ConvertsEachEntryToAFileOfItsOwn) {
    LoadGames(Write("games.pgn", kFourGames));
    GameDiskFiles disk;
    GameSaveCommands save(t.game, t.tags, t.settings, t.prompts, t.display, t.dialogs, disk);
    // The converter uses the same loader and save commands as the program's menus, so converting
    // also changes the game on the board and the current entry of the collection.
    CollectionConverter converter(commands.Collection(), t.loader, save);
    t.settings.intervalSeconds = 5;  // converting never waits between moves
    converter.Start((dir / "out.fen").string(), (dir / "games.pgn").string());
    // The work is done in the condition: one call handles one entry and tells whether more are
    // left.
    while (converter.Step()) {
    }
    EXPECT_EQ(converter.Written(), 4);
    EXPECT_EQ(save.CurrentFileName(), (dir / "out4.fen").string());
    EXPECT_EQ(commands.Collection().CurrentIndex(), 3);
    // Two moves give three lines: the start position and one after each half-move. A blank and
    // "\r\n" end each line.
    EXPECT_EQ(Read(dir / "out1.fen"),
              "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 \r\n"
              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1 \r\n"
              "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2 \r\n");
    // Each file holds its own game's positions: the first and the last line of game two.
    const std::string two = Read(dir / "out2.fen");
    // Three half-moves give four positions. A count below four would mean that the "0-1" inside
    // the comment had ended the game too early.
    EXPECT_EQ(std::count(two.begin(), two.end(), '\n'), 4);
    EXPECT_NE(two.find("rnbqkbnr/ppp1pppp/8/3p4/2PP4/8/PP2PPPP/RNBQKBNR b KQkq c3 0 2"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out5.fen"));
}

TEST_F(CollectionTest, PositionsConvertToPgnWithAFenTagAndNoMoves) {
    std::string lines;
    // Odd and even entries differ in the rook on h1, so a file that received its neighbour's
    // position is noticed. Ten entries take the number in the file name to two digits.
    for (int k = 1; k <= 10; ++k) lines += "4k3/8/8/8/8/8/8/" + std::string(k % 2 ? "R3K2R" : "R3K3") + " w - - 0 " + std::to_string(k) + "\n";
    LoadGames(Write("pos.fen", lines));
    GameDiskFiles disk;
    GameSaveCommands save(t.game, t.tags, t.settings, t.prompts, t.display, t.dialogs, disk);
    CollectionConverter converter(commands.Collection(), t.loader, save);
    converter.Start((dir / "pos.pgn").string(), (dir / "pos.fen").string());
    while (converter.Step()) {
    }
    ASSERT_EQ(converter.Written(), 10);
    for (int k = 1; k <= 10; ++k) {
        const std::string pgn = Read(dir / ("pos" + std::to_string(k) + ".pgn"));
        EXPECT_NE(pgn.find("[FEN \"4k3/8/8/8/8/8/8/" + std::string(k % 2 ? "R3K2R" : "R3K3")), std::string::npos) << pgn;
        // SetUp just before the FEN tag, and no move after it: the empty game's "1..." and the
        // unknown result.
        EXPECT_NE(pgn.find("[Result \"*\"]\r\n[SetUp \"1\"]\r\n[FEN \""), std::string::npos) << pgn;
        // Takes the text after the last tag line; the 3 is the length of "]\r\n". The comparison
        // is exact, so not even an empty line may stand between the tags and the moves.
        EXPECT_EQ(pgn.substr(pgn.rfind("]\r\n") + 3), "1... *\r\n") << pgn;
    }
}

TEST_F(CollectionTest, ConvertNeverWritesOverItsInputAndGoesOnAfterAFailure) {
    // Entry 1 would be written to the collection's own file; entry 2's name is a folder.
    const std::string input = Write("g1.pgn", kFourGames);
    // Opening a folder for writing fails for any user. A write-protected file would not do, since
    // root can write to it.
    fs::create_directory(dir / "g2.pgn");
    LoadGames(input);
    GameDiskFiles disk;
    GameSaveCommands save(t.game, t.tags, t.settings, t.prompts, t.display, t.dialogs, disk);
    CollectionConverter converter(commands.Collection(), t.loader, save);
    converter.Start((dir / "g.pgn").string(), input);
    std::vector<std::string> failures;
    // The loop asks IsRunning instead of using the result of Step, so that the failure text is
    // also read after the last entry. Four entries give four texts, and the empty ones show that a
    // success clears the earlier failure.
    while (converter.IsRunning()) {
        converter.Step();
        failures.push_back(converter.LastFailure());
    }
    EXPECT_EQ(Read(input), kFourGames);
    EXPECT_EQ(failures, (std::vector<std::string>{"Not written over the file being converted: " + (dir / "g1.pgn").string(),
                                                  "Could not save " + (dir / "g2.pgn").string() + ": Is a directory", "", ""}));
    EXPECT_EQ(converter.Written(), 2);
    EXPECT_EQ(converter.Failed(), 2);
    // Failed entries keep their numbers: game four goes to g4.pgn although it is the second file
    // written.
    EXPECT_NE(Read(dir / "g4.pgn").find("1. Nf3 Nf6 2. g3"), std::string::npos);
}

// Status 0 means that everything was written, 2 that the output name is not usable, and 1 that the
// input could not be read, the folder is missing, or at least one entry failed.
TEST_F(CollectionTest, CommandLineConvertsAndReportsByItsExitStatus) {
    const std::string input = Write("games.pgn", kFourGames);
    struct Case {
        std::string in, out;
        int status;
        // The last line of the normal output is compared whole, while the error text just has to
        // occur somewhere in the error output.
        const char* lastLine;
        std::string error;
    };
    // The file empty.pgn is written while this table is built, so it exists before the first row
    // runs.
    const Case cases[] = {
        {input, (dir / "all.epd").string(), 0, "Converted 4/4 games", ""},
        {input, (dir / "all.txt").string(), 2, "", "the output name must end in pgn, fen or epd"},
        {input, (dir / "nowhere" / "all.pgn").string(), 1, "", "no such folder"},
        {(dir / "none.pgn").string(), (dir / "x.pgn").string(), 1, "", "Could not open the file"},
        {Write("empty.pgn", "no games here\n"), (dir / "x.pgn").string(), 1, "", "No chess game found in " + (dir / "empty.pgn").string()},
        {input, (dir / "games.pgn").string(), 1, "Converted 3/4 games, 1 not written", "Could not save " + (dir / "games2.pgn").string() + ": Is a directory"},
    };
    // Blocks the second output of the last row. The other rows write under different names and do
    // not meet this folder.
    fs::create_directory(dir / "games2.pgn");
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunConvertCommandLine(c.in, c.out, out, err), c.status) << c.out;
        std::string last = out.str();
        // Without its closing line end, the text has its last "\n" just before the last line. From
        // "a\nb\n" remains "a\nb", and the cut after position 1 gives "b". Where no "\n" is left,
        // the text is taken from its start.
        if (!last.empty()) last.pop_back();
        last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
        EXPECT_EQ(last, c.lastLine) << c.out;
        EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
    }
    EXPECT_TRUE(fs::exists(dir / "all4.epd"));
    // In the last row the output name is that of the input itself. The numbers in the output names
    // keep the input unchanged.
    EXPECT_EQ(Read(input), kFourGames);
}

TEST_F(CollectionTest, CommandLineOntoAFullDiskCountsWhatWasNotWrittenAndKeepsEarlierFiles) {
    const std::string input = Write("games.pgn", kFourGames);
    const fs::path out = dir / "out";
    fs::create_directory(out);
    // The mount comes before the files below, because it hides what the folder held until then. As
    // a local, this object is destroyed before the fixture removes the folder. The input lies
    // outside it and takes none of its room.
    SmallFileSystem disk(out.string(), 64);
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    // Room for one small file besides the earlier third file and the filler.
    std::ofstream(out / "filler", std::ios::binary) << std::string(56 * 1024, 'f');
    // This is the name entry 3 would be written to. Its old content must still be there after the
    // failed write.
    std::ofstream(out / "g3.pgn", std::ios::binary) << "earlier";
    std::ostringstream output, err;
    EXPECT_EQ(RunConvertCommandLine(input, (out / "g.pgn").string(), output, err), 1);
    EXPECT_EQ(output.str(), "Converted 1/4 games, 3 not written\n");
    // Compares just the first error line, the one for entry 2, which is the first to find the disk
    // full.
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')),
              "quendric: Could not save " + (out / "g2.pgn").string() + ": No space left on device");
    EXPECT_EQ(Read(out / "g3.pgn"), "earlier");
    EXPECT_NE(Read(out / "g1.pgn").find("1. e4 e5"), std::string::npos);
    // The listing also shows that the failed writes leave no empty, partial or temporary files
    // behind.
    EXPECT_EQ(FolderListing(out.string()), "filler g1.pgn g3.pgn");
}

// Entries 1 and 4 are valid; entry 4 also carries an EPD operation after its fields. Entry 2 is
// plain text, entry 3 has no black king, and entry 5 has seven ranks.
const char kMixedPositions[] =
    "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\n"
    "this is not chess\n"
    "8/8/8/8/8/8/8/4K3 w - - 0 1\n"
    "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - bm O-O;\n"
    "4k3/8/8/8/8/8/4K3 w - - 0 1\n";

// Entries that are neither a game nor a valid position never reach the board: Load games
// leaves them out and says how many.
TEST_F(CollectionTest, EntriesThatAreNoGameOrPositionAreSkippedWithACount) {
    LoadGames(Write("mixed.fen", kMixedPositions));
    // Five entries less three skipped leave two, and the remaining ones close up: the fourth line
    // of the file is index 1 and is shown as "2/2".
    EXPECT_EQ(t.prompts.LastStatus(0), "Loaded 2 games/positions; 3 entries skipped: no game or position");
    ASSERT_EQ(commands.Collection().Count(), 2);
    commands.LoadFirst();
    EXPECT_EQ(t.Placement(), "4k3/8/8/8/8/8/4P3/4K3");
    commands.LoadNext();
    EXPECT_EQ(t.Placement(), "r3k2r/8/8/8/8/8/8/R3K2R");
    EXPECT_EQ(t.prompts.LastStatus(0), "Loaded 2/2 Position");
    // Skipped entries are reported in the status line alone; no message interrupts the user.
    EXPECT_TRUE(t.prompts.messages.empty());

    // A PGN game whose FEN tag is not a valid position is skipped too; one game is one entry.
    LoadGames(Write("mixed.pgn", "[Event \"One\"]\n\n1. e4 e5 1-0\n\n"
                                 "[Event \"Bad\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n*\n\n"
                                 "[Event \"Three\"]\n[Site \"here\"]\n\n*\n"));
    // The second file replaces the first collection, so the count starts afresh. One skipped entry
    // is written in the singular.
    EXPECT_EQ(t.prompts.LastStatus(0), "Loaded 2 games/positions; 1 entry skipped: no game or position");
    commands.LoadLast();
    EXPECT_EQ(t.tags[GameTag::Event], "Three");
    EXPECT_EQ(t.Placement(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR") << "tags without moves are a game";
    EXPECT_EQ(t.prompts.LastStatus(0), "Loaded 2/2 PGN game");
}

// `--convert` counts the entries it skips as not written, with the reason of each on err; the
// files of the others keep the numbers of their entries.
TEST_F(CollectionTest, CommandLineCountsSkippedEntriesAsNotWritten) {
    std::ostringstream out, err;
    // The total here is 5, the number of entries in the file, while Load games counts just those
    // it keeps. Skipped entries are enough to make the exit status 1.
    EXPECT_EQ(RunConvertCommandLine(Write("mixed.fen", kMixedPositions), (dir / "p.fen").string(), out, err), 1);
    EXPECT_EQ(out.str(), "Converted 2/5 games, 3 not written (3 entries skipped: no game or position)\n");
    // Where the line reads as a position, the reason names what is wrong with it. Entry 2 does not
    // read as one and gets the general text.
    EXPECT_EQ(err.str(), "quendric: Entry 2 skipped: no game or position\n"
                         "quendric: Entry 3 skipped: Not a valid position: Black has no king\n"
                         "quendric: Entry 5 skipped: Not a valid position: the placement has 7 ranks, not 8\n");
    // File numbers follow the place in the input: the second position written comes from entry 4
    // and is named p4.fen.
    EXPECT_EQ(FolderListing(dir.string()), "mixed.fen p1.fen p4.fen");
    EXPECT_EQ(Read(dir / "p1.fen"), "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1 \r\n");

    // PGN games to FEN lines (replayed apart from the game) and to PGN (loaded) alike.
    const std::string games = Write("mixed.pgn", "[Event \"One\"]\n\n1. e4 e5 1-0\n\n"
                                                 "[Event \"Bad\"]\n[FEN \"4k3/8/8/8/8/8/8/4K2P w - - 0 1\"]\n\n*\n");
    // The two output formats take different ways through the program, yet the count, the reason
    // and the exit status must be the same. In the bad game the pawn stands on h1.
    for (const char* name : {"g.fen", "g.pgn"}) {
        std::ostringstream gamesOut, gamesErr;
        EXPECT_EQ(RunConvertCommandLine(games, (dir / name).string(), gamesOut, gamesErr), 1) << name;
        EXPECT_EQ(gamesOut.str(), "Converted 1/2 games, 1 not written (1 entry skipped: no game or position)\n") << name;
        EXPECT_EQ(gamesErr.str(),
                  "quendric: Entry 2 skipped: Not a valid position: a pawn stands on the first or last rank\n")
            << name;
    }
    EXPECT_TRUE(fs::exists(dir / "g1.fen"));
    // A skipped entry leaves no file at all, not even an empty one under its number.
    EXPECT_FALSE(fs::exists(dir / "g2.fen"));
    EXPECT_FALSE(fs::exists(dir / "g2.pgn"));
}

}  // namespace
}  // namespace quendric::test
