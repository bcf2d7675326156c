// `quendric --convert` to PGN as the real program, byte for byte: every file written, the
// messages and the exit status are held to what the program wrote for the same inputs before
// its conversion was made faster (the files under data/convert/expected).
//
// To record them again from another build: QUENDRIC_CONVERT_BINARY=<quendric> and
// QUENDRIC_RECORD_CONVERT_OUTPUT=<folder> write the records there instead of comparing.
#include "tests/settings/TempFolder.h"
#include "tests/support/EventLoopWaits.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace quendric::test {
namespace {

namespace fs = std::filesystem;

struct ConvertCase {
    const char* name;
    std::string input;
};

std::string ProgramUnderTest() {
    const char* other = std::getenv("QUENDRIC_CONVERT_BINARY");
    return other != nullptr ? other : QUENDRIC_BINARY;
}

// Runs the conversion in a folder of its own, with names relative to it so that no temporary
// path shows in the messages, and gives everything it left: status, output, error output and
// each numbered file in turn.
std::string ConvertRecord(const std::string& input) {
    TempFolder folder;
    fs::copy_file(input, folder.File("in.pgn"));
    QProcess program;
    program.setWorkingDirectory(QString::fromStdString(folder.Path()));
    program.start(QString::fromStdString(ProgramUnderTest()), {"--convert", "in.pgn", "g.pgn"});
    program.waitForStarted();
    if (!WaitUntil([&] { return program.state() == QProcess::NotRunning; }, 60000)) {
        program.kill();
        program.waitForFinished();
        return "did not end";
    }
    std::string record = "exit " + std::to_string(program.exitCode()) + "\n";
    record += "--- out\n" + program.readAllStandardOutput().toStdString();
    record += "--- err\n" + program.readAllStandardError().toStdString();
    for (int k = 1;; ++k) {
        const std::string name = "g" + std::to_string(k) + ".pgn";
        if (!fs::exists(folder.File(name))) break;
        record += "--- " + name + "\n" + ReadBytes(folder.File(name));
    }
    return record;
}

TEST(ConvertOutput, EveryByteIsAsBefore) {
    const std::string own = QUENDRIC_CONVERT_DATA;
    const std::string shared = QUENDRIC_SHARED_DATA;
    const ConvertCase cases[] = {
        {"random", own + "/random.pgn"},
        {"odd", own + "/odd.pgn"},
        {"studies", shared + "/lichess_study_beautiful-chess-studies-2_by_thijscom_2018.04.17.pgn"},
        {"mate_patterns", shared + "/lichess_study_lichess-practice-checkmate-patterns-i_by_arex_2017.01.22.pgn"},
        {"fork", shared + "/lichess_study_lichess-practice-the-fork_by_arex_2017.01.29.pgn"},
        {"mate_in_2", shared + "/mate_in_2.pgn"},
    };
    const char* recordTo = std::getenv("QUENDRIC_RECORD_CONVERT_OUTPUT");
    for (const ConvertCase& c : cases) {
        if (!fs::exists(c.input)) {
            // The real files from other projects sit beside a checkout, not in it.
            if (c.input.rfind(shared, 0) == 0) {
                std::cout << "skipped " << c.name << ": no shared data at " << shared << "\n";
                continue;
            }
            ADD_FAILURE() << "no input at " << c.input;
            continue;
        }
        const std::string record = ConvertRecord(c.input);
        const std::string expectedPath = own + "/expected/" + c.name + ".txt";
        if (recordTo != nullptr) {
            WriteBytes(std::string(recordTo) + "/" + c.name + ".txt", record);
            continue;
        }
        const std::string expected = ReadBytes(expectedPath);
        ASSERT_FALSE(expected.empty()) << "no record at " << expectedPath;
        if (record == expected) continue;
        std::size_t at = 0;
        while (at < record.size() && at < expected.size() && record[at] == expected[at]) ++at;
        ADD_FAILURE() << c.name << " differs from byte " << at << ": expected \"" << expected.substr(at, 80)
                      << "\", written \"" << record.substr(at, 80) << "\"";
    }
}

}  // namespace
}  // namespace quendric::test
