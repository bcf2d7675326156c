#include "tests/support/EventLoopWaits.h"

#include <QEventLoop>
#include <QTimer>

namespace quendric::test {

// Blocks in the event loop as the program does, so that sockets and pipes are read the moment
// their data arrives, and looks at the condition every few milliseconds.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    if (condition()) return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return condition();
}

void Settle(int ms) { WaitUntil([] { return false; }, ms); }

}  // namespace quendric::test
