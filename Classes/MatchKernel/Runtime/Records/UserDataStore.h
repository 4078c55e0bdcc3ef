#pragma once
// The store of one user's progress record (USERPROFILE row; the empty id is the guest).
//
//   UserDataStore store;
//   store.ResetUserId(socialUserId);

#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQProfileStore.h"

class UserDataStore : public KQProfileStore {
public:
    explicit UserDataStore(std::string userId = "");
};
