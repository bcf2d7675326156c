#include "games/RecoveryStore.h"
#include "games/RecoveryText.h"
#include "tests/games/GameFileFakes.h"
#include "tests/settings/TempFolder.h"
#include "tests/support/FailingDisks.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

namespace quendric::test {
namespace {

// What a user sees of a game: the moves, the board, the side to move, how far the game stands.
struct Seen {
    std::string moves;
    std::string placement;
    int turn;
    int historyIndex;
    // Tags and comments are not part of the comparison, so a test that cares about them checks
    // them separately.
    bool operator==(const Seen& o) const {
        return moves == o.moves && placement == o.placement && turn == o.turn && historyIndex == o.historyIndex;
    }
};

// gtest finds this operator when an EXPECT_EQ on two Seen values fails, and prints both in
// readable form.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{" << s.moves << " | " << s.placement << " | turn " << s.turn << " | at " << s.historyIndex << "}";
}

Seen SeenOf(const FileTestGame& t) {
    return {t.Moves(), t.Placement(), t.game.TurnColor(), t.game.HistoryIndex()};
}

struct RecoveryCase {
    const char* name;
    const char* pgn;
    // Half-moves taken back before the text is written. The third case plays 6 and takes back 3,
    // so its history index goes from 5 to 2.
    int takenBack;
};

TEST(RecoveryText, BringsBackTheGameItsTagsCommentsAndTheMoveShown) {
    const RecoveryCase cases[] = {
        {"castling both ways", "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O d6 5. d3 Be6 6. Nc3 Qd7 7. a3 O-O-O *", 0},
        {"from a set-up position, Black first, en passant and promotions",
         "[FEN \"4k3/1P6/8/8/3p4/8/4P3/4K3 b - - 0 30\"]\r\n30... Kf7 31. e4 dxe3 32. b8=Q e2 33. Kd2 e1=Q+ 34. Kxe1 *",
         0},
        {"moves taken back stay for Redo", "1. d4 d5 2. c4 e6 3. Nc3 Nf6 *", 3},
    };
    for (const RecoveryCase& c : cases) {
        SCOPED_TRACE(c.name);
        FileTestGame played;
        played.loader.LoadGameText(c.pgn);
        // Records 0, 1 and 3 are given comments below, so a game that failed to load must stop the
        // test here.
        ASSERT_GT(played.game.RecordedMoves(), 4);
        played.tags[GameTag::White] = "Judit Polgár";
        played.tags[GameTag::Black] = "A \"quoted\" name \\ with a backslash";
        played.tags[GameTag::Event] = "Kremlin PCA Rapid";
        // In PGN a comment ends at the first closing brace, so this one would be cut short if it
        // were written out as it stands.
        played.game.Record(0).comment = "first {thought} }";
        played.game.Record(1).comment = "two\r\nlines";
        played.game.Record(3).comment = "plain";
        for (int i = 0; i < c.takenBack; ++i) played.game.TakeBack(false);
        const std::string text = WriteRecoveryText(played.game, played.tags);

        FileTestGame restored;
        ASSERT_TRUE(RestoreRecoveredGame(text, restored.loader, restored.game, restored.tags)) << text;
        EXPECT_EQ(SeenOf(restored), SeenOf(played)) << text;
        EXPECT_EQ(restored.tags[GameTag::White], "Judit Polgár");
        EXPECT_EQ(restored.tags[GameTag::Black], played.tags[GameTag::Black]);
        EXPECT_EQ(restored.tags[GameTag::Event], "Kremlin PCA Rapid");
        // The first two comments are compared with literals, so damage done to the played game's
        // own records during writing could not hide a loss.
        for (int i = 0; i < played.game.RecordedMoves(); ++i)
            EXPECT_EQ(restored.game.Record(i).comment,
                      i == 0 ? "first {thought} }" : i == 1 ? "two\r\nlines" : played.game.Record(i).comment);
        // The moves taken back can be played again, as before the crash.
        for (int i = 0; i < c.takenBack; ++i) {
            restored.game.StepForward(false);
            played.game.StepForward(false);
        }
        // With three moves taken back, both games have now stepped from index 2 to 5 again.
        EXPECT_EQ(SeenOf(restored), SeenOf(played));
    }
}

// A game opened from a file comes back with every tag it had, in its order; tags named as the
// recovery file's own are left out rather than taken for them.
TEST(RecoveryText, KeepsEveryTagOfTheGameInItsOrder) {
    FileTestGame played;
    played.loader.LoadGameText(
        "[Event \"Blitz\"]\r\n[UTCDate \"2024.03.05\"]\r\n[WhiteElo \"2100\"]\r\n[TimeControl \"180+2\"]\r\n"
        "[CurrentPly \"x\"]\r\n[Variations \"1. d4\"]\r\n[Termination \"Normal\"]\r\n\r\n1. e4 e5 2. Nf3 Nc6 *");
    ASSERT_EQ(played.game.RecordedMoves(), 4);
    played.game.TakeBack(false);
    const std::string text = WriteRecoveryText(played.game, played.tags);

    FileTestGame restored;
    ASSERT_TRUE(RestoreRecoveredGame(text, restored.loader, restored.game, restored.tags)) << text;
    EXPECT_EQ(restored.game.HistoryIndex(), 2) << text;
    const std::vector<OtherTag> order = {
        {"UTCDate", "2024.03.05"}, {"WhiteElo", ""}, {"TimeControl", "180+2"}, {"Termination", "Normal"}};
    EXPECT_EQ(restored.tags.ReadOrder(), order) << text;
    EXPECT_EQ(restored.tags[GameTag::WhiteElo], "2100");
    EXPECT_EQ(restored.tags[GameTag::Event], "Blitz");
}

TEST(RecoveryText, ADamagedFileIsRefusedWholeAndTheBoardIsNotTouched) {
    FileTestGame played;
    played.loader.LoadGameText("1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 *");
    played.tags[GameTag::Site] = "Wijk";
    played.game.Record(2).comment = "main line";
    const std::string text = WriteRecoveryText(played.game, played.tags);
    const std::size_t end = text.rfind('*');
    ASSERT_NE(end, std::string::npos);

    FileTestGame board;
    board.loader.LoadGameText("1. c4 e5 *");
    const Seen before = SeenOf(board);
    // Cut anywhere before its end mark, the file is not a game.
    for (std::size_t cut = 0; cut <= end; ++cut) {
        // The cuts run from the empty text up to the one that lacks just the final "*" and what
        // follows it.
        RecoveredGame recovered;
        EXPECT_FALSE(ReadRecoveryText(text.substr(0, cut), recovered)) << "cut at " << cut;
        EXPECT_FALSE(RestoreRecoveredGame(text.substr(0, cut), board.loader, board.game, board.tags));
    }
    // Well formed, but a move that cannot be played there, or text that is no move.
    const std::string damaged[] = {
        std::string(text).replace(text.find("Nxd4"), 4, "Nxd5"),
        std::string(text).replace(text.find("Nc3"), 3, "N?3"),
        std::string(text).replace(text.find("*"), 1, "1-0"),
        text + "garbage",
        std::string(text).replace(text.find("[Site"), 1, "{"),
    };
    // Each entry damages its own copy of the text in one place. A search that found nothing would
    // make replace throw, so no entry can pass undamaged. The first comparison with before also
    // covers the cuts above.
    for (const std::string& d : damaged) {
        EXPECT_FALSE(RestoreRecoveredGame(d, board.loader, board.game, board.tags)) << d;
        EXPECT_EQ(SeenOf(board), before);
    }
    // The undamaged text is accepted by the same board, so the refusals came from the damage.
    EXPECT_TRUE(RestoreRecoveredGame(text, board.loader, board.game, board.tags));
    EXPECT_EQ(SeenOf(board), SeenOf(played));
}

TEST(RecoveryStore, EachCopyKeepsItsOwnFileAndOnlyACrashedOnesAreOffered) {
    TempFolder folder;
    // The test does not create this folder, so the store has to.
    const std::string state = folder.File("state/Quendric");
    // Optional, so that reset can end this store early while the others go on.
    std::optional<RecoveryStore> first(std::in_place, state);
    RecoveryStore second(state);
    ASSERT_TRUE(first->Write("first game"));
    ASSERT_TRUE(second.Write("second game"));
    EXPECT_NE(first->Path(), second.Path());
    // Both copies run: neither takes the other's file, nor does a third starting now.
    EXPECT_TRUE(first->ClaimLeftFiles().empty());
    RecoveryStore third(state);
    EXPECT_TRUE(third.ClaimLeftFiles().empty());

    // A copy that dies without its normal end leaves its file, which is then offered once.
    const pid_t child = ::fork();
    if (child == 0) {
        // The child leaves by _exit, which runs no destructors: neither that of crashed, which
        // would count as a normal end, nor those of the stores it inherited from the parent
        // through fork.
        RecoveryStore crashed(state);
        const bool written = static_cast<bool>(crashed.Write("crashed game"));
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child has ended by now, and status 0 means that its file was written.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    {
        std::vector<LeftRecovery> left = third.ClaimLeftFiles();
        ASSERT_EQ(left.size(), 1u);
        std::string text;
        ASSERT_TRUE(left[0].Read(text, 1000));
        EXPECT_EQ(text, "crashed game");
        EXPECT_FALSE(left[0].Read(text, 5));  // longer than allowed
        // While it is held, no other copy is offered the same file.
        EXPECT_TRUE(second.ClaimLeftFiles().empty());
        left[0].SetAside();
        EXPECT_TRUE(std::filesystem::exists(left[0].Path() + ".bad"));
    }
    // The hold ended with left at the end of the block, but a file set aside must not be offered
    // again.
    EXPECT_TRUE(third.ClaimLeftFiles().empty());

    // The normal end removes a copy's files; Remove alone removes the game.
    second.Remove();
    EXPECT_FALSE(std::filesystem::exists(second.Path()));
    // Copied first, because the store is gone after reset.
    const std::string firstPath = first->Path();
    first.reset();
    EXPECT_FALSE(std::filesystem::exists(firstPath));
    EXPECT_TRUE(third.ClaimLeftFiles().empty());
}

TEST(RecoveryStore, AFullDiskFailsTheWriteAndKeepsTheLastGoodFile) {
    TempFolder folder;
    RecoveryStore store(folder.Path());
    ASSERT_TRUE(store.Write("1. e4 *"));
    FileWriteResult result;
    // The first text has 7 bytes and fits the limit of 16; these 1000 bytes do not.
    WithFileSizeLimit(16, [&] { result = store.Write(std::string(1000, 'x')); });
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(ReadBytes(store.Path()), "1. e4 *");
}

}  // namespace
}  // namespace quendric::test
