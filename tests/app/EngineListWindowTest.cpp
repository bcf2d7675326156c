// The engine list in the running window: a fresh start finds Debian's engines by itself and
// keeps them in the settings file; Manage engines shows them with their options, and refuses a
// program that is no engine while the window goes on answering.

#include "app/EngineListAdapter.h"
#include "app/GameSession.h"
#include "app/settings/EngineListFile.h"
#include "engine/CChooseEngineDialog.h"
#include "engine/CEngines.h"
#include "engine/CManageEnginesDialog.h"
#include "tests/app/WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <unistd.h>

namespace quendric::test {
namespace {

// Points the engine search at folders for as long as it lives.
class EngineSearchPath {
public:
    explicit EngineSearchPath(const char* folders) {
        const char* old = std::getenv(EngineListAdapter::kSearchPathVariable);
        // The old value is copied, since setenv may invalidate the pointer getenv gave.
        if (old != nullptr) m_old = old;
        setenv(EngineListAdapter::kSearchPathVariable, folders, 1);
    }
    // Objects that overlap unwind in reverse: in the first test below, none puts back /usr/games,
    // then search puts back what was there before.
    ~EngineSearchPath() { setenv(EngineListAdapter::kSearchPathVariable, m_old.c_str(), 1); }

private:
    std::string m_old;
};

// One missing program is enough for false, because the test that asks expects each of these six in
// the list.
bool HaveDebiansEngines() {
    for (const char* name : {"stockfish", "fairymax", "gnuchess", "phalanx", "hoichess", "sjeng"})
        if (::access((std::string("/usr/games/") + name).c_str(), X_OK) != 0) return false;
    return true;
}

TEST(EngineListWindow, AFreshStartFindsDebiansEnginesAndRemembersThem) {
    if (!HaveDebiansEngines()) GTEST_SKIP() << "Debian's engines are not all installed (scripts/install-deps.sh)";
    PrivateSettingsFolder settings;
    EngineSearchPath search("/usr/games");
    const std::string iniPath = settings.Path().toStdString() + "/Quendric/Quendric.ini";
    {
        Window w;
        EngineListAdapter& list = w.frame.Session().EngineList();
        // Both halves are needed: a search that has not begun yet also counts as not searching,
        // and a list with its first engine in it may still be growing.
        ASSERT_TRUE(WaitUntil([&] { return !list.Catalog().Empty() && !list.IsSearching(); }, 20000));
        std::map<std::string, int> protocols;
        for (const EngineEntry& entry : list.Catalog().Entries()) protocols[entry.command] = entry.protocol;
        const std::map<std::string, int> expected = {
            {"/usr/games/stockfish", kUci2},       {"/usr/games/fairymax", kWinBoard2}, {"/usr/games/gnuchess --uci", kUci2},
            {"/usr/games/phalanx", kWinBoard2},    {"/usr/games/hoichess", kWinBoard2}, {"/usr/games/sjeng", kWinBoard2}};
        for (const auto& [command, protocol] : expected) {
            // The count comes first because operator[] would add a missing command with protocol 0
            // and hide that it was not found. Engines beyond the six expected do not fail the
            // test.
            ASSERT_TRUE(protocols.count(command)) << command;
            EXPECT_EQ(protocols[command], protocol) << command;
        }
    }
    // The next start has them from the file, without asking again.
    EngineSearchPath none("");
    // Read before the second window exists, so the file holds what the first one left.
    const EngineCatalog kept = EngineListFile(iniPath).Read();
    EXPECT_NE(kept.FindCommand("/usr/games/stockfish"), nullptr);
    Window again;
    EXPECT_EQ(again.frame.Session().EngineList().Catalog().Entries(), kept.Entries());
}

TEST(EngineListWindow, ManageEnginesRefusesAProgramThatIsNoEngineAndKeepsTheChosenOptions) {
    if (::access("/usr/games/stockfish", X_OK) != 0) GTEST_SKIP() << "stockfish is not installed";
    PrivateSettingsFolder settings;
    EngineSearchPath none("");
    Window w;
    EngineListAdapter& list = w.frame.Session().EngineList();
    // cat keeps running and echoes its input, so it is refused when the answer time runs out, not
    // for ending; short times keep that wait brief.
    list.SetAnswerTimes(400, 400);
    // Each press of Add takes the next program; a third press would call front on an empty deque.
    std::deque<std::string> programs = {"/bin/cat", "/usr/games/stockfish"};
    list.SetProgramChooser([&] {
        std::string next = programs.front();
        programs.pop_front();
        return next;
    });
    std::vector<std::string> messages;
    list.SetMessageSink([&](const std::string& text) { messages.push_back(text); });

    // The handler is set up before the command runs, because that command opens the dialog it
    // drives. An ASSERT that fails inside leaves just the handler, not the test.
    auto answered = WhenDialogOpens<CManageEnginesDialog>([&](CManageEnginesDialog& dialog) {
        // Counts finished questions, refusals included: it reaches 1 with cat while the list is
        // still empty.
        int asked = 0;
        QObject::connect(&dialog, &CManageEnginesDialog::ProgramAsked, [&] { ++asked; });
        dialog.AddButton()->click();
        EXPECT_FALSE(dialog.AddButton()->isEnabled()) << "one program is asked at a time";
        ASSERT_TRUE(WaitUntil([&] { return asked == 1; }));
        EXPECT_EQ(dialog.EngineList()->count(), 0);
        // Pressed once the first answer is in, as click does nothing on a disabled button.
        dialog.AddButton()->click();
        ASSERT_TRUE(WaitUntil([&] { return asked == 2; }));
        ASSERT_EQ(dialog.EngineList()->count(), 1);
        EXPECT_EQ(dialog.ProtocolBox()->currentText(), QStringLiteral("UCI"));
        auto* hash = qobject_cast<QSpinBox*>(dialog.OptionEditor("Hash"));
        // The cast gives null for an editor of another kind, so this also checks that Hash has a
        // spin box.
        ASSERT_NE(hash, nullptr);
        hash->setValue(64);
        auto* ponder = qobject_cast<QCheckBox*>(dialog.OptionEditor("Ponder"));
        ASSERT_NE(ponder, nullptr);
        EXPECT_EQ(ponder->text(), QStringLiteral("Ponder"));
        dialog.NameBox()->setText(QStringLiteral("My Stockfish"));
        dialog.accept();
    });
    w.Run("ManageEngines");
    ASSERT_TRUE(*answered);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "/bin/cat is not a chess engine: it gave no answer in time.");
    const EngineEntry* mine = list.Catalog().Find("My Stockfish");
    ASSERT_NE(mine, nullptr);
    // Hash was changed and is kept; Ponder had an editor but was left alone, so it is absent here
    // and adds no command below.
    EXPECT_EQ(mine->values, (std::map<std::string, std::string>{{"Hash", "64"}}));
    EXPECT_EQ(mine->OptionCommands(), std::vector<std::string>{"setoption name Hash value 64"});
    // The window is still open, so the entry must reach the file without waiting for the window to
    // close.
    const EngineCatalog kept = EngineListFile(settings.Path().toStdString() + "/Quendric/Quendric.ini").Read();
    ASSERT_NE(kept.Find("My Stockfish"), nullptr);
    EXPECT_EQ(*kept.Find("My Stockfish"), *mine);
}

TEST(EngineListWindow, TheEngineMenusLoadOffersTheListBeforeTheFileDialog) {
    if (::access("/usr/games/stockfish", X_OK) != 0) GTEST_SKIP() << "stockfish is not installed";
    PrivateSettingsFolder settings;
    EngineEntry entry;
    entry.name = "Stockfish";
    entry.command = "/usr/games/stockfish";
    EngineCatalog catalog;
    catalog.Add(entry);
    // Written before the window opens, so that the window finds the engine in its list at the
    // start.
    ASSERT_TRUE(EngineListFile(settings.Path().toStdString() + "/Quendric/Quendric.ini").Write(catalog).Ok());
    Window w;
    w.Run("WhiteAsEngine");
    auto chosen = WhenDialogOpens<CChooseEngineDialog>([](CChooseEngineDialog& dialog) {
        EXPECT_EQ(dialog.EngineList()->count(), 1);
        EXPECT_EQ(dialog.EngineList()->item(0)->text(), QStringLiteral("Stockfish"));
        // The test selects no row itself, so Load has to take the single entry as the dialog
        // offers it.
        dialog.LoadButton()->click();
    });
    w.Run("WhiteLoad");
    ASSERT_TRUE(*chosen);
    EXPECT_TRUE(w.frame.Session().Engines().Menus().IsLoaded(kWhite));
    EXPECT_EQ(w.frame.Session().Engines().Process(kWhite).CommandLine(), "/usr/games/stockfish");
}

}  // namespace
}  // namespace quendric::test
