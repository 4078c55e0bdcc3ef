/*
 * Checks the system clock against the machine's time, and that a FakeClock replaces the clock
 * KQClock::Get returns for as long as it lives, giving back the previous one when destroyed.
 */
#include "Classes/Base/KQClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "support/FakeClock.h"

namespace {

using testing_support::FakeClock;

TEST(KQClockTest, SystemClockFollowsTheMachine) {
    // Read before and after, so the test holds even when the second changes in between.
    const int64_t before = std::time(nullptr);
    const int64_t now = KQClock::Get().WallSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, std::time(nullptr));
    EXPECT_GT(KQClock::Get().BootSeconds(), 0);
    // Real zones lie within UTC-12 and UTC+14.
    EXPECT_LE(std::abs(KQClock::Get().LocalOffsetSeconds()), 14 * 3600);
}

TEST(KQClockTest, FakeClockIsInUseWhileItLivesAndNestsBack) {
    const KQClock* system = &KQClock::Get();
    {
        FakeClock outer(100, 10, 3600);
        EXPECT_EQ(&KQClock::Get(), &outer);
        {
            FakeClock inner(200);
            EXPECT_EQ(KQClock::Get().WallSeconds(), 200);
        }
        EXPECT_EQ(&KQClock::Get(), &outer);
        // Advance moves wall and boot time together (100 to 105, 10 to 15) and leaves the zone
        // offset alone.
        outer.Advance(5);
        EXPECT_EQ(KQClock::Get().WallSeconds(), 105);
        EXPECT_EQ(KQClock::Get().BootSeconds(), 15);
        EXPECT_EQ(KQClock::Get().LocalOffsetSeconds(), 3600);
    }
    EXPECT_EQ(&KQClock::Get(), system);
}

}  // namespace
