/*
 * Decides whether the weekend sale runs, when it ends, and starts its purchase. CheckDateCondition
 * compares today's local weekday with the configured sale days and keeps the end time in
 * m_iSaleEnd; CheckPrecondition adds the player's state, and the public checks compare the server
 * time with that end. The end is worked out once and kept until InitWhenUserLogin clears it.
 * Purchase sells a fixed entry of the store group, and ExecutePurchaseReward grants the extra
 * reward as a separate step.
 */
#include "KQWeekendSaleLogicImpl.h"

#include <algorithm>
#include <utility>

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQTalkingDataTracking.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int32_t kDaysPerWeek = 7;
// 1970-01-01 was a Thursday.
constexpr int64_t kWeekdayOfDayZero = 4;
// The sale is the eighth entry of the store group.
constexpr size_t kSaleEntryIndex = 7;
// The analytics' purchase place of the sale.
constexpr int32_t kSalePurchasePlace = 4;

// Floor division, so that times before 1970 still fall on the right day.
int64_t DayOf(int64_t localSeconds) {
    // Plain division would round towards zero and put second -1 on day 0; this gives -((1 + 86399)
    // / 86400) = -1.
    return localSeconds >= 0 ? localSeconds / kSecondsPerDay
                             : -((-localSeconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

int32_t WeekdayOf(int64_t day) {
    // Sunday is 0. The remainder of a negative day can be negative, so a week is added before the
    // second remainder: day -5 gives -1, then 6, a Saturday.
    return static_cast<int32_t>(((day + kWeekdayOfDayZero) % kDaysPerWeek + kDaysPerWeek) %
                                kDaysPerWeek);
}

std::shared_ptr<KQUserData> PlayerData() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetUserData() : nullptr;
}

}  // namespace

KQWeekendSaleLogicImpl::KQWeekendSaleLogicImpl(Services services)
    : m_kServices(std::move(services)) {
    // These two are called without a test later on; saleDays and rewardLogic may be missing and
    // are tested where they are used.
    QOR_REQUIRE(m_kServices.serverTime && m_kServices.purchaseProduct,
                "The weekend sale needs a server time and a purchase");
}

void KQWeekendSaleLogicImpl::InitWhenUserLogin() {
    // 0 marks the end as not yet worked out, so the next date check computes it afresh.
    m_iSaleEnd = 0;
    m_bCanAutoShow = false;
}

bool KQWeekendSaleLogicImpl::CheckDateCondition() {
    const std::vector<int32_t> days =
        m_kServices.saleDays ? m_kServices.saleDays() : std::vector<int32_t>();
    if (days.empty()) {
        return false;
    }
    // The last day fixes the end: one that is no weekday would end the sale days or years on.
    if (days.back() < 0 || days.back() >= kDaysPerWeek) {
        QorLog(2, "KQWeekendSaleLogic, the sale days end with %d, not a weekday: no sale",
               days.back());
        return false;
    }
    // Weekdays change at the player's local midnight, so the offset is added before the time is
    // cut into days.
    const int32_t offset = KQClock::Get().LocalOffsetSeconds();
    const int64_t today = DayOf(m_kServices.serverTime() + offset);
    const int32_t weekday = WeekdayOf(today);
    if (std::find(days.begin(), days.end(), weekday) == days.end()) {
        return false;
    }
    if (m_iSaleEnd >= 1) {
        return true;
    }
    const int32_t toLastDay = days.back() - weekday;
    // The end is the midnight after the last listed day, with a week added when that day's number
    // is below today's. For the days 5, 6, 0 on a Friday, toLastDay is -5 and the end is today - 5
    // + 1 + 7 = today + 3, the start of Monday; on the Sunday itself it is today + 1.
    const int64_t endDay = today + toLastDay + 1 + (toLastDay < 0 ? kDaysPerWeek : 0);
    // Taking the offset off again turns local midnight back into server time, which the other
    // methods compare with.
    m_iSaleEnd = endDay * kSecondsPerDay - offset;
    const std::time_t endLocal = static_cast<std::time_t>(endDay * kSecondsPerDay);
    std::tm broken{};
    // The value is already shifted to local time, so gmtime_r is used to split it without applying
    // a time zone a second time.
    gmtime_r(&endLocal, &broken);
    LogPtm(broken);
    return true;
}

bool KQWeekendSaleLogicImpl::CheckPrecondition() {
    if (!CheckDateCondition()) {
        return false;
    }
    const std::shared_ptr<KQUserData> userData = PlayerData();
    if (!userData) {
        QorLog(2, "KQWeekendSaleLogic, no player data; the sale does not run");
        return false;
    }
    // A player in no-heart mode gets no sale, whatever the day.
    return !userData->IsInNoHeartMode();
}

bool KQWeekendSaleLogicImpl::IsWeekendSaleEffective() {
    // CheckPrecondition has to stand first because it fills m_iSaleEnd. The end second itself
    // still counts here, but no longer in TryTriggerWeekendSale.
    return CheckPrecondition() && m_kServices.serverTime() <= m_iSaleEnd;
}

bool KQWeekendSaleLogicImpl::TryTriggerWeekendSale() {
    return CheckPrecondition() && m_kServices.serverTime() < m_iSaleEnd;
}

int32_t KQWeekendSaleLogicImpl::GetCoolDownTime() {
    if (!IsWeekendSaleEffective()) {
        // -1 tells a sale that is not running from one with 0 seconds left.
        return -1;
    }
    return static_cast<int32_t>(m_iSaleEnd - m_kServices.serverTime());
}

const CRYSTAL_STORE_ENTRY* KQWeekendSaleLogicImpl::GetCrystalStoreEntry() const {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQCrystalStoreLogic> store =
        runtime ? runtime->GetCrystalStoreLogic() : nullptr;
    if (!store) {
        QorLog(2, "KQWeekendSaleLogic, no crystal store logic");
        return nullptr;
    }
    const std::vector<const CRYSTAL_STORE_ENTRY*> entries = store->GetCrystalStoreEntries();
    // A group of seven or fewer entries has no sale entry, and Purchase then refuses.
    return entries.size() > kSaleEntryIndex ? entries[kSaleEntryIndex] : nullptr;
}

bool KQWeekendSaleLogicImpl::Purchase() {
    const CRYSTAL_STORE_ENTRY* entry = GetCrystalStoreEntry();
    const std::shared_ptr<KQUserData> userData = PlayerData();
    if (!IsWeekendSaleEffective() || !entry || !userData) {
        return false;
    }
    // Set before the purchase is handed over, so the mark is already there if the service reports
    // back before returning. True means only that the purchase was started; its outcome is not
    // known here.
    userData->SetWeekendSalePurchase(true);
    m_kServices.purchaseProduct(entry->m_strProductId);
    KQTalkingDataTracking::GetInstance()->SetPurchasePlace(kSalePurchasePlace);
    return true;
}

void KQWeekendSaleLogicImpl::ExecutePurchaseReward() {
    if (!m_kServices.rewardLogic) {
        QorLog(2, "KQWeekendSaleLogic, no reward logic to grant reward %d", kPurchaseRewardId);
        return;
    }
    // The null pointer selects the overload that takes a single entry, as the granted rows are not
    // needed.
    m_kServices.rewardLogic->ExecuteReward(kPurchaseRewardId, nullptr);
}

// Fields are printed as std::tm holds them: the year counts from 1900 and January is month 0.
void KQWeekendSaleLogicImpl::LogPtm(const std::tm& time) {
    QorLog("%d-%d-%d %d %d:%d:%d", time.tm_year, time.tm_mon, time.tm_mday, time.tm_wday,
           time.tm_hour, time.tm_min, time.tm_sec);
}
