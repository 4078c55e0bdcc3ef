// The offers of the world progress record that a purchase result reads and clears: the special
// offer and weekend sale being bought, the exclusive offer and starter pack states and the
// crystal store entries the offers are sold as.

#include <cstddef>
#include <memory>
#include <vector>

#include "Classes/MatchKernel/Runtime/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The exclusive offer is sold as the store's third entry.
constexpr int32_t kExclusiveOfferEntryIndex = 2;
// The exclusive offer's states: 0 not ready, 1 ready, 2 effective.
constexpr int32_t kExclusiveOfferReady = 1;
constexpr int32_t kExclusiveOfferEffective = 2;

const CRYSTAL_STORE_ENTRY* CrystalStoreEntryAt(int32_t index, const char* caller) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQCrystalStoreLogic> logic =
        runtime ? runtime->GetCrystalStoreLogic() : nullptr;
    if (!logic) {
        QorLog(2, "KQUserData::%s, no crystal store logic", caller);
        return nullptr;
    }
    const std::vector<const CRYSTAL_STORE_ENTRY*> entries = logic->GetCrystalStoreEntries();
    if (index < 0 || static_cast<size_t>(index) >= entries.size() || !entries[index]) {
        QorLog(2, "KQUserData::%s, no crystal store entry %d of %zu", caller, index,
               entries.size());
        return nullptr;
    }
    return entries[index];
}

}  // namespace

bool KQUserData::GetBuyingSpecialOfferNow() const {
    return m_bBuyingSpecialOfferNow;
}

void KQUserData::SetBuyingSpecialOfferNow(bool buying) {
    ScopeGuard guard = GuardChange();
    m_bBuyingSpecialOfferNow = buying;
}

bool KQUserData::IsWeekendSalePurchase() const {
    return m_bWeekendSalePurchase;
}

void KQUserData::SetWeekendSalePurchase(bool buying) {
    ScopeGuard guard = GuardChange();
    m_bWeekendSalePurchase = buying;
}

bool KQUserData::IsExclusiveOfferEffective() const {
    return m_iExclusiveOfferState == kExclusiveOfferEffective;
}

bool KQUserData::IsExclusiveOfferReady() const {
    return m_iExclusiveOfferState == kExclusiveOfferReady;
}

void KQUserData::SetExclusiveOfferReady() {
    ScopeGuard guard = GuardChange();
    m_iExclusiveOfferState = kExclusiveOfferReady;
}

int32_t KQUserData::GetExclusiveOfferEffectiveTime() const {
    return m_iExclusiveOfferEffectiveTime;
}

void KQUserData::SetExclusiveOfferEffectiveTime(int32_t time) {
    ScopeGuard guard = GuardChange();
    m_iExclusiveOfferEffectiveTime = time;
}

bool KQUserData::IsStarterPackEffective() const {
    return m_bStarterPackEffective;
}

bool KQUserData::IsStarterPackPurchase() const {
    return m_bStarterPackPurchase;
}

const CRYSTAL_STORE_ENTRY* KQUserData::GetSpecialOfferCrystalStoreEntry() const {
    return CrystalStoreEntryAt(m_iSpecialOfferIndex, "GetSpecialOfferCrystalStoreEntry");
}

const CRYSTAL_STORE_ENTRY* KQUserData::GetExclusiveOfferCrystalStoreEntry() const {
    return CrystalStoreEntryAt(kExclusiveOfferEntryIndex, "GetExclusiveOfferCrystalStoreEntry");
}
