#pragma once
// The player's mail inbox (GAMEDATA record 3). Only what the runtime calls is declared here;
// the inbox comes with the session services. It is a session object.

#include <string>

class IStore;

class KQMailManager {
public:
    virtual ~KQMailManager() = default;
    // Loads the inbox from the store (not owned); a damaged record starts empty. True.
    virtual bool Initialize(IStore* store) = 0;
    // The inbox of the user id (empty = guest).
    virtual void SetCurrentUserId(const std::string& userId) = 0;
    // Forgets the inbox of the current user.
    virtual void ClearCurrentUser() = 0;
};
