/*
 * Checks that functions handed to the engine adapter run from the scheduler's tick: a frame
 * callback in each tick, an async call once. The count of live engine objects shows whether the
 * object behind a call stays or goes.
 */
#include "libQorSDK/core/internal/QorEngineAdapter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Object.h"
#include "engine/Scheduler.h"

namespace {

class QorEngineAdapterTest : public ::testing::Test {
protected:
    void tick() { engine::Scheduler::shared().tick(1.0f / 60.0f); }
};

TEST_F(QorEngineAdapterTest, AFrameCallbackRunsInEveryTick) {
    int calls = 0;
    QorEngineAdapter::SetupCallbackOnFrame([&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 5; ++i) {
        tick();
    }
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(engine::liveObjectCount(), 1u);
}

TEST_F(QorEngineAdapterTest, AnAsyncCallRunsOnceAtTheNextTickAndItsCallerGoes) {
    int calls = 0;
    auto capture = std::make_shared<int>(0);
    std::weak_ptr<int> watch = capture;
    QorEngineAdapter::AsyncCall([&calls, capture] { ++calls; });
    // From here the queued function holds the only reference, so watch expires exactly when that
    // function is destroyed.
    capture.reset();
    EXPECT_EQ(engine::liveObjectCount(), 1u);
    EXPECT_EQ(calls, 0);
    tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::liveObjectCount(), 0u);
    EXPECT_TRUE(watch.expired());
    tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(QorEngineAdapterTest, AnAsyncCallMadeDuringATickWaitsForTheNext) {
    int calls = 0;
    // The inner call is queued while the first tick is running, so that tick must not reach it.
    QorEngineAdapter::AsyncCall([&calls] { QorEngineAdapter::AsyncCall([&calls] { ++calls; }); });
    tick();
    EXPECT_EQ(calls, 0);
    tick();
    EXPECT_EQ(calls, 1);
}

}  // namespace
