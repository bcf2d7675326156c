#include "games/InterruptSignals.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace quendric {

namespace {

volatile std::sig_atomic_t g_received = 0;
volatile std::sig_atomic_t g_wakeFd = -1;

constexpr int kNoted[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kNotedCount = sizeof kNoted / sizeof kNoted[0];
struct sigaction g_before[kNotedCount];
bool g_installed[kNotedCount];
struct sigaction g_pipeBefore;

// Only what a signal handler may do: set a flag and write one byte, errno left as it was.
extern "C" void NoteSignal(int number) {
    const int savedErrno = errno;
    if (g_received == 0) g_received = number;
    const int fd = g_wakeFd;
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

InterruptSignals::InterruptSignals() {
    g_received = 0;
    struct sigaction noted {};
    noted.sa_handler = NoteSignal;
    sigemptyset(&noted.sa_mask);
    // Restarted: the reads and writes in progress go on, and the job looks between two steps.
    noted.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < kNotedCount; ++i) {
        g_installed[i] = false;
        if (::sigaction(kNoted[i], nullptr, &g_before[i]) != 0 || g_before[i].sa_handler == SIG_IGN) continue;
        g_installed[i] = ::sigaction(kNoted[i], &noted, nullptr) == 0;
    }
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    sigemptyset(&ignored.sa_mask);
    ::sigaction(SIGPIPE, &ignored, &g_pipeBefore);
}

InterruptSignals::~InterruptSignals() {
    for (std::size_t i = 0; i < kNotedCount; ++i)
        if (g_installed[i]) ::sigaction(kNoted[i], &g_before[i], nullptr);
    ::sigaction(SIGPIPE, &g_pipeBefore, nullptr);
    g_wakeFd = -1;
}

int InterruptSignals::Received() { return g_received; }

void InterruptSignals::WakeThrough(int fd) { g_wakeFd = fd; }

}  // namespace quendric
