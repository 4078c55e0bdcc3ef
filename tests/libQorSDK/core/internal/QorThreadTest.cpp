#include "libQorSDK/core/internal/QorThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "libQorSDK/core/internal/QorConditionVariable.h"
#include "support/LogCapture.h"

namespace {

// What a run shares with its test; it lives outside the thread object, so a run may
// still use it while the object is being destroyed.
struct RunControl {
    QorConditionVariable entered{true, false};
    QorConditionVariable release{true, false};
    std::atomic<bool> finished{false};
    void* seenParameter = nullptr;
    void* seenThreadParam = nullptr;
};

// Reports entry, waits for the release, and returns 42.
class GatedThread : public QorThread {
public:
    explicit GatedThread(RunControl& control) : m_kControl(control) {}
    ~GatedThread() override = default;

    void* run(void* parameter) override {
        RunControl& control = m_kControl;
        control.seenParameter = parameter;
        control.seenThreadParam = getThreadFuncParam();
        control.entered.signal();
        control.release.block();
        control.finished = true;
        return reinterpret_cast<void*>(std::intptr_t{42});
    }

private:
    RunControl& m_kControl;
};

// Waits (briefly, bounded) until some log line contains the fragment.
bool AwaitLogLine(const testing_support::LogCapture& log, const char* fragment) {
    for (int i = 0; i < 2000; ++i) {
        if (log.contains(fragment)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(QorThreadTest, StartPassesTheParameterAndWaitReturnsTheResult) {
    RunControl control;
    GatedThread thread(control);
    int parameter = 0;
    ASSERT_TRUE(thread.start(&parameter));
    EXPECT_EQ(thread.getThreadFuncParam(), &parameter);
    control.release.signal();
    EXPECT_EQ(thread.wait(), 42);
    EXPECT_TRUE(control.finished);
    EXPECT_EQ(control.seenParameter, &parameter);
    EXPECT_EQ(control.seenThreadParam, &parameter);
    // The join is spent: a second wait returns at once.
    EXPECT_EQ(thread.wait(), 0);
}

TEST(QorThreadTest, WaitOnNeverStartedOrDetachedThreadReturnsAtOnce) {
    RunControl control;
    GatedThread never(control);
    EXPECT_EQ(never.wait(), 0);

    GatedThread detached(control);
    detached.detach();
    ASSERT_TRUE(detached.start(nullptr));
    control.entered.block();
    EXPECT_EQ(detached.wait(), 0);
    EXPECT_FALSE(control.finished);
    control.release.signal();
    // Keep the object until run is over; the thread never touches it afterwards.
    while (!control.finished) {
        QorThread::sleep(100);
    }
}

TEST(QorThreadTest, StopLetsARunningThreadGoOn) {
    RunControl control;
    GatedThread thread(control);
    ASSERT_TRUE(thread.start(nullptr));
    control.entered.block();
    thread.stop();
    EXPECT_EQ(thread.wait(), 0);
    control.release.signal();
    while (!control.finished) {
        QorThread::sleep(100);
    }
}

TEST(QorThreadTest, StartWhileStartedIsRefused) {
    testing_support::LogCapture log;
    RunControl control;
    GatedThread thread(control);
    ASSERT_TRUE(thread.start(nullptr));
    EXPECT_FALSE(thread.start(nullptr));
    EXPECT_TRUE(log.contains("QorThread: start while a started thread", 2));
    control.release.signal();
    EXPECT_EQ(thread.wait(), 42);
    // Once waited for, the object can start again.
    ASSERT_TRUE(thread.start(nullptr));
    EXPECT_EQ(thread.wait(), 42);
}

TEST(QorThreadTest, DestructorJoinsAStillRunningThread) {
    testing_support::LogCapture log;
    RunControl control;
    auto thread = std::make_unique<GatedThread>(control);
    ASSERT_TRUE(thread->start(nullptr));
    control.entered.block();

    std::atomic<bool> finishedWhenDestroyed{false};
    std::thread destroyer([&] {
        thread.reset();
        finishedWhenDestroyed = control.finished.load();
    });
    // The destructor has begun while run still waits; a detaching destructor would return now.
    ASSERT_TRUE(AwaitLogLine(log, "QorThread: destroyed while its thread still runs; joining it"));
    control.release.signal();
    destroyer.join();
    EXPECT_TRUE(finishedWhenDestroyed);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, 2);
}

TEST(QorThreadTest, DestructorAfterWaitIsQuiet) {
    testing_support::LogCapture log;
    RunControl control;
    {
        GatedThread thread(control);
        ASSERT_TRUE(thread.start(nullptr));
        control.release.signal();
        EXPECT_EQ(thread.wait(), 42);
    }
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
