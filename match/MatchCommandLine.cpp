#include "match/MatchCommandLine.h"

#include "match/CInterruptWatch.h"
#include "match/CMatchRunner.h"
#include "match/MatchMerge.h"

#include <QCoreApplication>

namespace quendric {

int RunMatchCommandLine(int argc, char* argv[], const std::vector<std::string>& arguments, std::ostream& out,
                        std::ostream& err) {
    const MatchOptionsRead read = ParseMatchOptions(arguments);
    if (!read.options) {
        err << "quendric: " << read.error << "\n";
        return 2;
    }
    QCoreApplication app(argc, argv);
    CMatchRunner runner(*read.options, out, err);
    if (!runner.Prepare()) return 1;
    // An engine that ends after the signal (killed with this program's group, say) ended
    // because of it, not by losing: the runner asks before it counts a failure.
    runner.SetInterruptPending([] { return CInterruptWatch::Pending(); });
    const CInterruptWatch watch([&runner] { runner.Interrupt(); });
    int status = 0;
    runner.Run([&status](int code) {
        status = code;
        QCoreApplication::exit(code);
    });
    app.exec();
    return status;
}

int RunMatchMergeCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const MergeOptionsRead read = ParseMergeOptions(arguments);
    if (!read.options) {
        err << "quendric: " << read.error << "\n";
        return 2;
    }
    return RunMatchMerge(*read.options, out, err);
}

}  // namespace quendric
