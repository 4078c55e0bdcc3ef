#pragma once
// The weekly tournament: learns the current event from the event service ("week/desc"), keeps
// its archive cached in the writable folder and checked by MD5, loads its level table, logs
// the player in ("getscore", then the friends' results), uploads finished levels, pages the
// world rank list and sells waiting time on timed levels for crystals. Main thread only;
// every reply is outside input, read leniently or refused with one log line. The description,
// archive and login steps are the ones both live events take (KQLiveEventSteps).
//
// States (KQEventLogicBase): 1 asking for the description, 2 it or the download failed, 3
// checking or downloading the archive, 4 archive unusable, 5 ready, 6 logging in, 7 not
// logged in after a try, 9 logged in, 10 uploading, 11 the upload failed.
//
// A download goes to "week_event.zip.down" and replaces "week_event.zip" only when its MD5
// equals the event's ".hash" text; otherwise the cached archive is kept.
//
//   KQWeekEventLogicImpl logic(services);
//   logic.Init(serverUrl, setting);
//   logic.CheckNewEvent();

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Economy/Events/KQEventWorldPages.h"
#include "Classes/MatchKernel/Economy/Events/KQLiveEventSteps.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventDesc.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventUserRecords.h"
#include "Classes/MatchKernel/Runtime/Core/IGameSession.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekEventLogic.h"
#include "Classes/Network/KQWeekEventNetwork.h"

class KQSetting;

class KQWeekEventLogicImpl : public KQWeekEventLogic, public IGameSession {
public:
    // What the tournament reaches outside itself besides the runtime's interface.
    struct Services {
        // The server clock's offset is known.
        std::function<bool()> serverTimeReady;
        // The social manager: its login state, the player's id remembered in its friends
        // cache, the ids of the friends who have the game installed (in its order), and the
        // account records of a rank reply ("accountInfos") to cache.
        std::function<int32_t()> socialLoginState;
        std::function<std::string()> cachedUserId;
        std::function<std::vector<std::string>()> installedFriendIds;
        std::function<void(const Json::Value& accountInfos)> cacheUserInfo;
        // Removes a named task of the schedule manager.
        std::function<void(const std::string& name)> removeScheduledTask;
        // The runtime's event progress record; null while none is bound.
        std::function<std::shared_ptr<KQEventUserData>()> eventUserData;
    };
    using Signal = boost::signals2::signal<void()>;

    static constexpr const char* kArchiveName = "week_event.zip";
    static constexpr const char* kDownloadName = "week_event.zip.down";
    static constexpr const char* kLevelTableName = "week_level.json";
    static constexpr const char* kRankListTask = "Week event rank list";

    explicit KQWeekEventLogicImpl(Services services);

    // The archive password: the deployment setting "event_data_password" (never logged).
    static std::string Password();

    // Set-up and the description. Init is fatal without a server URL or settings.
    bool Init(const std::string& serverUrl, std::shared_ptr<KQSetting> setting) override;
    void CheckNewEvent() override;
    const WEEK_EVENT_DESC& GetDesc() const { return m_kSteps.GetDesc(); }
    const KQWeekEventNetwork& GetNetwork() const { return m_kNetwork; }

    // Queries (server time).
    bool IsEventOpen() const override { return m_kSteps.IsEventOpen(); }
    bool IsLogin() const override { return m_kSteps.IsLogin(); }
    int32_t GetEventSeconds() const;
    bool IsEventEnd() const { return GetEventSeconds() < 1; }
    int32_t GetEventStartSeconds() const override;
    bool IsEventVersionTooLow() const override { return m_kSteps.IsEventVersionTooLow(); }
    bool IsEventVisible() const override { return m_kSteps.IsEventVisible(); }
    bool IsEventCanEnter() const override;
    bool IsShowRank() const;
    // 0 unchanged, 1 better (or newly ranked), -1 worse (or no rank any more).
    int32_t GetRankChange() const;
    bool IsBlackListed() const override { return m_kSteps.IsBlackListed(); }
    int32_t GetGroup() const { return m_iGroup; }
    int32_t GetSelfRank() const { return m_iSelfRank; }
    int32_t GetTotalScore() const { return m_iTotalScore; }
    bool HasNoFurtherWorldPage() const { return m_kPages.HasNoFurtherPage(); }
    int32_t GetBeatPeopleNum() const { return m_iBeatPeopleNum; }
    const std::string& GetBeatNextId() const { return m_strBeatNextId; }
    int32_t GetBeatNextScore() const { return m_iBeatNextScore; }
    const KQWeekEventUserRecords& GetFriendRecords() const { return m_kFriends; }
    const KQWeekEventUserRecords& GetWorldRecords() const { return m_kWorld; }
    Signal& GetRecordsUpdatedSignal() { return m_kRecordsUpdated; }

    // The player. Login needs the data loaded (state above 4; fatal "Event data not ready!").
    void Login(std::shared_ptr<KQEventUserData> eventUserData) override;
    void GetUserScore(std::shared_ptr<KQEventUserData> eventUserData);
    void UploadLevel(std::shared_ptr<KQEventUserData> eventUserData) override;
    void CheckBlackList(std::shared_ptr<KQEventUserData> eventUserData) override;
    void NotifyLevelStartToSever(int32_t levelId) override;

    // Rank lists.
    void RefreshFriendRecord();
    void UpdateWorldRecord();
    void RefreshWorldRecord();
    void GetRankList(int32_t minRank, int32_t maxRank, KQJsonCompletion completion);

    // Waiting time: 4.6 crystals a minute for the last 10 minutes, 4.4 for the 20 before, 4.3
    // above, counting at most 20 hours.
    int32_t GetCrystalCostForLevel(int32_t levelId) const;
    bool BuyLevelTime(int32_t levelId) override;

    // The session ends: listeners and the rank-list task go, a logged-in state becomes 5.
    void OnSessionCleared() override;

    // Raises the state-changed signal as well.
    using KQWeekEventLogic::SetState;

private:
    void FetchFriends(const std::shared_ptr<KQEventUserData>& eventUserData,
                      const Json::Value& login);
    void UpdateEventUserData(const std::shared_ptr<KQEventUserData>& eventUserData,
                             const Json::Value& reply);
    void CalcTotalScore(const KQEventUserData& eventUserData);
    void OnWorldPage(bool ok, const Json::Value& reply, bool refresh);
    std::shared_ptr<KQEventUserData> EventUserData() const;
    std::string PlayerId() const;

    Services m_kServices;
    std::shared_ptr<KQSetting> m_pSetting;
    KQWeekEventNetwork m_kNetwork;
    KQLiveEventSteps<WEEK_EVENT_DESC, LEVEL_EVENT_TABLE_ENTRY> m_kSteps;
    int32_t m_iGroup = 0;
    int32_t m_iTotalScore = 0;
    int32_t m_iSelfRank = 0;
    int32_t m_iPreviousRank = 0;
    bool m_bFriendsRequest = false;
    KQEventWorldPages m_kPages;
    KQWeekEventUserRecords m_kFriends{true};
    KQWeekEventUserRecords m_kWorld{false};
    int32_t m_iBeatPeopleNum = 0;
    std::string m_strBeatNextId;
    int32_t m_iBeatNextScore = 0;
    Signal m_kRecordsUpdated;
    // Replies hold this weakly: one that arrives after the logic is gone does nothing.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};
