/*
 * Retries a failed upload of the user data with growing waits, one handle() call at a time. A
 * failure animation moves the machine from inactive to initial, the end of the indicator's display
 * time to active, and the end of the wait to synchronizing. From there success leads back to
 * inactive and a failed retry to active. A new sync start takes the machine back to inactive from
 * each of the other three states. The times live in the state objects, so handle() relies on
 * setData having set them when the state was entered; the scheduler origin is what polls them.
 */
#include "Classes/MatchKernel/GameRuntime/KQSyncUserDataState.h"

#include <limits>
#include <memory>

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/GameRuntime/KQSyncUserDataManager.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Ports/ISyncUserDataLayer.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The waits are intervals: the up-time clock keeps them right when the device's clock is set
// back or forward.
int64_t Now() {
    return KQClock::Get().BootSeconds();
}

// The origins a state refuses (a new sync and the frame are never refused).
const char* OriginText(KQSyncUserDataManager::FromWhere fromWhere) {
    switch (fromWhere) {
        case KQSyncUserDataManager::SyncUserDataSucceed:
            return "sync user data succeed.";
        case KQSyncUserDataManager::SyncUserDataAnimationFailure:
            return "sync user data animation failure.";
        case KQSyncUserDataManager::SyncUserDataFail:
            return "sync user data fail.";
        case KQSyncUserDataManager::DefaultPlace:
            return "default place.";
        default:
            return "unknown place.";
    }
}

// Does nothing when the runtime, its animation or the layer is missing; the caller changes the
// state either way, so a missing layer cannot hold up the retry.
void HideFailureIndicator() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQAnimation> animation = runtime ? runtime->GetAnimation() : nullptr;
    if (ISyncUserDataLayer* layer = animation ? animation->GetSyncUserDataLayer() : nullptr) {
        layer->playSyncFailureDisappearAnimation();
    }
}

}  // namespace

// Keeps the two name pointers without copying the text, so they must outlive the state; the
// derived constructors pass string literals.
KQSyncUserDataState::KQSyncUserDataState(KQSyncUserDataManager& manager, const char* className,
                                         const char* name)
    : m_kManager(manager), m_szClassName(className), m_szName(name) {}

void KQSyncUserDataState::RefuseOrigin(int line) const {
    QorLog(2, "%s:%d, %s::handle: the request's from the %s", "handle", line, m_szClassName,
           OriginText(m_kManager.getFromWhere()));
}

// Takes the target's name from the manager, so it has to run after the set-state call; before it,
// the log would name the state being left.
void KQSyncUserDataState::LogTransfer() const {
    QorLog(0, "%s::handle: transfer to the state \"%s\"", m_szClassName,
           m_kManager.getState().getName());
}

KQSyncUserDataStateInactive::KQSyncUserDataStateInactive(KQSyncUserDataManager& manager)
    : KQSyncUserDataState(manager, "KQSyncUserDataStateInactive", "inactive") {}

void KQSyncUserDataStateInactive::handle() {
    if (m_kManager.isRequestFromSyncUserDataAnimationFailure()) {
        m_kManager.setStateInitial();
        LogTransfer();
    } else if (m_kManager.isRequestFromSyncUserDataFail() ||
               m_kManager.isRequestFromDefaultPlace()) {
        RefuseOrigin(__LINE__);
    }
}

KQSyncUserDataStateInitial::KQSyncUserDataStateInitial(KQSyncUserDataManager& manager)
    : KQSyncUserDataState(manager, "KQSyncUserDataStateInitial", "initial") {}

void KQSyncUserDataStateInitial::handle() {
    if (m_kManager.isRequestFromSyncUserDataStart()) {
        m_kManager.setStateInactive();
        LogTransfer();
    } else if (m_kManager.isRequestFromSyncUserDataScheduler()) {
        // With a start at 100 and a display time of 3, frames up to 102 do nothing and the one at
        // 103 hides the indicator and starts the first wait.
        if (Now() - m_iStartTime >=
            KQSyncUserDataManager::getSyncUserDataFailureIconDisplayTime()) {
            HideFailureIndicator();
            m_kManager.setStateActive(true);
            LogTransfer();
        }
    } else {
        RefuseOrigin(__LINE__);
    }
}

void KQSyncUserDataStateInitial::setData() {
    m_iStartTime = Now();
}

KQSyncUserDataStateActive::KQSyncUserDataStateActive(KQSyncUserDataManager& manager)
    : KQSyncUserDataState(manager, "KQSyncUserDataStateActive", "active") {}

void KQSyncUserDataStateActive::handle() {
    if (m_kManager.isRequestFromSyncUserDataStart()) {
        m_kManager.setStateInactive();
        LogTransfer();
    } else if (m_kManager.isRequestFromSyncUserDataScheduler()) {
        // A frame that comes too early is normal, so it returns without a log line.
        if (Now() - m_iStartTime < m_iWaitingTime) {
            return;
        }
        const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
        if (!runtime) {
            // Counted as a failed retry, so the wait still grows instead of logging every frame.
            QorLog(2, "%s:%d, %s", "handle", __LINE__,
                   "KQSyncUserDataStateActive::handle: no runtime to upload the user data.");
            m_kManager.setStateActive(false);
            return;
        }
        // The state changes first: the upload may report its result before it returns.
        m_kManager.setStateSynchronizing();
        LogTransfer();
        runtime->SaveUserData(true);
    } else {
        RefuseOrigin(__LINE__);
    }
}

void KQSyncUserDataStateActive::setData(bool first) {
    if (first) {
        m_iStartTime = Now();
        m_iWaitingTime = KQSyncUserDataManager::getInitialWaitingTimeToSync();
        return;
    }
    const int32_t coefficient = KQSyncUserDataManager::getCoefficientOfWaitingTime();
    // The division tests for overflow before multiplying: with a coefficient of 2, a wait of
    // 1073741823 still doubles, while 1073741824 becomes the int32_t maximum. The coefficient is
    // the divisor, so it must not be 0. Since the start stays put, waits count from the first one:
    // start 100 and wait 10 make the upload due at 110, and after failures at 120 and then 140.
    m_iWaitingTime = m_iWaitingTime > std::numeric_limits<int32_t>::max() / coefficient
                         ? std::numeric_limits<int32_t>::max()
                         : m_iWaitingTime * coefficient;
}

KQSyncUserDataStateSynchronizing::KQSyncUserDataStateSynchronizing(KQSyncUserDataManager& manager)
    : KQSyncUserDataState(manager, "KQSyncUserDataStateSynchronizing", "synchronizing") {}

void KQSyncUserDataStateSynchronizing::handle() {
    if (m_kManager.isRequestFromSyncUserDataStart() ||
        m_kManager.isReqeustFromSyncUserDataSucceed()) {
        m_kManager.setStateInactive();
        LogTransfer();
    } else if (m_kManager.isRequestFromSyncUserDataFail()) {
        m_kManager.setStateActive(false);
        LogTransfer();
    }
    // A failed sync that is not a retry, a frame or no origin leave the upload running.
}
