#pragma once
// The store of one user's event progress record (EVENTUSERPROFILE row; the empty id is the
// guest).

#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQProfileStore.h"

class EventUserDataStore : public KQProfileStore {
public:
    explicit EventUserDataStore(std::string userId = "");
};
