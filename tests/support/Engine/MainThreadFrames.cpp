/*
 * Steps the SDK's messages and the scheduler together, and repeats that while a test waits for a
 * condition.
 */
#include "MainThreadFrames.h"

#include <thread>

#include "engine/Scheduler.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace testing_support {

void RunFrame() {
    QorSDKUtil::getInstance()->HandleMessages();
    engine::Scheduler::shared().tick(1.0f / 60.0f);
}

bool RunFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is asked before the clock, so an answer that came in the last frame still
    // counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testing_support
