// What the world progress record's operations share: the runtime's objects they ask, the
// guard of a change and the clock.

#include <utility>

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/KQUserData.h"

void KQUserData::SetLevelLogic(std::weak_ptr<const KQLevelLogic> levelLogic) {
    m_pLevelLogic = std::move(levelLogic);
}

void KQUserData::SetItemTable(std::shared_ptr<const KQItemTable> itemTable) {
    m_pItemTable = std::move(itemTable);
}

void KQUserData::SetCrystalStoreLogic(std::weak_ptr<KQCrystalStoreLogic> crystalStoreLogic) {
    m_pCrystalStoreLogic = std::move(crystalStoreLogic);
}

void KQUserData::SetWorldMapSource(std::function<KQWorldMapLayerBase*()> worldMapSource) {
    m_fnWorldMapSource = std::move(worldMapSource);
}

ScopeGuard KQUserData::GuardChange() {
    CheckDataDigest();
    return ScopeGuard([this] { OnDataUpdated(); });
}

int32_t KQUserData::NowSeconds() {
    return static_cast<int32_t>(KQClock::Get().WallSeconds());
}
