#pragma once
// The daily login reward. Only what the runtime calls is declared here; the logic comes with
// the session services.

#include <memory>

class KQUserData;

class KQLoginRewardLogic {
public:
    virtual ~KQLoginRewardLogic() = default;
    // Binds the logic to the user's progress record; false when it cannot.
    virtual bool Init(std::shared_ptr<KQUserData> userData) = 0;
    // Refreshes what depends on the logged-in user.
    virtual void InitWhenUserLogin() = 0;
};
