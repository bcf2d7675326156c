// The game in progress kept against a crash: written as it is played, removed when it is saved or
// the program ends normally, and offered at the next start after the real program was killed.
#include "app/GameFilesAdapter.h"
#include "app/GameSession.h"
#include "app/CollectionAdapter.h"
#include "app/RecoveryAdapter.h"
#include "app/SettingsAdapter.h"
#include "tests/app/WindowDriver.h"
#include "tests/support/EventLoopWaits.h"
#include "tests/support/FailingDisks.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace quendric::test {
namespace {

// Plays out crashes with real processes: a child program opens a game, its recovery file appears
// in the state folder, and SIGKILL ends it with the file left behind. Windows made inside the test
// then look into the same folder and offer what they find there. XDG_STATE_HOME is what child and
// windows share, so it has to be set before a window is made. A file is offered only after its
// owner has gone, so the kill comes before the offer. Tests that read a recovery file call
// WritePendingNow first, so the disk holds the latest state.
const char* const kGame = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 *\r\n";
const char* const kAfterGame = "r1bqkb1r/1ppp1ppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQK2R";
const char* const kOtherGame = "1. d4 d5 2. c4 *\r\n";
const char* const kAfterOtherGame = "rnbqkbnr/ppp1pppp/8/3p4/2PP4/8/PP2PPPP/RNBQKBNR";
const char* const kInitialPlacement = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// The recovery files of the folder (not the locks, not the ones set aside).
std::vector<std::string> RecoveryFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // With the error_code overload a missing folder gives an empty range instead of an exception,
    // so callers may poll before the program has created it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Both ends of the name count: "game-1-1.pgn" passes, while "game-1-1.pgn.bad" fails
        // because its last four characters are ".bad".
        if (name.rfind("game-", 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".pgn") == 0)
            files.push_back(entry.path().string());
    }
    return files;
}

class RecoveryWindow : public ::testing::Test {
protected:
    // Runs before each test body, so the variable is in place before the first Window. Members are
    // initialized before this body, so home already has its path.
    RecoveryWindow() {
        // The windows made here keep their files in this test's own state folder.
        ::setenv("XDG_STATE_HOME", home.path().toUtf8().constData(), 1);
        folder = home.path().toStdString() + "/Quendric";
    }

    // A window with a game that is in no file: its recovery file is written.
    static void PlayUnsavedGame(Window& w, const char* text) {
        w.frame.Files().Loading().LoadGameText(text);
        w.frame.Session().Recovery().WritePendingNow();
    }

    // What a copy that crashed now would leave: its recovery file, with nobody holding its lock.
    void LeaveAsCrashed(Window& w) {
        const std::string& own = w.frame.Session().Recovery().Store().Path();
        ASSERT_TRUE(std::filesystem::exists(own));
        std::filesystem::copy_file(own, folder + "/game-1-" + std::to_string(++crashed) + ".pgn");
    }
    // A copy that played kGame and crashed.
    void LeaveACrashedGame() {
        Window crashing;
        PlayUnsavedGame(crashing, kGame);
        LeaveAsCrashed(crashing);
    }

    QTemporaryDir home;
    std::string folder;
    int crashed = 0;
};

TEST_F(RecoveryWindow, ACrashedCopysGameIsBroughtBackOnYesAndRemovedOnNo) {
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        LeaveACrashedGame();
        ASSERT_EQ(RecoveryFiles(folder).size(), 1u);

        Window w;
        w.prompts.answers = {answer};
        w.frame.OfferRecovery();
        EXPECT_EQ(w.prompts.questions, (std::vector<std::string>{RecoveryAdapter::kQuestion}));
        if (answer == Answer::Yes) {
            EXPECT_EQ(w.Placement(), kAfterGame);
            EXPECT_EQ(w.Game().RecordedMoves(), 8);
            EXPECT_EQ(w.Game().TurnColor(), kWhite);
            // Ready to go on: the next move is played and kept in this copy's own file.
            w.Drag("e1", "g1");
            EXPECT_EQ(w.Game().RecordedMoves(), 9);
            w.frame.Session().Recovery().WritePendingNow();
            const std::vector<std::string> files = RecoveryFiles(folder);
            ASSERT_EQ(files.size(), 1u);
            EXPECT_EQ(files[0], w.frame.Session().Recovery().Store().Path());
            EXPECT_NE(ReadFile(files[0]).find("5. O-O *"), std::string::npos) << ReadFile(files[0]);
        } else {
            EXPECT_EQ(w.Placement(), kInitialPlacement);
            EXPECT_TRUE(RecoveryFiles(folder).empty());
        }
    }
    // Each window ended normally and took its file with it.
    EXPECT_TRUE(RecoveryFiles(folder).empty());
}

TEST_F(RecoveryWindow, TwoCopiesRunningAtOnceKeepTheirOwnFiles) {
    Window first;
    PlayUnsavedGame(first, kGame);
    auto second = std::make_unique<Window>();
    PlayUnsavedGame(*second, kOtherGame);
    ASSERT_EQ(RecoveryFiles(folder).size(), 2u);
    {
        // Both still run: a third copy starting now offers neither.
        Window w;
        w.frame.OfferRecovery();
        EXPECT_TRUE(w.prompts.questions.empty());
    }
    LeaveAsCrashed(*second);
    second.reset();
    Window w;
    w.prompts.answers = {Answer::Yes};
    w.frame.OfferRecovery();
    EXPECT_EQ(w.prompts.questions.size(), 1u);
    EXPECT_EQ(w.Placement(), kAfterOtherGame);
}

// A restored game is in no file but the recovery file: closing the window asks to save it, as
// New game does; Cancel keeps the window, Yes saves it.
TEST_F(RecoveryWindow, ARestoredGameIsOfferedForSavingOnExit) {
    LeaveACrashedGame();
    Window w;
    w.prompts.answers = {Answer::Yes};
    w.frame.OfferRecovery();
    ASSERT_EQ(w.Game().RecordedMoves(), 8);
    w.prompts.questions.clear();
    w.prompts.answers = {Answer::Cancel};
    EXPECT_FALSE(w.frame.close());
    EXPECT_EQ(w.prompts.questions, (std::vector<std::string>{"Do you want to save the playing game"}));
    // Yes, and then the save dialog cancelled: the game is still in no file, the window stays.
    w.prompts.answers = {Answer::Yes};
    EXPECT_FALSE(w.frame.close());
    EXPECT_EQ(RecoveryFiles(folder).size(), 1u);

    const std::string saved = home.filePath("restored.pgn").toStdString();
    w.fileDialogs.saves.push_back(saved);
    w.prompts.answers = {Answer::Yes};
    EXPECT_TRUE(w.frame.close());
    EXPECT_NE(ReadFile(saved).find("4. Ba4 Nf6 *"), std::string::npos) << ReadFile(saved);
    EXPECT_TRUE(RecoveryFiles(folder).empty());

    // Once saved, it is in its file: no question.
    w.prompts.questions.clear();
    EXPECT_TRUE(w.frame.close());
    EXPECT_TRUE(w.prompts.questions.empty());
}

// A file named on the command line does not push a restored game aside unasked.
TEST_F(RecoveryWindow, AFileOnTheCommandLineOffersToSaveARestoredGameFirst) {
    LeaveACrashedGame();
    const std::string path = home.filePath("club.pgn").toStdString();
    WriteFile(path, kOtherGame);
    Window w;
    w.prompts.answers = {Answer::Yes};
    w.frame.OfferRecovery();
    ASSERT_EQ(w.Placement(), kAfterGame);
    w.prompts.questions.clear();
    w.prompts.answers = {Answer::Cancel};
    w.frame.OpenFromCommandLine(path);
    EXPECT_EQ(w.prompts.questions, (std::vector<std::string>{"Do you want to save the playing game"}));
    EXPECT_EQ(w.Placement(), kAfterGame);
    w.prompts.answers = {Answer::No};
    w.frame.OpenFromCommandLine(path);
    EXPECT_EQ(w.Game().RecordedMoves(), 3);
}

// The file holds a game opened and not changed: no recovery file, until the game changes.
TEST_F(RecoveryWindow, AnOpenedGameGetsARecoveryFileOnlyOnceItIsChanged) {
    const std::string path = home.filePath("club.pgn").toStdString();
    WriteFile(path, kGame);
    Window w;
    RecoveryAdapter& recovery = w.frame.Session().Recovery();
    PlayUnsavedGame(w, kOtherGame);
    ASSERT_EQ(RecoveryFiles(folder).size(), 1u);
    w.fileDialogs.opens.push_back(path);
    w.prompts.answers = {Answer::No};
    w.Run("Open");
    ASSERT_EQ(w.Placement(), kAfterGame);
    Settle(20);
    recovery.WritePendingNow();
    EXPECT_TRUE(RecoveryFiles(folder).empty()) << "the earlier game's file went, the opened one has none";
    w.Drag("e1", "g1");
    recovery.WritePendingNow();
    EXPECT_EQ(RecoveryFiles(folder).size(), 1u);

    // A game playing in on the timer is the file's too, move by move.
    w.frame.Files().Settings().intervalSeconds = 1;
    WriteFile(path, "1. d4 d5 *\r\n");
    w.fileDialogs.opens.push_back(path);
    w.prompts.answers = {Answer::No};
    w.Run("Open");
    EXPECT_TRUE(w.frame.Files().Loader().IsLoading());
    ASSERT_TRUE(WaitUntil([&] { return !w.frame.Files().Loader().IsLoading(); }, 5000));
    EXPECT_EQ(w.Game().RecordedMoves(), 2);
    recovery.WritePendingNow();
    EXPECT_TRUE(RecoveryFiles(folder).empty());
}

// A game of a file read with Load games is the file's too: none until it is changed.
TEST_F(RecoveryWindow, AGameOfALoadedCollectionGetsARecoveryFileOnlyOnceItIsChanged) {
    const std::string path = home.filePath("club.pgn").toStdString();
    WriteFile(path, std::string(kGame) + "\r\n" + kOtherGame);
    Window w;
    RecoveryAdapter& recovery = w.frame.Session().Recovery();
    PlayUnsavedGame(w, kOtherGame);
    ASSERT_EQ(RecoveryFiles(folder).size(), 1u);
    w.fileDialogs.opens.push_back(path);
    w.prompts.answers = {Answer::No};
    w.Run("LoadGames");
    ASSERT_TRUE(WaitUntil([&] { return !w.frame.Session().Collections().IsBusy(); }));
    for (const char* command : {"LoadFirstGame", "LoadNextGame"}) {
        SCOPED_TRACE(command);
        w.prompts.answers = {Answer::No};
        w.Run(command);
        ASSERT_TRUE(WaitUntil([&] { return !w.frame.Files().Loader().IsLoading(); }, 5000));
        recovery.WritePendingNow();
        EXPECT_TRUE(RecoveryFiles(folder).empty());
    }
    w.Drag("e7", "e6");  // Black's reply to the second game's 2. c4
    recovery.WritePendingNow();
    EXPECT_EQ(RecoveryFiles(folder).size(), 1u);
}

TEST_F(RecoveryWindow, ADamagedFileIsSetAsideAndTheProgramStartsAsUsual) {
    std::filesystem::create_directories(folder);
    // The text breaks off inside White's second move and has no result mark at the end.
    WriteFile(folder + "/game-1-1.pgn", "[Event \"cut\"]\r\n1. e4 e5 2. N");
    Window w;
    w.frame.OfferRecovery();
    EXPECT_TRUE(w.prompts.questions.empty());
    EXPECT_EQ(w.Placement(), kInitialPlacement);
    EXPECT_TRUE(std::filesystem::exists(folder + "/game-1-1.pgn.bad"));
    EXPECT_TRUE(RecoveryFiles(folder).empty());
}

TEST_F(RecoveryWindow, TheFileFollowsTheGameAndGoesWhenTheGameIsSaved) {
    Window w;
    RecoveryAdapter& recovery = w.frame.Session().Recovery();
    w.Drag("e2", "e4");
    w.Drag("e7", "e5");
    recovery.WritePendingNow();
    const std::string path = recovery.Store().Path();
    EXPECT_NE(ReadFile(path).find("1. e4 e5 *"), std::string::npos) << ReadFile(path);
    w.Run("Undo");
    recovery.WritePendingNow();
    // Two half-moves less one undone leaves 1.
    EXPECT_NE(ReadFile(path).find("[CurrentPly \"1\"]"), std::string::npos) << ReadFile(path);

    w.fileDialogs.saves.push_back(home.filePath("saved.pgn").toStdString());
    w.Run("Save");
    // Writing again after the save must not bring the file back; the Redo below changes the game,
    // and then it returns.
    recovery.WritePendingNow();
    EXPECT_FALSE(std::filesystem::exists(path));
    w.Run("Redo");
    recovery.WritePendingNow();
    EXPECT_TRUE(std::filesystem::exists(path));
    // A new game has no moves to keep.
    w.prompts.answers = {Answer::No};
    w.Run("NewGame");
    recovery.WritePendingNow();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RecoveryWindow, SaveOntoAFullDiskKeepsTheEarlierFileAndAutosaveSaysSoOnce) {
    Window w;
    const std::string path = home.filePath("game.pgn").toStdString();
    WriteFile(path, kOtherGame);
    w.Drag("e2", "e4");
    w.fileDialogs.saves.push_back(path);
    // Eight bytes are too few for any game, so the write fails with "File too large". The limit
    // holds only while the callback runs.
    WithFileSizeLimit(8, [&] { w.Run("Save"); });
    EXPECT_TRUE(w.HasMessage("Could not save " + path + ": File too large"));
    EXPECT_EQ(ReadFile(path), kOtherGame);
    // The game was not saved: its recovery file stays.
    w.frame.Session().Recovery().WritePendingNow();
    EXPECT_TRUE(std::filesystem::exists(w.frame.Session().Recovery().Store().Path()));

    const std::string told = "Autosave: Could not save " + path + ": File too large";
    const auto timesTold = [&] {
        return std::count_if(w.prompts.statuses.begin(), w.prompts.statuses.end(),
                             [&](const StatusLine& line) { return line.text == told; });
    };
    QTimer& autoSave = w.frame.Session().Settings().AutoSaveTimer();
    autoSave.setInterval(5);
    autoSave.start();
    // At 5 ms a tick many saves fail in this time, yet the status line may appear only once.
    WithFileSizeLimit(8, [&] { Settle(100); });
    EXPECT_EQ(timesTold(), 1);
    EXPECT_EQ(ReadFile(path), kOtherGame);
    // Room again: the next tick saves.
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(path).find("1. e4") != std::string::npos; }));
    autoSave.stop();
}

}  // namespace
}  // namespace quendric::test
