#pragma once
// The weekend event (the weekly tournament) as the runtime and the level progression reach it:
// its set-up, state and level table of the week rows, and the login-time check.

#include <cstdint>
#include <memory>

#include "Classes/MatchKernel/Puzzle/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Runtime/KQEventLogicBase.h"

class KQEventUserData;

class KQWeekEventLogic : public KQEventLogicBase<LEVEL_EVENT_TABLE_ENTRY> {
public:
    // Asks the event server whether the player is barred from the rank lists.
    virtual void CheckBlackList(std::shared_ptr<KQEventUserData> eventUserData) = 0;

    // What a tournament level asks when it starts and ends.
    // Pays the crystals for the wait left on a timed level; false when they are missing.
    virtual bool BuyLevelTime(int32_t levelId) = 0;
    // Tells the event server that the player started the level.
    virtual void NotifyLevelStartToSever(int32_t levelId) = 0;
    // Uploads the record's level that is marked as not uploaded yet.
    virtual void UploadLevel(std::shared_ptr<KQEventUserData> eventUserData) = 0;
};
