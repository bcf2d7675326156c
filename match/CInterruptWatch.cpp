#include "match/CInterruptWatch.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace quendric {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;
volatile std::sig_atomic_t g_wakeFd = -1;

// A signal handler may only set a flag and write a byte; the event loop reads the byte.
void OnInterrupt(int) {
    g_interrupted = 1;
    const int fd = g_wakeFd;
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
}

}  // namespace

CInterruptWatch::CInterruptWatch(std::function<void()> onSignal) {
    g_interrupted = 0;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_fds) == 0) {
        g_wakeFd = m_fds[0];
        m_notifier = std::make_unique<QSocketNotifier>(m_fds[1], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this, handler = std::move(onSignal)] {
            char bytes[64];
            while (::read(m_fds[1], bytes, sizeof bytes) > 0) {
            }
            if (handler) handler();
        });
    }
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
}

CInterruptWatch::~CInterruptWatch() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    g_wakeFd = -1;
    m_notifier.reset();
    for (const int fd : m_fds)
        if (fd >= 0) ::close(fd);
}

bool CInterruptWatch::Pending() { return g_interrupted != 0; }

}  // namespace quendric
