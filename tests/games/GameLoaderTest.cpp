#include "net/PeerRecords.h"
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

#include <random>

namespace quendric::test {
namespace {

const char kGame[] = "[Event \"Club\"]\n[White \"A\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 *";

// With an Interval the moves come one per timer, in the text's order, and the window gets
// control back between them.
TEST(GameLoader, IntervalWaitsAreTimersBetweenTheMoves) {
    FileTestGame t;
    t.settings.intervalSeconds = 2;
    t.loader.LoadFileText("club.pgn", kGame);
    EXPECT_TRUE(t.loader.IsLoading());
    EXPECT_EQ(t.Moves(), "e4");
    EXPECT_EQ(t.timer.scheduled, (std::vector<int>{2000}));
    EXPECT_EQ(t.timer.cursor, (std::vector<bool>{true}));

    t.timer.pending = false;
    t.loader.Step();
    EXPECT_EQ(t.Moves(), "e4 e5");
    EXPECT_EQ(t.RunTimer(), 3);
    EXPECT_EQ(t.Moves(), "e4 e5 Nf3 Nc6 Bb5");
    EXPECT_FALSE(t.loader.IsLoading());
    EXPECT_EQ(t.timer.scheduled, (std::vector<int>(4, 2000)));
    EXPECT_EQ(t.timer.cursor, (std::vector<bool>{true, false}));
    EXPECT_EQ(t.tags[GameTag::Event], "Club");
    EXPECT_EQ(t.RecordTypes(), (std::vector<int>{EventResetBoard, EventGameInfo, 0, 0, 0, 0, 0}));
    // Every one of them is the file's: a load in progress does not stop for its own moves.
    EXPECT_EQ(t.events.origins, std::vector<Origin>(7, Origin::File));

    // The same load with Interval 0 runs straight through with the same moves and records.
    FileTestGame now;
    now.loader.LoadFileText("club.pgn", kGame);
    EXPECT_FALSE(now.loader.IsLoading());
    EXPECT_TRUE(now.timer.scheduled.empty());
    EXPECT_EQ(now.Moves(), t.Moves());
    EXPECT_EQ(now.events.records, t.events.records);
}

TEST(GameLoader, ANewLoadStopsTheOneStillPlaying) {
    FileTestGame t;
    t.settings.intervalSeconds = 1;
    t.loader.LoadFileText("club.pgn", kGame);
    t.settings.intervalSeconds = 0;
    t.loader.LoadFileText("other.pgn", "1. d4 d5 *");
    EXPECT_FALSE(t.timer.pending);
    EXPECT_EQ(t.Moves(), "d4 d5");
    t.loader.Step();  // a late timer does nothing
    EXPECT_EQ(t.Moves(), "d4 d5");
    EXPECT_FALSE(t.loader.IsLoading());
}

// A reset or a move from elsewhere during a wait stops the load: its remaining moves would
// otherwise be played on a game they do not belong to.
TEST(GameLoader, AChangeFromElsewhereStopsALoadWaitingBetweenMoves) {
    FileTestGame t;
    t.settings.intervalSeconds = 1;
    t.loader.LoadFileText("club.pgn", kGame);
    ASSERT_EQ(t.Moves(), "e4");
    t.game.ResetBoard();  // say the peer started a new game
    t.loader.GameChangedElsewhere();
    EXPECT_FALSE(t.loader.IsLoading());
    t.loader.Step();  // the timer that was already due
    EXPECT_EQ(t.game.HistoryIndex(), -1);
    EXPECT_EQ(t.Placement(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
}

TEST(GameLoader, ItsOwnChangesDoNotStopTheLoad) {
    FileTestGame t;
    t.settings.intervalSeconds = 1;
    // The window reports every dispatched record and every reset; those of the load are its own.
    struct Reporting : GameEventPort {
        GameLoader* loader = nullptr;
        void Dispatch(const GameEvent&, Origin) override { loader->GameChangedElsewhere(); }
    } reporting;
    GameLoader loader(t.game, reporting, t.display, t.tags, t.timer, t.settings);
    reporting.loader = &loader;
    loader.LoadFileText("club.pgn", kGame);
    while (t.timer.pending) {
        t.timer.pending = false;
        loader.Step();
    }
    EXPECT_EQ(t.Moves(), "e4 e5 Nf3 Nc6 Bb5");
}

TEST(GameLoader, AKeptPositionTagHasTheSideOfTheText) {
    FileTestGame t;
    t.hooks.peerConnected = true;  // the turn field then holds the local colour, Black here
    t.game.SetTurnColor(kBlack);
    t.load.LoadGameText("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\r\n");
    EXPECT_EQ(t.tags[GameTag::Fen].rfind("4k3/8/8/8/8/8/4P3/4K3 w ", 0), 0u) << t.tags[GameTag::Fen];
}

// What the text is decides the loader: position lines (played in when one move apart, else the
// first set up) or a PGN game, which stays a game without moves.
TEST(LoadGameText, ReadsPositionLinesOrAPgnGame) {
    struct Case {
        const char* name;
        const char* text;
        const char* moves;
        const char* placement;
        std::vector<int> records;
    };
    const Case cases[] = {
        {"position list", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w\nrnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b\n",
         "d4", "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR", {EventResetBoard, EventMove}},
        {"pgn", kGame, "e4 e5 Nf3 Nc6 Bb5", "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R",
         {EventResetBoard, EventGameInfo, 0, 0, 0, 0, 0}},
        {"one fen", "8/8/8/3k4/8/8/4P3/4K3 b - - 0 50\r\n", "", "8/8/8/3k4/8/8/4P3/4K3", {EventResetBoard, EventFen}},
        {"pgn without moves but a FEN tag", "[FEN \"8/8/8/3k4/8/8/4P3/4K3 w - - 0 1\"]\n*", "", "8/8/8/3k4/8/8/4P3/4K3",
         {EventResetBoard, EventGameInfo, EventFen}},
        // Its last field reads like a move, but a FEN line is a position.
        {"fen ending in e3", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "",
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", {EventResetBoard, EventFen}},
        {"pgn with tags only", "[Event \"x\"]\n[Site \"y\"]\n", "", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
         {EventResetBoard, EventGameInfo}},
        {"pgn with tags and a move number", "[Event \"x\"]\n\n1.", "", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
         {EventResetBoard, EventGameInfo}},
    };
    for (const Case& c : cases) {
        FileTestGame t;
        t.display.TurnBoard(!t.display.IsBoardTurned());
        t.load.LoadGameText(c.text);
        EXPECT_EQ(t.Moves(), c.moves) << c.name;
        EXPECT_EQ(t.Placement(), c.placement) << c.name;
        EXPECT_EQ(t.RecordTypes(), c.records) << c.name;
        EXPECT_EQ(t.prompts.messages.size(), 0u) << c.name;
    }
    FileTestGame t;
    t.load.LoadGameText("8/8/8/3k4/8/8/4P3/4K3 b - - 0 50\r\n");
    EXPECT_EQ(t.game.TurnColor(), kBlack);
    EXPECT_EQ(t.events.records.back(), MakeFenEvent("8/8/8/3k4/8/8/4P3/4K3 b - - 0 50"));
    EXPECT_GE(t.timer.clockRestarts, 1);
}

TEST(LoadGameText, AsksToSaveAPlayedGameFirst) {
    FileTestGame t;
    PlayMoves(t, "e4");
    t.prompts.answers = {Answer::Cancel};
    t.load.LoadGameText(kGame);
    EXPECT_EQ(t.prompts.questions, (std::vector<std::string>{"Do you want to save the playing game"}));
    EXPECT_EQ(t.Moves(), "e4");

    t.prompts.answers = {Answer::Yes};
    t.dialogs.saves = {"kept.pgn"};
    t.load.LoadGameText(kGame);
    EXPECT_EQ(t.files.files["kept.pgn"].substr(t.files.files["kept.pgn"].rfind("]\r\n") + 3), "1. e4 *\r\n");
    EXPECT_EQ(t.Moves(), "e4 e5 Nf3 Nc6 Bb5");
}

TEST(Open, ReadsGamesAndPositionsWhateverTheExtension) {
    struct Case {
        const char* path;
        const char* text;
        const char* moves;
        const char* placement;
    };
    const Case cases[] = {
        {"game.pgn", kGame, "e4 e5 Nf3 Nc6 Bb5", nullptr},
        {"game.txt", kGame, "e4 e5 Nf3 Nc6 Bb5", nullptr},
        {"list.fen", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w\r\nrnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b\r\n",
         "Nf3", nullptr},
        {"list.EPD", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - \r\nrnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - \r\n",
         "Nf3", nullptr},
        {"one.fen", "4k3/8/8/8/8/8/8/4K2R w K - 0 1\r\nsecond line is not read", "", "4k3/8/8/8/8/8/8/4K2R"},
        // Tags without moves and without a FEN tag: a game without moves from the start.
        {"tags.pgn", "[Event \"x\"]\n[Site \"y\"]\n", "", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"},
        {"game.fen", kGame, "e4 e5 Nf3 Nc6 Bb5", nullptr},
    };
    for (const Case& c : cases) {
        FileTestGame t;
        t.files.files[c.path] = c.text;
        t.dialogs.opens = {c.path};
        t.load.Open();
        EXPECT_EQ(t.Moves(), c.moves) << c.path;
        if (c.placement != nullptr) {
            EXPECT_EQ(t.Placement(), c.placement) << c.path;
        }
        EXPECT_EQ(t.prompts.messages.size(), 0u) << c.path;
    }
}

TEST(Open, MissingFileGivesOneMessageAndCancelLeavesTheGame) {
    FileTestGame t;
    PlayMoves(t, "e4");
    t.prompts.answers = {Answer::No};
    t.dialogs.opens = {"/no/such.pgn"};
    t.load.Open();
    EXPECT_EQ(t.prompts.messages, (std::vector<std::string>{"Could not open the file /no/such.pgn"}));
    EXPECT_EQ(t.Moves(), "e4");
    EXPECT_TRUE(t.events.records.size() == 1);  // only the move: nothing was loaded

    t.prompts.answers = {Answer::No};
    t.load.Open();  // no path left: the dialog is cancelled
    EXPECT_EQ(t.Moves(), "e4");

    t.files.files["start.pgn"] = kGame;
    t.load.OpenFile("start.pgn");  // the command line's file
    EXPECT_EQ(t.Moves(), "e4 e5 Nf3 Nc6 Bb5");
}

TEST(PasteAndEnterPgnData, LoadTheTextGiven) {
    FileTestGame t;
    t.load.Paste();  // no text on the clipboard: nothing happens
    EXPECT_TRUE(t.events.records.empty());
    t.clipboard.SetText("1. d4 Nf6 *");
    t.load.Paste();
    EXPECT_EQ(t.Moves(), "d4 Nf6");

    t.prompts.answers = {Answer::No};
    t.textDialogs.pgnOk = true;
    t.textDialogs.pgnAnswer = "1. c4 e5 *";
    t.load.EnterPgnData();
    EXPECT_EQ(t.Moves(), "c4 e5");
    EXPECT_EQ(t.textDialogs.pgnDialogs, 1);

    t.prompts.answers = {Answer::No};
    t.textDialogs.pgnAnswer = "";
    t.load.EnterPgnData();  // OK with an empty field loads nothing
    EXPECT_EQ(t.Moves(), "c4 e5");

    std::string field;
    t.files.files["g.pgn"] = "[Event \"x\"]\n1. e4\r\ne5\n";
    t.dialogs.opens = {"g.pgn"};
    ASSERT_TRUE(t.load.EntryFileText(field));
    EXPECT_EQ(field, "[Event \"x\"]\r\n1. e4\r\ne5\r\n");
}

// Whatever bytes arrive, the loaders end without a crash, a hang or a read outside the text.
TEST(LoadGameText, UntrustedTextNeverBreaksTheLoad) {
    std::mt19937 random(12345);
    const std::string alphabet = "[]{}()<>;%$!?.0123456789 \r\n\t\"/-+=#*abcdefghKQRBNPkqrbnpOxw\xff\x80";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 400);
        for (int i = 0; i < length; ++i)
            text += round % 2 == 0 ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
        if (round % 3 == 0) text = std::string(kGame).substr(0, random() % sizeof kGame) + text;
        FileTestGame t;
        t.prompts.picks.assign(50, PieceCode{'Q', kWhite, kQueen});
        t.load.LoadGameText(text);
        EXPECT_FALSE(t.loader.IsLoading());
        EXPECT_LE(t.game.LastMoveIndex(), 1000);
    }
}

}  // namespace
}  // namespace quendric::test
