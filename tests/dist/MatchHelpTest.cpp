// The help of --match and --match-merge names only options and engine keys that the option
// reader knows, spelled as it spells them.
#include "match/MatchHelp.h"
#include "match/MatchOptions.h"
#include "tests/dist/DistCommands.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quendric::test {
namespace {

QStringList Column(const char* help) { return OptionColumn(QString::fromUtf8(help)); }

bool IsHelpWord(const QString& word) { return word == "-help" || word == "-h" || word == "--help"; }

TEST(MatchHelp, EveryOptionItListsIsKnownToTheReader) {
    const QStringList options = Column(MatchHelp()).filter(QRegularExpression(QStringLiteral("^-")));
    // An empty or misread column would leave the loop with nothing to check, so a minimum is asked
    // for first.
    ASSERT_GT(options.size(), 10);
    for (const QString& option : options) {
        if (IsHelpWord(option)) continue;
        // The option is given alone, without the value it may need. Only the "unknown option"
        // error counts; an error about something else still shows that the reader knows the word.
        const MatchOptionsRead read = ParseMatchOptions({option.toStdString()});
        EXPECT_EQ(read.error.find("unknown option"), std::string::npos) << option.toStdString() << ": " << read.error;
    }
}

TEST(MatchHelp, EveryEngineKeyItListsIsKnownToTheReader) {
    // Engine keys begin with a small letter, which leaves out the dashed options and placeholders
    // such as "FILE".
    const QStringList keys = Column(MatchHelp()).filter(QRegularExpression(QStringLiteral("^[a-z]")));
    ASSERT_GT(keys.size(), 5);
    for (QString key : keys) {
        // "option.NAME=" stands for any option name.
        key.replace(QStringLiteral("NAME"), QStringLiteral("Hash"));
        // A key that takes a value gets "1": "tc=" is sent as "tc=1" and "option.NAME=" as
        // "option.Hash=1". The value need not suit the key, since only the unknown-key error is
        // looked for.
        const std::string word = key.endsWith(QLatin1Char('=')) ? (key + QStringLiteral("1")).toStdString() : key.toStdString();
        const MatchOptionsRead read = ParseMatchOptions({"-engine", word});
        EXPECT_EQ(read.error.find("unknown engine key"), std::string::npos) << word << ": " << read.error;
    }
}

TEST(MatchHelp, EveryMergeOptionItListsIsKnownToTheReader) {
    const QStringList options = Column(MatchMergeHelp()).filter(QRegularExpression(QStringLiteral("^-")));
    ASSERT_FALSE(options.isEmpty());
    for (const QString& option : options) {
        if (IsHelpWord(option)) continue;
        const MergeOptionsRead read = ParseMergeOptions({option.toStdString()});
        EXPECT_EQ(read.error.find("unknown option"), std::string::npos) << option.toStdString() << ": " << read.error;
    }
}

TEST(MatchHelp, ListsEachOptionOnce) {
    for (const char* help : {MatchHelp(), MatchMergeHelp()}) {
        const QStringList column = Column(help);
        // The two helps are counted apart, so one option may stand in both.
        for (const QString& word : column) EXPECT_EQ(column.count(word), 1) << word.toStdString();
    }
}

}  // namespace
}  // namespace quendric::test
