// The program's own answers to --version and the help of each mode, run as a user runs them,
// with no display at all.
#include "app/windows/CAboutDialog.h"
#include "tests/dist/DistCommands.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// No display and no platform: a mode that tried to open a window would fail here.
const std::map<QString, QString> kNoDisplay = {
    {QStringLiteral("DISPLAY"), QString()},
    {QStringLiteral("WAYLAND_DISPLAY"), QString()},
    {QStringLiteral("QT_QPA_PLATFORM"), QString()},
};

// One run of the program: its arguments, the exit code it must give and pieces of text that must
// appear. Where they are looked for depends on the exit code.
struct HelpCase {
    QStringList arguments;
    int exitCode;
    QStringList shown;  // each is in the output
};

class CommandLineHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(CommandLineHelp, AnswersWithoutADisplay) {
    const HelpCase& c = GetParam();
    // The program is started anew for each case, with the three display variables overridden by
    // the map above.
    const CommandResult result = RunCommand(QStringLiteral(QUENDRIC_BINARY), c.arguments, kNoDisplay);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
    // Help that was asked for belongs on standard output, while a complaint about wrong arguments
    // belongs on standard error. The exit code decides which of the two is searched.
    const QString output = c.exitCode == 0 ? result.out : result.err;
    for (const QString& text : c.shown) EXPECT_TRUE(output.contains(text)) << text.toStdString();
    if (c.exitCode == 0) {
        // A successful answer must leave standard error empty, so even a warning printed on the
        // way fails the case.
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    }
}

// The space after "--match " is needed: without it, "--match-merge" alone would satisfy the entry
// and a missing --match would go unnoticed.
const QStringList kEveryMode = {"--convert", "--make-book", "--match ", "--match-merge", "--db-import",
                                "--db-export", "--db-search", "--db-tree", "MODE --help", "--version", "--help"};
// One list serves both --db-import and --db-tree below, so the help of either must show the
// options of all the database modes.
const QStringList kDatabaseOptions = {"--skip-duplicates", "--variations", "--pgnout", "--json", "--fen", "--player",
                                      "--white", "--black", "--event", "--site", "--date-from", "--date-to",
                                      "--min-elo", "--max-elo", "--result", "--eco", "--plies"};
const QStringList kMatchOptions = {"-engine", "-each", "-games", "-rounds", "-repeat", "-concurrency",
                                   "-tournament", "-srand", "-openings", "-book", "-draw", "-resign",
                                   "-maxmoves", "-tb", "-tbpieces", "-sprt", "-pgnout", "-epdout",
                                   "-recover", "-ratinginterval", "-wait", "-stall", "-shard", "cmd=",
                                   "proto=uci|xboard", "tc=", "st=", "option.NAME=VALUE", "timemargin="};

// Each HelpCase becomes a test of its own. Help is known by three spellings, but only as the first
// word after the mode: after "-engine cmd=x" the same --help is an unknown option and gives exit
// code 2. The version is joined to the literals at build time, and a word after --version is
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Modes, CommandLineHelp,
    ::testing::Values(
        HelpCase{{"--version"}, 0, {"quendric " QUENDRIC_PROJECT_VERSION "\n"}},
        HelpCase{{"-v"}, 0, {"quendric " QUENDRIC_PROJECT_VERSION "\n"}},
        HelpCase{{"--help"}, 0, kEveryMode},
        HelpCase{{"-h"}, 0, kEveryMode},
        HelpCase{{"--match", "--help"}, 0, kMatchOptions},
        HelpCase{{"--match", "-help"}, 0, kMatchOptions},
        HelpCase{{"--match", "-h"}, 0, kMatchOptions},
        HelpCase{{"--match-merge", "--help"}, 0, {"--match-merge", "-repeat", "-sprt", "PGN..."}},
        HelpCase{{"--convert", "--help"}, 0, {"quendric --convert IN OUT", "IN ", "OUT "}},
        HelpCase{{"--make-book", "-help"}, 0, {"--max-ply N", "--min-games N"}},
        HelpCase{{"--db-import", "--help"}, 0, kDatabaseOptions},
        HelpCase{{"--db-tree", "-h"}, 0, kDatabaseOptions},
        // A help word in any other place is no help: the mode reads it as its own.
        HelpCase{{"--match", "-engine", "cmd=x", "--help"}, 2, {"unknown option \"--help\" for --match"}},
        HelpCase{{"--version", "extra"}, 0, {"quendric " QUENDRIC_PROJECT_VERSION}},
        HelpCase{{"--bogus"}, 2, {"unknown option --bogus", "Usage: quendric"}}));

TEST(AboutBox, ShowsTheVersionTheProgramPrints) {
    const CommandResult result = RunCommand(QStringLiteral(QUENDRIC_BINARY), {"--version"}, kNoDisplay);
    ASSERT_EQ(result.exitCode, 0);
    // Drops the first word and keeps the rest: from "quendric X" it leaves X. trimmed has to take
    // off the line end first, or it would stay in the version.
    const QString version = result.out.trimmed().section(QLatin1Char(' '), 1);
    // An empty version would reduce the comparison below to the fixed words of the label.
    ASSERT_FALSE(version.isEmpty());
    // Unlike the runs of the program, this dialog is made inside the test process, so that process
    // needs a QApplication before it gets here.
    CAboutDialog about(QIcon(), nullptr);
    EXPECT_EQ(about.versionLabel->text(), QStringLiteral("Quendric Version ") + version);
}

}  // namespace
}  // namespace quendric::test
