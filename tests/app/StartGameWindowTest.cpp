// File > Start a game in the running window: the game starts at once with the engines of the
// engine list set up without a box, the chess clock on with the chosen time, an engine playing
// White moving first, the choice kept; a Cancel of the save question starts nothing.

#include "app/EngineListAdapter.h"
#include "app/GameSession.h"
#include "app/SettingsAdapter.h"
#include "app/CMovesDock.h"
#include "app/CStartGameDialog.h"
#include "app/StartGameAdapter.h"
#include "app/settings/EngineListFile.h"
#include "clock/GameClock.h"
#include "engine/CEngines.h"
#include "tests/app/WindowDriver.h"
#include "tests/view/MoveListProbe.h"
#include "view/CQuendricView.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace quendric::test {
namespace {

// A window whose engine list holds the scripted engine, answering with the moves given.
struct StartGameWindow : ::testing::Test {
    // Puts one scripted engine into the settings file. The tests call it before they make their
    // window. The moves are separated by commas, and the engine writes what it receives to the
    // log.
    void WriteEngineList(const std::string& moves) {
        EngineEntry entry;
        entry.name = "Test Engine";
        entry.command = std::string(QUENDRIC_TEST_ENGINE) + " --uci --log " + log + " --moves " + moves;
        entry.protocol = kUci2;
        entry.options = {*ReadUciOption("option name Hash type spin default 16 min 1 max 1024")};
        // The stored value differs from the option's default of 16, so finding 64 in the engine's
        // log proves that it came from the list.
        entry.values = {{"Hash", "64"}};
        EngineCatalog catalog;
        catalog.Add(entry);
        // A failed assertion in a helper leaves only the helper; the calling test runs on.
        ASSERT_TRUE(EngineListFile(settings.Path().toStdString() + "/Quendric/Quendric.ini").Write(catalog).Ok());
    }
    // Replaces the dialog with a function that fills in the choice and returns true, as OK does.
    // The function is captured by value because it runs later, when the command asks, after Answer
    // has returned.
    void Answer(const std::function<void(StartGameChoice&)>& choose) {
        w->frame.Session().StartGame().SetAsk([choose](StartGameChoice& choice) {
            choose(choice);
            return true;
        });
    }
    std::string EngineLog() const { return ReadFile(log); }

    // Declared before the window, so the private folder is in place before a window can be made
    // and outlives it.
    PrivateSettingsFolder settings;
    // The process number keeps tests that run at the same time from sharing a log.
    std::string log = "/tmp/quendric-start-game-" + std::to_string(::getpid()) + ".log";
    std::unique_ptr<Window> w;
    void TearDown() override {
        // The window goes first, while the settings folder still exists, and only then the log
        // that its engine wrote to.
        w.reset();
        std::remove(log.c_str());
    }
};

// As a new user does it: File > Start a game, Black: the engine, 3+2, OK (three choices in the
// dialog), then the first move by mouse.
TEST_F(StartGameWindow, HumanAgainstAnEngineStartsAtOnceWithTheChessClock) {
    WriteEngineList("e7e5,g8f6");
    w = std::make_unique<Window>();
    // This must be set up before the command runs: the dialog is modal, so Run does not return
    // until the dialog is closed. A timer finds the dialog and answers it from inside its own
    // event loop.
    auto answered = WhenDialogOpens<CStartGameDialog>([](CStartGameDialog& dialog) {
        EXPECT_EQ(dialog.PlayerBox(kWhite)->currentText(), QStringLiteral("Human"));
        dialog.PlayerBox(kBlack)->setCurrentText(QStringLiteral("Test Engine"));
        dialog.TimeBox()->setCurrentText(QStringLiteral("3+2"));
        dialog.accept();
    });
    const std::size_t messagesBefore = w->prompts.messages.size();
    w->Run("StartGame");
    // Without this check a dialog that never opened would leave the expectations inside the answer
    // unchecked.
    ASSERT_TRUE(*answered);
    EXPECT_EQ(w->prompts.messages.size(), messagesBefore) << "no box on the way";
    GameClock& clock = w->View().Clock();
    EXPECT_TRUE(clock.ChessClockOn());
    EXPECT_FALSE(clock.IsPaused()) << "no Pause clock needed";
    // 3+2 in milliseconds: 3 * 60 * 1000 = 180000 for the game and 2 * 1000 = 2000 for each move.
    EXPECT_EQ(clock.Control(), TimeControl::Classical(0, 180000, 2000));
    ASSERT_TRUE(w->frame.Session().Engines().Menus().IsReading(kBlack));

    w->Drag("e2", "e4");
    // Moves are counted from 0: e2e4 is move 0, so index 1 means that the engine's e7e5 is on the
    // board.
    ASSERT_TRUE(WaitUntil([&] { return w->Game().LastMoveIndex() == 1; }, 10000)) << "the engine answered";
    EXPECT_EQ(w->LetterAt("e5"), 'p');
    w->Run("MovesPanel");
    ASSERT_FALSE(w->frame.MovesDock()->isHidden());
    EXPECT_EQ(RowTexts(*w->frame.MovesDock()->List()), std::vector<std::string>{"1. e4 e5"});
    // White to move: only White's clock runs.
    const std::int64_t black = clock.RemainingMs(kBlack);
    const std::int64_t white = clock.RemainingMs(kWhite);
    // Long enough for a running clock to lose visible time. Black's time must be exactly the same
    // afterwards, White's must be less.
    Settle(300);
    EXPECT_EQ(clock.RemainingMs(kBlack), black);
    EXPECT_LT(clock.RemainingMs(kWhite), white);
    const std::string sent = EngineLog();
    EXPECT_NE(sent.find("setoption name Hash value 64"), std::string::npos) << sent;
    // The clock times are sent with the search, so the engine plays by the same chess clock as the
    // window.
    EXPECT_NE(sent.find("go wtime"), std::string::npos) << sent;
    EXPECT_EQ(w->prompts.messages.size(), messagesBefore) << (w->prompts.messages.empty() ? "" : w->prompts.messages.back());

    // The choice is kept in the form the dialog reads at the next start: the players by name and
    // the time as its text.
    const Settings& kept = w->frame.Session().Settings().Values();
    EXPECT_EQ(kept.startBlack, "Test Engine");
    EXPECT_EQ(kept.startWhite, StartGameChoice::kHuman);
    EXPECT_EQ(kept.startTime, "3+2");
}

TEST_F(StartGameWindow, AnEnginePlayingWhiteMovesFirstAndAFenStartIsKept) {
    WriteEngineList("e2e4,g1f3");
    w = std::make_unique<Window>();
    Answer([](StartGameChoice& choice) {
        choice.white = "Test Engine";
        choice.start = StartGameChoice::Start::Fen;
        // The usual first position but without castling rights, so it is given as a FEN of its own
        // while e2e4 remains playable.
        choice.fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1";
        // The choice counts seconds and the engine protocol milliseconds, so 1 here must appear as
        // 1000 in the engine's log.
        choice.time = *GameTimeChoice::FromText("movetime 1");
    });
    w->Run("StartGame");
    // Nobody touches the board in this test: index 0 can only be the move of White's engine.
    ASSERT_TRUE(WaitUntil([&] { return w->Game().LastMoveIndex() == 0; }, 10000)) << "White's engine moved";
    EXPECT_EQ(w->LetterAt("e4"), 'P');
    EXPECT_FALSE(w->View().Clock().ChessClockOn()) << "a time per move runs no clock";
    EXPECT_NE(EngineLog().find("go movetime 1000"), std::string::npos) << EngineLog();
    EXPECT_EQ(w->frame.Session().Settings().Values().startFrom, "fen");
}

// An engine of the list with a working folder of its own is started there.
TEST_F(StartGameWindow, TheEngineRunsInTheFolderTheListNames) {
    QTemporaryDir folder;
    // The script lives elsewhere: an engine runs in its own file's folder unless told otherwise.
    const std::string script = log + ".sh";
    // The script notes the folder it was started in and then becomes the engine through exec, so
    // the process the program started is the one that answers it.
    WriteFile(script, "#!/bin/sh\npwd > " + log + ".pwd\nexec " + QUENDRIC_TEST_ENGINE + " --uci --moves e7e5\n");
    ::chmod(script.c_str(), 0755);
    EngineEntry entry;
    entry.name = "In Its Folder";
    entry.command = script;
    entry.folder = folder.path().toStdString();
    EngineCatalog catalog;
    catalog.Add(entry);
    ASSERT_TRUE(EngineListFile(settings.Path().toStdString() + "/Quendric/Quendric.ini").Write(catalog).Ok());
    // The folder the program itself runs in is another.
    ASSERT_NE(QDir::currentPath(), folder.path());
    w = std::make_unique<Window>();
    Answer([](StartGameChoice& choice) { choice.black = "In Its Folder"; });
    w->Run("StartGame");
    // The shell creates the file before pwd has written to it, so the wait is for content and not
    // just for the file.
    ASSERT_TRUE(WaitUntil([&] { return !ReadFile(log + ".pwd").empty(); }, 10000));
    // trimmed drops the line end that pwd prints, and canonicalPath resolves links, so a temporary
    // folder reached through a link still compares equal.
    EXPECT_EQ(QDir(QString::fromStdString(ReadFile(log + ".pwd")).trimmed()).canonicalPath(),
              QDir(folder.path()).canonicalPath());
    // TearDown removes only the log itself; the two files named after it are removed here.
    std::remove((log + ".pwd").c_str());
    std::remove(script.c_str());
}

TEST_F(StartGameWindow, CancellingTheSaveQuestionStartsNothing) {
    WriteEngineList("e7e5");
    w = std::make_unique<Window>();
    // A move has to be on the board, so that there is a game to ask about.
    w->Drag("e2", "e4");
    ASSERT_EQ(w->Game().LastMoveIndex(), 0);
    Answer([](StartGameChoice& choice) { choice.black = "Test Engine"; });
    // The full name is needed because inside the fixture Answer means its member function.
    w->prompts.answers.push_back(quendric::Answer::Cancel);
    w->Run("StartGame");
    EXPECT_FALSE(w->prompts.questions.empty()) << "the game on the board was asked about";
    EXPECT_EQ(w->Game().LastMoveIndex(), 0) << "its move stays";
    EXPECT_FALSE(w->frame.Session().Engines().Menus().IsLoaded(kBlack));
}

TEST_F(StartGameWindow, StockfishFoundInTheListAnswersTheFirstMove) {
    // The only test here with a real engine; it is skipped on machines that have none at this
    // path.
    if (::access("/usr/games/stockfish", X_OK) != 0) GTEST_SKIP() << "stockfish is not installed";
    EngineEntry entry;
    entry.name = "Stockfish";
    entry.command = "/usr/games/stockfish";
    EngineCatalog catalog;
    catalog.Add(entry);
    ASSERT_TRUE(EngineListFile(settings.Path().toStdString() + "/Quendric/Quendric.ini").Write(catalog).Ok());
    w = std::make_unique<Window>();
    Answer([](StartGameChoice& choice) {
        choice.black = "Stockfish";
        // A shallow fixed depth keeps the search short. Which move comes back is left open; only
        // that one comes is checked.
        choice.time = *GameTimeChoice::FromText("depth 4");
    });
    w->Run("StartGame");
    w->Drag("e2", "e4");
    ASSERT_TRUE(WaitUntil([&] { return w->Game().LastMoveIndex() == 1; }, 20000)) << "stockfish answered";
    EXPECT_TRUE(w->prompts.messages.empty()) << w->prompts.messages.front();
}

}  // namespace
}  // namespace quendric::test
