#pragma once
// The reward logic over the reward table and the player data. Combined rows are expanded to
// at most kMaxDepth levels and kMaxGrantedIds ids (the server may rewrite member lists, so a
// cycle or a blow-up ends there, logged). A "combine_or" draws with the game's per-thread
// generator (KQRandomNext), so a seeded thread draws the same members again. Rows that act on
// the running level ("level_move", "level_balloon", "level_seconds") are logged and skipped
// while no level is in game; a target without a handler is logged and skipped.
//
//   auto logic = std::make_shared<KQRewardLogicImpl>([runtime] { return runtime->GetCurrentLevel();
//   }); logic->Init(userData, table); logic->InitWhenUserLogin();
//   logic->ExecuteRewardAndPopUp(201);

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"

class KQLevelRuntime;

class KQRewardLogicImpl : public KQRewardLogic {
public:
    static constexpr int kMaxDepth = 8;
    static constexpr size_t kMaxGrantedIds = 64;

    // currentLevel answers the level last started (null when none).
    explicit KQRewardLogicImpl(std::function<std::shared_ptr<KQLevelRuntime>()> currentLevel);

    bool Init(std::shared_ptr<KQUserData> userData, std::shared_ptr<KQRewardTable> table) override;
    void InitWhenUserLogin() override;
    std::shared_ptr<KQRewardTable> GetTable() const override { return m_pTable; }

    bool IsRewardEnabled(int32_t rewardId) const override;
    bool IsCampaignRewardEnabled(int32_t rewardId, int32_t campaignId) const override;
    bool CheckIsDailyReward(int32_t rewardId) const override;

    std::vector<int32_t> FlattenEntryId(int32_t rewardId) const override;
    std::vector<REWARD_TABLE_ENTRY> GetFlattenEntries(int32_t rewardId) const override;

    bool ExecuteReward(int32_t rewardId, std::vector<REWARD_TABLE_ENTRY>& granted) override;
    bool ExecuteReward(int32_t rewardId, REWARD_TABLE_ENTRY* firstGranted) override;
    bool ExecuteRewardAndPopUp(int32_t rewardId) override;
    bool ExecuteCampaignRewardAndPopUp(int32_t rewardId, int32_t campaignId) override;

private:
    using Handler = std::function<void(const REWARD_TABLE_ENTRY&)>;

    const REWARD_TABLE_ENTRY* RowOf(int32_t rewardId) const;
    void Flatten(int32_t rewardId, int depth, std::vector<int32_t>& ids) const;
    void Apply(const REWARD_TABLE_ENTRY& row);
    // The level in game, null (logged) when none.
    std::shared_ptr<KQLevelRuntime> RunningLevelFor(const REWARD_TABLE_ENTRY& row) const;
    void RegisterUserHandlers();
    void RegisterLevelHandlers();

    std::function<std::shared_ptr<KQLevelRuntime>()> m_fnCurrentLevel;
    std::shared_ptr<KQUserData> m_pUserData;
    std::shared_ptr<KQRewardTable> m_pTable;
    std::map<std::string, Handler> m_mapHandlers;
};
