/*
 * Checks how many blocked threads a signal releases when the event resets itself (first
 * constructor argument false) and when it stays signalled (true); the second argument says whether
 * it starts signalled. Each Blocker runs one block call on its own thread, and the tests wait on
 * its future, briefly to see that it is held or with a long bound to see it released.
 */
#include "libQorSDK/core/internal/QorConditionVariable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

using namespace std::chrono_literals;

// A block on another thread; done() tells whether it has returned within the time.
class Blocker {
public:
    // The launch policy forces a real thread; a deferred call would never report ready. The event
    // is held by reference, so it must be declared before its Blocker and outlive it.
    explicit Blocker(QorConditionVariable& event)
        : m_kResult(std::async(std::launch::async, [&event] { return event.block(); })) {}

    bool returnsWithin(std::chrono::milliseconds time) {
        return m_kResult.wait_for(time) == std::future_status::ready;
    }
    // get() uses up the future, so call this once and do not call returnsWithin afterwards.
    bool result() { return m_kResult.get(); }

private:
    // The destructor of a future from std::async waits for its thread, so a block that is never
    // released hangs the test instead of merely failing it.
    std::future<bool> m_kResult;
};

// Long enough for a wrongly released block to return; short enough to keep tests quick.
constexpr auto kStillWaiting = 30ms;
// A bound that a correctly released block never comes near.
constexpr auto kReleased = 5s;

TEST(QorConditionVariableTest, AutoResetSignalledTwiceReleasesOneBlock) {
    QorConditionVariable event(false, false);
    EXPECT_TRUE(event.signal());
    // The signal is a state and not a count: the second one adds nothing, and the first block uses
    // it up.
    EXPECT_TRUE(event.signal());
    EXPECT_TRUE(event.block());

    Blocker second(event);
    EXPECT_FALSE(second.returnsWithin(kStillWaiting));
    EXPECT_TRUE(event.signal());
    ASSERT_TRUE(second.returnsWithin(kReleased));
    EXPECT_TRUE(second.result());
}

TEST(QorConditionVariableTest, InitiallySignalledAutoResetReleasesOneBlock) {
    QorConditionVariable event(false, true);
    EXPECT_TRUE(event.block());
    Blocker second(event);
    EXPECT_FALSE(second.returnsWithin(kStillWaiting));
    event.signal();
    EXPECT_TRUE(second.returnsWithin(kReleased));
}

TEST(QorConditionVariableTest, ManualResetStaysSignalledUntilUnsignal) {
    QorConditionVariable event(true, false);
    EXPECT_TRUE(event.signal());
    EXPECT_TRUE(event.block());
    EXPECT_TRUE(event.block());
    EXPECT_TRUE(event.unsignal());

    Blocker waiting(event);
    EXPECT_FALSE(waiting.returnsWithin(kStillWaiting));
    event.signal();
    ASSERT_TRUE(waiting.returnsWithin(kReleased));
    EXPECT_TRUE(waiting.result());
}

TEST(QorConditionVariableTest, ManualResetSignalReleasesEveryWaiter) {
    QorConditionVariable event(true, false);
    Blocker first(event);
    Blocker second(event);
    Blocker third(event);
    EXPECT_FALSE(first.returnsWithin(kStillWaiting));
    event.signal();
    EXPECT_TRUE(first.returnsWithin(kReleased));
    EXPECT_TRUE(second.returnsWithin(kReleased));
    EXPECT_TRUE(third.returnsWithin(kReleased));
}

TEST(QorConditionVariableTest, AutoResetReleasesOneWaiterPerSignal) {
    QorConditionVariable event(false, false);
    Blocker first(event);
    Blocker second(event);
    EXPECT_FALSE(first.returnsWithin(kStillWaiting));
    event.signal();
    // Exactly one of the two returns.
    while (!first.returnsWithin(1ms) && !second.returnsWithin(1ms)) {
    }
    // Both answers being equal would mean that none or both were released.
    EXPECT_NE(first.returnsWithin(kStillWaiting), second.returnsWithin(kStillWaiting));
    // Whichever thread is left is freed by this signal; the future of the other one stays ready,
    // so both checks hold in either case.
    event.signal();
    EXPECT_TRUE(first.returnsWithin(kReleased));
    EXPECT_TRUE(second.returnsWithin(kReleased));
}

}  // namespace
