// The chess-server client in the running window against a scripted server on 127.0.0.1: the
// ICS menu's dialog, the guest login, a short game played on the window's board with the local
// moves reaching the server once, the server's clocks and names.
#include "app/GameFilesAdapter.h"
#include "app/GameSession.h"
#include "app/IcsAdapter.h"
#include "ics/CIcsConfigDialog.h"
#include "tests/app/WindowDriver.h"
#include "tests/ics/IcsTestPorts.h"
#include "tests/ics/ScriptedIcsServer.h"
#include "view/CQuendricView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

std::string Update(const std::string& pretty, int white, int black, char toMove, int relation) {
    return Style12Line(77, ScriptedIcsServer::kGuestName, "Bob", relation, white, black, "x", pretty, toMove) + "\n\r";
}

TEST(IcsWindow, AShortGameOnTheWindowsBoardFollowsTheServer) {
    ScriptedIcsServer server;
    ASSERT_NE(server.Listen(), 0);
    Window w;
    CIcsClient& client = w.frame.Session().Ics().Client();
    client.SetTimings(60, 5000);

    w.Run("IcsConfigure");
    CIcsConfigDialog* dialog = client.ConfigDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->HostBox()->setEditText(QStringLiteral("127.0.0.1"));
    dialog->PortBox()->setValue(server.Port());
    dialog->ConnectButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return client.LoggedIn() && server.Count("style 12") == 1; }));
    EXPECT_TRUE(w.Checked("IcsConfigure")) << "checked while connected";

    server.Send("\n\rCreating: GuestQXYZ (++++) Bob (++++) unrated blitz 3 0\n\r" + Update("none", 180, 180, 'W', 1) +
                "fics% ");
    ASSERT_TRUE(WaitUntil([&] { return !w.prompts.messages.empty(); }));
    w.Drag("e2", "e4");
    ASSERT_EQ(w.Game().HistoryIndex(), 0);
    ASSERT_TRUE(WaitUntil([&] { return server.Count("e4") == 1; }));
    // The echo of the local move and the answer arrive in one read.
    server.Send(Update("e4", 178, 180, 'B', -1) + "fics% \n\r" + Update("e5", 178, 175, 'W', 1) + "fics% ");
    ASSERT_TRUE(WaitUntil([&] { return w.Game().HistoryIndex() == 1; }));
    Settle(100);
    EXPECT_EQ(w.Game().HistoryIndex(), 1) << "the echo is not played twice";
    EXPECT_EQ(w.LetterAt("e5"), 'p');
    EXPECT_EQ(w.View().Clock().m_nWhiteSeconds, 178);
    EXPECT_EQ(w.View().Clock().m_nBlackSeconds, 175);
    EXPECT_EQ(w.frame.Files().Tags()[GameTag::Black], "Bob");
    EXPECT_EQ(server.Count("e4"), 1);

    server.DropClient();
    ASSERT_TRUE(WaitUntil([&] { return !client.HasConnection(); }));
    EXPECT_EQ(w.Game().HistoryIndex(), 1) << "the game is kept";
    w.Drag("g1", "f3");
    EXPECT_EQ(w.Game().HistoryIndex(), 2) << "play goes on on the board alone";
}

}  // namespace
}  // namespace quendric::test
