/*
 * Keeps one mail list per user, turns consumed mails into rewards and stores everything as one
 * JSON record. Initialize fills the lists and leaves no current user, so SetCurrentUserId must
 * follow before mails can be read, added or consumed. Consume takes each mail out of the list
 * before granting it, and gathers friend requests and the best rank in a Consumption, which is
 * acted on once after the loop. A record that can't be read empties the inbox, and the refusal is
 * held until an error reporter is there to take it.
 */
#include "KQMailManagerImpl.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "Classes/Base/IStore.h"
#include "Classes/Base/KQClock.h"
#include "Classes/Base/KQStringEdit.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Data/KQPopUpRewardType.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQReportedClientErr.h"
#include "Classes/Network/KQServerLog.h"
#include "Classes/Social/KQSocialManager.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kClientErrKind = "mail_record";
// Share kinds of the congratulation dialog.
constexpr int32_t kShareBalloonRank = 0;
constexpr int32_t kShareWeekendRank = 2;

int32_t Now() {
    return static_cast<int32_t>(KQClock::Get().WallSeconds());
}

int32_t DefaultExpire() {
    return Now() + KQMailManager::kMailLifetimeSeconds;
}

// The sum is made in 64 bits because signed 32-bit overflow is undefined: 2147483000 + 1000
// becomes 2147483647. Only the upper end is clamped.
int32_t SaturatingAdd(int32_t count, int32_t amount) {
    return static_cast<int32_t>(std::min<int64_t>(int64_t{count} + amount, INT32_MAX));
}

// An amount worth granting: at least 1; a larger one than any reward gives is refused.
bool IsGrantable(const KQMailItem& mail, int32_t amount) {
    // Zero and negative amounts are turned down without a log line. In either case the mail is
    // already out of the list, so a refused one does not come back.
    if (amount > KQMailManagerImpl::kMaxAmount) {
        QorLog(2, "KQMailManager::Consume, mail %s of type %d: amount %d refused",
               mail.m_strId.c_str(), mail.m_eType, amount);
        return false;
    }
    return amount >= 1;
}

// Limits rewards that are granted one call at a time, so that a huge stored count can't keep the
// loop running. Unlike IsGrantable, it cuts the count down instead of refusing the mail.
int32_t BoundedRepeats(const KQMailItem& mail, int32_t count) {
    if (count > KQMailManagerImpl::kMaxRepeats) {
        QorLog(2, "KQMailManager::Consume, mail %s of type %d: count %d granted as %d",
               mail.m_strId.c_str(), mail.m_eType, count, KQMailManagerImpl::kMaxRepeats);
        return KQMailManagerImpl::kMaxRepeats;
    }
    return count;
}

void PopUp(KQPopUpRewardType type, int id, int count) {
    QorEventManager::GetInstance()->DispatchEvent(KQPopUpRewardEvent(type, id, count));
}

void PopUp(KQPopUpRewardType type, int count) {
    QorEventManager::GetInstance()->DispatchEvent(KQPopUpRewardEvent(type, count));
}

// The localized text of the key with each "%d" filled in turn (the format is no literal).
std::string Localized(const char* key, std::initializer_list<int32_t> numbers) {
    std::string text = STR(key);
    for (const int32_t number : numbers) {
        ReplaceStr(text, "%d", std::to_string(number));
    }
    return text;
}

bool IsBalloonRankReward(const KQMailItem& mail) {
    return mail.m_iTag3 == KQMAIL_RANK_BALLOON_EVENT;
}

}  // namespace

KQMailManagerImpl::KQMailManagerImpl(Peers peers)
    : JsonStreaming(this), m_kPeers(std::move(peers)) {}

KQMailManagerImpl::~KQMailManagerImpl() = default;

// The inbox may have been refused before a reporter was set, so a refusal still waiting is sent
// now.
void KQMailManagerImpl::SetReportedClientErr(std::weak_ptr<KQReportedClientErr> errors) {
    m_pErrors = std::move(errors);
    ReportPendingRefusal();
}

bool KQMailManagerImpl::Initialize(IStore* store) {
    m_pStore = store;
    const std::string text = store ? store->Retrive() : std::string();
    Json::Value value;
    // Empty text is not a refusal: the value stays null and Parse starts with no lists.
    if (!text.empty() && !ParseJsonText(text, value, false)) {
        RefuseRecord("is not JSON");
        return true;
    }
    Parse(value);
    return true;
}

bool KQMailManagerImpl::Save() {
    if (m_pStore == nullptr) {
        return false;
    }
    return m_pStore->Store(*this);
}

// The current list is remembered by index, not by pointer, because adding a list can move the
// others in memory. Expired mails of this user go as soon as the list becomes current; those of
// other users stay until their turn.
void KQMailManagerImpl::SetCurrentUserId(const std::string& userId) {
    const auto found = std::find_if(m_kLists.begin(), m_kLists.end(), [&](const KQMailList& list) {
        return list.m_strUserId == userId;
    });
    if (found == m_kLists.end()) {
        m_kLists.push_back(KQMailList{userId, {}});
        m_iCurrentIndex = static_cast<int32_t>(m_kLists.size()) - 1;
    } else {
        m_iCurrentIndex = static_cast<int32_t>(found - m_kLists.begin());
    }
    RemoveExpiredAndTrim();
}

void KQMailManagerImpl::ClearCurrentUser() {
    if (m_iCurrentIndex >= 0) {
        m_kLists.erase(m_kLists.begin() + m_iCurrentIndex);
    }
    // Erasing shifts the later lists down by one, so the old index would now mean another user or
    // nothing.
    m_iCurrentIndex = -1;
    Save();
}

// Returns the live list, so adding, consuming or switching users changes or invalidates what the
// reference shows. The static empty vector gives callers without a current user something valid to
// refer to.
const std::vector<std::shared_ptr<KQMailItem>>& KQMailManagerImpl::GetItems() const {
    static const std::vector<std::shared_ptr<KQMailItem>> kNoMails;
    const KQMailList* list = CurrentList();
    return list ? list->m_kItems : kNoMails;
}

// Local mails have an empty id, so an empty argument finds the oldest of them rather than nothing.
std::shared_ptr<KQMailItem> KQMailManagerImpl::FindMailById(const std::string& id) const {
    for (const auto& mail : GetItems()) {
        if (mail->m_strId == id) {
            return mail;
        }
    }
    return nullptr;
}

std::shared_ptr<KQMailItem> KQMailManagerImpl::AddMail(KQMAIL_MESSAGE_TYPE type,
                                                       const std::string& id,
                                                       const std::string& friendId,
                                                       bool replaceSame) {
    KQMailList* list = CurrentList();
    if (list == nullptr) {
        return nullptr;
    }
    // The same server or request id may be delivered again; the mail already in the inbox is
    // returned unchanged, with its old expiry. Mails without an id skip this, or every local mail
    // would count as the same one.
    if (!id.empty()) {
        if (std::shared_ptr<KQMailItem> present = FindMailById(id)) {
            return present;
        }
    }
    auto mail = std::make_shared<KQMailItem>();
    mail->m_strId = id;
    mail->m_eType = type;
    mail->m_strFriend = friendId;
    mail->m_iExpire = DefaultExpire();
    // Both type and friend must match. Local mails share the friend "0", so for them this replaces
    // all local mails of the type.
    if (replaceSame) {
        std::erase_if(list->m_kItems, [&](const std::shared_ptr<KQMailItem>& other) {
            return other->m_eType == type && other->m_strFriend == friendId;
        });
    }
    list->m_kItems.push_back(mail);
    // The new mail is last and expires in the future, so trimming drops older ones instead. If
    // this stores the inbox, the tags and message are not filled in yet, which is why the caller
    // has to call Save afterwards.
    RemoveExpiredAndTrim();
    return mail;
}

std::shared_ptr<KQMailItem> KQMailManagerImpl::AddLocalMail(KQMAIL_MESSAGE_TYPE type,
                                                            bool replaceSame) {
    return AddMail(type, "", "0", replaceSame);
}

void KQMailManagerImpl::Consume(const std::vector<std::shared_ptr<KQMailItem>>& mails) {
    KQMailList* list = CurrentList();
    if (list == nullptr) {
        return;
    }
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQUserData> userData = runtime ? runtime->GetUserData() : nullptr;
    // Checked before any mail is touched, so without a progress record the whole inbox is kept for
    // a later attempt.
    if (userData == nullptr) {
        QorLog(2, "KQMailManager::Consume, no progress record; nothing consumed");
        return;
    }
    // The best rank starts at the largest number, so the first real rank beats it.
    Consumption consumption{{}, {}, {}, INT32_MAX, nullptr};
    // A copy: the caller may hand in the current list itself, which the loop shrinks.
    const std::vector<std::shared_ptr<KQMailItem>> handedIn = mails;
    for (const std::shared_ptr<KQMailItem>& mail : handedIn) {
        if (mail->m_bConsumed) {
            QorLog(2, "KQMailManager::Consume, mail %s of type %d handed in twice; skipped",
                   mail->m_strId.c_str(), mail->m_eType);
            continue;
        }
        // Only a mail of the inbox is granted: one that expired or belongs to another user
        // is no longer the player's.
        if (std::erase(list->m_kItems, mail) == 0) {
            QorLog(2, "KQMailManager::Consume, mail %s of type %d is not in the inbox; skipped",
                   mail->m_strId.c_str(), mail->m_eType);
            continue;
        }
        // Marked before granting, so a second pointer to the same mail later in the batch is
        // skipped. The batch copy keeps the mail alive although the inbox has let it go.
        mail->m_bConsumed = true;
        Grant(mail, *userData, consumption);
    }
    // Answers go out once for the whole batch, so three heart requests make one call with three
    // friends.
    AnswerFriends(consumption);
    if (!handedIn.empty()) {
        runtime->SendUserRecordToServer(true);
    }
    // At most one dialog is offered per batch, for the best rank, and only to a player with a
    // current social user.
    if (consumption.bestRankMail && KQVersionConfig::Config().m_bRankRewardShareEnabled) {
        std::shared_ptr<KQSocialManager> social = SocialManager();
        if (social && social->GetCurrentUser()) {
            OfferRankShare(*consumption.bestRankMail);
        }
    }
}

void KQMailManagerImpl::RemoveExpiredAndTrim() {
    KQMailList* list = CurrentList();
    if (list == nullptr) {
        return;
    }
    const int32_t now = Now();
    // A mail is still valid in its expiry second: one added at 1000000 expires at 1259200 and goes
    // from 1259201 on.
    const std::size_t removed = std::erase_if(
        list->m_kItems,
        [now](const std::shared_ptr<KQMailItem>& mail) { return mail->m_iExpire < now; });
    bool trimmed = false;
    if (list->m_kItems.size() > kMaxMails) {
        // The oldest are at the front: with 32 mails the first two are erased. The size check
        // above keeps the iterator arithmetic inside the vector.
        list->m_kItems.erase(list->m_kItems.begin(), list->m_kItems.end() - kMaxMails);
        trimmed = true;
    }
    // Stores only after a real change, since this runs on each added mail and each change of user.
    if (removed > 0 || trimmed) {
        Save();
    }
}

void KQMailManagerImpl::AutoPostRankReward(const std::string& title, const std::string& text) {
    std::shared_ptr<KQSocialManager> social = SocialManager();
    if (social == nullptr) {
        QorLog(2, "KQMailManager::AutoPostRankReward, no social manager; not posted");
        return;
    }
    const std::string picture = m_kPeers.iconUrl ? m_kPeers.iconUrl() : std::string();
    social->AutoPostMessage("receive", "reward", title, text, picture, [](bool) {});
}

// The only place that fires the signal: adding, consuming and trimming stay silent, so whoever
// changes the inbox calls this when listeners should know.
void KQMailManagerImpl::TriggerMailChanged() {
    m_kMailChanged(this);
}

// Writes the lists of all users, not just the current one, because the record is replaced as a
// whole.
Json::Value KQMailManagerImpl::toJSON() const {
    Json::Value value(Json::objectValue);
    for (const KQMailList& list : m_kLists) {
        Json::Value mails(Json::arrayValue);
        for (const auto& mail : list.m_kItems) {
            mails.append(mail->toJSON());
        }
        value[list.m_strUserId] = mails;
    }
    return value;
}

// Replaces all lists and forgets the current user, so the index can't point into the old lists. A
// damaged mail is skipped by itself, but a user without an array refuses the whole record.
void KQMailManagerImpl::Parse(const Json::Value& value) {
    m_kLists.clear();
    m_iCurrentIndex = -1;
    if (value.isNull()) {
        return;
    }
    if (!value.isObject()) {
        RefuseRecord("is not an object");
        return;
    }
    // Taken once, so all mails without an expiry in this record get the same one.
    const int32_t defaultExpire = DefaultExpire();
    for (const std::string& userId : value.getMemberNames()) {
        const Json::Value& mails = value[userId];
        if (!mails.isArray()) {
            // Also throws away the users read so far, as RefuseRecord clears the lists.
            RefuseRecord("holds user " + userId + " without an array of mails");
            return;
        }
        KQMailList list{userId, {}};
        for (Json::ArrayIndex index = 0; index < mails.size(); ++index) {
            if (auto mail = KQMailItem::Read(mails[index], userId, index, defaultExpire)) {
                list.m_kItems.push_back(std::move(mail));
            }
        }
        m_kLists.push_back(std::move(list));
    }
}

void KQMailManagerImpl::OnSessionCleared() {
    m_kMailChanged.disconnect_all_slots();
}

KQMailList* KQMailManagerImpl::CurrentList() {
    return m_iCurrentIndex >= 0 ? &m_kLists[m_iCurrentIndex] : nullptr;
}

// The index is -1 without a current user; otherwise it is a valid position in the lists. The
// pointer holds only until a list is added or removed.
const KQMailList* KQMailManagerImpl::CurrentList() const {
    return m_iCurrentIndex >= 0 ? &m_kLists[m_iCurrentIndex] : nullptr;
}

void KQMailManagerImpl::RefuseRecord(const std::string& what) {
    m_kLists.clear();
    m_iCurrentIndex = -1;
    QorLog(2, "KQMailManager, the stored inbox %s; starting with an empty inbox", what.c_str());
    // One message is held at a time; a later refusal replaces one not yet sent.
    m_strPendingRefusal = "stored inbox " + what;
    ReportPendingRefusal();
}

void KQMailManagerImpl::ReportPendingRefusal() {
    if (m_strPendingRefusal.empty()) {
        return;
    }
    // The text is cleared only after it was handed over, so it is reported once and survives until
    // a reporter exists.
    if (std::shared_ptr<KQReportedClientErr> errors = m_pErrors.lock()) {
        errors->reportErr(kClientErrKind, m_strPendingRefusal);
        m_strPendingRefusal.clear();
    }
}

// Applies one mail that has already left the inbox. Rewards take effect at once, while requests
// from friends only add a name to the consumption. The switch has no default but names each
// enumerator, so compiler warnings can point at a type added later.
void KQMailManagerImpl::Grant(const std::shared_ptr<KQMailItem>& mail, KQUserData& userData,
                              Consumption& consumption) {
    switch (mail->m_eType) {
        case KQMAIL_HEART_RECEIVED:
            ExecuteReward(kRewardHeart, true);
            break;
        case KQMAIL_HEART_SENT:
            ExecuteReward(kRewardHeartSent, true);
            break;
        case KQMAIL_HEART_REQUEST:
            consumption.heartFriends.push_back(mail->m_strFriend);
            break;
        case KQMAIL_UNLOCK_REQUEST:
            consumption.unlockFriends.push_back(mail->m_strFriend);
            break;
        case KQMAIL_INVITE_ACCEPTED:
            ExecuteReward(kRewardInviteAccepted, true);
            break;
        case KQMAIL_LIVES:
            if (IsGrantable(*mail, mail->m_iTag)) {
                const int32_t count = BoundedRepeats(*mail, mail->m_iTag);
                // The hearts are granted one by one without a pop-up, then a single pop-up shows
                // the total.
                for (int32_t i = 0; i < count; ++i) {
                    ExecuteReward(kRewardHeart, false);
                }
                PopUp(KQPOPUP_REWARD_LIFE, count);
            }
            break;
        case KQMAIL_CRYSTALS:
        case KQMAIL_SERVER_CRYSTALS:
            GrantCrystals(mail, userData, consumption);
            break;
        case KQMAIL_ITEMS:
        case KQMAIL_SERVER_ITEMS:
            // Reading a mail checks only that its tags are integers, so the item type must be
            // checked before the cast.
            if (mail->m_iTag >= KQITEM_ERASE_CELL && mail->m_iTag <= KQITEM_MAKE_HAPPY &&
                IsGrantable(*mail, mail->m_iTag2)) {
                const auto kind = static_cast<KQITEM_TYPES>(mail->m_iTag);
                // Room left before the counter would overflow: with 2147483644 in stock a mail of
                // 5 adds 3, and the pop-up shows 3. A negative stock is taken as 0, or the
                // subtraction itself would overflow.
                const int32_t room = INT32_MAX - std::max(0, userData.GetAvaiableItemCount(kind));
                const int32_t count = std::min(mail->m_iTag2, room);
                if (count > 0) {
                    userData.AddItemCount(kind, count);
                    PopUp(KQPOPUP_REWARD_ITEM, kind, count);
                }
            }
            break;
        case KQMAIL_MOONGRASS:
        case KQMAIL_SERVER_MOONGRASS:
            GrantMoongrass(*mail, userData);
            break;
        case KQMAIL_FRUIT:
        case KQMAIL_SERVER_FRUIT:
            if (IsGrantable(*mail, mail->m_iTag)) {
                userData.SetFruitCount(SaturatingAdd(userData.GetFruitCount(), mail->m_iTag));
                PopUp(KQPOPUP_REWARD_FRUIT, mail->m_iTag);
            }
            break;
        // Purely a message: consuming it just removes it.
        case KQMAIL_OVERTAKEN:
            break;
        case KQMAIL_MEDALS:
            GrantMedals(mail, userData, consumption);
            break;
        case KQMAIL_HELP_REQUEST:
            consumption.helpFriends.push_back(mail->m_strFriend);
            break;
        case KQMAIL_EXTRA_MOVES_RECEIVED:
            userData.AddBoostItem(KQBOOST_ITEM_PLUS2_MOVES);
            PopUp(KQPOPUP_REWARD_BOOST_ITEM, KQBOOST_ITEM_PLUS2_MOVES, 1);
            break;
        // Not a real type; stored mails can't have it, as Read refuses it.
        case KQMAIL_TYPE_COUNT:
            QorLog(2, "KQMailManager::Consume, mail %s of no type; removed", mail->m_strId.c_str());
            break;
    }
}

// Adds the crystals, counts them separately as mail crystals and logs them. A mail with a rank
// also competes for the share dialog, and a balloon rank is posted to the social network straight
// away.
void KQMailManagerImpl::GrantCrystals(const std::shared_ptr<KQMailItem>& mail, KQUserData& userData,
                                      Consumption& consumption) {
    const int32_t amount = mail->m_iTag;
    if (!IsGrantable(*mail, amount)) {
        return;
    }
    userData.SetCrystalCount(SaturatingAdd(userData.GetCrystalCount(), amount));
    userData.IncreaseMailCrystal(amount);
    if (std::shared_ptr<KQServerLog> log = KQServerLog::GetInstance()) {
        log->LogMailGetCrystal(mail->m_strId, amount);
    }
    CompeteForBestRank(mail, consumption);
    if (mail->m_iTag3 > 0 && mail->m_iTag2 > 0 && IsBalloonRankReward(*mail)) {
        AutoPostRankReward(STR("Rank Rewards of Balloon Event"),
                           Localized("!NAME reached Rank %d in Balloon Event and received %d "
                                     "crystals! Congratulations!",
                                     {mail->m_iTag2, amount}));
    }
    PopUp(KQPOPUP_REWARD_CRYSTAL, amount);
}

void KQMailManagerImpl::GrantMoongrass(const KQMailItem& mail, KQUserData& userData) {
    const int32_t amount = mail.m_iTag;
    if (!IsGrantable(mail, amount)) {
        return;
    }
    // The amount is cut to the room left because this call adds to the counter, where the crystals
    // are set to a sum already clamped.
    userData.IncreaseMoongrass(
        std::min(amount, INT32_MAX - std::max(0, userData.GetMoongrassCount())));
    if (mail.m_iTag3 == KQMAIL_RANK_WEEK_EVENT && mail.m_iTag2 > 0) {
        AutoPostRankReward(STR("Rank Rewards of Weekly Event"),
                           STR("!NAME received Event Rank Rewards! Get your rewards now!"));
    }
    PopUp(KQPOPUP_REWARD_MOONGRASS, amount);
}

// The medal of the rank (1 to 3), once per medal counted.
void KQMailManagerImpl::GrantMedals(const std::shared_ptr<KQMailItem>& mail, KQUserData& userData,
                                    Consumption& consumption) {
    if (!IsGrantable(*mail, mail->m_iTag)) {
        return;
    }
    const int32_t count = BoundedRepeats(*mail, mail->m_iTag);
    for (int32_t i = 0; i < count; ++i) {
        // Ranks count from 1 and the medal index from 0, so rank 1 is passed as 0.
        userData.IncreaseMedalNum(mail->m_iTag2 - 1);
    }
    CompeteForBestRank(mail, consumption);
    PopUp(KQPOPUP_REWARD_MEDAL, count);
}

void KQMailManagerImpl::CompeteForBestRank(const std::shared_ptr<KQMailItem>& mail,
                                           Consumption& consumption) {
    // Needs both an event and a rank, which plain gifts lack. A lower number is better and a tie
    // keeps the earlier mail: of ranks 5, 2 and 2, the first 2 stays.
    if (mail->m_iTag3 > 0 && mail->m_iTag2 > 0 && mail->m_iTag2 < consumption.bestRank) {
        consumption.bestRank = mail->m_iTag2;
        consumption.bestRankMail = mail;
    }
}

void KQMailManagerImpl::ExecuteReward(int32_t rewardId, bool popUp) {
    // Without a reward logic the mail is still used up; the log line is the only trace of it.
    if (m_kPeers.rewardLogic == nullptr) {
        QorLog(2, "KQMailManager::Consume, no reward logic; reward %d not granted", rewardId);
        return;
    }
    if (popUp) {
        m_kPeers.rewardLogic->ExecuteRewardAndPopUp(rewardId);
    } else {
        m_kPeers.rewardLogic->ExecuteReward(rewardId, nullptr);
    }
}

// Sends the collected answers through the view, one call per kind and none for an empty list.
// Without a view nothing is sent.
void KQMailManagerImpl::AnswerFriends(const Consumption& consumption) {
    KQViewManager* view = m_kPeers.viewManager.get();
    if (view == nullptr) {
        return;
    }
    if (!consumption.heartFriends.empty()) {
        view->SendHeart(consumption.heartFriends, nullptr);
    }
    if (!consumption.unlockFriends.empty()) {
        view->SendUnlock(consumption.unlockFriends, [] {});
    }
    if (!consumption.helpFriends.empty()) {
        std::shared_ptr<KQSocialManager> social = SocialManager();
        // Tested before the transaction is raised, since without a request there would be no
        // callback to lower it again.
        if (social == nullptr) {
            QorLog(2, "KQMailManager::Consume, no social manager; help not given");
            return;
        }
        view->TransactionRaiseOn();
        // The reply may come after the view is gone, so the callback holds it weakly and lowers
        // the transaction only if it still exists.
        std::weak_ptr<KQViewManager> weakView = m_kPeers.viewManager;
        social->GiveFriendHelp(consumption.helpFriends,
                               [weakView](const std::vector<std::string>&) {
                                   if (std::shared_ptr<KQViewManager> shownView = weakView.lock()) {
                                       shownView->TransactionRaiseOff();
                                   }
                               });
    }
}

// Shows a dialog for two cases, server crystals of the balloon event and medals of the week event;
// a best mail of another kind shows nothing. The first text speaks to the player, the second is
// worded for others.
void KQMailManagerImpl::OfferRankShare(const KQMailItem& mail) {
    if (m_kPeers.viewManager == nullptr) {
        return;
    }
    const int32_t rank = mail.m_iTag2;
    if (mail.m_eType == KQMAIL_SERVER_CRYSTALS && IsBalloonRankReward(mail)) {
        m_kPeers.viewManager->ShowRewardShareAndContinue(
            kShareBalloonRank,
            Localized("You reached rank %d and received %d crystals in Balloon Event!",
                      {rank, mail.m_iTag}),
            Localized("!NAME reached Rank %d in Balloon Event and received %d crystals! "
                      "Congratulations!",
                      {rank, mail.m_iTag}));
    } else if (mail.m_eType == KQMAIL_MEDALS && mail.m_iTag3 == KQMAIL_RANK_WEEK_EVENT) {
        m_kPeers.viewManager->ShowRewardShareAndContinue(
            kShareWeekendRank,
            Localized("You reached rank %d and received a great reward in Weekend Event!", {rank}),
            Localized("!NAME reached Rank %d in Weekend Event and received a great reward! "
                      "Congratulations!",
                      {rank}));
    }
}

std::shared_ptr<KQSocialManager> KQMailManagerImpl::SocialManager() const {
    // Asked for anew at each use rather than kept, so callers must expect null every time.
    return m_kPeers.socialManager ? m_kPeers.socialManager() : nullptr;
}
