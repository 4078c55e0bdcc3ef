/*
 * Checks the mutex between threads: acquire(false) tries and reports at once, acquire(true) waits,
 * and QorGuard holds it for a scope. Signals and joins fix the order, so each try happens while
 * the holder's state is known.
 */
#include "libQorSDK/core/internal/QorMutex.h"

#include <gtest/gtest.h>

#include <thread>

#include "libQorSDK/core/internal/QorConditionVariable.h"

namespace {

// Tries the mutex from another thread and puts it back when taken.
bool TakenFromAnotherThread(QorMutex& mutex) {
    bool taken = false;
    // The try needs a thread of its own because the caller may be the holder; the join makes the
    // result readable.
    std::thread other([&] {
        taken = mutex.acquire(false);
        if (taken) {
            mutex.release();
        }
    });
    other.join();
    return taken;
}

TEST(QorMutexTest, TryAcquireFailsWhileAnotherThreadHoldsIt) {
    QorMutex mutex;
    QorConditionVariable held(true, false);
    QorConditionVariable done(true, false);
    std::thread holder([&] {
        mutex.acquire(true);
        // Signalled only once the mutex is held, so the main thread cannot try too early.
        held.signal();
        done.block();
        mutex.release();
    });
    held.block();
    EXPECT_FALSE(mutex.acquire(false));
    done.signal();
    holder.join();
    EXPECT_TRUE(mutex.acquire(false));
    mutex.release();
}

TEST(QorMutexTest, GuardHoldsTheMutexForItsScope) {
    QorMutex mutex;
    {
        QorGuard guard(mutex);
        EXPECT_FALSE(TakenFromAnotherThread(mutex));
    }
    EXPECT_TRUE(TakenFromAnotherThread(mutex));
}

TEST(QorMutexTest, BlockingAcquireWaitsForTheRelease) {
    QorMutex mutex;
    int counter = 0;
    auto add = [&] {
        for (int i = 0; i < 10000; ++i) {
            QorGuard guard(mutex);
            // Without the guard, increments of this plain int could overlap and the sum fall short
            // of 20000.
            ++counter;
        }
    };
    std::thread first(add);
    std::thread second(add);
    first.join();
    second.join();
    EXPECT_EQ(counter, 20000);
}

}  // namespace
