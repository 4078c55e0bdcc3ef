#pragma once
// The steps a live event's logic takes with the event service, the same for the weekly
// tournament and the balloon event: the description ("desc"), the archive it names (kept by
// MD5, KQEventArchiveDownload) and the level table loaded from it, the login ("getscore") up
// to the player's records, the login again for fresh scores, the blacklist check, and the
// open window the description gives. What tells the events apart comes in as parameters:
// their log texts, files and stored id, and whether the event follows the build's balloon
// switch (off, such an event is never asked for, open, shown or checked). The logic keeps
// the state, the level table and the network; it hooks in what only it knows: clearing the
// player's progress of an old event and what follows a login. Main thread only; every reply
// is outside input.
//
//   KQLiveEventSteps<WEEK_EVENT_DESC, LEVEL_EVENT_TABLE_ENTRY> steps(logic, network,
//                                                                   params, hooks);
//   steps.Init(serverUrl, setting);
//   steps.GetDescFromServer();

#include <json/value.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Economy/Events/KQEventArchive.h"
#include "Classes/MatchKernel/Economy/Events/KQEventArchiveDownload.h"
#include "Classes/MatchKernel/Economy/Events/KQEventReplies.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEventLogicBase.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/Network/KQBaseEventNetwork.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

template <class Desc, class Entry>
class KQLiveEventSteps {
public:
    using Logic = KQEventLogicBase<Entry>;

    // What tells one event's steps from the other's.
    struct Params {
        // Starts the lines of the description, the archive, the login and the login for
        // scores ("Week event").
        const char* event;
        // Starts the line of a failed login ("Week").
        const char* shortEvent;
        // The fatal texts of a login before the event data is loaded, and of one without the
        // player's record.
        const char* dataNotReady;
        const char* noRecord;
        // The archive in the writable folder, the name it is downloaded to, its level table.
        const char* archive;
        const char* download;
        const char* levelTable;
        // Whether a table row's level must load for the archive to be usable.
        typename KQEventArchive<Entry>::MustLoad mustLoad;
        // The settings' id of the event whose archive is cached: the description's id until
        // one arrives, stored anew when a download replaced the archive.
        int (KQSetting::*storedId)() const;
        void (KQSetting::*storeId)(int id);
        // The event follows the build's balloon switch.
        bool followsBalloonSwitch;
    };
    // What the steps ask of their logic.
    struct Hooks {
        // The server clock's offset is known.
        std::function<bool()> serverTimeReady;
        // The player's id remembered by the social manager, sent with "desc".
        std::function<std::string()> cachedUserId;
        // A new event is announced: the player's progress of the old one goes.
        std::function<void()> clearProgress;
    };
    // A login reply that passed: an object, the player not blacklisted.
    using LoggedIn = std::function<void(const Json::Value& reply)>;

    KQLiveEventSteps(Logic& logic, KQBaseEventNetwork& network, Params params, Hooks hooks)
        : m_rLogic(logic),
          m_rNetwork(network),
          m_kParams(params),
          m_kHooks(std::move(hooks)),
          m_kArchive({params.archive, params.download, params.event}) {}

    // Fatal without a server URL or settings; keeps the settings and takes the stored id.
    void Init(const std::string& serverUrl, std::shared_ptr<KQSetting> setting);
    const Desc& GetDesc() const { return m_kDesc; }

    // Queries (server time). CanOpen: the switch on when followed, the data loaded and the
    // server clock known, without which the event is not open at any time.
    bool Enabled() const;
    bool ServerTimeReady() const;
    bool CanOpen() const;
    bool IsEventOpen() const;
    bool IsLogin() const;
    bool IsEventVersionTooLow() const;
    bool IsEventVisible() const;
    bool IsBlackListed() const { return m_bBlackListed; }
    void ClearBlackList() { m_bBlackListed = false; }

    // State 1 and "desc" (nothing with the switch off). A failed reply, or one that holds no
    // description: state 2. Otherwise the description replaces the old one (a new id clears
    // the player's progress); state 3 while the archive is checked or downloaded, then 2
    // when that failed, 4 when the archive is unusable, 5 with its level table loaded.
    void GetDescFromServer();

    // A login's checks: fatal before the event data is loaded (state 4 or below) or without
    // the record; false, with state 7, while the server clock or the player's social id is
    // unknown; false, the state kept, when logged in already or busy (states 6 and 10); else
    // true.
    template <class Record>
    bool MayLogIn(const std::shared_ptr<Record>& record);
    // State 6 and "getscore". A failed or non-object reply, or a blacklisted player: state 7;
    // otherwise the reply goes to loggedIn.
    void RequestLogin(const std::string& socialId, const std::array<int32_t, 3>& medals,
                      LoggedIn loggedIn);
    // When logged in with state 9: state 7 and true, so that the login that follows reads
    // the player's records again; else false.
    bool BeginScoreRefresh();
    // "blacklist" for the record's player (nothing with the switch off or no social id); the
    // answer counts only while the record is still his.
    template <class Record>
    void CheckBlackList(const std::shared_ptr<Record>& record);

private:
    static constexpr int32_t kClientVersion = 3;

    void OnDesc(bool ok, const Json::Value& reply);
    void DownloadDataOrUseCache(bool force);
    void LoadData();

    Logic& m_rLogic;
    KQBaseEventNetwork& m_rNetwork;
    Params m_kParams;
    Hooks m_kHooks;
    std::shared_ptr<KQSetting> m_pSetting;
    Desc m_kDesc;
    KQEventArchiveDownload m_kArchive;
    bool m_bBlackListed = false;
    // Replies hold this weakly: one that arrives after the logic is gone does nothing.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};

template <class Desc, class Entry>
void KQLiveEventSteps<Desc, Entry>::Init(const std::string& serverUrl,
                                         std::shared_ptr<KQSetting> setting) {
    QOR_REQUIRE(!serverUrl.empty(), ", Invalid server url");
    QOR_REQUIRE(setting != nullptr, ", Invalid game setting");
    m_pSetting = std::move(setting);
    m_kDesc.m_iId = ((*m_pSetting).*m_kParams.storedId)();
}

template <class Desc, class Entry>
bool KQLiveEventSteps<Desc, Entry>::Enabled() const {
    return !m_kParams.followsBalloonSwitch || KQVersionConfig::Config().m_bClimberAndBalloonEnabled;
}

template <class Desc, class Entry>
bool KQLiveEventSteps<Desc, Entry>::ServerTimeReady() const {
    return KQGameRuntime::GetInstance() != nullptr && m_kHooks.serverTimeReady &&
           m_kHooks.serverTimeReady();
}

template <class Desc, class Entry>
bool KQLiveEventSteps<Desc, Entry>::CanOpen() const {
    return Enabled() && m_rLogic.GetState() > Logic::kStateDataUnusable && ServerTimeReady();
}

template <class Desc, class Entry>
bool KQLiveEventSteps<Desc, Entry>::IsEventOpen() const {
    if (!CanOpen()) {
        return false;
    }
    const int64_t now = KQEventServerTime();
    return m_kDesc.m_iStartTime < now && now < m_kDesc.m_iEndTime;
}

template <class Desc, class Entry>
bool KQLiveEventSteps<Desc, Entry>::IsLogin() const {
    return IsEventOpen() && m_rLogic.GetState() >= Logic::kStateLoggedIn;
}

template <class Desc, class Entry>
bool KQLiveEventSteps<Desc, Entry>::IsEventVersionTooLow() const {
    return m_kDesc.m_iMinVersion > kClientVersion;
}

template <class Desc, class Entry>
bool KQLiveEventSteps<Desc, Entry>::IsEventVisible() const {
    return Enabled() && ServerTimeReady() && KQEventPlayerCanSee();
}

template <class Desc, class Entry>
void KQLiveEventSteps<Desc, Entry>::GetDescFromServer() {
    if (!Enabled()) {
        return;
    }
    m_rLogic.SetState(Logic::kStateAskingDesc);
    QorLog("%s: GetDescFromServer begin!", m_kParams.event);
    const std::string userId = m_kHooks.cachedUserId ? m_kHooks.cachedUserId() : "";
    m_rNetwork.GetEventDesc(
        userId,
        KQEventGuarded(m_pAlive, [this](bool ok, const Json::Value& reply) { OnDesc(ok, reply); }));
}

template <class Desc, class Entry>
void KQLiveEventSteps<Desc, Entry>::OnDesc(bool ok, const Json::Value& reply) {
    Desc desc;
    if (!ok || !desc.Parse(reply)) {
        QorLog(2, "%s: GetDescFromServer failed!", m_kParams.event);
        m_rLogic.SetState(Logic::kStateDescFailed);
        return;
    }
    const bool newEvent = desc.m_iId != m_kDesc.m_iId;
    m_kDesc = std::move(desc);
    QorLog("%s: GetDescFromServer success!", m_kParams.event);
    m_rNetwork.SetEventVersion(m_kDesc.m_iEventVersion);
    if (newEvent && m_kHooks.clearProgress) {
        m_kHooks.clearProgress();
    }
    DownloadDataOrUseCache(newEvent);
}

template <class Desc, class Entry>
void KQLiveEventSteps<Desc, Entry>::DownloadDataOrUseCache(bool force) {
    m_rLogic.SetState(Logic::kStateCheckingData);
    m_kArchive.Start(m_kDesc.m_strDataUrl, force, [this](bool ready, bool downloaded) {
        if (!ready) {
            m_rLogic.SetState(Logic::kStateDescFailed);
            return;
        }
        if (downloaded) {
            ((*m_pSetting).*m_kParams.storeId)(m_kDesc.m_iId);
        }
        LoadData();
    });
}

template <class Desc, class Entry>
void KQLiveEventSteps<Desc, Entry>::LoadData() {
    const std::string password =
        KQDeployConfig::GetInstance().GetString(KQDeployConfig::EVENT_DATA_PASSWORD);
    std::shared_ptr<const typename Logic::Table> table =
        KQEventArchive<Entry>::Load(m_kArchive.ArchivePath(), password, m_kParams.levelTable,
                                    m_kParams.event, m_kParams.mustLoad);
    m_rLogic.SetLevelTable(table);
    m_rLogic.SetState(table != nullptr ? Logic::kStateReady : Logic::kStateDataUnusable);
    if (const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        runtime->ScheduleLocalNotifaction();
    }
}

template <class Desc, class Entry>
template <class Record>
bool KQLiveEventSteps<Desc, Entry>::MayLogIn(const std::shared_ptr<Record>& record) {
    QOR_REQUIRE(m_rLogic.GetState() > Logic::kStateDataUnusable, m_kParams.dataNotReady);
    QOR_REQUIRE(record != nullptr, m_kParams.noRecord);
    if (!ServerTimeReady() || record->GetSocialUserId().empty()) {
        QorLog("Time server not ready");
        m_rLogic.SetState(Logic::kStateNotLoggedIn);
        return false;
    }
    const int32_t state = m_rLogic.GetState();
    return !IsLogin() && state != Logic::kStateLoggingIn && state != Logic::kStateUploading;
}

template <class Desc, class Entry>
void KQLiveEventSteps<Desc, Entry>::RequestLogin(const std::string& socialId,
                                                 const std::array<int32_t, 3>& medals,
                                                 LoggedIn loggedIn) {
    m_rLogic.SetState(Logic::kStateLoggingIn);
    m_rNetwork.GetLevelRecords(socialId, medals,
                               KQEventGuarded(m_pAlive, [this, loggedIn = std::move(loggedIn)](
                                                            bool ok, const Json::Value& reply) {
                                   if (!ok || !reply.isObject()) {
                                       QorLog(2, "%s: login failed!", m_kParams.shortEvent);
                                       m_rLogic.SetState(Logic::kStateNotLoggedIn);
                                       return;
                                   }
                                   m_bBlackListed = KQEventReplyBool(reply, "blackList");
                                   if (m_bBlackListed) {
                                       m_rLogic.SetState(Logic::kStateNotLoggedIn);
                                       return;
                                   }
                                   QorLog("%s: Login success!", m_kParams.event);
                                   loggedIn(reply);
                               }));
}

template <class Desc, class Entry>
bool KQLiveEventSteps<Desc, Entry>::BeginScoreRefresh() {
    if (!IsLogin() || m_rLogic.GetState() != Logic::kStateLoggedIn) {
        return false;
    }
    QorLog("%s: Get user score!", m_kParams.event);
    m_rLogic.SetState(Logic::kStateNotLoggedIn);
    return true;
}

template <class Desc, class Entry>
template <class Record>
void KQLiveEventSteps<Desc, Entry>::CheckBlackList(const std::shared_ptr<Record>& record) {
    const std::string socialId = record != nullptr ? record->GetSocialUserId() : std::string();
    if (!Enabled() || socialId.empty()) {
        return;
    }
    m_rNetwork.IsBlackList(
        socialId,
        KQEventGuarded(m_pAlive, [this, record, socialId](bool ok, const Json::Value& reply) {
            // A reply for a player who has logged out since is not his.
            if (ok && reply.isObject() && record->GetSocialUserId() == socialId) {
                m_bBlackListed = KQEventReplyBool(reply, "blacklist");
            }
        }));
}
