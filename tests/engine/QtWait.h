#pragma once

#include "tests/support/EventLoopWaits.h"

namespace quendric::test {

// Runs the event loop for a while.
inline void Spin(int ms) { Settle(ms); }

}  // namespace quendric::test
