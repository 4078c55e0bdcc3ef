#pragma once
// The balloon event: a recurring timed event with a preparation phase, an active phase in
// which one balloon level a day is played (one free play a day, further plays bought with
// crystals) and a closing phase that shows the rank list. Like the weekly tournament it reads
// its description from the event service ("balloon/desc"), keeps its archive cached and
// checked by MD5, loads its level table, logs the player in, uploads the score and keeps its
// rank lists (the description, archive and login through the steps both events take,
// KQLiveEventSteps); it also prices the purchases inside a balloon level. The player data is the
// world record. With the build's balloon switch off the event is never asked for, open,
// active or shown. Main thread only; replies are outside input.
//
//   KQBalloonEventLogicImpl logic(services);
//   logic.Init(serverUrl, setting);
//   logic.CheckNewEvent();

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Economy/Events/KQBalloonEventDesc.h"
#include "Classes/MatchKernel/Economy/Events/KQBalloonEventUserRecord.h"
#include "Classes/MatchKernel/Economy/Events/KQEventWorldPages.h"
#include "Classes/MatchKernel/Economy/Events/KQLiveEventSteps.h"
#include "Classes/MatchKernel/Runtime/Core/IGameSession.h"
#include "Classes/MatchKernel/Runtime/Economy/KQBalloonEventLogic.h"
#include "Classes/Network/KQBalloonEventNetwork.h"

class KQSetting;

class KQBalloonEventLogicImpl : public KQBalloonEventLogic, public IGameSession {
public:
    // What the event reaches outside itself besides the runtime's interface.
    struct Services {
        std::function<bool()> serverTimeReady;
        std::function<int32_t()> socialLoginState;
        std::function<std::string()> cachedUserId;
        std::function<std::vector<std::string>()> installedFriendIds;
    };
    using Signal = boost::signals2::signal<void()>;

    static constexpr const char* kArchiveName = "balloon_event.zip";
    static constexpr const char* kDownloadName = "balloon_event.zip.down";
    static constexpr const char* kLevelTableName = "balloon_level.json";
    static constexpr int32_t kFirstLevelId = 20001;
    static constexpr int32_t kDaySeconds = 86400;

    explicit KQBalloonEventLogicImpl(Services services);

    // Set-up and the description. Init is fatal without a server URL or settings.
    bool Init(const std::string& serverUrl, std::shared_ptr<KQSetting> setting) override;
    void CheckNewEvent() override;
    const BALLOON_EVENT_DESC& GetDesc() const { return m_kSteps.GetDesc(); }
    std::vector<int32_t> GetRewards() const override { return GetDesc().m_aRewardIds; }
    std::vector<int32_t> GetRewardCount() const override { return GetDesc().m_aRewardCount; }
    std::vector<int32_t> GetRewardScores() const override { return GetDesc().m_aRewardScores; }
    std::vector<int32_t> GetRankRewardCrystal() const override {
        return GetDesc().m_aRankRewardCrystal;
    }
    const KQBalloonEventNetwork& GetNetwork() const { return m_kNetwork; }

    // Time windows (server time).
    bool IsEventOpen() const override { return m_kSteps.IsEventOpen(); }
    bool IsEventActive() const;
    int32_t GetEventSeconds() const;
    bool IsEventEnd() const { return GetEventSeconds() < 1; }
    int32_t GetEventStartSeconds() const override;
    int32_t GetRestartSeconds() const;
    bool IsLogin() const override { return m_kSteps.IsLogin(); }
    bool IsEventVersionTooLow() const override { return m_kSteps.IsEventVersionTooLow(); }
    bool IsEventVisible() const override { return m_kSteps.IsEventVisible(); }
    bool IsEventCanEnter() const;
    bool IsShowRank() const override;
    int32_t GetRankChange() const;
    bool IsBlackListed() const { return m_kSteps.IsBlackListed(); }
    int32_t GetSelfRank() const { return m_iSelfRank; }
    const KQBalloonEventUserRecord& GetFriendRecords() const { return m_kFriends; }
    Signal& GetRecordsUpdatedSignal() { return m_kRecordsUpdated; }

    // Daily play. The level of the day: 20001 plus the days since the active phase began
    // (offset by the event id) modulo the table's rows; 0, logged, without rows.
    int32_t GetBalloonLevelID() const;
    int32_t GetMaxPlayTimes() const;
    // The price of today's next play: 0 for the free one, then the buy-time prices in order,
    // the last for every further play; -1 when the event sells no play.
    int32_t GetCrystalCost() const;
    // -1 (today's plays cleared) when the last play was before today's slot; else seconds to
    // the next slot, 0 when it falls after the active phase.
    int32_t GetNextFreeSeconds();
    bool BuyLevelTime() override;

    // Prices inside a balloon level: a save costs base × power^n (n saves already bought);
    // each item type costs its price times item power^(that type's purchases).
    int32_t GetSaveBalloonPrice(int32_t saves) const override;
    void InitBuyItemRecord() override;
    void BuyItem(int32_t itemType) override;
    float GetItemPriceFactor(int32_t itemType) const override;

    // The player (the world record).
    void Login(std::shared_ptr<KQUserData> userData) override;
    void RefreshUserData(std::shared_ptr<KQUserData> userData) override;
    void GetUserScore(std::shared_ptr<KQUserData> userData);
    void UploadLevel(std::shared_ptr<KQUserData> userData) override;
    void CheckBlackList(std::shared_ptr<KQUserData> userData) override;
    void NotifyLevelStartToSever() override;
    void RefreshFriendRecord();
    // The world list (sorted by score): the next page (no login needed), ranks 1 to 100 anew
    // (logged in), and a range for a caller (logged in); group 0.
    void UpdateWorldRecord();
    void RefreshWorldRecord();
    void GetRankList(int32_t minRank, int32_t maxRank, KQJsonCompletion completion);
    const KQBalloonEventUserRecord& GetWorldRecords() const { return m_kWorld; }
    bool HasNoFurtherWorldPage() const { return m_kPages.HasNoFurtherPage(); }

    // The session ends: only the listeners go.
    void OnSessionCleared() override;

    using KQBalloonEventLogic::SetState;

private:
    void FetchFriends(const std::shared_ptr<KQUserData>& userData, const Json::Value& login);
    void OnWorldPage(bool ok, const Json::Value& reply, bool refresh);
    std::string PlayerId() const;
    void UpdateUserData(const std::shared_ptr<KQUserData>& userData, const Json::Value& reply,
                        bool takeScore);
    std::shared_ptr<KQUserData> UserData() const;
    std::vector<std::string> FriendIds() const;

    Services m_kServices;
    KQBalloonEventNetwork m_kNetwork;
    KQLiveEventSteps<BALLOON_EVENT_DESC, LEVEL_BALLOON_TABLE_ENTRY> m_kSteps;
    int32_t m_iSelfRank = 0;
    int32_t m_iPreviousRank = 0;
    bool m_bFriendsRequest = false;
    KQBalloonEventUserRecord m_kFriends{true};
    KQBalloonEventUserRecord m_kWorld{false};
    KQEventWorldPages m_kPages;
    std::vector<int32_t> m_aBoughtItems;
    Signal m_kRecordsUpdated;
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};
