#pragma once
// KQAdLogic over the SDK facade (QorSDKUtil) and the engine's scheduler, which delays a
// request by the slot's delay; a finished ad is told to the view manager given (null in a
// headless run). Made shared (the delayed request holds it weakly).
//
//   auto ads = std::make_shared<KQAdLogicImpl>(viewManager);
//   ads->Init(interval, userData, loginLogic);
//   ads->ShowAdAtSlot(KQAD_SLOT_LEVEL_END, placement);

#include <memory>
#include <set>

#include "Classes/MatchKernel/Runtime/Session/KQAdLogic.h"

class KQViewManager;

class KQAdLogicImpl : public KQAdLogic, public std::enable_shared_from_this<KQAdLogicImpl> {
public:
    explicit KQAdLogicImpl(std::shared_ptr<KQViewManager> viewManager);

    bool Init(int32_t intervalSeconds, std::shared_ptr<KQUserData> userData,
              std::shared_ptr<KQLoginLogic> loginLogic) override;
    bool ListenToLoginLogic(std::shared_ptr<KQLoginLogic> loginLogic) override;
    void InitWhenUserLogin() override;

    bool is_valid() const override;
    bool IsAdSlotEnabled(int32_t slot) const override;
    bool IsThisUserNeedsAd() const override;
    bool IsThisUserPaidUser() const override;
    bool ShouldShowCrossPromote() const override;

    bool ShowAdAtSlot(int32_t slot, int32_t placement) override;
    bool CheckAndShowAd(int32_t placement, float delay) override;
    void onWaitToShowAD() override;
    bool ShowCrossPromotion(int32_t placement) override;

    // Tells the view manager, then records a shown ad and becomes ready again.
    void OnAdFinished(const char* channel, int placement, QOR_AD_SHOW_RESULTS result) override;
    bool CanShowAdImmediately() override { return true; }

    void ResetAdShowTimeCount() override;
    void ClearAdShowTimeCount() override;
    void ClearShown() override { m_bShown = false; }

private:
    void OnConfiguration(KQLoginLogic& loginLogic);

    std::shared_ptr<KQViewManager> m_pViewManager;
    std::shared_ptr<KQUserData> m_pUserData;
    int64_t m_iLastAdTime = 0;
    bool m_bReady = true;
    int32_t m_iPlacement = 0;
    int32_t m_iAdInterval = kDefaultInterval;
    bool m_bShown = false;
    bool m_bShowWhenReady = false;
    std::set<int32_t> m_kEnabledSlots;
    std::shared_ptr<KQLoginLogic> m_pLoginLogic;
};
