// The client against a scripted chess server on 127.0.0.1: connect through the dialog, log in
// as guest, seeks and Play, a short game, notices, a dropped, refused and silent server.
#include "ics/CIcsConfigDialog.h"
#include "ics/CIcsConnection.h"
#include "ics/CIcsConsole.h"
#include "ics/CSeekListWindow.h"
#include "tests/ics/IcsClientSide.h"

#include <QComboBox>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

std::string Update(const std::string& pretty, int white, int black, char toMove, int relation) {
    return Style12Line(77, "GuestQXYZ", "Bob", relation, white, black, "x", pretty, toMove) + "\n\r";
}

TEST(IcsClient, LogsInAsGuestWithoutBlockingTheWindow) {
    ScriptedIcsServer server;
    ASSERT_NE(server.Listen(), 0);
    IcsClientSide c;
    c.client.SetTimings(400, 3000);
    c.ConnectTo(server.Port());
    EXPECT_EQ(c.Status(), "Connecting...");
    EXPECT_TRUE(c.client.HasConnection());
    EXPECT_TRUE(c.client.ConfigureChecked());
    EXPECT_EQ(c.side.links.Ics(), &c.channel);

    ASSERT_TRUE(WaitUntil([&] { return server.Count("guest") == 1; }));
    // The pause before the password is a timer: the window's own timers keep running.
    bool tick = false;
    QTimer::singleShot(5, [&] { tick = true; });
    ASSERT_TRUE(WaitUntil([&] { return tick; }));
    EXPECT_EQ(server.ReceivedLines().size(), 1u);

    // Logged in once the prompt after the password came; "style 12" is then on its way.
    ASSERT_TRUE(WaitUntil([&] { return c.client.LoggedIn() && server.Count("style 12") == 1; }));
    EXPECT_EQ(server.Received(), "guest\r\n\r\nstyle 12\r\n");
    EXPECT_EQ(c.Status(), "Connected.");
    EXPECT_EQ(c.client.ConfigDialog()->ConnectedAs().toStdString(), ScriptedIcsServer::kGuestName);
    EXPECT_EQ(c.prompts.LastStatus(1), ScriptedIcsServer::kGuestName);
    EXPECT_TRUE(c.bridge.loggedIn);
    EXPECT_TRUE(c.prompts.messages.empty());
}

TEST(IcsClient, ConsoleButtonsSendTheirCommands) {
    ScriptedIcsServer server;
    ASSERT_NE(server.Listen(), 0);
    IcsClientSide c;
    ASSERT_TRUE(c.LogIn(server));
    c.client.ConsoleCommand();
    CIcsConsole* console = c.client.Console();
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return server.Count("set style 12") == 1; }));
    EXPECT_EQ(server.Count("set interface Quendric by Orvell"), 1);

    console->CommandEdit()->setText(QStringLiteral("finger GuestQXYZ"));
    console->GameNumberEdit()->setText(QStringLiteral("31"));
    const struct {
        const char* button;
        const char* line;
    } cases[] = {
        {"Go!", "finger GuestQXYZ"}, {"Style12", "set style 12"}, {"Shout 0", "shout 0"}, {"Shout 1", "shout 1"},
        {"Play", "play 31"},         {"Draw", "draw"},            {"Resign", "resign"},   {"Players", "players"},
        {"Who", "who"},              {"Help", "help"},            {"Abort", "abort"},     {"Seek", "seek 1"},
        {"Sought", "sought"},        {"Games", "games"},          {"Accept", "accept"},   {"Open", "open"},
    };
    for (const auto& cs : cases) {
        const int before = server.Count(cs.line);
        QPushButton* button = console->Button(QString::fromLatin1(cs.button));
        ASSERT_NE(button, nullptr) << cs.button;
        button->click();
        EXPECT_TRUE(WaitUntil([&] { return server.Count(cs.line) == before + 1; })) << cs.button;
        EXPECT_TRUE(console->UpperText().endsWith(QString::fromLatin1(cs.line) + QStringLiteral("\r\n"))) << cs.button;
    }
    // The command input is kept after Go!.
    EXPECT_EQ(console->CommandText(), QStringLiteral("finger GuestQXYZ"));

    // Quit: the connection is forgotten at once; local moves are no longer sent.
    console->Button(QStringLiteral("Quit"))->click();
    EXPECT_FALSE(c.client.HasConnection());
    EXPECT_EQ(c.side.links.Ics(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return server.Count("quit") == 1; }));
    ASSERT_EQ(c.side.Move("e2", "e4"), 0);
    Settle();
    EXPECT_EQ(server.Received().find("e4"), std::string::npos);
    // Without a connection the buttons are silent.
    console->Button(QStringLiteral("Who"))->click();
    Settle();
    EXPECT_EQ(server.Count("who"), 1);
    EXPECT_TRUE(c.prompts.messages.empty());
}

TEST(IcsClient, SeekListFillsAndPlaySendsTheGame) {
    ScriptedIcsServer server;
    ASSERT_NE(server.Listen(), 0);
    IcsClientSide c;
    ASSERT_TRUE(c.LogIn(server));
    c.client.SeekListCommand();
    CSeekListWindow* seeks = c.client.SeekListWindow();
    ASSERT_NE(seeks, nullptr);
    EXPECT_EQ(seeks->windowTitle(), QStringLiteral("Seek List"));

    const std::string seek12 = "GuestAAAA (++++) seeking 5 0 unrated blitz (\"play 12\" to respond)\n\r";
    const std::string seek40 = "Ann (1850) seeking 15 5 rated standard (\"play 40\" to respond)\n\r";
    const std::string seek41 = "\n\rBob (1500) seeking 1 0 rated lightning (\"play 41\" to respond)\n\r";
    server.Send("\n\r" + seek12 + seek40 + "fics% ");
    server.SendSplit(seek41, 20);
    ASSERT_TRUE(WaitUntil([&] { return seeks->List()->count() == 3; }));
    EXPECT_EQ(seeks->List()->item(0)->text(), QStringLiteral("unrated blitz 12"));
    EXPECT_EQ(seeks->List()->item(2)->text(), QStringLiteral("rated lightning 41"));

    // Without a selection Play does nothing.
    seeks->PlayButton()->click();
    Settle();
    EXPECT_EQ(server.Received().find("play"), std::string::npos);
    seeks->List()->setCurrentRow(0);
    seeks->PlayButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return server.Count("play 12") == 1; }));

    std::string many;
    for (int n = 100; n < 200; ++n)
        many += "G (1) seeking 1 0 rated blitz (\"play " + std::to_string(n) + "\" to respond)\n\r";
    server.Send(many);
    ASSERT_TRUE(WaitUntil([&] {
        const QListWidgetItem* last = seeks->List()->item(99);
        return last != nullptr && last->text() == QStringLiteral("rated blitz 199");
    }));
    EXPECT_EQ(seeks->List()->count(), 100);
    EXPECT_EQ(seeks->List()->item(0)->text(), QStringLiteral("rated blitz 100"));
}

TEST(IcsClient, ShortGameFollowsTheServer) {
    ScriptedIcsServer server;
    ASSERT_NE(server.Listen(), 0);
    IcsClientSide c;
    c.bridge.blackIsEngine = true;  // an engine plays the side the server's opponent has
    ASSERT_TRUE(c.LogIn(server));
    c.client.ConsoleCommand();

    // The game starts: the analysis comes as a message, nothing is played.
    server.Send("\n\rCreating: GuestQXYZ (++++) Bob (++++) unrated blitz 3 0\n\r" +
                Update("none", 180, 180, 'W', 1) + "fics% ");
    ASSERT_TRUE(WaitUntil([&] { return c.prompts.messages.size() == 1; }));
    EXPECT_NE(c.prompts.messages[0].find("I am playing and it is my move"), std::string::npos);
    EXPECT_EQ(c.side.game.HistoryIndex(), -1);

    // A local move reaches the server once; its echo and the answer come in one read.
    ASSERT_EQ(c.side.Move("e2", "e4"), 0);
    ASSERT_TRUE(WaitUntil([&] { return server.Count("e4") == 1; }));
    server.Send(Update("e4", 178, 180, 'B', -1) + "fics% \n\r" + Update("e5", 178, 175, 'W', 1) + "fics% ");
    ASSERT_TRUE(WaitUntil([&] { return c.side.game.HistoryIndex() == 1; }));
    EXPECT_EQ(c.side.LetterAt("e5"), 'p');
    EXPECT_EQ(c.bridge.whiteSeconds, 178);
    EXPECT_EQ(c.bridge.blackSeconds, 175);
    EXPECT_EQ(c.bridge.whiteName, ScriptedIcsServer::kGuestName);
    EXPECT_EQ(c.bridge.blackName, "Bob");
    // The engine side was told the times of the move it did not make itself.
    ASSERT_EQ(c.bridge.clockTimes.size(), 1u);
    EXPECT_EQ(c.bridge.clockTimes[0], std::make_tuple(kBlack, 175, 178));

    // Next move; echo split across two reads, answer separately.
    ASSERT_EQ(c.side.Move("g1", "f3"), 0);
    ASSERT_TRUE(WaitUntil([&] { return server.Count("Nf3") == 1; }));
    const std::string echo = Update("Nf3", 170, 175, 'B', -1);
    server.SendSplit(echo, echo.size() / 2);
    Settle();
    EXPECT_EQ(c.side.game.HistoryIndex(), 2);
    server.SendSplit(Update("Nc6", 170, 160, 'W', 1), 30);
    ASSERT_TRUE(WaitUntil([&] { return c.side.game.HistoryIndex() == 3; }));
    EXPECT_EQ(c.side.LetterAt("c6"), 'n');
    EXPECT_EQ(c.bridge.blackSeconds, 160);
    EXPECT_EQ(server.Count("e4"), 1);
    EXPECT_EQ(server.Count("Nf3"), 1);
    // The local moves and the board updates stand in the upper transcript.
    const QString upper = c.client.Console()->UpperText();
    EXPECT_EQ(upper.count(QStringLiteral("<12>")), 5);
    // The dispatch's console line goes through the client as well.
    c.client.AppendToConsole("Nf3\r\n");
    EXPECT_TRUE(c.client.Console()->UpperText().endsWith(QStringLiteral("Nf3\r\n")));

    server.Send("{Game 77 (GuestQXYZ vs. Bob) Bob resigns} 1-0\n\rfics% ");
    ASSERT_TRUE(WaitUntil([&] { return c.HasMessage("{Game 77 (GuestQXYZ vs. Bob) Bob resigns} 1-0"); }));
    server.Send("\n\r{Game 78 (GuestQXYZ vs. Bob) Game aborted on move 1} *\n\rfics% ");
    ASSERT_TRUE(WaitUntil([&] { return c.HasMessage("{Game 78 (GuestQXYZ vs. Bob) Game aborted on move 1} *"); }));
    EXPECT_EQ(c.side.game.HistoryIndex(), 3);
}

TEST(IcsClient, DroppedConnectionKeepsTheGameAndConnectWorksAgain) {
    ScriptedIcsServer server;
    ASSERT_NE(server.Listen(), 0);
    IcsClientSide c;
    ASSERT_TRUE(c.LogIn(server));
    // The last update and the close arrive together: the move is still played.
    server.Send(Update("e4", 180, 180, 'B', 0));
    server.DropClient();
    ASSERT_TRUE(WaitUntil([&] { return !c.client.HasConnection(); }));
    EXPECT_TRUE(c.HasMessage("Connection closed"));
    EXPECT_EQ(c.Status(), "Disconnected");
    EXPECT_EQ(c.side.links.Ics(), nullptr);
    EXPECT_EQ(c.side.game.HistoryIndex(), 0);
    EXPECT_EQ(c.side.LetterAt("e4"), 'P');

    ASSERT_TRUE(c.LogIn(server));
    EXPECT_EQ(server.Connections(), 2);
    EXPECT_EQ(server.Received(), "guest\r\n\r\nstyle 12\r\n");
    EXPECT_EQ(c.side.game.HistoryIndex(), 0);
}

TEST(IcsClient, WhileAMessageBoxIsOpenTextWaitsAndAFreshConnectionIsStillRead) {
    ScriptedIcsServer server;
    ASSERT_NE(server.Listen(), 0);
    IcsClientSide c;
    ASSERT_TRUE(c.LogIn(server));
    // The resignation's box stays open while the next update and the close arrive, and the
    // user disconnects and connects again from the dialog.
    c.prompts.whileOpen = [&] {
        server.Send(Update("e4", 180, 180, 'B', 0));
        Settle(100);
        EXPECT_EQ(c.side.game.HistoryIndex(), -1);  // waits behind the open box
        c.client.ConfigDialog()->DisconnectButton()->click();
        c.client.ConfigDialog()->ConnectButton()->click();
        ASSERT_TRUE(WaitUntil([&] { return server.Connections() == 2; }));
        Settle(100);
    };
    server.Send("\n\r{Game 1 (a vs. b) b resigns} 1-0\n\r");
    ASSERT_TRUE(WaitUntil([&] { return c.HasMessage("{Game 1 (a vs. b) b resigns} 1-0"); }));
    ASSERT_EQ(server.Connections(), 2);
    // The new server's prompt, which came while the box was open, is answered.
    ASSERT_TRUE(WaitUntil([&] { return c.client.LoggedIn() && server.Count("style 12") == 1; }));
    EXPECT_EQ(server.Received(), "guest\r\n\r\nstyle 12\r\n");
    // What the old connection still held went with it when the user disconnected.
    EXPECT_EQ(c.side.game.HistoryIndex(), -1);
}

TEST(IcsClient, AConnectionClosedInsideABoxItsOwnTextOpenedOutlivesTheBox) {
    ScriptedIcsServer server;
    ASSERT_NE(server.Listen(), 0);
    IcsClientSide c;
    ASSERT_TRUE(c.LogIn(server));
    c.client.ConsoleCommand();
    const QPointer<CIcsConnection> connection = c.client.findChild<CIcsConnection*>();
    ASSERT_FALSE(connection.isNull());
    // Quit sends its line and closes once it has gone: the close ends inside the box, which
    // was opened from within the connection's own reading.
    bool aliveWhileOpen = false;
    c.prompts.whileOpen = [&] {
        c.client.Console()->Button(QStringLiteral("Quit"))->click();
        EXPECT_FALSE(c.client.HasConnection());
        EXPECT_TRUE(WaitUntil([&] { return server.Count("quit") == 1 && !server.ClientConnected(); }));
        Settle(100);
        aliveWhileOpen = !connection.isNull();
    };
    server.Send("\n\r{Game 1 (a vs. b) b resigns} 1-0\n\r");
    ASSERT_TRUE(WaitUntil([&] { return c.HasMessage("{Game 1 (a vs. b) b resigns} 1-0") && !c.prompts.whileOpen; }));
    EXPECT_TRUE(aliveWhileOpen);
    EXPECT_TRUE(WaitUntil([&] { return connection.isNull(); })) << "deleted once the box has closed";
}

TEST(IcsClient, CloseDuringAMessageBoxComesAfterTheTextBeforeIt) {
    ScriptedIcsServer server;
    ASSERT_NE(server.Listen(), 0);
    IcsClientSide c;
    ASSERT_TRUE(c.LogIn(server));
    c.prompts.whileOpen = [&] {
        server.Send(Update("e4", 180, 180, 'B', 0));
        server.DropClient();
        Settle(150);
        EXPECT_TRUE(c.client.HasConnection());
    };
    server.Send("\n\r{Game 1 (a vs. b) Game aborted on move 1} *\n\r");
    ASSERT_TRUE(WaitUntil([&] { return !c.client.HasConnection(); }));
    EXPECT_EQ(c.side.game.HistoryIndex(), 0);
    ASSERT_EQ(c.prompts.messages.size(), 2u);
    EXPECT_EQ(c.prompts.messages[1], "Connection closed");
}

TEST(IcsClient, RefusedConnectionSaysSoAndConnectWorksAgain) {
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    IcsClientSide c;
    c.ConnectTo(closedPort);
    ASSERT_TRUE(WaitUntil([&] { return !c.client.HasConnection(); }));
    EXPECT_TRUE(c.HasMessage("Could not be conneted to Server"));
    EXPECT_EQ(c.Status(), "Not Connected");
    EXPECT_EQ(c.side.links.Ics(), nullptr);

    // No host at all fails the same way.
    c.client.ConfigDialog()->HostBox()->setEditText(QString());
    c.client.ConfigDialog()->ConnectButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return !c.client.HasConnection(); }));
    EXPECT_EQ(c.prompts.messages.size(), 2u);
    EXPECT_EQ(c.Status(), "Not Connected");

    ScriptedIcsServer server;
    ASSERT_NE(server.Listen(), 0);
    ASSERT_TRUE(c.LogIn(server));
}

TEST(IcsClient, ServerThatNeverAnswersIsGivenUp) {
    ScriptedIcsServer silent;
    silent.SetSilent(true);
    ASSERT_NE(silent.Listen(), 0);
    IcsClientSide c;
    c.client.SetTimings(IcsClientSide::kLoginPauseMs, 300);
    ASSERT_EQ(c.side.Move("d2", "d4"), 0);
    c.ConnectTo(silent.Port());
    ASSERT_TRUE(WaitUntil([&] { return silent.Connections() == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return !c.client.HasConnection(); }));
    EXPECT_TRUE(c.HasMessage("Could not be conneted to Server"));
    EXPECT_EQ(c.Status(), "Not Connected");
    EXPECT_EQ(c.side.game.HistoryIndex(), 0);
    EXPECT_TRUE(silent.AllReceived().empty());
}

TEST(IcsClient, ConnectWhileConnectedOrConnectingAndDisconnect) {
    ScriptedIcsServer server;
    ASSERT_NE(server.Listen(), 0);
    IcsClientSide c;
    c.client.ConfigureCommand();
    c.client.ConfigDialog()->DisconnectButton()->click();
    EXPECT_EQ(c.Status(), "Not connected");

    // Pressed again while the status still reads "Connecting...": a fresh attempt.
    c.ConnectTo(server.Port());
    c.client.ConfigDialog()->ConnectButton()->click();
    EXPECT_EQ(c.prompts.LastStatus(0), "Reconnecting ...");
    ASSERT_TRUE(WaitUntil([&] { return c.client.LoggedIn(); }));
    EXPECT_FALSE(c.HasMessage("Connection closed"));

    c.client.ConfigDialog()->ConnectButton()->click();
    EXPECT_TRUE(c.HasMessage("Already connected to ICS Server"));
    EXPECT_TRUE(c.client.LoggedIn());

    c.client.ConfigDialog()->DisconnectButton()->click();
    EXPECT_EQ(c.Status(), "Disconnected");
    EXPECT_FALSE(c.client.HasConnection());
    EXPECT_FALSE(c.client.ConfigureChecked());
    ASSERT_TRUE(WaitUntil([&] { return !server.ClientConnected(); }));
}

TEST(IcsClient, ConfigureIsRefusedWhileBothSidesAreEngines) {
    IcsClientSide c;
    c.bridge.whiteIsEngine = true;
    c.bridge.blackIsEngine = true;
    c.client.ConfigureCommand();
    EXPECT_TRUE(c.HasMessage("Black and White engine are playing"));
    EXPECT_EQ(c.client.ConfigDialog(), nullptr);
}

}  // namespace
}  // namespace quendric::test
