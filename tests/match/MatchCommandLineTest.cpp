// The program itself run with --match and --match-merge, with no display at all.
#include "tests/match/MatchHarness.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <fstream>

namespace quendric::test {
namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process, one at a time through m_process. Each test has its
// own directory for the PGN and for the files by which the engines make their process ids known.
class MatchCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test programs running side by side out of
        // each other's directories.
        m_dir = fs::temp_directory_path() / ("quendric_matchcli_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "pids");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With these three gone, neither a desktop session nor a platform setting of the test run
        // can help the program start; it has to manage with no display.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        m_process.setProcessEnvironment(env);
    }
    void TearDown() override {
        // A failed ASSERT leaves a test while the program may still be running, so it is ended
        // before its directory is removed.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        fs::remove_all(m_dir);
    }
    void Start(const std::string& arguments) {
        QStringList list;
        // Words are split at blanks, so no path or argument passed here may contain one.
        for (const std::string& w : MatchWords(arguments)) list << QString::fromStdString(w);
        m_process.start(QStringLiteral(QUENDRIC_APP), list);
        ASSERT_TRUE(m_process.waitForStarted(5000));
    }
    std::string Engine(const std::string& name) const {
        return " -engine name=" + name + " cmd=" QUENDRIC_MATCH_ENGINE " proto=uci tc=10+0.1 arg=--score arg=0 arg=--pid-dir arg=" +
               (m_dir / "pids").string();
    }

    fs::path m_dir;
    QProcess m_process;
};

TEST_F(MatchCommandLineTest, BadOptionsGiveTheirReasonAndStatusTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"--match", "at least two -engine"},
        {"--match -engine cmd=a tc=5 -engine cmd=b tc=5 -games x", "-games"},
        {"--match -engine cmd=a tc=40/ -engine cmd=b tc=5", "bad time control"},
        {"--match-merge", "needs the PGN files"},
        {"--match-merge -sprt elo0=1 a.pgn", "needs elo0=E0 and elo1=E1"},
    };
    // Each round waits for the program to finish, because the same QProcess can't be started again
    // while it runs.
    for (const auto& [arguments, reason] : cases) {
        SCOPED_TRACE(arguments);
        Start(arguments);
        ASSERT_TRUE(m_process.waitForFinished(10000));
        EXPECT_EQ(m_process.exitCode(), 2);
        const std::string err = m_process.readAllStandardError().toStdString();
        EXPECT_NE(err.find(reason), std::string::npos) << err;
        // rfind with position 0 matches only at the start, so the reason must come right after the
        // program's name.
        EXPECT_EQ(err.rfind("quendric: ", 0), 0u) << err;
    }
}

TEST_F(MatchCommandLineTest, CtrlCPrintsTheScoreSoFarAndEndsEveryEngine) {
    const std::string pgn = (m_dir / "games.pgn").string();
    // 100000 games can't be over before the signal arrives, while the limit of 3 moves makes each
    // game short enough to finish several quickly.
    Start("--match" + Engine("A") + Engine("B") + " -games 100000 -maxmoves 3 -concurrency 2 -pgnout " + pgn);
    std::string out;
    // The blank after the 4 keeps "game 40" and the like from matching.
    while (out.find("Finished game 4 ") == std::string::npos) {
        ASSERT_TRUE(m_process.waitForReadyRead(20000)) << out << m_process.readAllStandardError().toStdString();
        out += m_process.readAllStandardOutput().toStdString();
    }
    ::kill(static_cast<pid_t>(m_process.processId()), SIGINT);
    ASSERT_TRUE(m_process.waitForFinished(20000));
    out += m_process.readAllStandardOutput().toStdString();
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
    // 130 is 128 plus 2, the number of SIGINT. Together with NormalExit it shows that the program
    // caught the signal and ended by itself.
    EXPECT_EQ(m_process.exitCode(), 130);
    const std::size_t at = out.find("Interrupted\nScore of A vs B: 0 - 0 - ");
    ASSERT_NE(at, std::string::npos) << out.substr(out.size() > 400 ? out.size() - 400 : 0);
    // The score printed at the end counts the games in the PGN.
    const int finished = std::stoi(out.substr(out.find("] ", at) + 2));
    EXPECT_EQ(static_cast<int>(SplitPgnFileGames(ReadText(pgn)).size()), finished);
    int engines = 0;
    for (const auto& entry : fs::directory_iterator(m_dir / "pids")) {
        ++engines;
        // Each file is named after the process id of one engine.
        EXPECT_FALSE(ProcessAlive(std::stoll(entry.path().filename().string())));
    }
    // Two games at a time with two engines each make four processes; more would mean that engines
    // were started anew for later games.
    EXPECT_EQ(engines, 4);

    // Reading the PGN back must give the same score as the interrupted match printed.
    Start("--match-merge " + pgn);
    ASSERT_TRUE(m_process.waitForFinished(10000));
    EXPECT_EQ(m_process.exitCode(), 0);
    EXPECT_EQ(m_process.readAllStandardOutput().toStdString().rfind(
                  "Score of A vs B: 0 - 0 - " + std::to_string(finished) + "  [0.500] " + std::to_string(finished) + "\n", 0),
              0u);
}

}  // namespace
}  // namespace quendric::test
