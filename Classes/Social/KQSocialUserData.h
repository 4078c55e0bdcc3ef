#pragma once
// The per-user social counters (GAMEDATA record 2). Only what the runtime calls is declared
// here; the data comes with the online services.

#include <string>

class IStore;

class KQSocialUserData {
public:
    virtual ~KQSocialUserData() = default;
    // Loads the counters from the store (not owned); a damaged record starts empty. True.
    virtual bool Init(IStore* store) = 0;
    // The counters of the user id (empty = guest).
    virtual void SetCurrentUserId(const std::string& userId) = 0;
    // Forgets the counters of the current user.
    virtual void ClearCurrentUser() = 0;
};
