#pragma once
// The weekend event (the weekly tournament) as the runtime and the level progression reach it:
// its set-up, state and level table of the week rows, and the login-time check.

#include "Classes/MatchKernel/Puzzle/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Runtime/KQEventLogicBase.h"

class KQEventUserData;

class KQWeekEventLogic : public KQEventLogicBase<LEVEL_EVENT_TABLE_ENTRY> {
public:
    // Asks the event server whether the player is barred from the rank lists.
    virtual void CheckBlackList(std::shared_ptr<KQEventUserData> eventUserData) = 0;
};
