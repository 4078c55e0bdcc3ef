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
};
