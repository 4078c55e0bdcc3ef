/*
 * Runs the balloon event for the player: when it can be entered, which level is played, what plays
 * and saves cost, and how results reach the server and the rankings. m_kSteps fetches the
 * description, on which the times and prices here rest, and decides whether login may go ahead. A
 * login reply updates the player's record and starts the friends request, whose reply sets the
 * logged-in state. Replies that touch this object come through callbacks guarded by m_pAlive.
 * Player data is fetched from the runtime when needed and may be null.
 */
#include "KQBalloonEventLogicImpl.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "Classes/MatchKernel/Economy/Events/KQEventReplies.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQServerLog.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int32_t kDefaultSavePrice = 50;
constexpr double kDefaultSavePower = 1.5;

// The bound is strict: 20000 gives false, 20001 gives true.
bool MustLoad(const LEVEL_BALLOON_TABLE_ENTRY& row) {
    return row.m_ID > 20000;
}

}  // namespace

// m_kSteps is built from m_kServices, not from the moved-from parameter, so m_kServices has to be
// declared before it in the class. m_kSteps also receives *this and a lambda holding this, which
// ties it to the object's address.
KQBalloonEventLogicImpl::KQBalloonEventLogicImpl(Services services)
    : m_kServices(std::move(services)),
      m_kSteps(*this, m_kNetwork,
               {.event = "Balloon event",
                .shortEvent = "Balloon",
                .dataNotReady = "Balloon data not ready!",
                .noRecord = "Balloon event: Login without player data",
                .archive = kArchiveName,
                .download = kDownloadName,
                .levelTable = kLevelTableName,
                .mustLoad = &MustLoad,
                .storedId = &KQSetting::GetBalloonEventId,
                .storeId = &KQSetting::SetBalloonEventId,
                .followsBalloonSwitch = true},
               {m_kServices.serverTimeReady, m_kServices.cachedUserId, [this] {
                    if (const std::shared_ptr<KQUserData> userData = UserData()) {
                        userData->ClearBalloonEventData();
                    }
                }}) {}

bool KQBalloonEventLogicImpl::Init(const std::string& serverUrl,
                                   std::shared_ptr<KQSetting> setting) {
    m_kSteps.Init(serverUrl, std::move(setting));
    m_kNetwork.Init(serverUrl);
    return true;
}

// Null while no runtime exists, so callers have to test the result.
std::shared_ptr<KQUserData> KQBalloonEventLogicImpl::UserData() const {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime != nullptr ? runtime->GetUserData() : nullptr;
}

// An unset service counts as having no friends, since calling an empty std::function would throw.
std::vector<std::string> KQBalloonEventLogicImpl::FriendIds() const {
    return m_kServices.installedFriendIds ? m_kServices.installedFriendIds()
                                          : std::vector<std::string>();
}

void KQBalloonEventLogicImpl::CheckNewEvent() {
    m_kSteps.GetDescFromServer();
}

bool KQBalloonEventLogicImpl::IsEventActive() const {
    if (!m_kSteps.CanOpen()) {
        return false;
    }
    const int64_t now = KQEventServerTime();
    // The active phase leaves out the preparation at the start and the rank display at the end,
    // and excludes both bounds. With start 1000, preparation 100, end 2000 and rank display 300,
    // it lasts from 1101 to 1699. The sums are made in 64 bits, so large numbers in the
    // description cannot overflow them.
    return int64_t{GetDesc().m_iStartTime} + GetDesc().m_iPreparationDuration < now &&
           now < int64_t{GetDesc().m_iEndTime} - GetDesc().m_iShowRankDuration;
}

// Counts to the same end of the active phase that IsEventActive tests, so the two formulas must
// change together. With end 2000 and rank display 300, time 1500 leaves 200 seconds.
int32_t KQBalloonEventLogicImpl::GetEventSeconds() const {
    return KQEventClamp(int64_t{GetDesc().m_iEndTime} - GetDesc().m_iShowRankDuration -
                        KQEventServerTime());
}

int32_t KQBalloonEventLogicImpl::GetEventStartSeconds() const {
    return KQEventClamp(int64_t{GetDesc().m_iStartTime} + GetDesc().m_iPreparationDuration -
                        KQEventServerTime());
}

// The description gives only a start for the next event, so this event's preparation length is
// used for that one too.
int32_t KQBalloonEventLogicImpl::GetRestartSeconds() const {
    return KQEventClamp(int64_t{GetDesc().m_iNextStartTime} + GetDesc().m_iPreparationDuration -
                        KQEventServerTime());
}

bool KQBalloonEventLogicImpl::IsEventCanEnter() const {
    // Without the service the state is 0, and as only 1 passes, the event cannot be entered.
    const int32_t loginState = m_kServices.socialLoginState ? m_kServices.socialLoginState() : 0;
    return loginState == 1 && IsEventActive() && IsEventVisible() && !IsBlackListed() &&
           !IsEventVersionTooLow();
}

// Entering takes precedence: the rank alone is shown when the event is open and visible but cannot
// be entered, for example because the social login state is not 1.
bool KQBalloonEventLogicImpl::IsShowRank() const {
    return IsEventVisible() && IsEventOpen() && GetState() > kStateDataUnusable &&
           !IsBlackListed() && !IsEventCanEnter();
}

int32_t KQBalloonEventLogicImpl::GetRankChange() const {
    return KQEventRankChange(m_iSelfRank, m_iPreviousRank);
}

int32_t KQBalloonEventLogicImpl::GetBalloonLevelID() const {
    const std::shared_ptr<const Table> table = GetLevelTable();
    const std::size_t rows = table != nullptr ? table->GetEntries().size() : 0;
    if (rows == 0) {
        QorLog(2, "Balloon event: no balloon level to play (the level table has no rows)");
        return 0;
    }
    // Counts days since the active phase began, fraction included, and adds the event id, so that
    // successive events begin at different levels. With id 3, 1.5 days and 5 rows, 4.5 is cut to 4
    // and picks the fifth level; half a day later 5 wraps round to the first.
    const double days =
        static_cast<double>(KQEventServerTime() -
                            (int64_t{GetDesc().m_iStartTime} + GetDesc().m_iPreparationDuration)) /
            kDaySeconds +
        GetDesc().m_iId;
    // Truncated toward zero to 32 bits, then taken as unsigned, as the rotation always was.
    const auto day = static_cast<uint32_t>(
        static_cast<int32_t>(std::clamp(days, double{INT32_MIN}, double{INT32_MAX})));
    // Being unsigned, day cannot give a negative remainder: before the active phase a -1 becomes
    // 4294967295, which with 5 rows gives 0. The number of rows alone decides, so the ids in the
    // table have to run from kFirstLevelId without gaps.
    return kFirstLevelId + static_cast<int32_t>(day % rows);
}

// One play is free and each listed price stands for one more, so three prices give 4.
int32_t KQBalloonEventLogicImpl::GetMaxPlayTimes() const {
    return static_cast<int32_t>(GetDesc().m_aBuyTimePrices.size()) + 1;
}

// Gives 0 for a free play, -1 when plays were made but no prices exist, and otherwise the price
// for today's number of plays. With prices 10, 20 and 30, one play made gives 10 and three give
// 30; after five it is still 30, as the last price repeats.
int32_t KQBalloonEventLogicImpl::GetCrystalCost() const {
    const std::shared_ptr<KQUserData> userData = UserData();
    const int32_t plays = userData != nullptr ? userData->GetBalloonTodayPlayTime() : 0;
    if (plays <= 0) {
        return 0;
    }
    const std::vector<int32_t>& prices = GetDesc().m_aBuyTimePrices;
    if (prices.empty()) {
        return -1;
    }
    const auto index = std::min(static_cast<std::size_t>(plays), prices.size()) - 1;
    return prices[index];
}

// Free plays come in daily slots counted from the start of the active phase. This is more than a
// query: when the last play lies before the present slot, it clears the play count and returns -1,
// meaning that a play is free now. Otherwise it returns the seconds to the next slot.
int32_t KQBalloonEventLogicImpl::GetNextFreeSeconds() {
    const int64_t now = KQEventServerTime();
    int64_t slot = int64_t{GetDesc().m_iStartTime} + GetDesc().m_iPreparationDuration;
    if (slot < now) {
        // The first slot at or after now, counted rather than stepped to.
        slot += (now - slot + kDaySeconds - 1) / kDaySeconds * kDaySeconds;
    }
    const std::shared_ptr<KQUserData> userData = UserData();
    // slot is the next slot, so one day earlier is where the present one began. Taking a day as
    // 100 for short, start 1000 and time 1250 give slot 1300, and a last play before 1200 brings
    // the reset.
    if (userData != nullptr && userData->GetBalloonLastPlayTime() < slot - kDaySeconds) {
        userData->ClearBalloonPlayedTimes();
        return -1;
    }
    const int64_t activeEnd = int64_t{GetDesc().m_iEndTime} - GetDesc().m_iShowRankDuration;
    // 0 tells that no further slot begins before the active phase ends.
    return slot < activeEnd ? KQEventClamp(slot - now) : 0;
}

// True means that the play may go ahead, free or paid. The buy-time flag tells the two apart, and
// UploadLevel later sends it to the server.
bool KQBalloonEventLogicImpl::BuyLevelTime() {
    const std::shared_ptr<KQUserData> userData = UserData();
    if (userData == nullptr) {
        QorLog(2, "Balloon event: BuyLevelTime without player data");
        return false;
    }
    // Cleared first, so that a free or refused play does not keep the flag of an earlier purchase.
    userData->SetBuyTime(false);
    const int32_t cost = GetCrystalCost();
    if (cost < 0) {
        QorLog(2, "Balloon event: the event sells no further play today");
        return false;
    }
    if (cost < 1) {
        return true;
    }
    if (userData->GetCrystalCount() < cost) {
        return false;
    }
    userData->DecreaseCrystal(cost);
    userData->SetBuyTime(true);
    if (const std::shared_ptr<KQServerLog> log = KQServerLog::GetInstance()) {
        // GetNextFreeSeconds may clear the play count on which the price depends, so the cost
        // logged is the one read before the payment.
        log->LogBuyCooldown(GetBalloonLevelID(), GetNextFreeSeconds(), cost);
    }
    return true;
}

// The price grows by a constant factor with each save, and the fraction is cut. With the defaults
// 50 and 1.5, saves of 0, 1 and 2 give 50, 75 and 112. A price or factor of zero or less in the
// description takes the default.
int32_t KQBalloonEventLogicImpl::GetSaveBalloonPrice(int32_t saves) const {
    const int32_t base = GetDesc().m_fSaveBalloonPrice > 0
                             ? static_cast<int32_t>(GetDesc().m_fSaveBalloonPrice)
                             : kDefaultSavePrice;
    const double power = GetDesc().m_fSaveBalloonPower > 0 ? double{GetDesc().m_fSaveBalloonPower}
                                                           : kDefaultSavePower;
    const double price = base * std::pow(power, saves);
    // The description's numbers are outside input: a price past 32 bits is held at the limit.
    return static_cast<int32_t>(std::clamp(std::trunc(price), 0.0, double{INT32_MAX}));
}

// Makes one zero counter for each priced item type. BuyItem refuses types beyond these counters,
// so this has to run after the description has arrived and before items are bought.
void KQBalloonEventLogicImpl::InitBuyItemRecord() {
    m_aBoughtItems.assign(GetDesc().m_aItemPrices.size(), 0);
}

void KQBalloonEventLogicImpl::BuyItem(int32_t itemType) {
    if (itemType < 0 || static_cast<std::size_t>(itemType) >= m_aBoughtItems.size()) {
        QorLog(2, "Balloon event: BuyItem, no price for item type %d", itemType);
        return;
    }
    ++m_aBoughtItems[static_cast<std::size_t>(itemType)];
}

// Raises the item power to the number bought: a power of 2 after three purchases gives 8. An
// unknown type, or one not bought yet, gives 1.
float KQBalloonEventLogicImpl::GetItemPriceFactor(int32_t itemType) const {
    const bool counted =
        itemType >= 0 && static_cast<std::size_t>(itemType) < m_aBoughtItems.size();
    const int32_t bought = counted ? m_aBoughtItems[static_cast<std::size_t>(itemType)] : 0;
    return static_cast<float>(std::pow(double{GetDesc().m_fItemPower}, bought));
}

void KQBalloonEventLogicImpl::Login(std::shared_ptr<KQUserData> userData) {
    if (m_kSteps.MayLogIn(userData)) {
        RefreshUserData(std::move(userData));
    }
}

// Can be called without Login, in which case the MayLogIn test is skipped. The login reply is
// applied to the player's record first and then passed to FetchFriends, which may need it again.
void KQBalloonEventLogicImpl::RefreshUserData(std::shared_ptr<KQUserData> userData) {
    if (!m_kSteps.Enabled() || userData == nullptr) {
        return;
    }
    m_kSteps.RequestLogin(userData->GetSocialUserId(), {0, 0, 0},
                          [this, userData](const Json::Value& reply) {
                              UpdateUserData(userData, reply, false);
                              FetchFriends(userData, reply);
                          });
}

void KQBalloonEventLogicImpl::GetUserScore(std::shared_ptr<KQUserData> userData) {
    if (m_kSteps.BeginScoreRefresh()) {
        Login(std::move(userData));
    }
}

// Second half of the login. The callback keeps its own copy of the login reply, because the
// reference may no longer be valid when the friends arrive.
void KQBalloonEventLogicImpl::FetchFriends(const std::shared_ptr<KQUserData>& userData,
                                           const Json::Value& login) {
    const std::string socialId = userData->GetSocialUserId();
    m_kFriends.Init(socialId, userData);
    m_kWorld.Init(socialId, userData);
    m_kNetwork.GetFriendsData(
        FriendIds(),
        KQEventGuarded(m_pAlive, [this, userData, login](bool ok, const Json::Value& reply) {
            if (!ok || !reply.isArray()) {
                QorLog(2, "Balloon: fetch friend failed!");
                // A failed friends request ends the login as a whole, although the player's record
                // has already been updated.
                SetState(kStateNotLoggedIn);
                return;
            }
            m_kFriends.UpdateUserScores(reply);
            // If the record still carries another event's id, the login reply is applied once more
            // before the state becomes logged in.
            if (userData->GetBalloonWeekId() != GetDesc().m_iId) {
                UpdateUserData(userData, login, false);
            }
            SetState(kStateLoggedIn);
            m_kRecordsUpdated();
        }));
}

// Takes the rank whenever the reply has an integer one, but the score only when takeScore is set,
// as after a failed upload. A reply that is not an object changes nothing, so a failure without a
// body can be passed in as well.
void KQBalloonEventLogicImpl::UpdateUserData(const std::shared_ptr<KQUserData>& userData,
                                             const Json::Value& reply, bool takeScore) {
    if (!reply.isObject()) {
        return;
    }
    if (reply["iSelfRank"].isInt()) {
        m_iSelfRank = reply["iSelfRank"].asInt();
    }
    if (takeScore && reply["iBalloonEventScore"].isInt()) {
        userData->SetBalloonEventScore(reply["iBalloonEventScore"].asInt());
    }
    userData->SetBalloonEventData(reply);
    if (const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        runtime->OnUserDataSynchronized(false);
    }
}

void KQBalloonEventLogicImpl::UploadLevel(std::shared_ptr<KQUserData> userData) {
    // The state doubles as the lock: while one upload is under way, another is dropped, not
    // queued.
    if (userData == nullptr || GetState() == kStateUploading ||
        userData->GetSocialUserId().empty()) {
        return;
    }
    SetState(kStateUploading);
    // Kept before a reply overwrites m_iSelfRank, so that GetRankChange can compare the ranks
    // before and after this upload.
    m_iPreviousRank = m_iSelfRank;
    m_kNetwork.UploadLevelRecord(
        userData->GetSocialUserId(), GetDesc().m_iId, 0, 0, userData->IsBuyTime(),
        userData->GetBalloonEventData().toJSON(), {0, 0, 0},
        KQEventGuarded(m_pAlive, [this, userData](bool ok, const Json::Value& reply) {
            if (!ok) {
                // The server's score replaces the local one; no
                // further upload until the next description.
                UpdateUserData(userData, reply, true);
                return;
            }
            UpdateUserData(userData, reply, false);
            SetState(kStateLoggedIn);
        }));
}

void KQBalloonEventLogicImpl::RefreshFriendRecord() {
    const std::shared_ptr<KQUserData> userData = UserData();
    if (m_bFriendsRequest || userData == nullptr) {
        return;
    }
    m_bFriendsRequest = true;
    m_kNetwork.GetFriendsData(
        FriendIds(), KQEventGuarded(m_pAlive, [this, userData](bool ok, const Json::Value& reply) {
            // Released before the reply is judged, so that a failed request can be tried again.
            m_bFriendsRequest = false;
            if (!ok || !reply.isArray()) {
                QorLog(2, "Balloon: fetch friend failed!");
                return;
            }
            // The list is reset only once a usable reply is at hand, so a failure keeps the former
            // friends. Unlike FetchFriends, this leaves the login state alone.
            m_kFriends.Init(userData->GetSocialUserId(), userData);
            m_kFriends.UpdateUserScores(reply);
        }));
}

std::string KQBalloonEventLogicImpl::PlayerId() const {
    const std::shared_ptr<KQUserData> userData = UserData();
    return userData != nullptr ? userData->GetSocialUserId() : std::string();
}

void KQBalloonEventLogicImpl::UpdateWorldRecord() {
    int32_t minRank = 0;
    int32_t maxRank = 0;
    // StartPage sets the rank range from the number of records already held, and the page that
    // arrives is appended to them.
    if (!m_kPages.StartPage(m_kWorld.GetDataByProgress().size(), minRank, maxRank)) {
        return;
    }
    m_kNetwork.GetRankList(PlayerId(), 0, minRank, maxRank,
                           KQEventGuarded(m_pAlive, [this](bool ok, const Json::Value& reply) {
                               OnWorldPage(ok, reply, false);
                           }));
}

// Asks for the ranks from 1 to kMaxRank in one request; the reply replaces the world list, where
// UpdateWorldRecord extends it.
void KQBalloonEventLogicImpl::RefreshWorldRecord() {
    if (!IsLogin() || !m_kPages.StartRefresh()) {
        return;
    }
    m_kNetwork.GetRankList(PlayerId(), 0, 1, KQEventWorldPages::kMaxRank,
                           KQEventGuarded(m_pAlive, [this](bool ok, const Json::Value& reply) {
                               OnWorldPage(ok, reply, true);
                           }));
}

// Both kinds of world request end here. Take also receives failed replies, and when it yields no
// page the list stays as it was.
void KQBalloonEventLogicImpl::OnWorldPage(bool ok, const Json::Value& reply, bool refresh) {
    const std::optional<Json::Value> page =
        m_kPages.Take(ok, reply, "Balloon", m_kWorld.GetDataByProgress().size(), m_iSelfRank);
    if (!page) {
        return;
    }
    if (refresh) {
        m_kWorld.Init(PlayerId(), UserData());
        m_kWorld.UpdateUserScores(*page);
    } else {
        m_kWorld.AppendUserScores(*page);
    }
}

// Hands the raw reply to the caller and leaves the world list alone. When the query cannot start,
// the completion is not called, so a caller must not wait for it.
void KQBalloonEventLogicImpl::GetRankList(int32_t minRank, int32_t maxRank,
                                          KQJsonCompletion completion) {
    if (!m_kSteps.Enabled() || !IsLogin() || !m_kPages.StartQuery()) {
        return;
    }
    m_kNetwork.GetRankList(
        PlayerId(), 0, minRank, maxRank,
        KQEventGuarded(m_pAlive, [this, completion](bool ok, const Json::Value& reply) {
            // Ended before the completion runs, so that the completion can itself start another
            // query.
            m_kPages.EndQuery();
            if (completion) {
                completion(ok, reply);
            }
        }));
}

void KQBalloonEventLogicImpl::CheckBlackList(std::shared_ptr<KQUserData> userData) {
    m_kSteps.CheckBlackList(userData);
}

void KQBalloonEventLogicImpl::NotifyLevelStartToSever() {
    const std::shared_ptr<KQUserData> userData = UserData();
    const std::string socialId = userData != nullptr ? userData->GetSocialUserId() : "";
    if (socialId.empty()) {
        return;
    }
    // The callback captures nothing, so it needs no guard even if this object is gone when the
    // reply comes.
    m_kNetwork.NotifyLevelStart(socialId, 0, [](bool ok, const Json::Value&) {
        QorLog("NotifyLevelStartToSever response %d", ok ? 1 : 0);
    });
}

// Drops the listeners of both signals; whoever wants updates in the next session has to connect
// again.
void KQBalloonEventLogicImpl::OnSessionCleared() {
    GetStateChangedSignal().disconnect_all_slots();
    m_kRecordsUpdated.disconnect_all_slots();
}
