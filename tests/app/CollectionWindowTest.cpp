// Files of many games through the real window: Load games, the Up and Down keys, Go to PGN
// game, Convert with its progress and Cancel, and Game Information with its record to the peer.
#include "app/CollectionAdapter.h"
#include "app/GameFilesAdapter.h"
#include "app/GameSession.h"
#include "app/NetworkAdapter.h"
#include "tests/app/NetWindow.h"
#include "tests/app/WindowDriver.h"
#include "view/CConvertDialog.h"
#include "view/CGameInfoDialog.h"
#include "view/CGoToGameDialog.h"
#include "view/CQuendricView.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>

#include <filesystem>
#include <optional>

namespace quendric::test {
namespace {

namespace fs = std::filesystem;

// Each game has its own Event tag, so a test can tell which one is loaded. The last game has no
// result and must still count as the fourth.
const char kFourGames[] =
    "[Event \"One\"]\n\n1. e4 e5 1-0\n\n"
    "[Event \"Two\"]\n\n1. d4 d5 2. c4 0-1\n\n"
    "[Event \"Three\"]\n\n1. c4 e5 1/2-1/2\n\n"
    "[Event \"Four\"]\n\n1. Nf3 Nf6 2. g3\n";

// A window with its own temporary folder for the files it loads and writes. The folder is removed
// in the destructor body, which runs before the Window base is destroyed.
struct CollectionWindow : Window {
    CollectionWindow() {
        // mkdtemp writes the final name into this buffer, so it has to be an array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/quendric-collwin-XXXXXX";
        dir = mkdtemp(pattern);
    }
    ~CollectionWindow() { fs::remove_all(dir); }

    CollectionAdapter& Collections() { return frame.Session().Collections(); }
    // File > Load games with the file dialog answered, waited for until the file is read.
    void LoadGames(const std::string& name, const std::string& text) {
        WriteFile((dir / name).string(), text);
        // The dialog's answer must be in place before the command runs, as the command asks for
        // the file at once.
        fileDialogs.opens = {(dir / name).string()};
        Run("LoadGames");
        // A failed ASSERT leaves only this helper, not the test that called it; it is also why the
        // helper returns void.
        ASSERT_TRUE(WaitUntil([this] { return !Collections().IsBusy(); }));
    }
    // sendEvent delivers the key before it returns and does not take ownership, so the event can
    // live on the stack and the status can be checked on the next line.
    void Key(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&View(), &press);
    }
    std::string Status() const { return prompts.LastStatus(0); }

    fs::path dir;
};

// Up steps forward through the games and Down steps back. The status line gives the position in
// the collection, and the board or the Event tag confirms that the game itself was loaded.
TEST(CollectionWindow, LoadGamesThenBrowseWithTheMenuAndTheKeys) {
    CollectionWindow w;
    EXPECT_FALSE(w.Enabled("LoadNextGame"));
    w.LoadGames("four.pgn", kFourGames);
    EXPECT_EQ(w.Status(), "Loaded 4 games/positions");
    for (const char* command : {"LoadFirstGame", "LoadNextGame", "LoadPrevGame", "LoadLastGame", "ReloadGame", "GotoGame", "Convert"})
        EXPECT_TRUE(w.Enabled(command)) << command;

    w.Key(Qt::Key_Up);  // the next game after none is the first
    EXPECT_EQ(w.Status(), "Loaded 1/4 PGN game");
    w.Key(Qt::Key_Up);
    EXPECT_EQ(w.Status(), "Loaded 2/4 PGN game");
    // The position after 1. d4 d5 2. c4: a game is loaded with its moves played to the end, not at
    // its start.
    EXPECT_EQ(w.Placement(), "rnbqkbnr/ppp1pppp/8/3p4/2PP4/8/PP2PPPP/RNBQKBNR");
    w.Key(Qt::Key_Down);
    EXPECT_EQ(w.Status(), "Loaded 1/4 PGN game");
    w.Run("LoadLastGame");
    EXPECT_EQ(w.Status(), "Loaded 4/4 PGN game");
    EXPECT_EQ(w.frame.Files().Tags()[GameTag::Event], "Four");

    // Go to PGN game: ">>" is the last, "<" one before it; OK loads it.
    WhenDialogOpens<CGoToGameDialog>([](CGoToGameDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Go to PGN game");
        // The first button goes to game 1 and two clicks on the next button lead to game 3,
        // whichever game the dialog opened on.
        dialog.FirstButton()->click();
        dialog.NextButton()->click();
        dialog.NextButton()->click();
        dialog.OkButton()->click();
    });
    // The command returns once the dialog is closed, so its handler has to be registered
    // beforehand and the result can be checked right after.
    w.Run("GotoGame");
    EXPECT_EQ(w.Status(), "Loaded 3/4 PGN game");
    EXPECT_EQ(w.frame.Files().Tags()[GameTag::Event], "Three");
}

TEST(CollectionWindow, ConvertWritesOneFilePerGameWhileTheWindowAnswers) {
    CollectionWindow w;
    w.LoadGames("four.pgn", kFourGames);
    const std::string output = (w.dir / "out.epd").string();
    WhenDialogOpens<CConvertDialog>([&output](CConvertDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Convert PGN, FEN and EPD");
        dialog.NameEdit()->setText(QString::fromStdString(output));
        dialog.ConvertButton()->click();
    });
    w.Run("Convert");
    // Conversion goes on after the command has returned, so its end is awaited through the status
    // line.
    ASSERT_TRUE(WaitUntil([&w] { return w.Status() == "Converted 4/4 games"; }));
    // The number of the game goes between name and extension: out.epd becomes out1.epd to
    // out4.epd.
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(fs::exists(w.dir / ("out" + std::to_string(k) + ".epd"))) << k;
    // The 56 characters are one whole record: 52 for the starting position up to the dash, two
    // spaces, and the carriage return and line feed.
    EXPECT_EQ(ReadFile((w.dir / "out2.epd").string()).substr(0, 56), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -  \r\n");
    // The last file written becomes the window's current file.
    EXPECT_EQ(w.frame.Files().Saving().CurrentFileName(), (w.dir / "out4.epd").string());
    EXPECT_EQ(w.Collections().Progress(), nullptr);
}

TEST(CollectionWindow, CancelOrEscapeStopsAConversionAndKeepsWhatWasWritten) {
    std::string many;
    // Enough games that the conversion is still running when it is stopped below.
    for (int i = 0; i < 3000; ++i) many += "[Event \"G\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 1-0\n\n";
    // Each pass has a new window and a new folder, so files left by the first way of stopping
    // cannot satisfy the checks of the second.
    for (const bool escape : {false, true}) {
        CollectionWindow w;
        w.LoadGames("many.pgn", many);
        WhenDialogOpens<CConvertDialog>([&w](CConvertDialog& dialog) {
            dialog.NameEdit()->setText(QString::fromStdString((w.dir / "m.fen").string()));
            dialog.ConvertButton()->click();
        });
        w.Run("Convert");
        QProgressDialog* progress = w.Collections().Progress();
        ASSERT_NE(progress, nullptr);
        EXPECT_FALSE(w.Enabled("LoadGames")) << "nothing else is loaded while converting";
        // Waits until some games are done, so that stopping has written files to keep.
        ASSERT_TRUE(WaitUntil([&w] { return w.Collections().Converter().Done() > 10; }));
        EXPECT_TRUE(progress->labelText().startsWith("Converting ")) << progress->labelText().toStdString();
        if (escape) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(progress, &key);
        } else {
            progress->findChild<QPushButton*>()->click();
        }
        // Read straight after the click or key, with no wait: the converter must have stopped by
        // the time the event returns, and the count is then final.
        const int written = w.Collections().Converter().Written();
        EXPECT_FALSE(w.Collections().Converter().IsRunning()) << (escape ? "Escape" : "Cancel");
        EXPECT_LT(written, 3000);
        EXPECT_EQ(w.Status(), "Converted " + std::to_string(written) + "/3000 games");
        EXPECT_TRUE(fs::exists(w.dir / ("m" + std::to_string(written) + ".fen")));
        // With 57 games written, m57.fen exists and m58.fen does not, so the reported count
        // matches the files on disk.
        EXPECT_FALSE(fs::exists(w.dir / ("m" + std::to_string(written + 1) + ".fen")));
        EXPECT_TRUE(w.Enabled("LoadGames"));
    }
}

TEST(CollectionWindow, ConvertNeedsACollectionAndNoPeer) {
    CollectionWindow w;
    // Calls the adapter directly instead of the menu, so the command's own check is reached
    // whatever state the menu item is in.
    w.frame.Session().Collections().ConvertCommand();
    EXPECT_TRUE(w.HasMessage("No files are loaded"));
    w.LoadGames("four.pgn", kFourGames);
    // The observing flag alone is enough to make Convert refuse; no connection has to be set up.
    w.frame.Session().Network().Links().SetObserving(true);
    w.frame.Session().Collections().ConvertCommand();
    EXPECT_TRUE(w.HasMessage("This feature is not supported in Client/Server mode!"));
}

TEST(CollectionWindow, GameInfoEditsTheTagsAndCancelKeepsThem) {
    CollectionWindow w;
    w.frame.Files().Tags()[GameTag::Event] = "Club";
    WhenDialogOpens<CGameInfoDialog>([](CGameInfoDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Game Information");
        EXPECT_EQ(dialog.Field(GameTag::Event)->text(), "Club");
        dialog.Field(GameTag::White)->setText("Ann");
        dialog.CancelButton()->click();
    });
    w.Run("GameInfo");
    // The text typed before Cancel stays in the dialog and never reaches the tags.
    EXPECT_EQ(w.frame.Files().Tags()[GameTag::White], "");
    WhenDialogOpens<CGameInfoDialog>([](CGameInfoDialog& dialog) {
        dialog.Field(GameTag::White)->setText("Ann");
        dialog.Field(GameTag::Round)->setText("3");
        dialog.OkButton()->click();
    });
    w.Run("GameInfo");
    EXPECT_EQ(w.frame.Files().Tags()[GameTag::White], "Ann");
    EXPECT_EQ(w.frame.Files().Tags()[GameTag::Round], "3");
    // OK stores the fields, and one that was not edited comes back with the value it had.
    EXPECT_EQ(w.frame.Files().Tags()[GameTag::Event], "Club");
}

// UTF-8 values show as their letters, Latin-1 ones from old files too; an untouched value keeps
// its bytes, and an edit of a game with UTF-8 values is stored as UTF-8.
TEST(CollectionWindow, GameInfoShowsUtf8AndLatin1ValuesAsTheirLetters) {
    CollectionWindow w;
    // The two bytes C3 A1 are one letter in UTF-8. The lone FC in the next value is not valid
    // UTF-8, so it can only be shown by reading it as Latin-1.
    w.frame.Files().Tags()[GameTag::White] = "Judit Polg\xC3\xA1r";
    w.frame.Files().Tags()[GameTag::Site] = "M\xFCnchen";  // Latin-1
    WhenDialogOpens<CGameInfoDialog>([](CGameInfoDialog& dialog) {
        EXPECT_EQ(dialog.Field(GameTag::White)->text(), QStringLiteral("Judit Polg\u00E1r"));
        EXPECT_EQ(dialog.Field(GameTag::Site)->text(), QStringLiteral("M\u00FCnchen"));
        dialog.Field(GameTag::Black)->setText(QStringLiteral("Garri Kasparow \u0413"));
        dialog.OkButton()->click();
    });
    w.Run("GameInfo");
    EXPECT_EQ(w.frame.Files().Tags()[GameTag::White], "Judit Polg\xC3\xA1r");
    EXPECT_EQ(w.frame.Files().Tags()[GameTag::Site], "M\xFCnchen") << "kept as it was";
    // This letter does not exist in Latin-1; as UTF-8 it takes the two bytes D0 93.
    EXPECT_EQ(w.frame.Files().Tags()[GameTag::Black], "Garri Kasparow \xD0\x93");
}

// Game Information reaches the connected player's board; an observer changes only its own tags.
TEST(CollectionWindow, GameInfoGoesToThePeerButNotFromAnObserver) {
    NetWindow server;
    NetWindow client;
    server.dialogs.infos.push_back(ServerInfo{"Alice", "", 0});
    server.dialogs.accepts.push_back(kWhite);
    server.Run("Server");
    ASSERT_TRUE(server.frame.Network().Session().IsListening());
    // The port is taken from the socket the server really listens on, so the test depends on no
    // fixed number.
    client.Connect("Bob", server.frame.Network().Session().ListenSocket()->m_nPort);
    // The client's name arrives over the connection, so seeing it in the Black tag shows that both
    // sides are joined before anything is edited.
    ASSERT_TRUE(WaitUntil([&] { return server.frame.Files().Tags()[GameTag::Black] == "Bob"; }));

    WhenDialogOpens<CGameInfoDialog>([](CGameInfoDialog& dialog) {
        dialog.Field(GameTag::Event)->setText("Final");
        dialog.OkButton()->click();
    });
    server.Run("GameInfo");
    ASSERT_TRUE(WaitUntil([&] { return client.frame.Files().Tags()[GameTag::Event] == "Final"; }));

    // Set on the client only; the server still has its connection, so a record sent by mistake
    // would reach it.
    client.frame.Session().Network().Links().SetObserving(true);
    WhenDialogOpens<CGameInfoDialog>([](CGameInfoDialog& dialog) {
        dialog.Field(GameTag::Event)->setText("Mine");
        dialog.OkButton()->click();
    });
    client.Run("GameInfo");
    EXPECT_EQ(client.frame.Files().Tags()[GameTag::Event], "Mine");
    // That nothing arrives cannot be waited for as a condition, so the windows get time in which a
    // wrongly sent record would have changed the server's tag.
    Settle();
    EXPECT_EQ(server.frame.Files().Tags()[GameTag::Event], "Final");
}

}  // namespace
}  // namespace quendric::test
