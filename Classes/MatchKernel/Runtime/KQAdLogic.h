#pragma once
// The ad policy: when interstitials may be shown. Only what the runtime calls is declared
// here; the policy comes with the session services.

#include <cstdint>
#include <memory>

class KQLoginLogic;
class KQUserData;

class KQAdLogic {
public:
    virtual ~KQAdLogic() = default;
    // Binds the policy to the user with the ad interval in seconds; false when it cannot.
    virtual bool Init(int32_t intervalSeconds, std::shared_ptr<KQUserData> userData,
                      std::shared_ptr<KQLoginLogic> loginLogic) = 0;
    // Refreshes what depends on the logged-in user.
    virtual void InitWhenUserLogin() = 0;
    // Shows an interstitial at the place (KQAD_SLOTS) when the policy allows; whether it did.
    virtual bool ShowAdAtSlot(int32_t slot, int32_t placement) = 0;
    // A paying user, who sees cross-promotion instead of interstitials.
    virtual bool IsThisUserPaidUser() const = 0;
    virtual bool ShowCrossPromotion(int32_t placement) = 0;
    // Forgets the time of the last ad, so the interval does not hold the next one back.
    virtual void ClearAdShowTimeCount() = 0;
    // Forgets that an ad was shown (back in the foreground).
    virtual void ClearShown() = 0;
};
