#pragma once
// The special-offer state machine over the player data's offer facts and the device clock.
// The special offers run through indexes 0 to 5: ready, shown, its icon kept for a day, then
// a cool-down before the same offer is ready again (not bought) or the next index (bought);
// after index 5 the machine rests in End. The starter pack and the exclusive offer interrupt
// this while they are in effect. The machine keeps only its state and the last two places;
// setInitialState rebuilds the state from the player data. Main thread only.
//
//   manager->setFromWhere(KQSpecialOfferManager::FROM_FAIL_LAYER_CLOSE);
//   if (!manager->request()) CloseByItself();

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferScreens.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferState.h"
#include "Classes/MatchKernel/Runtime/Economy/KQSpecialOfferManager.h"

class KQUserData;

class KQSpecialOfferManagerImpl : public KQSpecialOfferManager {
public:
    explicit KQSpecialOfferManagerImpl(std::shared_ptr<KQSpecialOfferScreens> screens);
    ~KQSpecialOfferManagerImpl() override;

    void setFromWhere(FromWhere origin) override;
    // Also false while there is no player data (logged).
    bool request() override;
    void setInitialState() override;
    // Level below 6: NotReady; index above 5: End; no offer started or bought: BeReady;
    // otherwise the state stays.
    void updateState();
    void setStatePurchaseWhenSpecialOfferLayerShown() override { setStatePurchase(); }
    void setStateAfterExclusiveOfferDone() override { updateState(); }

    void setStateNotReady();
    void setStateBeReady();
    void setStateEnd();
    void setStatePurchase();
    void setStatePurchaseCoolDown();
    void setStateDisplayIcon();
    void setStateNotPurchaseCoolDown();
    void setStateExclusiveOffer();
    void setStateStarterPack();

    // The current state; null before the first setInitialState.
    const KQSpecialOfferState* getCurrentState() const { return m_pCurrentState; }
    bool shouldShowSpecialOfferIconOnWorldMap() const override;
    bool shouldShowStarterPackIconOnWorldMap() const override;
    bool isPurchaseState() const override;
    int32_t getDisplayIconCoolDownTime() const override;
    int32_t getExclusiveOfferCoolDownTime() const override;
    int32_t getStarterPackCoolDownTime() const override;

    // The place of the current request and of the one before.
    bool isRequestFromFailLayerClose() const { return m_eFromWhere == FROM_FAIL_LAYER_CLOSE; }
    bool isRequestFromFailLayerRetry() const { return m_eFromWhere == FROM_FAIL_LAYER_RETRY; }
    bool isRequestFromWorldMapClick() const { return m_eFromWhere == FROM_WORLD_MAP_CLICK; }
    bool isRequestFromWorldMapScheduler() const { return m_eFromWhere == FROM_WORLD_MAP_SCHEDULER; }
    bool isRequestFromWorldMapEnter() const { return m_eFromWhere == FROM_WORLD_MAP_ENTER; }
    bool isRequestFromSpecialOfferLayerClose() const {
        return m_eFromWhere == FROM_SPECIAL_OFFER_LAYER_CLOSE;
    }
    bool isRequestFromPurchaseSuccess() const { return m_eFromWhere == FROM_PURCHASE_SUCCEEDED; }
    bool isRequestFromPurchaseFail() const { return m_eFromWhere == FROM_PURCHASE_FAILED; }
    bool isRequestFromDefaultPlace() const { return m_eFromWhere == FROM_DEFAULT_PLACE; }
    bool isRequestFromOutOfMoveLayerPurchase() const {
        return m_eFromWhere == FROM_OUT_OF_MOVE_LAYER_PURCHASE;
    }
    bool isRequestFromFailLayerClosePreviously() const {
        return m_ePreviousFromWhere == FROM_FAIL_LAYER_CLOSE;
    }
    bool isRequestFromFailLayerRetryPreviously() const {
        return m_ePreviousFromWhere == FROM_FAIL_LAYER_RETRY;
    }
    bool isRequestFromWorldMapClickPreviously() const {
        return m_ePreviousFromWhere == FROM_WORLD_MAP_CLICK;
    }
    bool isRequestFromWorldMapEnterPreviously() const {
        return m_ePreviousFromWhere == FROM_WORLD_MAP_ENTER;
    }
    bool isRequestFromDefaultPlacePreviously() const {
        return m_ePreviousFromWhere == FROM_DEFAULT_PLACE;
    }
    bool isRequestFromOutOfMoveLayerPurchasePreviously() const {
        return m_ePreviousFromWhere == FROM_OUT_OF_MOVE_LAYER_PURCHASE;
    }
    // The current place is one of the list.
    bool isRequestFromAnyOf(std::initializer_list<FromWhere> places) const;

    static int32_t getMinLevelIdToStartSpecialOffer() { return 6; }
    static int32_t getMaxSpecialOfferIndex() { return 5; }
    static int32_t getPurchaseCoolDownTime() { return 172800; }
    static int32_t getDisplayIconTime() { return 86400; }
    static int32_t getNotPurchaseCoolDownTime() { return 302400; }
    static int32_t getExclusiveOfferDurationTime() { return 172800; }
    static int32_t getStarterPackDurationTime() { return 259200; }

    // For the states. The player data of the request being handled.
    KQUserData& userData() const { return *m_pUserData; }
    KQSpecialOfferScreens& screens() const { return *m_pScreens; }
    // The device clock in the player data's seconds.
    static int32_t now();
    // The exclusive offer takes effect when it is ready / the starter pack when the player may
    // have it: shown, and the state becomes Purchase. Whether it happened.
    bool tryExclusiveOffer();
    bool tryStarterPack();
    // Pushes the special offer's / the starter pack's dialog; the state becomes Purchase.
    void showSpecialOffer();
    void showStarterPack();
    // What the level-failed dialog does by itself after close or retry.
    void continueClose();
    void continueRetry();
    // When the current place is one of the state's ignored places: logged, and true.
    bool ignores(const char* state, std::initializer_list<FromWhere> places) const;
    // When the request comes from the level-failed dialog's close or retry: the dialog goes on,
    // and true.
    bool continuesFailLayer();
    // What both cool-down states do first: ignore the places that only end an offer, let the
    // level-failed dialog go on, and try the exclusive offer at a map entry; true when one of
    // them took the request.
    bool coolDownTakesRequest(const char* state);

private:
    enum StateKind : size_t {
        NOT_READY,
        BE_READY,
        END,
        PURCHASE,
        PURCHASE_COOL_DOWN,
        DISPLAY_ICON,
        NOT_PURCHASE_COOL_DOWN,
        EXCLUSIVE_OFFER,
        STARTER_PACK,
        STATE_COUNT,
    };

    void setState(StateKind kind);
    bool isState(StateKind kind) const;
    // The state from the player data (setInitialState's rules).
    StateKind initialStateOf(KQUserData& userData) const;

    std::shared_ptr<KQSpecialOfferScreens> m_pScreens;
    std::array<std::unique_ptr<KQSpecialOfferState>, STATE_COUNT> m_aStates;
    KQSpecialOfferState* m_pCurrentState = nullptr;
    FromWhere m_eFromWhere = FROM_DEFAULT_PLACE;
    FromWhere m_ePreviousFromWhere = FROM_DEFAULT_PLACE;
    // Held while a request is handled (and by setInitialState and updateState).
    std::shared_ptr<KQUserData> m_pUserData;
};
