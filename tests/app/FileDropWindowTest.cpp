// Files dropped on the window, and File > Recent files: a dropped file opens as File > Open or
// Load games opens it, and the last files opened come back from the File menu, also after a
// restart.
#include "app/CollectionAdapter.h"
#include "app/GameFilesAdapter.h"
#include "app/GameSession.h"
#include "app/settings/SettingsFile.h"
#include "core/GameTags.h"
#include "tests/app/WindowDriver.h"
#include "tests/support/EventLoopWaits.h"
#include "view/CQuendricView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace quendric::test {
namespace {

// Ten half-moves. The history index counts from 0, so it stands at 9 once the whole game has
// played in, which is the number the tests wait for.
const char* const kRuyLopez =
    "[Event \"Club match\"]\r\n[White \"Ann\"]\r\n[Black \"Bob\"]\r\n[Result \"1-0\"]\r\n\r\n"
    "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 1-0\r\n";
// Only the first field of a FEN: the board after 5... Be7, with White castled (R on f1, K on g1)
// and the bishop back on a4.
const char* const kRuyLopezPlacement = "r1bqk2r/1pppbppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQ1RK1";
// Three games in one file make a dropped PGN load as a collection; with a single game, as in
// kRuyLopez, it opens on the board.
const char* const kThreeGames =
    "[Event \"One\"]\r\n\r\n1. e4 e5 *\r\n\r\n"
    "[Event \"Two\"]\r\n\r\n1. d4 d5 *\r\n\r\n"
    "[Event \"Three\"]\r\n\r\n1. c4 c5 *\r\n";
const char* const kPosition = "8/8/8/4k3/8/8/4K3/4R3 w - - 0 1\r\n";
const char* const kInitialPlacement = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// A window of its own settings folder, and a folder for the files it opens.
class FileDropWindow : public ::testing::Test {
protected:
    // The body runs after the members below are built, so the settings folder exists before the
    // first window starts.
    FileDropWindow() { Restart(); }

    // Stands for closing the program and starting it again: folder and dir stay, so the new window
    // finds the settings and files the old one left.
    void Restart() {
        // The old window has to be gone before the new one is built. The assignment alone would
        // build the new one first and destroy the old one afterwards.
        w.reset();
        w = std::make_unique<Window>();
    }
    std::string FileWith(const std::string& name, const std::string& text) {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        WriteFile(path, text);
        return path;
    }
    // The drag comes over the window and lets go: true when the window took it.
    bool Drop(const QList<QUrl>& urls) {
        // The events keep only a pointer to this object. It lives until the end of the function,
        // and sendEvent delivers at once, so it outlasts both events.
        QMimeData data;
        data.setUrls(urls);
        const QPoint at(w->frame.width() / 2, w->frame.height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w->frame, &enter);
        // A window that refuses the drag gets no drop, as on a real desktop, so the drop event is
        // not even sent.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w->frame, &drop);
        // The file opens once the drop has ended.
        QCoreApplication::processEvents();
        // True says only that the window took the drop. Whether the file could be opened is a
        // separate matter: a folder is taken and then refused with a message.
        return drop.isAccepted();
    }
    bool Drop(const std::string& path) { return Drop({QUrl::fromLocalFile(QString::fromStdString(path))}); }
    // Every save question of the test is answered No: the game on the board gives way.
    void AnswerNoToSaving() { w->prompts.answers = std::deque<Answer>(40, Answer::No); }
    // The path has to be queued before the command runs, because the file dialog of the test
    // answers from this list.
    void Open(const std::string& path) {
        w->fileDialogs.opens.push_back(path);
        w->Run("Open");
    }
    // Loading a collection goes on after the command returns, so this waits for it to end. A
    // failed ASSERT here leaves only this helper; the calling test goes on.
    void LoadGames(const std::string& path) {
        w->fileDialogs.opens.push_back(path);
        w->Run("LoadGames");
        ASSERT_TRUE(WaitUntil([this] { return !w->frame.Session().Collections().IsBusy(); }));
    }
    // The Recent files items as the menu shows them, without their "&n " numbers.
    std::vector<std::string> RecentItems() const {
        std::vector<std::string> items;
        QMenu* menu = w->frame.RecentFilesMenu();
        if (menu == nullptr) return items;
        // Cuts at the first space only, so "&2 /tmp/my games/a.pgn" gives "/tmp/my games/a.pgn"
        // and spaces in the path survive.
        for (QAction* action : menu->actions())
            items.push_back(action->text().section(QLatin1Char(' '), 1).toStdString());
        return items;
    }
    // Looks the action up afresh on each call, since opening a file reorders the list. An index
    // past the end gives null, so the tests compare the list before they trigger an item.
    QAction* RecentItem(int index) const { return w->frame.RecentFilesMenu()->actions().value(index, nullptr); }
    // Reads the file from disk at each call, so it shows what has been written so far and not what
    // the window holds in memory.
    std::string SettingsText() const {
        return ReadFile(QDir(folder.Path()).filePath(QStringLiteral("Quendric/Quendric.ini")).toStdString());
    }
    std::string Status() const { return w->prompts.LastStatus(0); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // window goes while its settings folder and its files are still there.
    PrivateSettingsFolder folder;
    QTemporaryDir dir;
    std::unique_ptr<Window> w;
};

TEST_F(FileDropWindow, APgnOfOneGameOpensAsOpenDoes) {
    ASSERT_TRUE(Drop(FileWith("club.pgn", kRuyLopez)));
    // Index 9 is reached only with the last of the ten half-moves, so the checks below see the
    // finished game.
    ASSERT_TRUE(WaitUntil([this] { return w->Game().HistoryIndex() == 9; }));
    EXPECT_EQ(w->Placement(), kRuyLopezPlacement);
    EXPECT_EQ(w->frame.Files().Tags()[GameTag::White], "Ann");
    EXPECT_EQ(w->frame.Session().Collections().Commands().Collection().Count(), 0) << "no collection was loaded";
}

TEST_F(FileDropWindow, AFenFileSetsItsPosition) {
    ASSERT_TRUE(Drop(FileWith("ending.fen", kPosition)));
    // The file holds a full FEN line; only its first field, the placement, is compared.
    ASSERT_TRUE(WaitUntil([this] { return w->Placement() == "8/8/8/4k3/8/8/4K3/4R3"; })) << w->Placement();
}

TEST_F(FileDropWindow, AFileOfSeveralGamesIsLoadedAsLoadGamesLoadsIt) {
    const std::string path = FileWith("three.pgn", kThreeGames);
    ASSERT_TRUE(Drop(path));
    // The status text and the file path are read only after loading has ended.
    ASSERT_TRUE(WaitUntil([this] { return !w->frame.Session().Collections().IsBusy(); }));
    EXPECT_EQ(Status(), "Loaded 3 games/positions");
    EXPECT_EQ(w->frame.Session().Collections().Commands().FilePath(), path);
    EXPECT_TRUE(w->Enabled("LoadNextGame"));
    EXPECT_EQ(w->Placement(), kInitialPlacement) << "the board waits for a game to be chosen, as after Load games";
    w->Run("LoadLastGame");
    EXPECT_EQ(Status(), "Loaded 3/3 PGN game");
}

// A game in play is offered for saving first, with Open's own question; cancelling it keeps
// the game.
TEST_F(FileDropWindow, TheSaveQuestionComesFirstAsWithOpen) {
    const std::string path = FileWith("club.pgn", kRuyLopez);
    // One move on the board is enough for the save question to be asked.
    w->Drag("e2", "e4");
    ASSERT_EQ(w->Game().HistoryIndex(), 0);
    w->prompts.answers = {Answer::Cancel};
    // No path is queued for the file dialog, yet the question must appear: it comes before a file
    // is chosen.
    w->Run("Open");
    ASSERT_EQ(w->prompts.questions.size(), 1u);
    const std::string openQuestion = w->prompts.questions.back();

    w->prompts.answers = {Answer::Cancel};
    // The drop itself is accepted although the answer is Cancel, because the question comes up
    // only when the file is to be opened.
    ASSERT_TRUE(Drop(path));
    ASSERT_EQ(w->prompts.questions.size(), 2u);
    EXPECT_EQ(w->prompts.questions.back(), openQuestion);
    EXPECT_EQ(w->Game().HistoryIndex(), 0) << "cancelled: the game stays";
    EXPECT_TRUE(RecentItems().empty()) << "nothing was opened";
}

TEST_F(FileDropWindow, WhatIsNoLocalFileIsNotTaken) {
    EXPECT_FALSE(Drop(QList<QUrl>{QUrl(QStringLiteral("https://example.org/game.pgn"))}));
    EXPECT_FALSE(Drop(QList<QUrl>{}));
    // A folder is taken, and refused with Open's message.
    ASSERT_TRUE(Drop(dir.path().toStdString()));
    EXPECT_TRUE(w->HasMessage("Could not open the file " + dir.path().toStdString()));
    EXPECT_EQ(w->Placement(), kInitialPlacement);
}

// Twelve openings of eleven different files. game1 to game9 go in, game5 moves up again, then
// three.pgn and ending.fen come on top. Eight places hold ending, three, game5, game9, game8,
// game7, game6 and game4; game3, game2 and game1 fall off the end.
TEST_F(FileDropWindow, RecentFilesHoldTheLastEightNewestFirstEachOnce) {
    EXPECT_TRUE(RecentItems().empty());
    EXPECT_FALSE(w->frame.RecentFilesMenu()->isEnabled()) << "an empty list has nothing to offer";
    AnswerNoToSaving();
    std::vector<std::string> opened;
    // All nine files have the same text and differ only in name, so the list must tell files apart
    // by their paths.
    for (int k = 1; k <= 9; ++k) {
        opened.push_back(FileWith("game" + std::to_string(k) + ".pgn", kRuyLopez));
        Open(opened.back());
    }
    Open(opened[4]);  // again: it moves to the top, once
    const std::string collection = FileWith("three.pgn", kThreeGames);
    LoadGames(collection);
    const std::string dropped = FileWith("ending.fen", kPosition);
    ASSERT_TRUE(Drop(dropped));

    const std::vector<std::string> expected = {dropped,   collection, opened[4], opened[8],
                                               opened[7], opened[6],  opened[5], opened[3]};
    EXPECT_EQ(RecentItems(), expected);
    // Refreshes the enabled state of the commands before the menu is checked; it was disabled
    // while the list was empty.
    w->frame.UpdateCommandStates();
    EXPECT_TRUE(w->frame.RecentFilesMenu()->isEnabled());
    // The file holds the list in its own keys, and the next start shows it again.
    const std::string settings = SettingsText();
    // Key 1 is the newest file and key 8 the oldest. The line break in the search text makes sure
    // that the value ends with the path.
    EXPECT_NE(settings.find("RecentFile1=" + dropped + "\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("RecentFile8=" + opened[3] + "\r\n"), std::string::npos) << settings;
    Restart();
    EXPECT_EQ(RecentItems(), expected);
}

TEST_F(FileDropWindow, ChoosingARecentFileOpensIt) {
    const std::string club = FileWith("club.pgn", kRuyLopez);
    const std::string collection = FileWith("three.pgn", kThreeGames);
    AnswerNoToSaving();
    Open(club);
    LoadGames(collection);
    Restart();
    ASSERT_EQ(RecentItems(), (std::vector<std::string>{collection, club}));

    // Item 1 is the second entry, the older club.pgn. The restarted window has an empty board, so
    // the ten half-moves can come only from this choice.
    RecentItem(1)->trigger();
    ASSERT_TRUE(WaitUntil([this] { return w->Game().HistoryIndex() == 9; }));
    EXPECT_EQ(w->Placement(), kRuyLopezPlacement);
    EXPECT_EQ(RecentItems(), (std::vector<std::string>{club, collection})) << "the file chosen goes first";

    // Item 1 is now the collection, as choosing club.pgn pushed it down one place.
    RecentItem(1)->trigger();
    ASSERT_TRUE(WaitUntil([this] { return !w->frame.Session().Collections().IsBusy(); }));
    EXPECT_EQ(Status(), "Loaded 3 games/positions");
    EXPECT_EQ(RecentItems(), (std::vector<std::string>{collection, club}));
}

TEST_F(FileDropWindow, ARecentFileThatIsGoneIsSaidSoAndTakenOff) {
    const std::string kept = FileWith("kept.pgn", kRuyLopez);
    const std::string gone = FileWith("gone.pgn", kRuyLopez);
    AnswerNoToSaving();
    Open(kept);
    Open(gone);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(gone)));
    Restart();
    // The restarted window still lists the deleted file: that it is missing comes out only when it
    // is chosen.
    ASSERT_EQ(RecentItems(), (std::vector<std::string>{gone, kept}));

    RecentItem(0)->trigger();
    EXPECT_TRUE(w->HasMessage("The file " + gone + " is no longer there; it is taken off the Recent files list."))
        << (w->prompts.messages.empty() ? std::string("no message") : w->prompts.messages.back());
    EXPECT_EQ(w->Placement(), kInitialPlacement);
    EXPECT_EQ(RecentItems(), std::vector<std::string>{kept});
    // Read without another restart, so the entry must leave the settings file at the time it
    // leaves the menu.
    EXPECT_EQ(SettingsText().find("gone.pgn"), std::string::npos) << "the file forgets it too";
}

}  // namespace
}  // namespace quendric::test
