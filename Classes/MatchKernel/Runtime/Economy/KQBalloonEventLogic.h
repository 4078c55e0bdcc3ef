#pragma once
// The balloon event as the runtime and the level progression reach it: its set-up, state and
// level table of the balloon rows, and the login-time refresh and check.

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelBalloonTableEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEventLogicBase.h"

class KQUserData;

class KQBalloonEventLogic : public KQEventLogicBase<LEVEL_BALLOON_TABLE_ENTRY> {
public:
    // Takes the user's balloon progress; asks whether the player is barred from rank lists.
    virtual void RefreshUserData(std::shared_ptr<KQUserData> userData) = 0;
    virtual void CheckBlackList(std::shared_ptr<KQUserData> userData) = 0;

    // What the balloon level asks when it starts, sells and ends.
    // Pays today's play when it is not the free one; false when the crystals are missing.
    virtual bool BuyLevelTime() = 0;
    // Tells the event server that the player started the balloon level.
    virtual void NotifyLevelStartToSever() = 0;
    // Starts counting the items bought in this play from zero.
    virtual void InitBuyItemRecord() = 0;
    // Counts one bought item of the type; the type's next price grows by it.
    virtual void BuyItem(int32_t itemType) = 0;
    // The crystals of the next save after n saves bought in the level.
    virtual int32_t GetSaveBalloonPrice(int32_t n) const = 0;
    // The factor on the item's price after the purchases of its type in this play.
    virtual float GetItemPriceFactor(int32_t itemType) const = 0;
    // Uploads the record's balloon score.
    virtual void UploadLevel(std::shared_ptr<KQUserData> userData) = 0;

    // The rewards of the description, as the balloon screens list them: reward ids, their
    // counts and the scores that earn them, and the crystals of each rank.
    virtual std::vector<int32_t> GetRewards() const = 0;
    virtual std::vector<int32_t> GetRewardCount() const = 0;
    virtual std::vector<int32_t> GetRewardScores() const = 0;
    virtual std::vector<int32_t> GetRankRewardCrystal() const = 0;
    // The rank list of the event is to be shown; the player is logged into the event; Login
    // needs its data loaded (state above 4).
    virtual bool IsShowRank() const = 0;
    virtual bool IsLogin() const = 0;
    virtual void Login(std::shared_ptr<KQUserData> userData) = 0;
};
