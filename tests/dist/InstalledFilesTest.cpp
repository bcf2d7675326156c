// `cmake --install` into a fresh prefix: the files a desktop and a package need, checked with
// the desktop's own tools where they are installed.
#include "tests/dist/DistCommands.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

namespace quendric::test {
namespace {

// The base name of the desktop entry, the metainfo, the MIME package and the icons, and the icon
// name written in the desktop entry.
const QString kId = QStringLiteral(QUENDRIC_APP_ID);

// Installs once for the whole suite. The tests share the tree and the result of the install
// through static members, so a test that adds or changes something there must undo it or work on a
// copy.
class InstalledFiles : public ::testing::Test {
protected:
    // A failed ASSERT here leaves only this function. s_install then keeps its default exit code
    // of -1, so SetUp fails for each test and no test body runs against a missing tree.
    static void SetUpTestSuite() {
        s_prefix = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_prefix->isValid());
        s_install = RunCommand(QStringLiteral(QUENDRIC_CMAKE),
                               {"--install", QUENDRIC_BUILD_FOLDER, "--prefix", s_prefix->path()});
    }
    // Destroying the QTemporaryDir removes the installed tree from the disk.
    static void TearDownTestSuite() { s_prefix.reset(); }

    void SetUp() override { ASSERT_EQ(s_install.exitCode, 0) << s_install.err.toStdString(); }

    static QString Installed(const QString& relative) { return s_prefix->path() + QLatin1Char('/') + relative; }
    static QString Program() { return Installed(QStringLiteral(QUENDRIC_INSTALL_BINDIR "/quendric")); }
    static QString Share(const QString& relative) {
        return Installed(QStringLiteral(QUENDRIC_INSTALL_DATADIR "/") + relative);
    }
    // Drops the exit code: a program that fails to start gives an empty text, and OptionColumn
    // then finds no words in it.
    static QString HelpOf(const QStringList& arguments) { return RunCommand(Program(), arguments).out; }

    static std::unique_ptr<QTemporaryDir> s_prefix;
    static CommandResult s_install;
};

std::unique_ptr<QTemporaryDir> InstalledFiles::s_prefix;
CommandResult InstalledFiles::s_install;

TEST_F(InstalledFiles, HoldsEveryFileADesktopLooksFor) {
    const QStringList files = {
        QStringLiteral(QUENDRIC_INSTALL_BINDIR "/quendric"),
        QStringLiteral(QUENDRIC_MODULE_DIR "/libquendric_tcp.so"),
        QStringLiteral(QUENDRIC_INSTALL_DATADIR "/applications/") + kId + ".desktop",
        QStringLiteral(QUENDRIC_INSTALL_DATADIR "/metainfo/") + kId + ".metainfo.xml",
        QStringLiteral(QUENDRIC_INSTALL_DATADIR "/mime/packages/") + kId + ".xml",
        QStringLiteral(QUENDRIC_INSTALL_DATADIR "/icons/hicolor/scalable/apps/") + kId + ".svg",
        QStringLiteral(QUENDRIC_INSTALL_MANDIR "/man6/quendric.6"),
        QStringLiteral(QUENDRIC_INSTALL_DATADIR "/bash-completion/completions/quendric"),
    };
    // EXPECT and not ASSERT, so that one run names all the missing files.
    for (const QString& file : files) EXPECT_TRUE(QFile::exists(Installed(file))) << file.toStdString();
    EXPECT_TRUE(QFileInfo(Program()).isExecutable());
}

TEST_F(InstalledFiles, HoldsAnIconOfEachSizeAtThatSize) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // arg() fills both places marked %1, so size 16 gives "icons/hicolor/16x16/apps/".
        const QString file = Share(QStringLiteral("icons/hicolor/%1x%1/apps/").arg(size)) + kId + ".png";
        const QImage icon(file, "png");
        // A missing or unreadable file gives a null image, whose size would say nothing useful, so
        // the test stops here with the path.
        ASSERT_FALSE(icon.isNull()) << file.toStdString();
        EXPECT_EQ(icon.size(), QSize(size, size)) << file.toStdString();
    }
}

TEST_F(InstalledFiles, ProgramRunsFromThePrefixAndFindsItsModuleThere) {
    const CommandResult version = RunCommand(Program(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Compared whole, with the line end: any extra line on standard output fails the test.
    EXPECT_EQ(version.out, QStringLiteral("quendric " QUENDRIC_PROJECT_VERSION "\n"));
    // The probe loads the module as the program does, from the installed program's folder.
    const QString probe = Installed(QStringLiteral(QUENDRIC_INSTALL_BINDIR "/installed_module_probe"));
    // The probe has to stand beside the program, because the module is looked for from the folder
    // of the running program. QFile::copy refuses to overwrite, so a probe left behind would fail
    // a repeated test in the same tree; hence the removal at the end.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUENDRIC_MODULE_PROBE), probe));
    const CommandResult loaded = RunCommand(probe, {});
    EXPECT_EQ(loaded.exitCode, 0) << loaded.err.toStdString();
    // The probe prints the path it loaded. Canonical paths have links and ".." resolved, so two
    // spellings of one file compare equal, and trimmed() takes off the line end.
    EXPECT_EQ(QFileInfo(loaded.out.trimmed()).canonicalFilePath(),
              QFileInfo(Installed(QStringLiteral(QUENDRIC_MODULE_DIR "/libquendric_tcp.so"))).canonicalFilePath());
    QFile::remove(probe);
}

TEST_F(InstalledFiles, DesktopEntryValidatesAndOffersTheChessFiles) {
    const QString entry = Share(QStringLiteral("applications/")) + kId + ".desktop";
    const QString text = ReadText(entry);
    for (const char* line : {"Categories=Game;BoardGame;", "GenericName=", "Keywords=", "Exec=quendric %f",
                             "Icon=" QUENDRIC_APP_ID, "Type=Application"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
    // MultilineOption lets ^ and $ match at the line ends inside the file, so the capture holds
    // the list of types of the MimeType line alone.
    const QRegularExpressionMatch types = QRegularExpression(QStringLiteral("^MimeType=(.*)$"),
                                                             QRegularExpression::MultilineOption).match(text);
    ASSERT_TRUE(types.hasMatch());
    // The semicolon belongs to each word looked for, so a longer type that merely begins the same
    // way does not count.
    for (const char* type : {"application/x-chess-pgn;", "application/vnd.chess-pgn;", "application/x-chess-fen;",
                             "application/x-chess-epd;"})
        EXPECT_TRUE(types.captured(1).contains(QLatin1String(type))) << type;
}

TEST_F(InstalledFiles, DesktopEntryPassesDesktopFileValidate) {
    const QString tool = FindTool(QStringLiteral("desktop-file-validate"));
    if (tool.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed: not checked";
    const CommandResult result = RunCommand(tool, {Share(QStringLiteral("applications/")) + kId + ".desktop"});
    EXPECT_EQ(result.exitCode, 0);
    // Both streams must be empty, so a mere warning or hint fails the test even when the tool
    // exits with 0.
    EXPECT_EQ(result.out + result.err, QString());
}

TEST_F(InstalledFiles, MetainfoValidatesAndItsLatestReleaseIsTheProgramsVersion) {
    const QString metainfo = Share(QStringLiteral("metainfo/")) + kId + ".metainfo.xml";
    QXmlStreamReader xml(ReadText(metainfo));
    QString firstRelease, launchable;
    while (!xml.atEnd()) {
        // The first release element with a version is taken as the latest, so a new release has to
        // be written above the older ones in the metainfo. The isEmpty() test keeps later elements
        // from replacing it.
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("release") && firstRelease.isEmpty())
            firstRelease = xml.attributes().value(QLatin1String("version")).toString();
        if (xml.name() == QLatin1String("launchable")) launchable = xml.readElementText();
    }
    // atEnd() is also true after a parse error, so the loop ends on broken XML as well and only
    // hasError() tells the two apart.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(firstRelease, QStringLiteral(QUENDRIC_PROJECT_VERSION));
    EXPECT_EQ(launchable, kId + ".desktop");
    // Looked up after the comparisons above, so the version and the launchable are checked even
    // where the tool is missing and the rest is skipped.
    const QString tool = FindTool(QStringLiteral("appstreamcli"));
    if (tool.isEmpty()) GTEST_SKIP() << "appstreamcli is not installed: not validated";
    // With --no-net the result does not depend on reaching the addresses named in the metainfo.
    const CommandResult result = RunCommand(tool, {"validate", "--no-net", "--explain", metainfo});
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString() << result.err.toStdString();
}

// The word stands alone in the text: "-wait" is not found in "-waiting".
bool MentionsWord(const QString& text, const QString& word) {
    // A word that ends in "=" may be followed directly by its value, so "tc=" is found in
    // "tc=40/60". Other words must not run on into a letter, digit, underscore or hyphen.
    const QString after = word.endsWith(QLatin1Char('=')) ? QString() : QStringLiteral("(?![\\w-])");
    // The lookbehind keeps "-engine" from being found inside "--engine". Escaping makes the dot of
    // a word such as "option.NAME=" match only a dot.
    return QRegularExpression(QStringLiteral("(?<![\\w-])") + QRegularExpression::escape(word) + after).match(text).hasMatch();
}

TEST_F(InstalledFiles, ManualPageHasNoWarningsAndEveryModeAndOption) {
    const QString page = Installed(QStringLiteral(QUENDRIC_INSTALL_MANDIR "/man6/quendric.6"));
    const QString source = ReadText(page);
    for (const char* section : {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SH OPTIONS", ".SH EXAMPLES",
                                ".SH FILES", ".SH SEE ALSO", "\"Quendric " QUENDRIC_PROJECT_VERSION "\""})
        EXPECT_TRUE(source.contains(QLatin1String(section))) << section;
    const QString tool = FindTool(QStringLiteral("man"));
    if (tool.isEmpty()) GTEST_SKIP() << "man is not installed: not checked";
    // --warnings sends the formatter's complaints to standard error, which must stay empty below.
    // The fixed width makes the line breaks the same on each machine, and the empty
    // MAN_KEEP_FORMATTING lets man strip the bold and underline codes that would split the words
    // searched for.
    const CommandResult result = RunCommand(tool, {"--warnings", "-E", "UTF-8", "-l", page},
                                            {{"MANWIDTH", "80"}, {"MAN_KEEP_FORMATTING", ""}, {"PAGER", "cat"}});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QString());
    // Formatted text: the words as a reader sees them, hyphens plain.
    const QString shown = result.out;
    QStringList options;
    for (const QStringList& help : {QStringList{"--help"}, QStringList{"--match", "--help"},
                                    QStringList{"--match-merge", "--help"}, QStringList{"--make-book", "--help"}})
        options += OptionColumn(HelpOf(help));
    // Guards the loop below: with empty help texts it would have nothing to check and would pass.
    ASSERT_GT(options.size(), 40);
    for (const QString& option : options) {
        // These stand for something the user fills in. They are not literal words of the command
        // line, so the page need not show them as such.
        if (option == "MODE" || option == "FILE" || option == "PGN" || option == "GAMES" || option == "BOOK") continue;
        EXPECT_TRUE(MentionsWord(shown, option)) << option.toStdString();
    }
}

// What bash offers after the words typed so far, with the installed completion.
QStringList Completions(const QString& script, const QStringList& words) {
    // Plays the part of bash after a press of Tab: COMP_WORDS holds the words typed and COMP_CWORD
    // the index of the last one, so four words give 3. _quendric then fills COMPREPLY, printed one
    // entry to a line. extglob is switched on before the script is read because bash needs it to
    // parse extended patterns. The words go in unquoted, so they must hold no spaces or shell
    // characters.
    QString line = QStringLiteral("shopt -s extglob; source '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; _quendric; "
                                  "printf '%s\\n' \"${COMPREPLY[@]}\"")
                       .arg(script, words.join(QLatin1Char(' ')))
                       .arg(words.size() - 1);
    // With an empty COMPREPLY printf still prints one blank line; SkipEmptyParts turns that into
    // an empty list.
    return RunCommand(QStringLiteral("/bin/bash"), {"--norc", "-c", line}).out.split('\n', Qt::SkipEmptyParts);
}

TEST_F(InstalledFiles, BashCompletesEveryModeAndEveryMatchOption) {
    const QString script = Share(QStringLiteral("bash-completion/completions/quendric"));
    const QStringList modes = Completions(script, {"quendric", "--"});
    for (const QString& word : OptionColumn(HelpOf({"--help"}))) {
        // The help's column also holds words such as "FILE", which are no modes and are passed
        // over.
        if (word.startsWith(QLatin1String("--"))) EXPECT_TRUE(modes.contains(word)) << word.toStdString();
    }
    // The key "cmd=x" is complete, so the lone "-" after it begins a new option and the match
    // options are expected.
    const QStringList matchOptions = Completions(script, {"quendric", "--match", "-engine", "cmd=x", "-"});
    for (const QString& word : OptionColumn(HelpOf({"--match", "--help"}))) {
        if (word.startsWith(QLatin1Char('-'))) EXPECT_TRUE(matchOptions.contains(word)) << word.toStdString();
    }
    const QStringList keys = Completions(script, {"quendric", "--match", "-engine", "t"});
    EXPECT_TRUE(keys.contains("tc=") && keys.contains("timemargin=")) << keys.join(' ').toStdString();
    // Compared as a whole list, so an offer that does not fit the typed "g" fails too.
    EXPECT_EQ(Completions(script, {"quendric", "--match", "-tournament", "g"}), QStringList{"gauntlet"});
}

TEST_F(InstalledFiles, ChessFilesOpenInQuendricOnceTheDatabasesAreUpdated) {
    const QString mimeTool = FindTool(QStringLiteral("update-mime-database"));
    const QString desktopTool = FindTool(QStringLiteral("update-desktop-database"));
    const QString xdgMime = FindTool(QStringLiteral("xdg-mime"));
    if (mimeTool.isEmpty() || desktopTool.isEmpty() || xdgMime.isEmpty())
        GTEST_SKIP() << "update-mime-database, update-desktop-database or xdg-mime is not installed: not checked";
    // Updated in a copy, so that the other checks see the tree as installed.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString share = scratch.path() + "/share";
    // The target does not exist yet, so cp makes the copy under that very name; into an existing
    // folder it would put the tree one level deeper.
    ASSERT_EQ(RunCommand(QStringLiteral("/bin/cp"), {"-r", Share(QString()), share}).exitCode, 0);
    ASSERT_EQ(RunCommand(mimeTool, {share + "/mime"}).exitCode, 0);
    ASSERT_EQ(RunCommand(desktopTool, {share + "/applications"}).exitCode, 0);
    // Lines of globs2 begin with a weight before the type, so the search covers only the type and
    // the pattern.
    const QString globs = ReadText(share + "/mime/globs2");
    EXPECT_TRUE(globs.contains(QLatin1String("application/x-chess-fen:*.fen")));
    EXPECT_TRUE(globs.contains(QLatin1String("application/x-chess-epd:*.epd")));
    // Empty home folders keep the default programs chosen by the user who runs the test out of the
    // answer.
    QDir().mkpath(scratch.path() + "/home/data");
    QDir().mkpath(scratch.path() + "/home/config");
    // The copy comes before /usr/share, so its entries are looked up first while the system's own
    // MIME data stays within reach. The empty XDG_CURRENT_DESKTOP hides the desktop of the running
    // session, whose own defaults could otherwise decide.
    const std::map<QString, QString> env = {{"XDG_DATA_HOME", scratch.path() + "/home/data"},
                                            {"XDG_CONFIG_HOME", scratch.path() + "/home/config"},
                                            {"XDG_DATA_DIRS", share + ":/usr/share"},
                                            {"XDG_CURRENT_DESKTOP", ""}};
    for (const char* type : {"application/x-chess-pgn", "application/x-chess-fen", "application/x-chess-epd"}) {
        const CommandResult result = RunCommand(xdgMime, {"query", "default", type}, env);
        EXPECT_EQ(result.out.trimmed(), kId + ".desktop") << type << result.err.toStdString();
    }
}

}  // namespace
}  // namespace quendric::test
