// The offers of the world progress record: the special offer's index and times, the exclusive
// offer and starter pack states, the weekend sale, the paid flag and the crystal store entries
// the offers are sold as.

#include <cstddef>
#include <ctime>
#include <memory>
#include <vector>

#include "Classes/Base/KQLocalTime.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The exclusive offer is sold as the store's third entry.
constexpr int32_t kExclusiveOfferEntryIndex = 2;
// The exclusive offer's states: 0 not ready, 1 ready, 2 effective.
constexpr int32_t kExclusiveOfferNotReady = 0;
constexpr int32_t kExclusiveOfferReady = 1;
constexpr int32_t kExclusiveOfferEffective = 2;
// Players who never paid are offered the starter pack while they hold fewer crystals.
constexpr int32_t kStarterPackCrystalsBelow = 20;
// The weekend sale shows by itself once a local calendar day, or after this long.
constexpr int32_t kWeekendSaleAutoShowSeconds = 86399;

// The day of the year of a Unix time in the local time zone.
int LocalDayOfYear(int32_t seconds) {
    return LocalTimeOf(seconds).tm_yday;
}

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
    SetGuarded(m_bBuyingSpecialOfferNow, buying);
}

bool KQUserData::IsWeekendSalePurchase() const {
    return m_bWeekendSalePurchase;
}

void KQUserData::SetWeekendSalePurchase(bool buying) {
    SetGuarded(m_bWeekendSalePurchase, buying);
}

bool KQUserData::IsExclusiveOfferEffective() const {
    return m_iExclusiveOfferState == kExclusiveOfferEffective;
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

void KQUserData::SetSpecialOfferStartTime(int32_t time) {
    SetGuarded(m_iSpecialOfferStartTime, time);
}

void KQUserData::SetSpecialOfferPurchaseTime(int32_t time) {
    SetGuarded(m_iSpecialOfferPurchaseTime, time);
}

void KQUserData::IncreaseSpecialOfferIndex() {
    ScopeGuard guard = GuardChange();
    ++m_iSpecialOfferIndex;
    m_iSpecialOfferStartTime = 0;
    m_iSpecialOfferPurchaseTime = 0;
}

bool KQUserData::IsExclusiveOfferNotReady() const {
    return m_iExclusiveOfferState == kExclusiveOfferNotReady;
}

bool KQUserData::IsExclusiveOfferReady() const {
    return m_iExclusiveOfferState == kExclusiveOfferReady;
}

void KQUserData::SetExclusiveOfferNotReady() {
    SetGuarded(m_iExclusiveOfferState, kExclusiveOfferNotReady);
}

void KQUserData::SetExclusiveOfferReady() {
    SetGuarded(m_iExclusiveOfferState, kExclusiveOfferReady);
}

void KQUserData::SetExclusiveOfferEffective() {
    SetGuarded(m_iExclusiveOfferState, kExclusiveOfferEffective);
}

void KQUserData::SetExclusiveOfferEffectiveTime(int32_t time) {
    SetGuarded(m_iExclusiveOfferEffectiveTime, time);
}

void KQUserData::SetStarterPackEffective(bool effective) {
    SetGuarded(m_bStarterPackEffective, effective);
}

void KQUserData::SetStarterPackEffectiveTime(int32_t time) {
    SetGuarded(m_iStarterPackEffectiveTime, time);
}

void KQUserData::SetStarterPackPurchase(bool buying) {
    SetGuarded(m_bStarterPackPurchase, buying);
}

bool KQUserData::CanTriggerStarterPack() const {
    return !m_bIsPaid && m_iCrystalCount < kStarterPackCrystalsBelow;
}

void KQUserData::SetWeekendSaleAutoShowTime() {
    SetGuarded(m_iWeekendSaleAutoShowTime, TryServerSeconds());
}

bool KQUserData::CanAutoShowWeekendSaleToday() const {
    const int32_t now = TryServerSeconds();
    return now - m_iWeekendSaleAutoShowTime > kWeekendSaleAutoShowSeconds ||
           LocalDayOfYear(now) != LocalDayOfYear(m_iWeekendSaleAutoShowTime);
}

void KQUserData::setPaid() {
    SetGuarded(m_bIsPaid, true);
}
