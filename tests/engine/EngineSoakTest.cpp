// A hundred engine-against-engine games back to back on one board: every move the engines sent
// is played once, in order, no engine process is left behind, and memory does not grow.
#include "tests/engine/EngineSoak.h"
#include "tests/support/ProcessProbe.h"
#include "tests/engine/QtWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace quendric::test {
namespace {

TEST(EngineSoakTest, AHundredGamesKeepEveryMoveOnceLeaveNoProcessAndDoNotGrow) {
    ASSERT_TRUE(ChildProcesses().empty());
    auto soak = std::make_unique<EngineSoak>();
    std::string error;
    ASSERT_TRUE(soak->Start(QUENDRIC_TEST_ENGINE, error)) << error;
    std::vector<pid_t> engines = ChildProcesses();
    std::sort(engines.begin(), engines.end());
    ASSERT_EQ(engines.size(), 2u);

    long residentAfter10 = 0;
    for (int number = 0; number < 100; ++number) {
        ASSERT_TRUE(soak->PlayGame(number, error)) << error << "\n"
                                                   << soak->h.engines->Process(kWhite).Log().substr(0, 3000);
        ASSERT_EQ(soak->h.Moves(), EngineSoak::Game(number).moves) << "game " << number;
        if (number == 9) residentAfter10 = ResidentKb();
    }
    const long residentAfter100 = ResidentKb();
    std::printf("resident memory after game 10: %ld kB, after game 100: %ld kB\n", residentAfter10, residentAfter100);
    EXPECT_EQ(soak->h.MessagesStartingWith("Invalid move"), 0);
    EXPECT_EQ(soak->h.MessagesStartingWith("Illegal"), 0);
    std::vector<pid_t> still = ChildProcesses();
    std::sort(still.begin(), still.end());
    EXPECT_EQ(still, engines) << "an engine was restarted or another process was left";
    // Generous: bench_soak prints the figure itself.
    if (kResidentMemoryIsMeaningful) {
        EXPECT_LE(residentAfter100, residentAfter10 + residentAfter10 / 4 + 4096);
    }

    soak.reset();  // the window closes: both engines are ended
    EXPECT_TRUE(WaitUntil([] { return ChildProcesses().empty(); }, 5000))
        << ChildProcesses().size() << " engine processes left";
}

}  // namespace
}  // namespace quendric::test
