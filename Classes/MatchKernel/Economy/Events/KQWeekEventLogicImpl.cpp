/*
 * Runs the player's side of the weekly tournament: login, friend scores, level uploads and world
 * ranking, with a single state value deciding which step may start. The shared steps object
 * handles the description, the level archive and the login checks. A login reply leads to the
 * friends request, whose reply either applies the login's records or uploads a level that is still
 * dirty. Both ways lead to UpdateEventUserData, which recomputes the total and feeds the friend
 * and world lists. Init comes first, then CheckNewEvent, and Login only once the event data has
 * loaded.
 */
#include "KQWeekEventLogicImpl.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/MatchKernel/Economy/Events/KQEventReplies.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Network/KQServerLog.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

bool MustLoad(const LEVEL_EVENT_TABLE_ENTRY& row) {
    // Rows with id 0 and end-of-map rows are exempt, so an archive without a level for them stays
    // usable.
    return row.m_ID != 0 && row.m_iLevelType != KQLEVEL_TYPE_END_OF_MAP;
}

// ceil(seconds * rate / 60) in single precision.
float CostOf(int32_t seconds, float rate) {
    // Negative seconds count as 0, so a price band that the remaining time does not reach costs
    // nothing.
    return std::ceil(static_cast<float>(std::max(seconds, 0)) * rate / 60.0f);
}

std::array<int32_t, 3> Medals(const KQEventUserData& eventUserData) {
    return {eventUserData.GetMedalNum(0), eventUserData.GetMedalNum(1),
            eventUserData.GetMedalNum(2)};
}

}  // namespace

// The steps take two callbacks out of m_kServices and a reference to m_kNetwork, so the services
// must be declared before the steps in the class: the order of declaration, not of this list,
// decides which is built first.
KQWeekEventLogicImpl::KQWeekEventLogicImpl(Services services)
    : m_kServices(std::move(services)),
      m_kSteps(*this, m_kNetwork,
               {.event = "Week event",
                .shortEvent = "Week",
                .dataNotReady = "Event data not ready!",
                .noRecord = "Week event: Login without event user data",
                .archive = kArchiveName,
                .download = kDownloadName,
                .levelTable = kLevelTableName,
                .mustLoad = &MustLoad,
                .storedId = &KQSetting::GetWeekEventId,
                .storeId = &KQSetting::SetWeekEventId,
                .followsBalloonSwitch = false},
               {m_kServices.serverTimeReady, m_kServices.cachedUserId, [this] {
                    // The player's data is looked up when the new event is announced, not when the
                    // hook is built; without a player there is nothing to clear.
                    if (const std::shared_ptr<KQEventUserData> eventUserData = EventUserData()) {
                        eventUserData->ClearEventData();
                    }
                }}) {}

std::string KQWeekEventLogicImpl::Password() {
    return KQDeployConfig::GetInstance().GetString(KQDeployConfig::EVENT_DATA_PASSWORD);
}

bool KQWeekEventLogicImpl::Init(const std::string& serverUrl, std::shared_ptr<KQSetting> setting) {
    // Passed as a copy because the pointer is still needed for the move below. This call also
    // stops on an empty URL or a null setting, before m_pSetting is used.
    m_kSteps.Init(serverUrl, setting);
    m_pSetting = std::move(setting);
    m_kNetwork.Init(serverUrl);
    // The group of the last login is restored, so that ranking requests can name it before the
    // next login reply arrives.
    m_iGroup = m_pSetting->GetWeekEventGroup();
    return true;
}

std::shared_ptr<KQEventUserData> KQWeekEventLogicImpl::EventUserData() const {
    return m_kServices.eventUserData ? m_kServices.eventUserData() : nullptr;
}

std::string KQWeekEventLogicImpl::PlayerId() const {
    const std::shared_ptr<KQEventUserData> eventUserData = EventUserData();
    return eventUserData != nullptr ? eventUserData->GetSocialUserId() : std::string();
}

void KQWeekEventLogicImpl::CheckNewEvent() {
    m_kSteps.GetDescFromServer();
}

int32_t KQWeekEventLogicImpl::GetEventSeconds() const {
    return KQEventClamp(GetDesc().m_iEndTime - KQEventServerTime());
}

int32_t KQWeekEventLogicImpl::GetEventStartSeconds() const {
    return KQEventClamp(GetDesc().m_iStartTime - KQEventServerTime());
}

bool KQWeekEventLogicImpl::IsEventCanEnter() const {
    // Without the service the state reads as 0, which keeps the event closed to the player; only 1
    // lets him in.
    const int32_t loginState = m_kServices.socialLoginState ? m_kServices.socialLoginState() : 0;
    return loginState == 1 && IsEventOpen() && IsEventVisible() && !IsBlackListed() &&
           !IsEventVersionTooLow();
}

bool KQWeekEventLogicImpl::IsShowRank() const {
    // The ranking alone is offered when the event cannot be entered, for example after its window
    // has ended or when this client is too old for it. A blacklisted player gets neither.
    return IsEventVisible() && GetState() >= kStateReady && !IsBlackListed() && !IsEventCanEnter();
}

int32_t KQWeekEventLogicImpl::GetRankChange() const {
    return KQEventRankChange(m_iSelfRank, m_iPreviousRank);
}

void KQWeekEventLogicImpl::Login(std::shared_ptr<KQEventUserData> eventUserData) {
    if (!m_kSteps.MayLogIn(eventUserData)) {
        return;
    }
    m_kSteps.RequestLogin(eventUserData->GetSocialUserId(), Medals(*eventUserData),
                          [this, eventUserData](const Json::Value& reply) {
                              // Kept in memory for the ranking requests and in the settings for
                              // the next Init.
                              m_iGroup = KQEventReplyInt(reply, "group");
                              m_pSetting->SetWeekEventGroup(m_iGroup);
                              // The login is not finished here: the state stays at logging in
                              // until the friends reply, so MayLogIn turns away a second login
                              // meanwhile.
                              FetchFriends(eventUserData, reply);
                          });
}

void KQWeekEventLogicImpl::GetUserScore(std::shared_ptr<KQEventUserData> eventUserData) {
    // This lowers the state from logged in first; otherwise MayLogIn would refuse the login as
    // already done.
    if (m_kSteps.BeginScoreRefresh()) {
        Login(std::move(eventUserData));
    }
}

void KQWeekEventLogicImpl::FetchFriends(const std::shared_ptr<KQEventUserData>& eventUserData,
                                        const Json::Value& login) {
    const std::vector<std::string> friendIds = m_kServices.installedFriendIds
                                                   ? m_kServices.installedFriendIds()
                                                   : std::vector<std::string>();
    const std::string socialId = eventUserData->GetSocialUserId();
    m_kFriends.Init(socialId, eventUserData);
    m_kWorld.Init(socialId, eventUserData);
    m_kNetwork.GetFriendsData(
        friendIds,
        KQEventGuarded(m_pAlive, [this, eventUserData, login](bool ok, const Json::Value& reply) {
            if (!ok || !reply.isArray()) {
                QorLog(2, "Week: fetch friend failed!");
                // A failed friends request undoes the whole login, although the login reply itself
                // was good, so that Login can be tried again.
                SetState(kStateNotLoggedIn);
                return;
            }
            QorLog("Week event: FetchFriends success!");
            m_kFriends.UpdateUserScores(reply);
            // A dirty level of this same event goes to the server first, and the records then come
            // from the upload's reply rather than the login's. If the player's data belongs to
            // event 12 and the description names 13, the login's records are applied.
            if (eventUserData->GetWeekEventId() == GetDesc().m_iId &&
                eventUserData->GetDirtyLevelID() > 0) {
                // Must precede the upload, which returns at once unless the state counts as logged
                // in.
                SetState(kStateLoggedIn);
                UploadLevel(eventUserData);
            } else {
                UpdateEventUserData(eventUserData, login);
                // Set after the records, so that whoever reacts to the state change finds the new
                // total and lists.
                SetState(kStateLoggedIn);
            }
            m_kRecordsUpdated();
        }));
}

void KQWeekEventLogicImpl::RefreshFriendRecord() {
    const std::shared_ptr<KQEventUserData> eventUserData = EventUserData();
    // One refresh at a time; the flag is separate from the state, so a refresh does not disturb a
    // login or an upload.
    if (m_bFriendsRequest || eventUserData == nullptr) {
        return;
    }
    m_bFriendsRequest = true;
    const std::vector<std::string> friendIds = m_kServices.installedFriendIds
                                                   ? m_kServices.installedFriendIds()
                                                   : std::vector<std::string>();
    m_kNetwork.GetFriendsData(
        friendIds,
        KQEventGuarded(m_pAlive, [this, eventUserData](bool ok, const Json::Value& reply) {
            // Cleared before the reply is judged, or a failed request would block every later
            // refresh.
            m_bFriendsRequest = false;
            if (!ok || !reply.isArray()) {
                QorLog(2, "Week: fetch friend failed!");
                return;
            }
            // The list is restarted only with a good reply in hand, so a failed refresh leaves the
            // old entries in place.
            m_kFriends.Init(eventUserData->GetSocialUserId(), eventUserData);
            m_kFriends.UpdateUserScores(reply);
        }));
}

void KQWeekEventLogicImpl::UpdateEventUserData(
    const std::shared_ptr<KQEventUserData>& eventUserData, const Json::Value& reply) {
    // A reply without a whole-number rank keeps the earlier one, which then places the player in
    // the world list below.
    if (reply["selfRank"].isInt()) {
        m_iSelfRank = reply["selfRank"].asInt();
    }
    eventUserData->SetLevelRecords(reply);
    // Marks the records as belonging to this event; FetchFriends compares this id at the next
    // login to decide whether a dirty level still counts.
    eventUserData->SetWeekEventId(GetDesc().m_iId);
    // Needs the new records, so it follows SetLevelRecords. The player's score then goes into both
    // lists before they are ordered, as the order depends on it.
    CalcTotalScore(*eventUserData);
    m_kFriends.UpdatePlayerFBScore(eventUserData);
    m_kWorld.UpdatePlayerFBScore(eventUserData);
    m_kFriends.SordByScore();
    m_kWorld.InsertPlayerAtRank(m_iSelfRank);
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (const std::shared_ptr<KQUserData> userData = runtime ? runtime->GetUserData() : nullptr) {
        userData->SetWeekEventLastScore(m_iTotalScore);
    }
}

void KQWeekEventLogicImpl::CalcTotalScore(const KQEventUserData& eventUserData) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQLevelLogic> levelLogic = runtime ? runtime->GetLevelLogic() : nullptr;
    // Summed in 64 bits and clamped only at the end, so that many high scores cannot wrap on the
    // way.
    int64_t total = 0;
    const int32_t rows = levelLogic != nullptr ? levelLogic->GetLevelEventEntryCount() : 0;
    for (int32_t index = 0; index < rows; ++index) {
        const LEVEL_EVENT_TABLE_ENTRY* row = levelLogic->GetLevelEventEntryByIndex(index);
        // Only levels below the current one count. With current level 4, high scores of 1000, 2000
        // and 1500 for levels 1 to 3 and an extra score of 100 on level 2 give 4600.
        if (row == nullptr || row->m_ID >= eventUserData.GetCurrentLevel()) {
            continue;
        }
        total +=
            int64_t{eventUserData.GetEventLevelData(row->m_ID).m_iHighScore} + row->m_iExtraScore;
    }
    m_iTotalScore = KQEventClamp(total);
}

void KQWeekEventLogicImpl::UploadLevel(std::shared_ptr<KQEventUserData> eventUserData) {
    if (eventUserData == nullptr || !IsLogin() || GetState() == kStateUploading) {
        return;
    }
    const int32_t levelId = eventUserData->GetDirtyLevelID();
    const std::string socialId = eventUserData->GetSocialUserId();
    if (levelId == 0 || socialId.empty()) {
        return;
    }
    // Holds off a second upload and a login until the reply arrives.
    SetState(kStateUploading);
    // Saved before the reply overwrites the own rank; GetRankChange compares the two.
    m_iPreviousRank = m_iSelfRank;
    // Decided before the request, because the reply's records are written into the same player
    // data. Only an upload of the current level reschedules the notifications.
    const bool currentLevel = levelId == eventUserData->GetCurrentLevel();
    m_kNetwork.UploadLevelRecord(
        socialId, eventUserData->GetWeekEventId(), levelId, eventUserData->GetDirtyTime(),
        eventUserData->IsBuyTime(), eventUserData->GetEventLevelData(levelId).toJSON(),
        Medals(*eventUserData),
        KQEventGuarded(
            m_pAlive, [this, eventUserData, currentLevel](bool ok, const Json::Value& reply) {
                if (!ok || !reply.isObject()) {
                    SetState(kStateUploadFailed);
                    QorLog(2, "Week: check level failed!");
                    return;
                }
                UpdateEventUserData(eventUserData, reply);
                SetState(kStateLoggedIn);
                const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
                if (currentLevel && runtime != nullptr) {
                    runtime->ScheduleLocalNotifaction();
                }
                const Json::Value& beat = reply["beat"];
                if (beat.isObject()) {
                    m_iBeatPeopleNum = KQEventReplyInt(beat, "peopleNum");
                    m_strBeatNextId = beat["nextId"].isString() ? beat["nextId"].asString() : "";
                    m_iBeatNextScore = KQEventReplyInt(beat, "nextScore");
                } else {
                    m_iBeatPeopleNum = 0;
                    m_iBeatNextScore = 0;
                }
            }));
}

void KQWeekEventLogicImpl::UpdateWorldRecord() {
    int32_t minRank = 0;
    int32_t maxRank = 0;
    // The number of entries already held determines the next range of ranks. When no page is
    // started, no request is sent.
    if (!m_kPages.StartPage(m_kWorld.GetDataByProgress().size(), minRank, maxRank)) {
        return;
    }
    m_kNetwork.GetRankList(PlayerId(), m_iGroup, minRank, maxRank,
                           KQEventGuarded(m_pAlive, [this](bool ok, const Json::Value& reply) {
                               OnWorldPage(ok, reply, false);
                           }));
}

void KQWeekEventLogicImpl::RefreshWorldRecord() {
    if (!m_kPages.StartRefresh()) {
        return;
    }
    // Asks for the whole ranking from rank 1 in one request, unlike UpdateWorldRecord, which
    // continues behind the entries already held.
    m_kNetwork.GetRankList(PlayerId(), m_iGroup, 1, KQEventWorldPages::kMaxRank,
                           KQEventGuarded(m_pAlive, [this](bool ok, const Json::Value& reply) {
                               OnWorldPage(ok, reply, true);
                           }));
}

void KQWeekEventLogicImpl::OnWorldPage(bool ok, const Json::Value& reply, bool refresh) {
    const std::optional<Json::Value> page =
        m_kPages.Take(ok, reply, "Week", m_kWorld.GetDataByProgress().size(), m_iSelfRank);
    // Without a usable page the list stays as it was, and the reply's account infos are not passed
    // on either.
    if (!page) {
        return;
    }
    if (refresh) {
        // A refresh empties the list only now that its replacement is here; a further page is
        // added to what is there.
        m_kWorld.Init(PlayerId(), EventUserData());
        m_kWorld.UpdateUserScores(*page);
    } else {
        m_kWorld.AppendUserScores(*page);
    }
    const Json::Value& accountInfos = reply["accountInfos"];
    if (accountInfos.isArray() && !accountInfos.empty() && m_kServices.cacheUserInfo) {
        m_kServices.cacheUserInfo(accountInfos);
    }
}

void KQWeekEventLogicImpl::GetRankList(int32_t minRank, int32_t maxRank,
                                       KQJsonCompletion completion) {
    // The login is tested first on purpose: a query started here is ended only by the reply, so
    // starting one without sending a request would block later queries. A refused call does not
    // run the completion.
    if (!IsLogin() || !m_kPages.StartQuery()) {
        return;
    }
    m_kNetwork.GetRankList(
        PlayerId(), m_iGroup, minRank, maxRank,
        KQEventGuarded(m_pAlive, [this, completion](bool ok, const Json::Value& reply) {
            // Ended before the completion runs, so that the completion may itself ask for another
            // range.
            m_kPages.EndQuery();
            if (completion) {
                completion(ok, reply);
            }
        }));
}

void KQWeekEventLogicImpl::CheckBlackList(std::shared_ptr<KQEventUserData> eventUserData) {
    m_kSteps.CheckBlackList(eventUserData);
}

void KQWeekEventLogicImpl::NotifyLevelStartToSever(int32_t levelId) {
    const std::string socialId = PlayerId();
    if (socialId.empty()) {
        return;
    }
    // The callback captures nothing and only logs, so unlike the other requests it needs no guard
    // against this object being gone.
    m_kNetwork.NotifyLevelStart(socialId, levelId, [](bool ok, const Json::Value&) {
        QorLog("NotifyLevelStartToSever response %d", ok ? 1 : 0);
    });
}

int32_t KQWeekEventLogicImpl::GetCrystalCostForLevel(int32_t levelId) const {
    const std::shared_ptr<KQEventUserData> eventUserData = EventUserData();
    if (eventUserData == nullptr) {
        return 0;
    }
    const int32_t left =
        eventUserData->GetLevelLeftSecondById(levelId, KQEventClamp(KQEventServerTime()));
    // No time left means the level is open already and costs nothing, the same answer as without
    // player data.
    if (left < 1) {
        return 0;
    }
    // Three bands, each rounded up by itself: the time above 1800 seconds, from 600 to 1800, and
    // the last 600. For 1000 seconds the first is negative and costs 0, the second is 400 * 4.4 /
    // 60 = 29.3, so 30, and the third is 46: 76 crystals. Time beyond 72000 seconds adds nothing.
    const float cost = CostOf(std::min(left, 72000) - 1800, 4.3f) +
                       CostOf(std::min(left, 1800) - 600, 4.4f) + CostOf(std::min(left, 600), 4.6f);
    return static_cast<int32_t>(cost);
}

bool KQWeekEventLogicImpl::BuyLevelTime(int32_t levelId) {
    const int32_t cost = GetCrystalCostForLevel(levelId);
    // Nothing to pay counts as success. It also covers missing player data, which is why the
    // pointer fetched below is used without a null check.
    if (cost < 1) {
        return true;
    }
    const std::shared_ptr<KQEventUserData> eventUserData = EventUserData();
    if (eventUserData->GetCrystalCount() < cost) {
        return false;
    }
    // Read before BuyTime, so that both logs give the waiting time that was paid for.
    const int32_t seconds =
        eventUserData->GetLevelLeftSecondById(levelId, KQEventClamp(KQEventServerTime()));
    eventUserData->DecreaseCrystal(cost);
    if (const std::shared_ptr<KQServerLog> log = KQServerLog::GetInstance()) {
        log->LogBuyCooldown(levelId, seconds, cost);
    }
    eventUserData->BuyTime();
    QorLog("Week event: bought %d seconds of level %d for %d crystals", seconds, levelId, cost);
    return true;
}

void KQWeekEventLogicImpl::OnSessionCleared() {
    // The listeners go first, so the state change further down does not reach slots of the session
    // that has ended.
    GetStateChangedSignal().disconnect_all_slots();
    m_kRecordsUpdated.disconnect_all_slots();
    if (m_kServices.removeScheduledTask) {
        m_kServices.removeScheduledTask(kRankListTask);
    }
    // Anything past ready falls back to ready: the description and level table do not depend on
    // the player, so the next one can log in without loading them again. Lower states are left
    // alone, as the description or archive may still be on its way.
    if (GetState() > kStateReady) {
        SetState(kStateReady);
    }
    m_kSteps.ClearBlackList();
    m_iSelfRank = 0;
    m_iTotalScore = 0;
}
