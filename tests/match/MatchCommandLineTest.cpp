// The program itself run with --match and --match-merge, with no display at all.
#include "tests/match/MatchHarness.h"
#include "tests/support/PrivateNullDevice.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace quendric::test {
namespace {

namespace fs = std::filesystem;

class MatchCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("quendric_matchcli_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "pids");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        m_process.setProcessEnvironment(env);
    }
    void TearDown() override {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        fs::remove_all(m_dir);
    }
    // The program as a terminal's shell starts it: the leader of a process group of its own,
    // which the terminal's Ctrl+C goes to as a whole.
    void StartAsForegroundJob(const std::string& arguments) {
        m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
        Start(arguments);
        m_process.setChildProcessModifier({});
    }
    // The program as a user who may not write to files of others (root gives up its rights).
    void StartAsOrdinaryUser(const std::string& arguments) {
        m_process.setChildProcessModifier([] {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(125);
        });
        Start(arguments);
        m_process.setChildProcessModifier({});
    }
    std::string ReadUntil(const std::string& text) {
        std::string out;
        while (out.find(text) == std::string::npos) {
            if (!m_process.waitForReadyRead(20000)) {
                ADD_FAILURE() << "no " << text << " in " << out << m_process.readAllStandardError().toStdString();
                break;
            }
            out += m_process.readAllStandardOutput().toStdString();
        }
        return out;
    }
    void Start(const std::string& arguments) {
        QStringList list;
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

// Ctrl+C in a terminal signals the whole process group: the engines must not die of it first and
// have the games in progress scored as their losses. Every game played is a draw by the move
// limit, so any other result was made up.
TEST_F(MatchCommandLineTest, ASignalToTheWholeProcessGroupScoresNoGameInProgress) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const std::string pgn = (m_dir / ("games" + std::to_string(signal) + ".pgn")).string();
        StartAsForegroundJob("--match" + Engine("A") + Engine("B") + " -games 100000 -maxmoves 3 -concurrency 2 -pgnout " +
                             pgn);
        std::string out = ReadUntil("Finished game 2 ");
        ::kill(-static_cast<pid_t>(m_process.processId()), signal);
        ASSERT_TRUE(m_process.waitForFinished(20000));
        out += m_process.readAllStandardOutput().toStdString();
        const std::string err = m_process.readAllStandardError().toStdString();
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_process.exitCode(), 130) << err;
        for (const char* madeUp : {"1-0", "0-1", "crashed", "disconnects"})
            EXPECT_EQ(out.find(madeUp), std::string::npos) << madeUp << " in " << out;
        const std::size_t at = out.find("Interrupted\nScore of A vs B: 0 - 0 - ");
        ASSERT_NE(at, std::string::npos) << out.substr(out.size() > 400 ? out.size() - 400 : 0);
        const int finished = std::stoi(out.substr(out.find("] ", at) + 2));
        const std::string games = ReadText(pgn);
        EXPECT_EQ(static_cast<int>(SplitPgnFileGames(games).size()), finished);
        EXPECT_EQ(games.find("[Result \"1-0\"]"), std::string::npos);
        EXPECT_EQ(games.find("[Result \"0-1\"]"), std::string::npos);
        for (const auto& entry : fs::directory_iterator(m_dir / "pids"))
            EXPECT_FALSE(ProcessAlive(std::stoll(entry.path().filename().string()))) << entry.path();
    }
}

// A game file that cannot be written is said with its reason when it happens and again at the
// end, and the match does not end as a success.
TEST_F(MatchCommandLineTest, AGameFileThatCannotBeWrittenFailsTheMatchWithItsReason) {
    fs::permissions(m_dir / "pids", fs::perms::all);
    for (const char* option : {"-pgnout", "-epdout"}) {
        SCOPED_TRACE(option);
        const std::string out = (m_dir / (std::string(option + 1) + ".txt")).string();
        std::ofstream(out) << "";
        fs::permissions(out, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        StartAsOrdinaryUser("--match" + Engine("A") + Engine("B") + " -games 2 -maxmoves 2 " + option + " " + out);
        ASSERT_TRUE(m_process.waitForFinished(20000));
        const std::string err = m_process.readAllStandardError().toStdString();
        EXPECT_EQ(m_process.exitCode(), 1) << err;
        EXPECT_NE(m_process.readAllStandardOutput().toStdString().find("Finished game 2 "), std::string::npos);
        const std::string said = "Could not write " + out + ": Permission denied\n";
        const std::size_t first = err.find(said);
        ASSERT_NE(first, std::string::npos) << err;
        EXPECT_EQ(err.rfind(said), err.size() - said.size()) << "said again last: " << err;
        EXPECT_NE(first, err.size() - said.size()) << "said twice: " << err;
    }
    // Both files at once: each is named with its reason.
    const std::string pgn = (m_dir / "pgnout.txt").string(), epd = (m_dir / "epdout.txt").string();
    StartAsOrdinaryUser("--match" + Engine("A") + Engine("B") + " -games 1 -maxmoves 2 -pgnout " + pgn + " -epdout " + epd);
    ASSERT_TRUE(m_process.waitForFinished(20000));
    const std::string err = m_process.readAllStandardError().toStdString();
    EXPECT_EQ(m_process.exitCode(), 1) << err;
    for (const std::string& path : {pgn, epd}) EXPECT_NE(err.find("Could not write " + path + ": Permission denied\n"), std::string::npos) << err;
}

// A named pipe or a device as a game file would block the match for good, or swallow its
// games: it is refused before any game is played.
TEST_F(MatchCommandLineTest, AGameFileThatIsNotARegularFileIsRefusedBeforeTheMatch) {
    const std::string fifo = (m_dir / "games.pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string device = PrivateNullDevice(m_dir.string());
    const std::pair<std::string, std::string> cases[] = {
        {"-pgnout " + fifo, "Could not write " + fifo + ": Is a named pipe, not a regular file"},
        {"-epdout " + fifo, "Could not write " + fifo + ": Is a named pipe, not a regular file"},
        {"-pgnout " + device, "Could not write " + device + ": Is a device, not a regular file"},
    };
    for (const auto& [option, said] : cases) {
        SCOPED_TRACE(option);
        Start("--match" + Engine("A") + Engine("B") + " -games 2 -maxmoves 2 " + option);
        ASSERT_TRUE(m_process.waitForFinished(20000)) << "the match blocked on its game file";
        const std::string err = m_process.readAllStandardError().toStdString();
        EXPECT_EQ(m_process.exitCode(), 1) << err;
        EXPECT_NE(err.find(said), std::string::npos) << err;
        EXPECT_EQ(m_process.readAllStandardOutput().toStdString().find("Finished game"), std::string::npos);
    }
}

// A hang-up ends the match as Ctrl+C does; one the program was started with ignored (nohup)
// stays ignored, and the match plays to its end.
TEST_F(MatchCommandLineTest, AHangUpInterruptsUnlessItWasIgnoredAtTheStart) {
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "under nohup" : "plain");
        m_process.setChildProcessModifier([ignored] {
            if (ignored) std::signal(SIGHUP, SIG_IGN);
        });
        // Plain, more games than can end before the signal comes.
        const int games = ignored ? 8 : 100000;
        Start("--match" + Engine("A") + Engine("B") + " -games " + std::to_string(games) + " -maxmoves 3");
        m_process.setChildProcessModifier({});
        std::string out = ReadUntil("Finished game 2 ");
        ::kill(static_cast<pid_t>(m_process.processId()), SIGHUP);
        ASSERT_TRUE(m_process.waitForFinished(20000));
        out += m_process.readAllStandardOutput().toStdString();
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
        const std::string tail = out.substr(out.size() > 400 ? out.size() - 400 : 0);
        EXPECT_EQ(m_process.exitCode(), ignored ? 0 : 130) << tail;
        EXPECT_EQ(out.find("Interrupted") != std::string::npos, !ignored) << tail;
        EXPECT_EQ(out.find("Finished game 8 ") != std::string::npos, ignored) << out.substr(0, 2000);
    }
}

}  // namespace
}  // namespace quendric::test
