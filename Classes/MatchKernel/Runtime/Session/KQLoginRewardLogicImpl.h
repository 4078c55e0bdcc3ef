#pragma once
// KQLoginRewardLogic over the runtime's server time, granting through the reward logic. The
// game wires the peers to the runtime's own objects.
//
//   KQLoginRewardLogicImpl logic({rewardLogic, serverTime, isServerTimeReady});
//   logic.Init(userData);
//   logic.InitWhenUserLogin();
//   if (logic.IsVisible() && !logic.IsTodayRewardUsed()) logic.ExecuteTodayReward();

#include <functional>
#include <memory>

#include "Classes/MatchKernel/Runtime/Session/KQLoginRewardLogic.h"

class KQRewardLogic;

class KQLoginRewardLogicImpl : public KQLoginRewardLogic {
public:
    static constexpr const char* kTablePath = "tables/login_reward.json";

    struct Peers {
        std::shared_ptr<KQRewardLogic> rewardLogic;
        // Unix seconds of the game server (the device's while none arrived); whether one did.
        std::function<int64_t()> serverTime;
        std::function<bool()> isServerTimeReady;
    };

    // Every peer is required (fatal without).
    explicit KQLoginRewardLogicImpl(Peers peers);

    bool Init(std::shared_ptr<KQUserData> userData) override;
    void InitWhenUserLogin() override;
    std::shared_ptr<KQLoginRewardTable> GetTable() const override { return m_pTable; }
    bool IsVisible() const override;
    int32_t GetRewardDay() const override;
    bool IsTodayRewardUsed() const override;
    // A table that did not load grants nothing and leaves the record (logged, false).
    bool ExecuteTodayReward() override;

private:
    int64_t Today() const;

    Peers m_kPeers;
    std::shared_ptr<KQUserData> m_pUserData;
    std::shared_ptr<KQLoginRewardTable> m_pTable;
};
