#pragma once
// The ad policy: whether and when an interstitial is shown at the three places that offer one
// (KQAD_SLOTS), and whether a paying player sees cross promotion instead. It spaces ads by a
// minimum interval, keeps paying players and beginners free of ads and takes the interval
// and the enabled places from the server configuration. The SDK's finish notification comes
// back as the QorAdListener. Main thread only.
//
// States: ready -> (a request accepted) waiting -> (OnAdFinished) ready. A request the SDK
// never answers keeps the policy waiting, so no further ad is requested.

#include <cstdint>
#include <memory>

#include "libQorSDK/core/ads/QorAdListener.h"

class KQLoginLogic;
class KQUserData;

class KQAdLogic : public QorAdListener {
public:
    // The interval in seconds, until the configuration gives one; a smaller one from Init is
    // not taken.
    static constexpr int32_t kDefaultInterval = 180;
    static constexpr int32_t kMinInitInterval = 120;
    // Ads are shown from this level on.
    static constexpr int32_t kMinLevel = 6;
    // The delay of the level-end ad, in seconds.
    static constexpr float kLevelEndDelay = 0.75f;
    // The location code of the cross-promotion ad.
    static constexpr int32_t kCrossPromoteLocation = 100001;

    ~KQAdLogic() override = default;

    // Binds the policy to the user (record and login logic required, fatal without) with the
    // interval, then listens to the login logic; true.
    virtual bool Init(int32_t intervalSeconds, std::shared_ptr<KQUserData> userData,
                      std::shared_ptr<KQLoginLogic> loginLogic) = 0;
    // Enables every slot and takes the interval and the slots from the configuration when it
    // arrives; true.
    virtual bool ListenToLoginLogic(std::shared_ptr<KQLoginLogic> loginLogic) = 0;
    // Login: the interval restarts from none, and the SDK hears whether ads and cross
    // promotion are on for this user.
    virtual void InitWhenUserLogin() = 0;

    // Both the record and the login logic are there.
    virtual bool is_valid() const = 0;
    virtual bool IsAdSlotEnabled(int32_t slot) const = 0;
    // Ready, the interval passed, not paying and at kMinLevel or above (each refusal logged).
    virtual bool IsThisUserNeedsAd() const = 0;
    // A paying user (or one the game options call paying), who sees no interstitials.
    virtual bool IsThisUserPaidUser() const = 0;
    // A paying user while the configuration offers them cross promotion.
    virtual bool ShouldShowCrossPromote() const = 0;

    // Shows an interstitial at the enabled slot when the policy allows; whether it asked.
    virtual bool ShowAdAtSlot(int32_t slot, int32_t placement) = 0;
    // When the user needs an ad: asks the SDK for it after the delay (seconds; 0 = the next
    // frame) and waits; whether it did.
    virtual bool CheckAndShowAd(int32_t placement, float delay) = 0;
    // The delayed request reaches the SDK.
    virtual void onWaitToShowAD() = 0;
    // Shows the cross-promotion ad to a user who should see it; whether it did.
    virtual bool ShowCrossPromotion(int32_t placement) = 0;

    // The last ad time becomes now (the interval restarts) or none.
    virtual void ResetAdShowTimeCount() = 0;
    virtual void ClearAdShowTimeCount() = 0;
    // Forgets that an ad was shown (back in the foreground).
    virtual void ClearShown() = 0;
};
