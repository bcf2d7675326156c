#pragma once

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace quendric::test {

// Runs the event loop (blocking in it as the program does, so that output is read the moment it
// arrives) until done() or the time is up; returns done().
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    if (done()) return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return done();
}

// Runs the event loop for a while.
inline void Spin(int ms) {
    WaitUntil([] { return false; }, ms);
}

}  // namespace quendric::test
