// Input that is neither a game nor a valid position is refused with its reason, through Open,
// Paste and Enter PGN data, and leaves the game as it was; games and valid positions still load.
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

#include <string>

namespace quendric::test {
namespace {

using namespace std::string_literals;

struct Refused {
    const char* name;
    // A std::string rather than a pointer, because the binary case holds zero bytes that would end
    // a C string.
    std::string text;
    // The reason after "Not a valid position: ", or nullptr for "No chess game found in ...".
    const char* reason;
};

// Position cases pair a small fault with the exact reason expected. Ranks run from 8 down to 1,
// and digits count empty squares: "4k2" gives 4 + 1 + 2 = 7 squares on rank 8, "4K4" gives 9 on
// rank 1. An empty board lacks both kings but is reported for White, so White is looked at first.
// In the binary case the literal is split after \x7f because the E would otherwise be read as
// another hex digit, and the s suffix keeps the zero bytes.
const Refused kRefused[] = {
    {"binary bytes", "\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0 1/8/8"s, nullptr},
    {"empty", "", nullptr},
    {"blank lines", "\r\n  \n\t\n", nullptr},
    {"garbage text", "this is not chess", nullptr},
    {"a result alone", "*", nullptr},
    {"no king", "8/8/8/8/8/8/8/4K3 w - - 0 1", "Black has no king"},
    {"two white kings", "4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "White has more than one king"},
    {"pawn on the last rank", "4k2P/8/8/8/8/8/8/4K3 w - - 0 1", "a pawn stands on the first or last rank"},
    {"pawn on the first rank", "4k3/8/8/8/8/8/8/p3K3 b - - 0 1", "a pawn stands on the first or last rank"},
    {"side not to move in check", "4k3/8/8/8/8/8/8/4R1K1 w - - 0 1", "Black is in check while White is to move"},
    {"castling letter", "r3k2r/8/8/8/8/8/8/R3K2R w KQxq - 0 1",
     "the castling field \"KQxq\" is not - or some of KQkq in that order"},
    {"castling order", "r3k2r/8/8/8/8/8/8/R3K2R w qkQK - 0 1",
     "the castling field \"qkQK\" is not - or some of KQkq in that order"},
    {"en passant not a square", "4k3/8/8/8/8/8/8/4K3 w - e9 0 1", "the en passant field \"e9\" is not - or a square"},
    {"en passant for the wrong side", "4k3/8/8/8/4P3/8/8/4K3 w - e3 0 1",
     "the en passant square e3 is not on the 6th rank with White to move"},
    {"7 ranks", "4k3/8/8/8/8/8/4K3 w - - 0 1", "the placement has 7 ranks, not 8"},
    {"9 ranks", "4k3/8/8/8/8/8/8/8/4K3 w - - 0 1", "the placement has more than 8 ranks"},
    {"9 squares in a rank", "4k3/8/8/8/8/8/8/4K4 w - - 0 1", "rank 1 has more than 8 squares"},
    {"7 squares in a rank", "4k2/8/8/8/8/8/8/4K3 w - - 0 1", "rank 8 has 7 squares, not 8"},
    {"garbage in the placement", "4k3/8/8/8/8/8/8/4Kx2 w - - 0 1", "'x' is not a piece letter or a digit"},
    {"no side to move", "4k3/8/8/8/8/8/8/4K3", "the side to move is missing"},
    {"bad side to move", "4k3/8/8/8/8/8/8/4K3 white - - 0 1", "the side to move \"white\" is not w or b"},
    {"bad halfmove clock", "4k3/8/8/8/8/8/8/4K3 w - - -3 1", "the halfmove clock \"-3\" is not a number"},
    {"bad move number", "4k3/8/8/8/8/8/8/4K3 w - - 0 x", "the move number \"x\" is not a number"},
    {"game with a bad FEN tag", "[Event \"x\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4 *", "White has no king"},
    {"bad FEN tag after a tag broken across lines", "[Event \"x\n\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4 *",
     "White has no king"},
};

// A game in progress with everything a refused load must not touch.
struct KeptGame {
    // Sets values that a reset game would not have, so that a reset shows up in ExpectKept. The
    // parameter hides the member t, but both refer to the same game.
    explicit KeptGame(FileTestGame& t) : t(t) {
        PlayMoves(t, "e4 e5 Nf3");
        t.tags[GameTag::White] = "Kept";
        t.display.TurnBoard(true);
        t.save.SetCurrentFileName("kept.pgn");
        moves = t.Moves();
        placement = t.Placement();
        // Counted last, so that records sent by the three setup moves are not taken for traffic of
        // the refused load.
        records = t.events.records.size();
    }
    // Can be called repeatedly on one game, since it changes nothing; what names the case in a
    // failure.
    void ExpectKept(const std::string& what) const {
        EXPECT_EQ(t.Moves(), moves) << what;
        EXPECT_EQ(t.Placement(), placement) << what;
        // After e4 e5 Nf3 it is Black's turn, which a fresh game would not show.
        EXPECT_EQ(t.game.TurnColor(), kBlack) << what;
        EXPECT_EQ(t.tags[GameTag::White], "Kept") << what;
        EXPECT_TRUE(t.display.IsBoardTurned()) << what;
        EXPECT_EQ(t.save.CurrentFileName(), "kept.pgn") << what;
        EXPECT_EQ(t.events.records.size(), records) << what << ": nothing sent to the peer";
        EXPECT_FALSE(t.loader.IsLoading()) << what;
    }
    // A reference, so the game must be declared before its KeptGame and outlive it.
    FileTestGame& t;
    std::string moves, placement;
    std::size_t records = 0;
};

// Builds the whole text the user should see. For "no king" it is "Not a valid position: Black has
// no king" whatever the source; for blank lines in bad.pgn it is "No chess game found in bad.pgn".
std::string Message(const Refused& c, const std::string& source) {
    return c.reason ? "Not a valid position: "s + c.reason : "No chess game found in " + source;
}

TEST(RefusedInput, OpenGivesTheReasonAndKeepsTheGame) {
    for (const Refused& c : kRefused) {
        // A new game for each case, so that one wrongly accepted text cannot disturb the cases
        // after it.
        FileTestGame t;
        const KeptGame kept(t);
        t.files.files["bad.pgn"] = c.text;
        t.dialogs.opens = {"bad.pgn"};
        t.prompts.answers = {Answer::No};  // the save question before the open dialog
        t.load.Open();
        // Comparing the whole list also catches a second message or a missing one.
        EXPECT_EQ(t.prompts.messages, (std::vector<std::string>{Message(c, "bad.pgn")})) << c.name;
        kept.ExpectKept(c.name);
    }
}

TEST(RefusedInput, PasteAndEnterPgnDataGiveTheReasonWithoutTheSaveQuestion) {
    for (const Refused& c : kRefused) {
        FileTestGame t;
        const KeptGame kept(t);
        t.clipboard.SetText(c.text);
        t.load.Paste();
        EXPECT_EQ(t.prompts.messages, (std::vector<std::string>{Message(c, "the clipboard")})) << c.name;
        // Paste has the text in hand at once, so it can refuse before asking. Open asks before a
        // file is even chosen, which is why that test needs an answer ready.
        EXPECT_TRUE(t.prompts.questions.empty()) << c.name << ": nothing would replace the game";
        kept.ExpectKept(c.name);

        if (c.text.empty()) continue;  // the dialog's empty text is a Cancel
        // The same game goes on to the second route, so the message from Paste has to go before
        // the list is compared again.
        t.prompts.messages.clear();
        t.prompts.answers = {Answer::No};
        t.textDialogs.pgnOk = true;
        t.textDialogs.pgnAnswer = c.text;
        t.load.EnterPgnData();
        EXPECT_EQ(t.prompts.messages, (std::vector<std::string>{Message(c, "the text entered")})) << c.name;
        kept.ExpectKept(c.name);
    }
}

// The loader itself refuses before it resets anything, whoever calls it.
TEST(RefusedInput, TheLoaderRefusesBeforeItResets) {
    for (const Refused& c : kRefused) {
        FileTestGame t;
        const KeptGame kept(t);
        // The loader shows no message itself; it returns a check, from which RefusalMessage makes
        // the text for a given source.
        const GameTextCheck check = t.loader.LoadGameText(c.text);
        EXPECT_FALSE(check.Accepted()) << c.name;
        EXPECT_EQ(RefusalMessage(check, "x"), Message(c, "x")) << c.name;
        // Checked after each of the two calls, so a failure tells which of them touched the game.
        kept.ExpectKept(c.name);
        EXPECT_FALSE(t.loader.LoadCollectionEntry(c.text, false, false, nullptr).Accepted()) << c.name;
        kept.ExpectKept(c.name);
    }
}

TEST(RefusedInput, ValidPositionsAndGamesStillLoad) {
    // The placement and the turn are those after the moves have been played, not those of the
    // starting position.
    struct Case {
        const char* name;
        const char* text;
        const char* placement;
        const char* moves;
        int turn;
    };
    // These are the near neighbours of the refused cases. An en passant square d6 passes with
    // White to move, while e3 needs Black to move. "w -" stops after the castling field, so the en
    // passant field may be missing as well as the counters. In the FEN tag case the rook goes from
    // c8 to c7, which turns "2r1k3/8" into "4k3/2r5" and gives White the move.
    const Case cases[] = {
        {"FEN with counters", "4k3/8/8/8/8/8/4P3/4K3 b - - 3 40", "4k3/8/8/8/8/8/4P3/4K3", "", kBlack},
        {"FEN without counters", "4k3/8/8/8/8/8/4P3/4K3 w -", "4k3/8/8/8/8/8/4P3/4K3", "", kWhite},
        {"EPD with operations", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - bm O-O; id \"castles\";", "r3k2r/8/8/8/8/8/8/R3K2R",
         "", kWhite},
        {"EPD without operations", "4k3/8/8/3pP3/8/8/8/4K3 w - d6", "4k3/8/8/3pP3/8/8/8/4K3", "", kWhite},
        {"en passant after a double step", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "", kBlack},
        // Rights that their king or rook cannot use are dropped, not refused.
        {"castling rights claimed", "4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1", "4k3/8/8/8/8/8/8/4K3", "", kWhite},
        {"FEN after blank lines and a BOM", "\xEF\xBB\xBF\r\n\r\n4k3/8/8/8/8/8/8/4K3 b - - 0 1\r\n", "4k3/8/8/8/8/8/8/4K3",
         "", kBlack},
        {"PGN moves only", "1. e4 e5 *", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR", "e4 e5", kWhite},
        {"PGN with a FEN tag", "[FEN \"2r1k3/8/8/8/8/8/4P3/4K3 b - - 3 20\"]\n\n20... Rc7 *", "4k3/2r5/8/8/8/8/4P3/4K3",
         "Rc7", kWhite},
        {"PGN tags only", "[Event \"x\"]\n[White \"A\"]\n", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "", kWhite},
        {"PGN after a comment", "{ A game\n of ours }\n[Event \"x\"]\n\n1. d4 *", "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR",
         "d4", kBlack},
    };
    for (const Case& c : cases) {
        FileTestGame t;
        t.clipboard.SetText(c.text);
        t.load.Paste();
        EXPECT_TRUE(t.prompts.messages.empty()) << c.name << ": " << (t.prompts.messages.empty() ? "" : t.prompts.messages[0]);
        EXPECT_EQ(t.Placement(), c.placement) << c.name;
        EXPECT_EQ(t.Moves(), c.moves) << c.name;
        EXPECT_EQ(t.game.TurnColor(), c.turn) << c.name;

        // A second new game, so the file route cannot profit from what Paste has already loaded.
        FileTestGame u;
        u.files.files["good.pgn"] = c.text;
        // Takes the path directly, so no dialog answer has to be prepared.
        u.load.OpenFile("good.pgn");
        EXPECT_TRUE(u.prompts.messages.empty()) << c.name;
        EXPECT_EQ(u.Placement(), c.placement) << c.name;
    }
}

}  // namespace
}  // namespace quendric::test
