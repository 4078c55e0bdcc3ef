#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/Runtime/FakeGameRuntime.h"
#include "support/Runtime/MemoryStore.h"

namespace {

// Links handed in by platform threads at the same time reach the settings only when the main
// thread drains its queue; the last one drained is the one kept.
TEST(KQDeepLinkManagerThreadTest, LinksFromPlatformThreadsOnlyQueueForTheMainThread) {
    testing_support::FakeGameRuntimeScope scope;
    testing_support::MemoryStore store;
    scope.runtime->setting = KQSetting::Create();
    scope.runtime->setting->Init(&store);

    std::vector<std::thread> platform;
    for (int i = 1; i <= 3; ++i) {
        platform.emplace_back([i] {
            for (int campaign = 0; campaign < 20; ++campaign) {
                KQDeepLinkManager::PostInitialize(
                    "welcome_back", std::to_string(i) + "/" + std::to_string(campaign));
            }
        });
    }
    for (std::thread& thread : platform) {
        thread.join();
    }
    EXPECT_EQ(scope.runtime->setting->GetDeepLinkType(), "");

    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_EQ(scope.runtime->setting->GetDeepLinkType(), "welcome_back");
    EXPECT_EQ(scope.runtime->setting->GetDeepLinkData().substr(1), "/19");
    EXPECT_TRUE(KQDeepLinkManager::getInstance()->hasTaskToExecute());
}

}  // namespace
