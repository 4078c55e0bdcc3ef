#pragma once
// The weekend event (the weekly tournament) as the runtime, the level progression and the
// event levels reach it: its set-up, state and level table of the week rows, the login-time
// check, and what an event level asks of it when it starts and ends.

#include <cstdint>
#include <memory>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEventLogicBase.h"

class KQEventUserData;

class KQWeekEventLogic : public KQEventLogicBase<LEVEL_EVENT_TABLE_ENTRY> {
public:
    // Asks the event server whether the player is barred from the rank lists.
    virtual void CheckBlackList(std::shared_ptr<KQEventUserData> eventUserData) = 0;
    // Pays the waiting time left on the level in crystals; true when nothing was due or it was
    // paid, false when the crystals do not cover it.
    virtual bool BuyLevelTime(int32_t levelId) = 0;
    // Tells the event server that the level starts.
    virtual void NotifyLevelStartToSever(int32_t levelId) = 0;
    // Uploads the result that waits in the event progress record, when logged in.
    virtual void UploadLevel(std::shared_ptr<KQEventUserData> eventUserData) = 0;
    // The player's map: a logged-in social player may enter the open, visible event unless
    // barred from it or the game is too old for it.
    virtual bool IsEventCanEnter() const = 0;
    virtual bool IsBlackListed() const = 0;
    // Logged into the event; Login needs its data loaded (state above 4).
    virtual bool IsLogin() const = 0;
    virtual void Login(std::shared_ptr<KQEventUserData> eventUserData) = 0;
};
