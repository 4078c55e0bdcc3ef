#pragma once
// Frames of the main thread as the game runs them, for tests of work that comes back from
// other threads: a frame drains the SDK's message queue, then ticks the engine's scheduler
// by 1/60 s.
//
//   ASSERT_TRUE(RunFramesUntil([&] { return answered; }));

#include <chrono>
#include <functional>

namespace testing_support {

void RunFrame();
// Runs frames (a millisecond apart) until done answers true or the limit passes; whether
// done held. Bounded, so that a lost reply fails the test instead of hanging it.
bool RunFramesUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace testing_support
