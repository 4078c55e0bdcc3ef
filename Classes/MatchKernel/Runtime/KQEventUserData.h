#pragma once
// The progress record of the weekend event's levels, one per user in EVENTUSERPROFILE. Only
// what the runtime calls is declared here; the record comes with the economy.

#include <cstdint>
#include <memory>

#include "Classes/MatchKernel/Runtime/KQUserDataBase.h"

class IStore;
class KQUserData;

class KQEventUserData : public KQUserDataBase {
public:
    // Binds the record to the user's row of the event store (not owned) and to the user's
    // progress record; false when the row cannot be read.
    virtual bool Init(IStore* eventStore, std::shared_ptr<KQUserData> userData) = 0;
    // Marks the level's record as not uploaded yet, as of the server time (Unix seconds).
    virtual void SetDirtyLevel(int32_t levelId, int64_t serverTime) = 0;
};
