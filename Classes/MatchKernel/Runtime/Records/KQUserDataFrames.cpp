// The avatar frames of the world progress record: frames owned, the one shown and the largest
// frame id of the store the player has seen.

#include <algorithm>

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEconomyTables.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The largest frame id of the store; 0, logged, while the runtime has no store table.
int32_t MaxFrameIdOfStore(const char* caller) {
    const auto runtime = KQGameRuntime::GetInstance();
    const auto table = runtime != nullptr ? runtime->GetEventStoreTable() : nullptr;
    if (table == nullptr) {
        QorLog(2, "KQUserData::%s, no event store table", caller);
        return 0;
    }
    return table->getMaxId();
}

}  // namespace

bool KQUserData::HasAvatarFrame(int32_t frameId) const {
    return m_avatarFrames.m_mapFrames.contains(frameId);
}

void KQUserData::BoughtFrames(int32_t frameId) {
    ScopeGuard guard = GuardChange();
    if (frameId > 0) {
        m_avatarFrames.m_mapFrames[frameId] = true;
    }
}

bool KQUserData::IsFrameBought(int32_t frameId) const {
    const auto found = m_avatarFrames.m_mapFrames.find(frameId);
    return found != m_avatarFrames.m_mapFrames.end() && found->second;
}

void KQUserData::SetCurAvatarFrame(int32_t frameId) {
    ScopeGuard guard = GuardChange();
    m_iCurFrame = frameId;
    m_iCurFrameTime = ServerSeconds();
}

bool KQUserData::IsFrameStoreNew() const {
    return m_iMaxFrameIdInStore < MaxFrameIdOfStore("IsFrameStoreNew");
}

void KQUserData::SetFrameStoreOpened() {
    ScopeGuard guard = GuardChange();
    m_iMaxFrameIdInStore = std::max(m_iMaxFrameIdInStore, MaxFrameIdOfStore("SetFrameStoreOpened"));
}
