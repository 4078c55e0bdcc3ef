/*
 * Runs the special offers as a state machine: a caller records the place a request comes from,
 * then request loads the player data and lets the current state's handler act on both. Handlers
 * use the helpers here to push a dialog, let the level-failed dialog go on, or switch state. Offer
 * progress is stored as times and an index in the player data, from which setInitialState works
 * out the state; until that has succeeded, request returns false. The time checks rest on one
 * clock, read through now.
 */
#include "KQSpecialOfferManagerImpl.h"

#include <algorithm>
#include <utility>

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStateBeReady.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStateDisplayIcon.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStateEnd.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStateExclusiveOffer.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStateNotPurchaseCoolDown.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStateNotReady.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStatePurchase.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStatePurchaseCoolDown.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStateStarterPack.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kSpecialOfferFile = "SpecialOffer.ccbi";
constexpr const char* kStarterPackFile = "StarterPack.ccbi";

// Looked up anew on each call. A missing runtime and missing user data both end as null with the
// same log line, so callers need a single check.
std::shared_ptr<KQUserData> PlayerData() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    std::shared_ptr<KQUserData> userData = runtime ? runtime->GetUserData() : nullptr;
    if (!userData) {
        QorLog(2, "KQSpecialOfferManager, no player data");
    }
    return userData;
}

const char* PlaceText(KQSpecialOfferManager::FromWhere place) {
    switch (place) {
        case KQSpecialOfferManager::FROM_FAIL_LAYER_CLOSE:
            return "fail layer close";
        case KQSpecialOfferManager::FROM_FAIL_LAYER_RETRY:
            return "fail layer retry";
        case KQSpecialOfferManager::FROM_WORLD_MAP_CLICK:
            return "world map click";
        case KQSpecialOfferManager::FROM_WORLD_MAP_SCHEDULER:
            return "world map scheduler";
        case KQSpecialOfferManager::FROM_WORLD_MAP_ENTER:
            return "world map enter";
        case KQSpecialOfferManager::FROM_SPECIAL_OFFER_LAYER_CLOSE:
            return "special offer layer close";
        case KQSpecialOfferManager::FROM_PURCHASE_SUCCEEDED:
            return "purchase success";
        case KQSpecialOfferManager::FROM_PURCHASE_FAILED:
            return "purchase fail";
        case KQSpecialOfferManager::FROM_OUT_OF_MOVE_LAYER_PURCHASE:
            return "out of move layer purchase";
        case KQSpecialOfferManager::FROM_DEFAULT_PLACE:
            // Shares the final return with any value that has no case, so the log text is never
            // null.
            break;
    }
    return "default place";
}

}  // namespace

KQSpecialOfferManagerImpl::KQSpecialOfferManagerImpl(std::shared_ptr<KQSpecialOfferScreens> screens)
    : m_pScreens(std::move(screens)) {
    QOR_REQUIRE(m_pScreens, "The special-offer manager needs its screens");
    // Each kind needs its slot filled: setState on an empty slot would leave no current state, and
    // isState would then take that null for a match. The states live as long as the manager, so a
    // handler can switch state while it is still running.
    m_aStates[NOT_READY] = std::make_unique<KQSpecialOfferStateNotReady>(*this);
    m_aStates[BE_READY] = std::make_unique<KQSpecialOfferStateBeReady>(*this);
    m_aStates[END] = std::make_unique<KQSpecialOfferStateEnd>(*this);
    m_aStates[PURCHASE] = std::make_unique<KQSpecialOfferStatePurchase>(*this);
    m_aStates[PURCHASE_COOL_DOWN] = std::make_unique<KQSpecialOfferStatePurchaseCoolDown>(*this);
    m_aStates[DISPLAY_ICON] = std::make_unique<KQSpecialOfferStateDisplayIcon>(*this);
    m_aStates[NOT_PURCHASE_COOL_DOWN] =
        std::make_unique<KQSpecialOfferStateNotPurchaseCoolDown>(*this);
    m_aStates[EXCLUSIVE_OFFER] = std::make_unique<KQSpecialOfferStateExclusiveOffer>(*this);
    m_aStates[STARTER_PACK] = std::make_unique<KQSpecialOfferStateStarterPack>(*this);
}

KQSpecialOfferManagerImpl::~KQSpecialOfferManagerImpl() = default;

void KQSpecialOfferManagerImpl::setFromWhere(FromWhere origin) {
    // The periodic map request must not push out the place before it. After a map click, a
    // scheduler request and a dialog close, the previous place is still the click.
    if (m_eFromWhere != FROM_WORLD_MAP_SCHEDULER) {
        m_ePreviousFromWhere = m_eFromWhere;
    }
    m_eFromWhere = origin;
}

bool KQSpecialOfferManagerImpl::request() {
    if (!m_pCurrentState) {
        return false;
    }
    // Stored before the handler runs because userData dereferences it unchecked.
    m_pUserData = PlayerData();
    if (!m_pUserData) {
        return false;
    }
    m_pCurrentState->handle();
    // True means that a state received the request, even if its handler ignored the place.
    return true;
}

void KQSpecialOfferManagerImpl::setInitialState() {
    m_pUserData = PlayerData();
    if (m_pUserData) {
        setState(initialStateOf(*m_pUserData));
    }
}

// The order of the checks sets the priority: a purchase under way, then the starter pack, then the
// exclusive offer, and these three win even below the minimum level or past the last index.
// Although the method is const, it writes to the player data when a waiting time has run out.
KQSpecialOfferManagerImpl::StateKind KQSpecialOfferManagerImpl::initialStateOf(
    KQUserData& data) const {
    // Each pass that does not answer clears a time or advances the index (which clears both
    // times), so the third pass at the latest answers.
    for (;;) {
        if (data.GetBuyingSpecialOfferNow()) {
            return PURCHASE;
        }
        if (!data.isPaid() && data.IsStarterPackEffective()) {
            return STARTER_PACK;
        }
        if (data.IsExclusiveOfferEffective()) {
            return EXCLUSIVE_OFFER;
        }
        if (data.GetCurrentLevel() < getMinLevelIdToStartSpecialOffer()) {
            return NOT_READY;
        }
        if (data.GetSpecialOfferIndex() > getMaxSpecialOfferIndex()) {
            return END;
        }
        // Held in 64 bits so that the subtractions below are not done in 32.
        const int64_t sinceNow = now();
        if (data.GetSpecialOfferPurchaseTime() != 0) {
            // A purchase 172799 seconds ago is still cooling down; at 172800 the index moves on,
            // and the next pass checks it against the maximum.
            if (sinceNow - data.GetSpecialOfferPurchaseTime() < getPurchaseCoolDownTime()) {
                return PURCHASE_COOL_DOWN;
            }
            data.IncreaseSpecialOfferIndex();
            continue;
        }
        if (data.GetSpecialOfferStartTime() != 0) {
            const int64_t sinceStart = sinceNow - data.GetSpecialOfferStartTime();
            if (sinceStart < getDisplayIconTime()) {
                return DISPLAY_ICON;
            }
            // The two periods follow each other from the same start time: up to 86399 seconds the
            // icon shows, from 86400 to 388799 the cool-down runs, and at 388800 the start time is
            // cleared. The next pass then finds the same index ready again.
            if (sinceStart < getDisplayIconTime() + getNotPurchaseCoolDownTime()) {
                return NOT_PURCHASE_COOL_DOWN;
            }
            data.SetSpecialOfferStartTime(0);
            continue;
        }
        return BE_READY;
    }
}

void KQSpecialOfferManagerImpl::updateState() {
    m_pUserData = PlayerData();
    if (!m_pUserData) {
        return;
    }
    // Narrower than initialStateOf: it looks at no elapsed time and at no offer in effect, and
    // changes nothing in the player data. An offer already started or bought therefore keeps the
    // present state until a handler moves it.
    if (m_pUserData->GetCurrentLevel() < getMinLevelIdToStartSpecialOffer()) {
        setStateNotReady();
    } else if (m_pUserData->GetSpecialOfferIndex() > getMaxSpecialOfferIndex()) {
        setStateEnd();
    } else if (m_pUserData->GetSpecialOfferStartTime() == 0 &&
               m_pUserData->GetSpecialOfferPurchaseTime() == 0) {
        setStateBeReady();
    }
}

void KQSpecialOfferManagerImpl::setStateNotReady() {
    setState(NOT_READY);
}
void KQSpecialOfferManagerImpl::setStateBeReady() {
    setState(BE_READY);
}
void KQSpecialOfferManagerImpl::setStateEnd() {
    setState(END);
}
void KQSpecialOfferManagerImpl::setStatePurchase() {
    setState(PURCHASE);
}
void KQSpecialOfferManagerImpl::setStatePurchaseCoolDown() {
    setState(PURCHASE_COOL_DOWN);
}
void KQSpecialOfferManagerImpl::setStateDisplayIcon() {
    setState(DISPLAY_ICON);
}
void KQSpecialOfferManagerImpl::setStateNotPurchaseCoolDown() {
    setState(NOT_PURCHASE_COOL_DOWN);
}
void KQSpecialOfferManagerImpl::setStateExclusiveOffer() {
    setState(EXCLUSIVE_OFFER);
}
void KQSpecialOfferManagerImpl::setStateStarterPack() {
    setState(STARTER_PACK);
}

bool KQSpecialOfferManagerImpl::shouldShowSpecialOfferIconOnWorldMap() const {
    // The exclusive offer uses the same icon as the indexed offers. While the state is Purchase,
    // neither icon query returns true.
    return isState(DISPLAY_ICON) || isState(EXCLUSIVE_OFFER);
}

bool KQSpecialOfferManagerImpl::shouldShowStarterPackIconOnWorldMap() const {
    return isState(STARTER_PACK);
}

bool KQSpecialOfferManagerImpl::isPurchaseState() const {
    return isState(PURCHASE);
}

int32_t KQSpecialOfferManagerImpl::getDisplayIconCoolDownTime() const {
    const std::shared_ptr<KQUserData> data = PlayerData();
    // Seconds left, not clamped: 3600 seconds after the start it gives 82800, and once the day is
    // over it goes below zero. Zero also stands for missing player data.
    return data ? data->GetSpecialOfferStartTime() + getDisplayIconTime() - now() : 0;
}

int32_t KQSpecialOfferManagerImpl::getExclusiveOfferCoolDownTime() const {
    const std::shared_ptr<KQUserData> data = PlayerData();
    return data ? data->GetExclusiveOfferEffectiveTime() + getExclusiveOfferDurationTime() - now()
                : 0;
}

int32_t KQSpecialOfferManagerImpl::getStarterPackCoolDownTime() const {
    const std::shared_ptr<KQUserData> data = PlayerData();
    return data ? data->GetStarterPackEffectiveTime() + getStarterPackDurationTime() - now() : 0;
}

bool KQSpecialOfferManagerImpl::isRequestFromAnyOf(std::initializer_list<FromWhere> places) const {
    return std::find(places.begin(), places.end(), m_eFromWhere) != places.end();
}

int32_t KQSpecialOfferManagerImpl::now() {
    // Offers are stamped and their age is measured with this same value, so both must stay in the
    // same unit.
    return static_cast<int32_t>(KQClock::Get().WallSeconds());
}

bool KQSpecialOfferManagerImpl::tryExclusiveOffer() {
    // Needs the player data that request has loaded, so it may be called only while a request is
    // being handled.
    KQUserData& data = userData();
    if (!data.IsExclusiveOfferReady()) {
        return false;
    }
    data.SetExclusiveOfferEffectiveTime(now());
    data.SetExclusiveOfferEffective();
    // Clearing both times drops any running icon or cool-down period of the indexed offer without
    // advancing its index. It also lets updateState choose BeReady afterwards, which it does only
    // when both are zero.
    data.SetSpecialOfferStartTime(0);
    data.SetSpecialOfferPurchaseTime(0);
    showSpecialOffer();
    return true;
}

bool KQSpecialOfferManagerImpl::tryStarterPack() {
    KQUserData& data = userData();
    if (!data.CanTriggerStarterPack()) {
        return false;
    }
    // The time is what getStarterPackCoolDownTime counts from, while the flag is what the states
    // and initialStateOf test.
    data.SetStarterPackEffectiveTime(now());
    data.SetStarterPackEffective(true);
    // As with the exclusive offer, the indexed offer gives up its times but keeps its index.
    data.SetSpecialOfferStartTime(0);
    data.SetSpecialOfferPurchaseTime(0);
    showStarterPack();
    return true;
}

void KQSpecialOfferManagerImpl::showSpecialOffer() {
    screens().PushDialog(kSpecialOfferFile);
    // Set after the push, so Purchase is the state that remains whatever the push itself does to
    // it.
    setStatePurchase();
}

void KQSpecialOfferManagerImpl::showStarterPack() {
    screens().PushDialog(kStarterPackFile);
    setStatePurchase();
}

void KQSpecialOfferManagerImpl::continueClose() {
    screens().ContinueFailLayerClose();
}

void KQSpecialOfferManagerImpl::continueRetry() {
    screens().ContinueFailLayerRetry();
}

bool KQSpecialOfferManagerImpl::ignores(const char* state,
                                        std::initializer_list<FromWhere> places) const {
    // The state name serves only the log line. A true result tells the handler to stop, as the
    // request is used up.
    if (!isRequestFromAnyOf(places)) {
        return false;
    }
    QorLog(2, "%s:%d, %s::handle: the request's from the %s.", "handle", __LINE__, state,
           PlaceText(m_eFromWhere));
    return true;
}

bool KQSpecialOfferManagerImpl::continuesFailLayer() {
    // The caller must stop on true, or an offer could be handled on top of the dialog's own
    // continuation.
    if (isRequestFromFailLayerClose()) {
        continueClose();
        return true;
    }
    if (isRequestFromFailLayerRetry()) {
        continueRetry();
        return true;
    }
    return false;
}

bool KQSpecialOfferManagerImpl::coolDownTakesRequest(const char* state) {
    // The order matters little to the result, since the three steps deal with different places,
    // but the exclusive offer takes effect as a side effect of the last one. What comes back false
    // is the periodic map request, or a map entry with no exclusive offer ready; those are left to
    // the calling state.
    return ignores(state, {FROM_DEFAULT_PLACE, FROM_WORLD_MAP_CLICK, FROM_SPECIAL_OFFER_LAYER_CLOSE,
                           FROM_PURCHASE_SUCCEEDED, FROM_PURCHASE_FAILED,
                           FROM_OUT_OF_MOVE_LAYER_PURCHASE}) ||
           continuesFailLayer() || (isRequestFromWorldMapEnter() && tryExclusiveOffer());
}

void KQSpecialOfferManagerImpl::setState(StateKind kind) {
    // Only the pointer changes; the new state's handler first runs at the next request.
    m_pCurrentState = m_aStates[kind].get();
}

bool KQSpecialOfferManagerImpl::isState(StateKind kind) const {
    // Before the first setInitialState the current state is null and matches no kind, so every
    // icon and purchase query answers false.
    return m_pCurrentState == m_aStates[kind].get();
}
