#pragma once
// The balloon event as the runtime and the level progression reach it: its set-up, state and
// level table of the balloon rows, and the login-time refresh and check.

#include "Classes/MatchKernel/Puzzle/KQLevelBalloonTableEntry.h"
#include "Classes/MatchKernel/Runtime/KQEventLogicBase.h"

class KQUserData;

class KQBalloonEventLogic : public KQEventLogicBase<LEVEL_BALLOON_TABLE_ENTRY> {
public:
    // Takes the user's balloon progress; asks whether the player is barred from rank lists.
    virtual void RefreshUserData(std::shared_ptr<KQUserData> userData) = 0;
    virtual void CheckBlackList(std::shared_ptr<KQUserData> userData) = 0;
};
