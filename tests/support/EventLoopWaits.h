#pragma once

// Waiting in tests that need Qt's event loop to run: sockets, timers, modal windows.

#include <functional>

namespace quendric::test {

// Runs the event loop until the condition holds, for at most timeoutMs; false if it never did.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
// Runs the event loop for a while, for things that must not happen.
void Settle(int ms = 50);

}  // namespace quendric::test
