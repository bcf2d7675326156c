// Kept apart from TestPorts.cpp, which the fuzz target builds without GoogleTest.
#include "tests/support/TestPorts.h"

#include <gtest/gtest.h>

namespace quendric::test {

void PlayAll(TestGame& t, const MoveList& moves) {
    for (const auto& m : moves) ASSERT_EQ(t.Move(m.first, m.second), 0) << m.first << "-" << m.second;
}

}  // namespace quendric::test
