/*
 * Runs the log window over a real file in a temporary folder, with scripted ports answering its
 * questions and keeping its messages. Tests place bytes in the file, call Load to fill the window,
 * then click Clear and compare the file, the window and the ports.
 */
#include "app/windows/CLogDialog.h"
#include "tests/settings/ScriptedDialogPorts.h"
#include "tests/settings/TempFolder.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace quendric {
namespace {

using test::ReadBytes;
using test::ScriptedDialogPorts;
using test::TempFolder;
using test::WriteBytes;

const QString kClearQuestion = "Do you want to clear the Log stored the in the file?";

class LogWindowFixture : public ::testing::Test {
protected:
    // Members are built in declaration order, and that order matters: the log needs the folder's
    // path, and the dialog needs the log and the ports.
    LogWindowFixture() : log(folder.Path()), dialog(log, ports) { log.SetPlayerName("Ann"); }

    void Clear() { QTest::mouseClick(dialog.clearButton, Qt::LeftButton); }

    TempFolder folder;
    FileActionLog log;
    ScriptedDialogPorts ports;
    CLogDialog dialog;
};

TEST_F(LogWindowFixture, ShowsTheFileReadOnly) {
    WriteBytes(log.FilePath(), "3/2/2007 9:5:7: Welcome\r\n3/2/2007 9:5:8: MOVE: e4\r\n");
    ASSERT_TRUE(dialog.Load());
    EXPECT_EQ(dialog.windowTitle(), "Quendric Log");
    EXPECT_EQ(dialog.text->toPlainText(), "3/2/2007 9:5:7: Welcome\n3/2/2007 9:5:8: MOVE: e4\n");
    EXPECT_TRUE(dialog.text->isReadOnly());
    EXPECT_EQ(dialog.clearButton->text(), "Clear");
}

TEST_F(LogWindowFixture, AMissingFileIsNamedInTheMessage) {
    EXPECT_FALSE(dialog.Load());
    EXPECT_EQ(ports.messages, QStringList{"Could not open the log file Ann_Log.txt"});
}

TEST_F(LogWindowFixture, ClearAsksThenEmptiesFileAndWindow) {
    WriteBytes(log.FilePath(), "entry\r\n");
    ASSERT_TRUE(dialog.Load());
    ports.answers = {false};
    Clear();
    EXPECT_EQ(ports.questions, QStringList{kClearQuestion});
    EXPECT_EQ(ReadBytes(log.FilePath()), "entry\r\n");
    EXPECT_EQ(dialog.text->toPlainText(), "entry\n");

    // The lists in the ports keep growing, so the second click shows up as a second question.
    ports.answers = {true};
    Clear();
    EXPECT_EQ(ports.questions.size(), 2);
    EXPECT_TRUE(std::filesystem::exists(log.FilePath()));
    EXPECT_EQ(ReadBytes(log.FilePath()), "");
    EXPECT_EQ(dialog.text->toPlainText(), "");
    EXPECT_TRUE(ports.messages.isEmpty());
}

TEST_F(LogWindowFixture, ClearOnAnEmptyWindowAsksNothing) {
    WriteBytes(log.FilePath(), "");
    ASSERT_TRUE(dialog.Load());
    ports.answers = {true};
    Clear();
    EXPECT_TRUE(ports.questions.isEmpty());
}

TEST_F(LogWindowFixture, AFileThatCannotBeMadeAnewIsNamedInTheMessage) {
    WriteBytes(log.FilePath(), "entry\r\n");
    ASSERT_TRUE(dialog.Load());
    // A directory under the same name makes emptying fail, while the window still shows the text
    // from the earlier Load.
    std::filesystem::remove(log.FilePath());
    std::filesystem::create_directory(log.FilePath());
    ports.answers = {true};
    Clear();
    EXPECT_EQ(ports.messages, QStringList{"Could not clear the log file Ann_Log.txt"});
    EXPECT_EQ(dialog.text->toPlainText(), "entry\n");
}

TEST_F(LogWindowFixture, ShowsOnlyTheStartOfALargeFileAndAnyBytes) {
    // The byte E9 alone is not valid UTF-8 and has to come out as the Latin-1 letter é.
    std::string bytes = "Caf\xE9 \x01\r\n";
    bytes += std::string(100000, 'x');
    WriteBytes(log.FilePath(), bytes);
    ASSERT_TRUE(dialog.Load());
    const QString shown = dialog.text->toPlainText();
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("Caf\xC3\xA9 \x01\n"))) << shown.left(10).toStdString();
    // Each byte read gives one character, except that the carriage return and newline merge into
    // one line break, hence one less than the limit.
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(FileActionLog::kMaxShownBytes) - 1);
}

}  // namespace
}  // namespace quendric
