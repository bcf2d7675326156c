#include "notation/FenPosition.h"
#include "games/GameDiskFiles.h"
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace quendric::test {
namespace {

const char kInitialFen[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 \r\n";
// The seven tags a saved game always has, none of them known.
const std::string kUnknownTags = "[Event \"?\"]\r\n[Site \"?\"]\r\n[Date \"????.??.??\"]\r\n[Round \"?\"]\r\n"
                                 "[White \"?\"]\r\n[Black \"?\"]\r\n[Result \"*\"]\r\n";

TEST(Save, FormatFollowsTheNameAndTheNameIsKept) {
    struct Case {
        bool saveAs;
        const char* name;
        const char* begins;
    };
    const Case cases[] = {
        {false, "game.pgn", "[Event"}, {false, "game.fen", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 \r\n"},
        {false, "game.EPD", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -  \r\n"},
        {false, "game.Fen", "[Event"},  // only FEN and fen select FEN
        {false, "gamefen", "rnbqkbnr"},  // Save looks at the last three characters
        {true, "gamefen", "[Event"},     // Save As at the extension
        {true, "a.b.fen", "rnbqkbnr"},
    };
    for (const Case& c : cases) {
        FileTestGame t;
        PlayMoves(t, "e4");
        t.dialogs.saves = {c.name};
        c.saveAs ? t.save.SaveAs() : t.save.Save();
        EXPECT_EQ(t.save.CurrentFileName(), c.name);
        EXPECT_EQ(t.files.files[c.name].rfind(c.begins, 0), 0u) << c.name << ": " << t.files.files[c.name];
    }
}

TEST(Save, AsksForANameOnlyOnceAndReportsAFileItCannotWrite) {
    FileTestGame t;
    PlayMoves(t, "e4 e5");
    t.dialogs.saves = {"g.pgn"};
    t.save.Save();
    PlayMoves(t, "Nf3");
    t.save.Save();
    EXPECT_EQ(t.dialogs.savesShown, 1);
    EXPECT_EQ(t.files.files["g.pgn"], kUnknownTags + "1. e4 e5 2. Nf3 *\r\n");

    t.files.readOnly.insert("ro.pgn");
    t.dialogs.saves = {"ro.pgn"};
    t.save.SaveAs();
    EXPECT_EQ(t.prompts.messages, (std::vector<std::string>{"Could not save ro.pgn: Permission denied"}));
    EXPECT_EQ(t.save.CurrentFileName(), "ro.pgn");

    t.save.SaveAs();  // cancelled: the name stays
    EXPECT_EQ(t.save.CurrentFileName(), "ro.pgn");

    // The next Save tries the same name again, without asking, and the game counts as saved only
    // once it was written.
    int saved = 0;
    t.save.SetOnGameSaved([&saved] { ++saved; });
    t.save.Save();
    EXPECT_EQ(t.prompts.messages.size(), 2u);
    EXPECT_EQ(saved, 0);
    t.files.readOnly.clear();
    t.save.Save();
    EXPECT_EQ(t.dialogs.savesShown, 3);  // the three above; the two Saves asked nothing
    EXPECT_EQ(t.files.files["ro.pgn"], kUnknownTags + "1. e4 e5 2. Nf3 *\r\n");
    EXPECT_EQ(saved, 1);
    // The autosave says nothing itself: it gives the result to its caller.
    t.files.readOnly.insert("ro.pgn");
    EXPECT_EQ(t.save.AutoSave().error, EACCES);
    EXPECT_EQ(t.prompts.messages.size(), 2u);
    EXPECT_EQ(saved, 1);
}

TEST(SaveHistoryAndSavePosition, WriteWithoutChangingTheName) {
    FileTestGame t;
    t.save.SaveHistory();
    EXPECT_EQ(t.prompts.messages, (std::vector<std::string>{"Game not started"}));
    PlayMoves(t, "e4");
    t.dialogs.saves = {"h.fen", "p.pgn"};
    t.save.SaveHistory();
    t.save.SavePosition();
    EXPECT_EQ(t.files.files["h.fen"], kUnknownTags + "1. e4 *\r\n");  // PGN whatever the extension
    EXPECT_EQ(t.files.files["p.pgn"], "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1 \r\n");
    EXPECT_EQ(t.save.CurrentFileName(), "");
}

TEST(Copy, PutsTheGameOrThePositionOnTheClipboard) {
    FileTestGame t;
    t.copy.Copy();
    EXPECT_EQ(t.clipboard.text, kInitialFen);
    PlayMoves(t, "e4 e5 Ke2");
    t.copy.Copy();
    EXPECT_EQ(t.clipboard.text, "1. e4 e5 2. Ke2");
    // White's king has moved: neither position command may offer White castling.
    t.copy.CopyFenPosition();
    EXPECT_EQ(t.clipboard.text, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPPKPPP/RNBQ1BNR b kq - 1 2 \r\n");
    t.clipboard.text.clear();
    t.copy.CopyEpdPosition();
    EXPECT_EQ(t.clipboard.text, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPPKPPP/RNBQ1BNR b kq - 1 2 \r\n");
    t.copy.CopyFen();
    EXPECT_EQ(t.clipboard.text.rfind(kInitialFen, 0), 0u);
    EXPECT_EQ(t.clipboard.text.size() - t.clipboard.text.rfind("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPPKPPP/RNBQ1BNR b kq - 1 2 \r\n"),
              std::string("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPPKPPP/RNBQ1BNR b kq - 1 2 \r\n").size());
    t.copy.CopyEpd();
    EXPECT_NE(t.clipboard.text.find("RNBQ1BNR b kq -  \r\n"), std::string::npos);
}

// A lesson that begins with Black's move at move 20: every copy of it says what the file said.
TEST(Copy, GameFromABlackToMovePositionKeepsSideRightsAndCounters) {
    FileTestGame t;
    t.load.LoadGameText("[FEN \"r3k3/8/8/8/8/8/4P3/R3K2R b KQkq - 3 20\"]\n\n20... Rc8 21. O-O Rc7 *");
    ASSERT_EQ(t.Moves(), "Rc8 O-O Rc7");
    t.copy.CopyFen();
    EXPECT_EQ(t.clipboard.text,
              "r3k3/8/8/8/8/8/4P3/R3K2R b KQq - 3 20 \r\n"
              "2r1k3/8/8/8/8/8/4P3/R3K2R w KQ - 4 21 \r\n"
              "2r1k3/8/8/8/8/8/4P3/R4RK1 b - - 5 21 \r\n"
              "4k3/2r5/8/8/8/8/4P3/R4RK1 w - - 6 22 \r\n");
    t.copy.CopyFenPosition();
    EXPECT_EQ(t.clipboard.text, "4k3/2r5/8/8/8/8/4P3/R4RK1 w - - 6 22 \r\n");
    t.clipboard.text.clear();
    t.copy.CopyEpdPosition();
    EXPECT_EQ(t.clipboard.text, "4k3/2r5/8/8/8/8/4P3/R4RK1 w - - 6 22 \r\n");

    // Back at the start, with no move left to write, the position is the file's.
    FileTestGame u;
    u.load.LoadGameText("[FEN \"r3k3/8/8/8/8/8/4P3/R3K2R b KQkq - 3 20\"]\n\n*");
    u.copy.CopyFenPosition();
    EXPECT_EQ(u.clipboard.text, "r3k3/8/8/8/8/8/4P3/R3K2R b KQq - 3 20 \r\n");
    u.copy.CopyFen();
    EXPECT_EQ(u.clipboard.text, "r3k3/8/8/8/8/8/4P3/R3K2R b KQq - 3 20 \r\n");
}

TEST(HistoryDialog, ShowsPgnFenOrEpd) {
    FileTestGame t;
    PlayMoves(t, "d4");
    EXPECT_EQ(t.copy.HistoryText(GameFileFormat::Pgn), "1. d4");
    EXPECT_EQ(t.copy.HistoryText(GameFileFormat::Fen),
              std::string(kInitialFen) + "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 1 \r\n");
    EXPECT_EQ(t.copy.HistoryText(GameFileFormat::Epd),
              "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -  \r\n"
              "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3  \r\n");
}

TEST(Comment, DialogAndAddButtonSetTheCurrentMovesComment) {
    FileTestGame t;
    t.comments.Comment();
    t.comments.AddComment("x");
    EXPECT_EQ(t.prompts.messages, (std::vector<std::string>{"Move history not available"}));
    EXPECT_EQ(t.prompts.LastStatus(0), "Move history not found");

    PlayMoves(t, "e4 e5");
    t.textDialogs.commentOk = true;
    t.textDialogs.commentAnswer = "first\r\nsecond";
    t.comments.Comment();
    EXPECT_EQ(t.game.Record(1).comment, "first\r\nsecond");
    t.textDialogs.commentAnswer = std::string(2000, 'c');
    t.comments.Comment();
    EXPECT_EQ(t.textDialogs.commentShown, "first\r\nsecond");
    EXPECT_EQ(t.game.Record(1).comment.size(), 1023u);
    t.textDialogs.commentOk = false;
    t.comments.Comment();  // Cancel keeps the comment
    EXPECT_EQ(t.game.Record(1).comment.size(), 1023u);

    t.game.TakeBack(true);
    t.comments.AddComment("a\r\nb\nc\rd");
    EXPECT_EQ(t.game.Record(0).comment, "a b c d");
    EXPECT_EQ(t.prompts.LastStatus(0), "Comment set to recent played move");
}

// Saves the game with File > Save as game.pgn and opens that file in another game.
void SaveAndOpenAgain(FileTestGame& saved, FileTestGame& opened) {
    saved.dialogs.saves = {"game.pgn"};
    saved.save.Save();
    opened.dialogs.opens = {"game.pgn"};
    opened.files = saved.files;
    opened.load.Open();
}

// A game played on the board, saved as PGN and opened again, gives the same moves and tags.
TEST(SaveAndOpen, RoundTripKeepsMovesAndTags) {
    FileTestGame t;
    t.tags[GameTag::Event] = "Club Cup";
    t.tags[GameTag::White] = "Ann";
    t.tags[GameTag::Black] = "Bob";
    t.tags[GameTag::EventDate] = "2024.01.02 to 03";
    t.tags[GameTag::Eco] = "C00";
    t.settings.saveWithComments = true;
    t.prompts.picks = {PieceCode{'N', kWhite, kKnight}};
    PlayMoves(t, "e4 d5 e5 f5 exf6 Nc6 fxg7 Be6 gxh8 Qd7 Nf3 O-O-O Bc4 a6 O-O dxc4 d3 cxd3 Qxd3 Bf5 Qxf5");
    t.game.Record(2).SetComment("space gain");
    ASSERT_EQ(t.game.LastMoveIndex(), 20) << t.Moves();
    FileTestGame u;
    SaveAndOpenAgain(t, u);
    EXPECT_EQ(u.Moves(), t.Moves());
    EXPECT_EQ(u.Placement(), t.Placement());
    // The seven tags left unknown come back as the file has them.
    t.tags[GameTag::Site] = "?";
    t.tags[GameTag::Date] = "????.??.??";
    t.tags[GameTag::Round] = "?";
    t.tags[GameTag::Result] = "*";
    EXPECT_EQ(u.tags, t.tags);
    EXPECT_EQ(u.prompts.messages.size(), 0u);
}

// A capturing promotion that another pawn could have made is written with the pawn's square
// (e7xd8=Q+); opened again, the game keeps that move and every move after it.
TEST(SaveAndOpen, ACapturingPromotionWrittenWithItsSquareIsReadBack) {
    FileTestGame t;
    t.load.LoadGameText("[FEN \"3r3k/2P1P3/8/8/8/8/8/4K3 w - - 0 1\"]\n*");
    t.prompts.picks = {PieceCode{'Q', kWhite, kQueen}, PieceCode{'N', kWhite, kKnight}};
    PlayAll(t, {{"e7", "d8"}, {"h8", "g7"}, {"c7", "c8"}});
    ASSERT_EQ(t.Moves(), "e7xd8=Q+ Kg7 c8=N");
    FileTestGame u;
    SaveAndOpenAgain(t, u);
    EXPECT_EQ(u.Moves(), t.Moves());
    EXPECT_EQ(u.Placement(), t.Placement());
}

TEST(GameDiskFiles, ReadsAndWritesWholeFilesAndRefusesWhatIsNoFile) {
    char pattern[] = "/tmp/quendric-disk-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    GameDiskFiles disk;
    const std::string bytes = std::string("[Event \"x\"]\r\n\0\xff", 15) + std::string(100000, 'e');
    ASSERT_TRUE(disk.WriteText((dir / "g.pgn").string(), bytes));
    std::string text;
    ASSERT_TRUE(disk.ReadText((dir / "g.pgn").string(), 1u << 20, text));
    EXPECT_EQ(text, bytes);
    ASSERT_TRUE(disk.ReadText((dir / "g.pgn").string(), 10, text));
    EXPECT_EQ(text, bytes.substr(0, 10));
    EXPECT_FALSE(disk.ReadText(dir.string(), 100, text));  // a folder
    EXPECT_FALSE(disk.ReadText((dir / "none.pgn").string(), 100, text));
    EXPECT_FALSE(disk.WriteText((dir / "no" / "such.pgn").string(), "x"));

    FileTestGame t;
    GameLoadCommands load(t.game, t.loader, GameLoadCommands::Ports{t.prompts, t.display, t.dialogs, disk, t.clipboard, t.textDialogs});
    load.OpenFile(dir.string());
    EXPECT_EQ(t.prompts.messages, (std::vector<std::string>{"Could not open the file " + dir.string()}));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quendric::test
