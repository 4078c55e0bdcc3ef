// What the world progress record's operations share: the guard of a change and the clock.

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Runtime/KQUserData.h"

ScopeGuard KQUserData::GuardChange() {
    CheckDataDigest();
    return ScopeGuard([this] { OnDataUpdated(); });
}

int32_t KQUserData::NowSeconds() {
    return static_cast<int32_t>(KQClock::Get().WallSeconds());
}
