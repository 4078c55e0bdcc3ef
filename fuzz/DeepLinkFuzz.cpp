// A deep link as the platform hands it in (the type up to the first newline, the data after
// it), for a bound player whose campaign rewards are allowed: the link is made, kept in the
// settings and run at once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkManager.h"
#include "fuzz/FuzzSupport.h"
#include "support/Runtime/FakeGameRuntime.h"
#include "support/Runtime/FakeRuntimeParts.h"
#include "support/Runtime/MemoryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    const std::string input = fuzz_support::Bytes(data, size);
    const size_t newline = input.find('\n');
    const std::string type = input.substr(0, newline);
    const std::string link = newline == std::string::npos ? "" : input.substr(newline + 1);

    testing_support::FakeGameRuntimeScope scope;
    testing_support::FakeGameRuntime& runtime = *scope.runtime;
    testing_support::MemoryStore settingsStore;
    testing_support::MemoryStore recordStore;
    runtime.setting = KQSetting::Create();
    runtime.setting->Init(&settingsStore);
    runtime.userData = KQUserData::Create();
    if (!runtime.userData->InitWithExistJson(&recordStore, KQUserData::Create()->toJSON())) {
        fuzz_support::Finding("a fresh progress record does not load");
    }
    runtime.rewardLogic =
        std::make_shared<testing_support::FakeRewardLogic>(testing_support::NewCallJournal());
    runtime.userInited = true;

    KQDeepLinkManager* manager = KQDeepLinkManager::getInstance();
    manager->initialize(type, link);
    if (manager->hasTaskToExecute() || !runtime.setting->GetDeepLinkType().empty()) {
        fuzz_support::Finding("a link for a bound player did not run at once");
    }
    return 0;
}
