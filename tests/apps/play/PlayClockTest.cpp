// kq_play's clock: the game's time follows the frames played, never how fast they run.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/play/PlayClock.h"
#include "apps/play/PlayRunner.h"
#include "apps/play/PlayScript.h"
#include "support/FakeClock.h"
#include "support/TempDir.h"

namespace {

using testing_support::FakeClock;

TEST(PlayClockTest, StartsAtTheClockInUseAndMovesOnASecondEverySixtyFrames) {
    // The fake stands in for the machine's clock: wall time, boot time and the offset of local
    // time, in seconds. It must be made first, as PlayClock takes its starting values from the
    // clock in use.
    FakeClock machine(1700000000, 500, 3600);
    {
        PlayClock clock;
        EXPECT_EQ(&KQClock::Get(), &clock);
        machine.Advance(3600);  // read once: the machine's time no longer counts
        // 59 frames are one short of a second, so neither time may move yet; the sixtieth frame
        // moves both by one.
        for (int frame = 0; frame < 59; ++frame) {
            clock.Frame();
        }
        EXPECT_EQ(clock.WallSeconds(), 1700000000);
        EXPECT_EQ(clock.BootSeconds(), 500);
        clock.Frame();
        EXPECT_EQ(clock.WallSeconds(), 1700000001);
        EXPECT_EQ(clock.BootSeconds(), 501);
        EXPECT_EQ(clock.LocalOffsetSeconds(), 3600);
    }
    // Leaving the inner scope destroys the play clock, which hands the game back to the clock used
    // before.
    EXPECT_EQ(&KQClock::Get(), &machine);
}

TEST(PlayClockTest, TheRunnersGameSeesTwoSecondsInOneHundredAndTwentyFrames) {
    FakeClock machine(1700000000);
    testing_support::TempDir dir;
    std::ostringstream lines;
    PlayRunner runner(lines);
    std::string error;
    ASSERT_TRUE(runner.Start(KQ_DEMO_ASSET_ROOT, dir.file("writable"), 320, 480, 1, error))
        << error;
    const int64_t started = KQClock::Get().WallSeconds();
    EXPECT_EQ(started, 1700000000);
    // Ten minutes pass on the machine, but only the 120 frames count: 120 / 60 = 2 seconds.
    machine.Advance(600);
    const auto commands = ParsePlayScript("wait 120\n", error);
    ASSERT_TRUE(commands) << error;
    ASSERT_TRUE(runner.Run(*commands, error)) << error;
    EXPECT_EQ(KQClock::Get().WallSeconds(), started + 2);
    runner.Stop();
    EXPECT_EQ(&KQClock::Get(), &machine);
}

}  // namespace
