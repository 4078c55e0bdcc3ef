// What the world progress record's operations share: the guard of a change and the clocks.

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

// Checks the digest before the change and runs OnDataUpdated when the returned guard ends. Callers
// must hold it in a named local declared before the first write; a discarded temporary would end
// at once, ahead of the change.
ScopeGuard KQUserData::GuardChange() {
    CheckDataDigest();
    return ScopeGuard([this] { OnDataUpdated(); });
}

int32_t KQUserData::NowSeconds() {
    return static_cast<int32_t>(KQClock::Get().WallSeconds());
}

// Without a runtime the device's wall clock stands in for the server's.
int32_t KQUserData::ServerSeconds() {
    const auto runtime = KQGameRuntime::GetInstance();
    return static_cast<int32_t>(runtime ? runtime->GetServerTime() : KQClock::Get().WallSeconds());
}

int32_t KQUserData::TryServerSeconds() {
    const auto runtime = KQGameRuntime::GetInstance();
    return static_cast<int32_t>(runtime ? runtime->TryGetServerTime()
                                        : KQClock::Get().WallSeconds());
}
