/*
 * Runs a match or a merge from command line arguments and returns the exit status. For a match it
 * sets up a Qt event loop without windows, starts the runner on it, and polls a flag set by SIGINT
 * or SIGTERM so that the runner is interrupted from the loop and not from the handler.
 */
#include "match/MatchCommandLine.h"

#include "match/CMatchRunner.h"
#include "match/MatchMerge.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>

namespace quendric {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) { g_interrupted = 1; }

}  // namespace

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
    g_interrupted = 0;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    // A signal handler may only set a flag; the event loop looks at it.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &runner, [&runner] {
        if (g_interrupted) {
            // Cleared first, so one signal leads to one Interrupt.
            g_interrupted = 0;
            runner.Interrupt();
        }
    });
    watch.start(50);
    int status = 0;
    runner.Run([&status](int code) {
        status = code;
        QCoreApplication::exit(code);
    });
    app.exec();
    // From here a signal has its default effect again, as no timer reads the flag any more.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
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
