/*
 * Decides whether an ad may be shown and passes the request to the SDK through a delayed scheduler
 * task. Init must come first, since the checks refuse without a record and a login logic.
 * ShowAdAtSlot picks mode and delay, CheckAndShowAd tests the user, schedules the task and clears
 * m_bReady, onWaitToShowAD calls the SDK, and OnAdFinished sets m_bReady again. The last ad time
 * and the interval are shared by these steps. The object must be owned by a shared_ptr, because
 * the callbacks reach it through weak_from_this.
 */
#include "KQAdLogicImpl.h"

#include <string>
#include <utility>

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQAdSlots.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"
#include "engine/Object.h"
#include "engine/Scheduler.h"
#include "libQorSDK/core/internal/GameOptions.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

constexpr const char* kWaitTask = "onWaitToShowAD";

int64_t Now() {
    return KQClock::Get().WallSeconds();
}

}  // namespace

KQAdLogicImpl::KQAdLogicImpl(std::shared_ptr<KQViewManager> viewManager)
    : m_pViewManager(std::move(viewManager)) {}

bool KQAdLogicImpl::Init(int32_t intervalSeconds, std::shared_ptr<KQUserData> userData,
                         std::shared_ptr<KQLoginLogic> loginLogic) {
    QOR_REQUIRE(userData != nullptr, "User data must be valid for adlogic!");
    QOR_REQUIRE(loginLogic != nullptr, "Login logic must be valid for adlogic!");
    m_pUserData = std::move(userData);
    // A smaller value is ignored and not raised to the minimum: 60 leaves the interval as it was,
    // while 120 is taken.
    if (intervalSeconds >= kMinInitInterval) {
        m_iAdInterval = intervalSeconds;
    }
    if (!ListenToLoginLogic(std::move(loginLogic))) {
        QorLog(2, "%s, Failed to listen to login logic", "Init");
    }
    return true;
}

bool KQAdLogicImpl::ListenToLoginLogic(std::shared_ptr<KQLoginLogic> loginLogic) {
    m_kEnabledSlots = {KQAD_SLOT_GAME_LOGIN, KQAD_SLOT_GAME_BACKTOFOREGROUND, KQAD_SLOT_LEVEL_END};
    // The login logic keeps the callback and this object keeps the login logic, so a strong
    // pointer in the callback would tie the two into a cycle that is never freed.
    std::weak_ptr<KQAdLogicImpl> self = weak_from_this();
    loginLogic->ListenToOnLoginToServerFinished([self](std::shared_ptr<KQLoginLogic> logic) {
        if (std::shared_ptr<KQAdLogicImpl> ads = self.lock()) {
            ads->OnConfiguration(*logic);
        }
    });
    // Moved only after the listener is registered, as the move leaves the parameter empty.
    m_pLoginLogic = std::move(loginLogic);
    return true;
}

void KQAdLogicImpl::InitWhenUserLogin() {
    // Must precede IsThisUserNeedsAd below, which would otherwise still measure the interval from
    // the last ad before this login.
    ClearAdShowTimeCount();
    QorSDKUtil* sdk = QorSDKUtil::getInstance();
    sdk->SetEnableAD(IsThisUserNeedsAd());
    sdk->SetCrossPromoteEnabled(ShouldShowCrossPromote());
}

bool KQAdLogicImpl::is_valid() const {
    return m_pUserData != nullptr && m_pLoginLogic != nullptr;
}

bool KQAdLogicImpl::IsAdSlotEnabled(int32_t slot) const {
    return m_kEnabledSlots.contains(slot);
}

bool KQAdLogicImpl::IsThisUserNeedsAd() const {
    if (!is_valid()) {
        QorLog(2, "%s, KQAdLogic invalid state", "IsThisUserNeedsAd");
        return false;
    }
    // The checks stop at the first refusal, so the log names one reason even when several apply.
    if (!m_bReady) {
        QorLog(0, "Can not show ad now. Probably last ad is not finished yet");
        return false;
    }
    const int64_t elapsed = Now() - m_iLastAdTime;
    // With an interval of 180 and the last ad 50 seconds ago, the ad is refused with 130 seconds
    // to go; at exactly 180 it passes.
    if (elapsed < m_iAdInterval) {
        QorLog(0, "Not enough time interval before next ad show, %d more seconds needed",
               static_cast<int>(m_iAdInterval - elapsed));
        return false;
    }
    if (m_pUserData->isPaid()) {
        QorLog(0, "KQAdLogic::IsThisUserNeedsAd, This user is a paid user");
        return false;
    }
    if (m_pUserData->GetCurrentLevel() >= kMinLevel) {
        return true;
    }
    QorLog(0, "KQAdLogic::IsThisUserNeedsAd, Current level is less than %d", kMinLevel);
    return false;
}

bool KQAdLogicImpl::IsThisUserPaidUser() const {
    if (!is_valid()) {
        QorLog(2, "%s, KQAdLOgic invalid state", "IsThisUserPaidUser");
        return false;
    }
    const GameOptions* options = QorSDKUtil::getInstance()->GetGameOptions();
    // The game options can only add the paid status: when they are missing or say no, the record
    // decides.
    if (options != nullptr && options->IsPaidUser()) {
        QorLog(0, "Game options specify this user as a paid user!");
        return true;
    }
    return m_pUserData->isPaid();
}

bool KQAdLogicImpl::ShouldShowCrossPromote() const {
    // is_valid comes first because the login logic is dereferenced at the end of the chain.
    return is_valid() && IsThisUserPaidUser() &&
           m_pLoginLogic->GetDynamicConfig().IsEnablePaidUserCrossPromotion();
}

bool KQAdLogicImpl::ShowAdAtSlot(int32_t slot, int32_t placement) {
    if (!IsAdSlotEnabled(slot)) {
        QorLog(0, "%s, AD Slot %d is not enabled", "ShowAdAtSlot", slot);
        return false;
    }
    switch (slot) {
        case KQAD_SLOT_GAME_LOGIN:
            // onWaitToShowAD reads this flag later to choose the SDK call, so each slot sets it
            // before asking. A direct call of CheckAndShowAd uses the mode that the last slot
            // left.
            m_bShowWhenReady = true;
            return CheckAndShowAd(placement, 0);
        case KQAD_SLOT_GAME_BACKTOFOREGROUND:
            m_bShowWhenReady = false;
            return CheckAndShowAd(placement, 0);
        case KQAD_SLOT_LEVEL_END:
            m_bShowWhenReady = false;
            return CheckAndShowAd(placement, kLevelEndDelay);
        // Reached by a slot that is in the enabled set but has no case here.
        default:
            QorLog(2, "%s, No such slot(%d) supported", "ShowAdAtSlot", slot);
            return false;
    }
}

bool KQAdLogicImpl::CheckAndShowAd(int32_t placement, float delay) {
    if (!IsThisUserNeedsAd()) {
        QorLog(0, "This user does not need ad!");
        return false;
    }
    // Kept in the object because the scheduled task receives nothing but a time value.
    m_iPlacement = placement;
    // A one-shot target of its own: the scheduler keeps it for the run and drops it after.
    auto* target = new engine::Object();
    // Weak, so that a pending task does not keep the policy alive; if the policy is gone by then,
    // the task does nothing.
    std::weak_ptr<KQAdLogicImpl> self = weak_from_this();
    engine::Scheduler::shared().schedule(
        target, kWaitTask,
        [self](float) {
            if (std::shared_ptr<KQAdLogicImpl> ads = self.lock()) {
                ads->onWaitToShowAD();
            }
        },
        delay, 1, 0, false);
    // Gives up the reference from new, and so has to follow schedule, which takes the scheduler's
    // own.
    target->release();
    // From here on IsThisUserNeedsAd refuses, so no second request goes out before OnAdFinished.
    m_bReady = false;
    return true;
}

void KQAdLogicImpl::onWaitToShowAD() {
    if (m_bShowWhenReady) {
        QorLog(0, "KQAdLogic::onWaitToShowAD ShowADWhenReady");
        QorSDKUtil::getInstance()->ShowADWhenReady(m_iPlacement);
    } else {
        QorLog(0, "KQAdLogic::onWaitToShowAD ShowAD");
        QorSDKUtil::getInstance()->ShowAD(m_iPlacement);
    }
}

bool KQAdLogicImpl::ShowCrossPromotion(int32_t placement) {
    if (!ShouldShowCrossPromote()) {
        QorLog(0, "Not a cross promotion user");
        return false;
    }
    QorLog(0, "%s, For paid users, we display crosspromotion here.", "ShowCrossPromotion");
    // This method changes neither m_bReady nor the last ad time, and it checks no interval.
    QorSDKUtil::getInstance()->ShowCrossPromoteAD(
        static_cast<QOR_AD_SHOW_LOCATION>(kCrossPromoteLocation), placement);
    return true;
}

void KQAdLogicImpl::OnAdFinished(const char*, int placement, QOR_AD_SHOW_RESULTS result) {
    QorLog(0, "OnAdFinished with result: %d and flag: %d", result, placement);
    // The view manager is optional. It is told while m_bReady is still false, so an ad it asks for
    // during this call is refused.
    if (m_pViewManager) {
        m_pViewManager->OnAdFinished(result, placement);
    }
    // Only an ad that was really shown restarts the interval; after another result the next
    // request need not wait for it.
    if (result == QOR_AD_SHOW_RESULT_SHOWN) {
        m_iLastAdTime = Now();
        m_bShown = true;
    }
    m_iPlacement = 0;
    // Set for every result, since a failed ad would otherwise block all later ones.
    m_bReady = true;
}

void KQAdLogicImpl::ResetAdShowTimeCount() {
    m_iLastAdTime = Now();
}

void KQAdLogicImpl::ClearAdShowTimeCount() {
    // With 0 the elapsed time is the whole clock value, far beyond an ordinary interval, so the
    // interval check passes at once.
    m_iLastAdTime = 0;
}

void KQAdLogicImpl::OnConfiguration(KQLoginLogic& loginLogic) {
    DYNAMIC_CONFIG& config = loginLogic.GetDynamicConfig();
    // Taken as the configuration gives it; the minimum in Init applies only to the argument of
    // Init.
    m_iAdInterval = config.GetADInterval();
    config.ApplyAdChannelWeights(KQAD_SLOT_GAME_LOGIN);
    // The set is rebuilt and not added to, so a slot enabled by ListenToLoginLogic drops out when
    // the server has it off.
    m_kEnabledSlots.clear();
    // Relies on the slot values being consecutive from KQAD_SLOT_GAME_LOGIN, with
    // KQAD_SLOT_INVALID right after the last.
    for (int32_t slot = KQAD_SLOT_GAME_LOGIN; slot < KQAD_SLOT_INVALID; ++slot) {
        const bool enabled = config.IsAdSlotEnabled(slot);
        if (enabled) {
            m_kEnabledSlots.insert(slot);
        }
        QorLog(0, "KQAdLogic::ListenToLoginLogic, On m_onLoginToServerFinished, %s: AdSlot %s.",
               enabled ? "Enable" : "Disable", kq_GetAdSlotsName(slot));
    }
}
