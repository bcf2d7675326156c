/*
 * Turns signals into handler calls on the event loop through a socket pair: InterruptSignals gets
 * one end, and a notifier watches the other.
 */
#include "match/CInterruptWatch.h"

#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

namespace quendric {

CInterruptWatch::CInterruptWatch(std::function<void()> onSignal) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_fds) != 0) return;
    m_notifier = std::make_unique<QSocketNotifier>(m_fds[1], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this, handler = std::move(onSignal)] {
        char bytes[64];
        // The nonblocking read fails once the socket is empty, so signals waiting together give
        // one call.
        while (::read(m_fds[1], bytes, sizeof bytes) > 0) {
        }
        if (handler) handler();
    });
    InterruptSignals::WakeThrough(m_fds[0]);
}

CInterruptWatch::~CInterruptWatch() {
    // Withdrawn first, so that no signal uses a closed descriptor.
    InterruptSignals::WakeThrough(-1);
    m_notifier.reset();
    for (const int fd : m_fds)
        if (fd >= 0) ::close(fd);
}

}  // namespace quendric
