#include "games/InterruptSignals.h"

#include <csignal>

namespace quendric {

namespace {

volatile std::sig_atomic_t g_received = 0;

constexpr int kNoted[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_before[sizeof kNoted / sizeof kNoted[0]];
struct sigaction g_pipeBefore;

extern "C" void NoteSignal(int number) {
    if (g_received == 0) g_received = number;
}

}  // namespace

InterruptSignals::InterruptSignals() {
    g_received = 0;
    struct sigaction noted {};
    noted.sa_handler = NoteSignal;
    sigemptyset(&noted.sa_mask);
    // Restarted: the reads and writes in progress go on, and the job looks between two steps.
    noted.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < sizeof kNoted / sizeof kNoted[0]; ++i) ::sigaction(kNoted[i], &noted, &g_before[i]);
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    sigemptyset(&ignored.sa_mask);
    ::sigaction(SIGPIPE, &ignored, &g_pipeBefore);
}

InterruptSignals::~InterruptSignals() {
    for (std::size_t i = 0; i < sizeof kNoted / sizeof kNoted[0]; ++i) ::sigaction(kNoted[i], &g_before[i], nullptr);
    ::sigaction(SIGPIPE, &g_pipeBefore, nullptr);
}

int InterruptSignals::Received() { return g_received; }

}  // namespace quendric
