#pragma once
// SIGINT, SIGTERM and SIGHUP, seen on the event loop: while the object lives, each signal calls
// its handler on the thread's event loop as soon as it gets there (InterruptSignals notes them).
#include "games/InterruptSignals.h"

#include <functional>
#include <memory>

class QSocketNotifier;

namespace quendric {

class CInterruptWatch {
public:
    explicit CInterruptWatch(std::function<void()> onSignal);
    // The signals' earlier handlers come back.
    ~CInterruptWatch();
    CInterruptWatch(const CInterruptWatch&) = delete;
    CInterruptWatch& operator=(const CInterruptWatch&) = delete;

    // A signal arrived since the watch began, handled or not yet.
    static bool Pending() { return InterruptSignals::Received() != 0; }

private:
    int m_fds[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    InterruptSignals m_signals;
};

}  // namespace quendric
