// Figures for the board window:
//   - process start to the first painted board, and resident memory at that moment, for the
//     real program started anew each run (on $DISPLAY when set, else off screen);
//   - the time of one Redraw of the board view, in this process.
#include "view/CQuendricView.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawn takes the environment as an argument; passing environ is how the variables set here
// with setenv reach the child.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Gives -1 when the process is gone or has no VmRSS line. The offset 6 skips the label, and atol
// passes over the blanks and stops at the unit.
long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Both figures stay at -1 until a start has reported its board; BenchStart tests firstPaintMs to
// tell a failed run.
struct StartFigures {
    double firstPaintMs = -1;
    long residentKb = -1;
};

// Runs the program once with its standard output on a pipe, stops the clock when the word
// "first-paint" arrives, then waits for the program to end.
StartFigures StartOnce() {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(QUENDRIC_PROGRAM), nullptr};
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QUENDRIC_PROGRAM, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own write end: while it is open, read never sees the end of the
    // stream, and a child that ends without reporting would leave the loop below waiting forever.
    close(out[1]);
    StartFigures figures;
    if (spawned != 0) {
        close(out[0]);
        return figures;
    }
    std::string seen;
    char buffer[256];
    ssize_t n = 0;
    // The text is gathered because one read may cut the word: "first-" and "paint" in two reads
    // are found only once joined.
    while (seen.find("first-paint") == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0)
        seen.append(buffer, static_cast<std::size_t>(n));
    if (seen.find("first-paint") != std::string::npos) {
        figures.firstPaintMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // Must come before waitpid, since a process that has been waited for has no entry under
        // /proc.
        figures.residentKb = ResidentKilobytes(pid);
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return figures;
}

// Sorts its own copy, so the caller's order stays. With an even count it takes the upper of the
// middle two: 1, 2, 3, 4 gives index 2, the value 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

void BenchStart() {
    setenv("QUENDRIC_EXIT_AFTER_FIRST_PAINT", "1", 1);
    std::vector<double> times;
    std::vector<double> memory;
    StartOnce();  // the first start warms the file cache
    for (int run = 0; run < 7; ++run) {
        const StartFigures figures = StartOnce();
        if (figures.firstPaintMs < 0) {
            std::printf("start run %d: the program did not report a painted board\n", run);
            continue;
        }
        times.push_back(figures.firstPaintMs);
        memory.push_back(static_cast<double>(figures.residentKb) / 1024.0);
    }
    // Cleared before BenchRedraw builds a view in this process, so that the setting applies to the
    // spawned programs alone.
    unsetenv("QUENDRIC_EXIT_AFTER_FIRST_PAINT");
    // With no times, min_element would return the end iterator, which must not be dereferenced
    // below.
    if (times.empty()) return;
    std::printf("process start to first painted board: median %.1f ms, best %.1f ms, worst %.1f ms (%zu runs)\n",
                Median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), times.size());
    std::printf("resident memory after start: median %.1f MB\n", Median(memory));
}

void BenchRedraw(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quendric::BoardGame board;
    quendric::CQuendricView view(board);
    view.InitialUpdate();
    view.PauseClockCommand();
    // Untimed rounds first, so that work done only on early redraws does not count in the figures.
    for (int i = 0; i < 50; ++i) view.Redraw();
    for (bool extended : {false, true}) {
        view.SetExtendedView(extended);
        constexpr int kRounds = 2000;
        std::vector<double> each;
        each.reserve(kRounds);
        for (int i = 0; i < kRounds; ++i) {
            const Clock::time_point t0 = Clock::now();
            view.Redraw();
            // The clock is read before push_back runs, so storing the figure is not part of the
            // measured time.
            each.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        std::printf("one Redraw, %s view: median %.0f us, worst %.0f us (%d redraws)\n",
                    extended ? "extended" : "normal", Median(each), *std::max_element(each.begin(), each.end()),
                    kRounds);
    }
}

}  // namespace

// The platform is settled first because both the spawned program and the QApplication made here
// take it from the environment. After this test at least one of the two variables is set, so the
// line printed below has a string to show.
int main(int argc, char* argv[]) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::printf("platform: %s\n", std::getenv("QT_QPA_PLATFORM") != nullptr ? std::getenv("QT_QPA_PLATFORM")
                                                                            : std::getenv("DISPLAY"));
    BenchStart();
    BenchRedraw(argc, argv);
    return 0;
}
