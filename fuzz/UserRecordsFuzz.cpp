// The records kept in the local database and copied from the game server: the player's
// progress (KQUserData::Init over its store, merged into another copy of the same player, and
// the event server's balloon data read into it), the settings with their A/B group keys, the
// archive version, the dynamic and server configurations. Each reads the same stored text.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Classes/MatchKernel/Runtime/Core/KQABGroupKey.h"
#include "Classes/MatchKernel/Runtime/Core/KQDynamicConfig.h"
#include "Classes/MatchKernel/Runtime/Core/KQServerConfig.h"
#include "Classes/MatchKernel/Runtime/Records/KQArchiveVersion.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "fuzz/FuzzSupport.h"
#include "libQorSDK/core/internal/JsonStreaming.h"
#include "support/Runtime/MemoryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    const std::string text = fuzz_support::Bytes(data, size);

    const Json::Value value = JsonStreaming::GetEmptyStreaming().fromJsonStream(text);

    testing_support::MemoryStore progressStore(text);
    const std::shared_ptr<KQUserData> progress = KQUserData::Create();
    progress->Init(&progressStore);
    const std::shared_ptr<KQUserData> ownCopy = KQUserData::Create();
    ownCopy->SetSocialUserId(progress->GetSocialUserId());
    ownCopy->MergeWithUserData(progress);
    progress->SetBalloonEventData(value);

    testing_support::MemoryStore settingStore(text);
    const std::shared_ptr<KQSetting> setting = KQSetting::Create();
    setting->Init(&settingStore);
    KQABGroupKey groupKeys;
    groupKeys.Init(setting);

    testing_support::MemoryStore configStore(text);
    DYNAMIC_CONFIG dynamicConfig;
    dynamicConfig.Init(&configStore);

    KQArchiveVersion version;
    version.Parse(value);
    SERVER_CONFIG serverConfig;
    serverConfig.Parse(value);
    return 0;
}
