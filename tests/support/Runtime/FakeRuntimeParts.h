/*
 * Replaces the runtime's collaborators with objects that write a line for a call, answer from
 * public fields the test sets, and store callbacks instead of running them. FakeRuntimeParts owns
 * the journal and passes the same pointer to the fakes it makes; JournalFake holds that pointer,
 * and SessionFake adds the session line on top of a fake. Control then goes back and forth: the
 * runtime calls a fake, the test reads the journal or the stored arguments, changes a field or
 * invokes a stored completion, and looks at what the runtime does next. The lines are compared as
 * text, so their wording and the order of their values are part of what tests depend on.
 */
#pragma once
// The parts of the game runtime as recording fakes: each notes the calls it gets in one
// journal shared by all ("KQRewardLogic::Init", "KQMailManager::Initialize 3", ...), so a test
// sees the order of calls across the parts. The fakes of session objects register as such and
// note "<class>::OnSessionCleared". The made parts stay reachable by their members.
//
//   auto parts = std::make_shared<FakeRuntimeParts>();
//   auto runtime = KQGameRuntimeImpl::Create(parts);
//   runtime->Init();
//   EXPECT_EQ(parts->journal->front(), "KQPurchaseRecord::Init 7");

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Runtime/Core/IGameSession.h"
#include "Classes/MatchKernel/Runtime/Core/KQRuntimeParts.h"
#include "Classes/MatchKernel/Runtime/Economy/KQBalloonEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQDailyEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEventStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQPurchaseRecord.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekEventLogic.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQAdLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQInviteFriendLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQLocalNotificationLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailManager.h"
#include "Classes/Social/KQSocialManagerEmpty.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/Social/KQSocialUserInfo.h"
#include "support/CallJournal.h"
#include "support/Economy/FakeCrystalStoreLogic.h"
#include "support/Economy/FakeEventLogics.h"
#include "support/Economy/FakeMerchandiseLogic.h"
#include "support/Economy/FakeRewardLogic.h"
#include "support/Economy/FakeSpecialOfferManager.h"
#include "support/Economy/FakeStarterPackLogic.h"
#include "support/Economy/FakeWeekendSaleLogic.h"
#include "support/Runtime/FakeGameRuntime.h"
#include "support/Runtime/FakeReportedClientErr.h"
#include "support/Runtime/FakeServerLog.h"
#include "support/Runtime/FakeUserData.h"

namespace testing_support {

// A fake that is also a session object: clearing the session notes "<name>::OnSessionCleared".
template <typename Fake>
class SessionFake : public Fake, public IGameSession {
public:
    // The journal is copied into the base and moved into the member only afterwards. Bases are
    // initialised before members, so the base never receives a pointer that was already moved
    // away.
    SessionFake(std::string name, std::shared_ptr<CallJournal> callJournal)
        : Fake(callJournal), m_strName(std::move(name)), m_pJournal(std::move(callJournal)) {}
    // The line carries the name passed in, not that of the fake, so it reads like the other lines
    // of the replaced class, as in "KQMailManager::OnSessionCleared".
    void OnSessionCleared() override { m_pJournal->push_back(m_strName + "::OnSessionCleared"); }

private:
    std::string m_strName;
    // A second pointer to the same journal. With it the template asks nothing of Fake but a
    // constructor that takes a journal.
    std::shared_ptr<CallJournal> m_pJournal;
};

// The journal line of a call with a list of ids: the name, then each id after a space.
inline std::string WithIds(std::string line, const std::vector<std::string>& ids) {
    // "X::Send" with the ids a and b becomes "X::Send a b". An empty list leaves the line as it
    // was, with no trailing space.
    for (const std::string& id : ids) {
        line += " " + id;
    }
    return line;
}

// The base of the small fakes below: the journal they note their calls in.
class JournalFake {
public:
    // The fakes below inherit this constructor, so they are built from a journal alone and their
    // other base is default-constructed.
    explicit JournalFake(std::shared_ptr<CallJournal> callJournal)
        : journal(std::move(callJournal)) {}
    // Shared, not owned alone: lines added through one fake are seen through the others, and the
    // journal outlives the factory while a fake still holds it.
    std::shared_ptr<CallJournal> journal;
};

// Writes its own session line in OnSessionCleared, so the factory makes it without the SessionFake
// wrapper.
class FakeEventUserData : public FakeUserDataOf<KQEventUserData>, public JournalFake {
public:
    using JournalFake::JournalFake;
    // The store is ignored and no record key is noted, unlike the parts whose Init is defined in
    // the .cpp file.
    bool Init(IStore*, std::shared_ptr<KQUserData>) override {
        journal->push_back("KQEventUserData::Init");
        return true;
    }
    void OnSessionCleared() override { journal->push_back("KQEventUserData::OnSessionCleared"); }
    // "KQEventUserData::SetDirtyLevel <id> <time>".
    void SetDirtyLevel(int32_t levelId, int32_t serverTime) override {
        // Level 12 at time 1000 gives "KQEventUserData::SetDirtyLevel 12 1000". Only the line is
        // written here; the level is not marked anywhere.
        journal->push_back("KQEventUserData::SetDirtyLevel " + std::to_string(levelId) + " " +
                           std::to_string(serverTime));
    }
};

// Notes who becomes the current user but does not remember it, so a test checks the user through
// the journal.
class FakeSocialUserData : public KQSocialUserData, public JournalFake {
public:
    using JournalFake::JournalFake;
    // Defined in the .cpp file, where the helper that reads a record's key from the store lives.
    bool Init(IStore* store) override;
    void SetCurrentUserId(const std::string& userId) override {
        journal->push_back("KQSocialUserData::SetCurrentUserId " + userId);
    }
    void ClearCurrentUser() override { journal->push_back("KQSocialUserData::ClearCurrentUser"); }
};

// Lets purchases through: nothing counts as recorded before, and recording succeeds at once.
class FakePurchaseRecord : public KQPurchaseRecord, public JournalFake {
public:
    using JournalFake::JournalFake;
    bool Init(IStore* store) override;
    // Stays false even after RecordPurchase was called with the same purchase, so this fake cannot
    // show how a repeated purchase is handled.
    bool IsRecordExist(const std::string&) const override { return false; }
    // Neither keeps the purchase nor writes a line; of this class only Init appears in the
    // journal.
    bool RecordPurchase(const std::string&, const std::string&) override { return true; }
};

class FakeEventStoreLogic : public KQEventStoreLogic, public JournalFake {
public:
    using JournalFake::JournalFake;
    bool Init(std::shared_ptr<KQUserData>, std::shared_ptr<KQEventStoreTable>) override {
        journal->push_back("KQEventStoreLogic::Init");
        return true;
    }
    // Whether the player can pay is the test's.
    bool CanAfford(const KQEVENTSTORETABLE_ENTRY*) const override { return affordable; }
    // Shares the answer of the overload above, so asking by number and asking by table entry
    // cannot disagree.
    bool CanAfford(int32_t) const override { return affordable; }
    // Takes no price and leaves no line. A test that needs to see a purchase should look for
    // ExecuteBuy.
    void ExecutePrice(const KQEVENTSTORETABLE_ENTRY*) override {}
    // "KQEventStoreLogic::ExecuteBuy <id>"; whether the player can pay. A paid frame is
    // granted to the buyer, when the test names one.
    bool ExecuteBuy(int32_t id) override {
        // Written before the outcome is known, so an attempt the player cannot pay for is in the
        // journal as well.
        journal->push_back("KQEventStoreLogic::ExecuteBuy " + std::to_string(id));
        // Both conditions are needed: with affordable true and no buyer the purchase still
        // succeeds, but no frames are granted. With affordable false the buyer is left untouched.
        if (affordable && buyer) {
            buyer->BoughtFrames(id);
        }
        return affordable;
    }
    // False at the start, so purchases fail until the test allows them.
    bool affordable = false;
    std::shared_ptr<KQUserData> buyer;
};

// Holds a list of events for the test but derives nothing from it.
class FakeDailyEventLogic : public KQDailyEventLogic, public JournalFake {
public:
    using JournalFake::JournalFake;
    bool Init(std::shared_ptr<KQUserData>, std::shared_ptr<KQLoginLogic>) override {
        journal->push_back("KQDailyEventLogic::Init");
        return true;
    }
    void IncreasePlayCount() override {
        journal->push_back("KQDailyEventLogic::IncreasePlayCount");
    }
    // Returns a copy, so a caller may keep or change its list without touching the field.
    std::vector<DAILY_EVENT> GetDailyEvents() const override { return dailyEvents; }
    // Empty whatever dailyEvents holds, and IsInDailyEvent agrees with it by answering false.
    // Filling the list does not make an event current.
    std::optional<DAILY_EVENT> GetCurrentDailyEvent() const override { return std::nullopt; }
    bool IsInDailyEvent() const override { return false; }
    std::vector<DAILY_EVENT> dailyEvents;
};

// Answers the questions about the introduction from switches and reports every action as not taken
// by it, so the game goes on as if no introduction step had used the input.
class FakeIntroManager : public KQIntroManager, public JournalFake {
public:
    using JournalFake::JournalFake;
    bool Init(std::shared_ptr<KQIntroductionTable>, std::shared_ptr<KQUserData>) override {
        journal->push_back("KQIntroManager::Init");
        return true;
    }
    // Set introActive to make the introduction look shown. CancelIntroduction writes a line but
    // does not reset the switch, so the answer stays true until the test changes it.
    bool IsIntroShowed() const override { return introActive; }
    void CancelIntroduction() override { journal->push_back("KQIntroManager::CancelIntroduction"); }
    bool HasEnterWorldMap() const override { return enterWorldMapDue; }
    // "KQIntroManager::PressButton <name>", "KQIntroManager::OnDialogShow <name>".
    bool PressButton(const std::string& buttonName) override {
        // Returning false tells the caller that the introduction did not take the press; the other
        // action methods here do the same.
        journal->push_back("KQIntroManager::PressButton " + buttonName);
        return false;
    }
    bool OnDialogShow(const std::string& dialogName) override {
        journal->push_back("KQIntroManager::OnDialogShow " + dialogName);
        return false;
    }
    bool CanPopupDialog() const override { return popupAllowed; }
    // Kept apart from the journal: the presentation tells them at every move.
    bool OnStepChanged(int step) override {
        // Steps are kept in the order they arrive, repeats included.
        steps.push_back(step);
        return false;
    }
    bool TapItem(const KQCELLINDEX& cell) override {
        // Recorded even when tapAllowed is false, because that switch is read only by CanTapItem.
        tappedItems.push_back(cell);
        return false;
    }
    // "KQIntroManager::Tap".
    bool Tap() override {
        journal->push_back("KQIntroManager::Tap");
        return false;
    }
    // The board's gates answer the switches below; "KQIntroManager::SwitchCell <a> <b>" (cell
    // numbers) in the journal.
    bool CanSwitchCell(const KQCELLINDEX&, const KQCELLINDEX&) const override {
        // The cells are not looked at: one switch answers for every pair.
        return switchAllowed;
    }
    bool CanTapItem(const KQCELLINDEX&) const override { return tapAllowed; }
    bool SwitchCell(const KQCELLINDEX& first, const KQCELLINDEX& second) override {
        // The cell number is x + y * 8, counting along rows of eight. Cells (3, 2) and (4, 2) give
        // "KQIntroManager::SwitchCell 19 20".
        journal->push_back("KQIntroManager::SwitchCell " + std::to_string(first.x + first.y * 8) +
                           " " + std::to_string(second.x + second.y * 8));
        return false;
    }
    bool introActive = false;
    bool enterWorldMapDue = false;
    // This switch and the two for switching and tapping start as true, so the fake blocks nothing
    // unless the test asks for it.
    bool popupAllowed = true;
    std::vector<int> steps;
    std::vector<KQCELLINDEX> tappedItems;
    bool switchAllowed = true;
    bool tapAllowed = true;
};

// Pretends that ads work: slots are enabled and showing one succeeds at once. Nothing is displayed
// and no result comes back by itself, so the test reports the end of an ad through OnAdFinished.
class FakeAdLogic : public KQAdLogic, public JournalFake {
public:
    using JournalFake::JournalFake;
    // "KQAdLogic::Init <interval>".
    bool Init(int32_t intervalSeconds, std::shared_ptr<KQUserData>,
              std::shared_ptr<KQLoginLogic>) override {
        journal->push_back("KQAdLogic::Init " + std::to_string(intervalSeconds));
        return true;
    }
    // Succeeds without a line and without connecting to the login logic, so a login does not reach
    // this fake unless InitWhenUserLogin is called directly.
    bool ListenToLoginLogic(std::shared_ptr<KQLoginLogic>) override { return true; }
    void InitWhenUserLogin() override { journal->push_back("KQAdLogic::InitWhenUserLogin"); }
    bool is_valid() const override { return true; }
    bool IsAdSlotEnabled(int32_t) const override { return true; }
    // Fixed, not derived from paidUser: the user needs no ads even while paidUser is false.
    bool IsThisUserNeedsAd() const override { return false; }
    // Answered by the same switch as IsThisUserPaidUser, so the two cannot be set apart.
    bool ShouldShowCrossPromote() const override { return paidUser; }
    // Says that no ad was shown and leaves no line, in contrast to ShowAdAtSlot, which notes the
    // request and succeeds.
    bool CheckAndShowAd(int32_t, float) override { return false; }
    void onWaitToShowAD() override {}
    // "KQAdLogic::OnAdFinished <result> <placement>".
    void OnAdFinished(const char*, int placement, QOR_AD_SHOW_RESULTS result) override {
        // The result comes first in the line although it is the last parameter. Placement 4 with a
        // result of value 1 gives "KQAdLogic::OnAdFinished 1 4". The name pointer is not read, so
        // it may be null.
        journal->push_back("KQAdLogic::OnAdFinished " + std::to_string(result) + " " +
                           std::to_string(placement));
    }
    bool CanShowAdImmediately() override { return true; }
    // Noted under its own name, apart from ClearAdShowTimeCount, so a test can tell which of the
    // two was called.
    void ResetAdShowTimeCount() override { journal->push_back("KQAdLogic::ResetAdShowTimeCount"); }
    // "KQAdLogic::ShowAdAtSlot <slot> <placement>", "KQAdLogic::ShowCrossPromotion <placement>".
    bool ShowAdAtSlot(int32_t slot, int32_t placement) override {
        journal->push_back("KQAdLogic::ShowAdAtSlot " + std::to_string(slot) + " " +
                           std::to_string(placement));
        return true;
    }
    bool IsThisUserPaidUser() const override { return paidUser; }
    bool ShowCrossPromotion(int32_t placement) override {
        journal->push_back("KQAdLogic::ShowCrossPromotion " + std::to_string(placement));
        return true;
    }
    void ClearAdShowTimeCount() override { journal->push_back("KQAdLogic::ClearAdShowTimeCount"); }
    void ClearShown() override { journal->push_back("KQAdLogic::ClearShown"); }
    bool paidUser = false;
};

// Keeps one piece of behaviour of its own, taking today's reward once; the rest are answers set by
// the test.
class FakeLoginRewardLogic : public KQLoginRewardLogic, public JournalFake {
public:
    using JournalFake::JournalFake;
    bool Init(std::shared_ptr<KQUserData>) override {
        journal->push_back("KQLoginRewardLogic::Init");
        return true;
    }
    void InitWhenUserLogin() override {
        // Does not make the reward available again. A test that wants a new day sets todayUsed
        // back to false.
        journal->push_back("KQLoginRewardLogic::InitWhenUserLogin");
    }
    std::shared_ptr<KQLoginRewardTable> GetTable() const override { return table; }
    bool IsVisible() const override { return visible; }
    int32_t GetRewardDay() const override { return rewardDay; }
    bool IsTodayRewardUsed() const override { return todayUsed; }
    // Takes today's reward when it was not taken.
    bool ExecuteTodayReward() override {
        journal->push_back("KQLoginRewardLogic::ExecuteTodayReward");
        // Read before the flag is raised, as the answer is about the state on entry. With
        // todayUsed false the first call returns true and the second returns false.
        const bool executed = !todayUsed;
        todayUsed = true;
        return executed;
    }
    bool visible = false;
    // Null: no table.
    std::shared_ptr<KQLoginRewardTable> table;
    // Not advanced by ExecuteTodayReward; the test moves it when it needs another day.
    int32_t rewardDay = 0;
    // Starts as taken, so the reward cannot be executed until the test clears this.
    bool todayUsed = true;
};

// Only shows that it was told of logins, updates and resets. It offers no friends to invite and
// refuses an invitation.
class FakeInviteFriendLogic : public KQInviteFriendLogic, public JournalFake {
public:
    using JournalFake::JournalFake;
    void Update() override { journal->push_back("KQInviteFriendLogic::Update"); }
    void onLogin() override { journal->push_back("KQInviteFriendLogic::onLogin"); }
    void onSocialDataUpdated() override {
        journal->push_back("KQInviteFriendLogic::onSocialDataUpdated");
    }
    void onLogout() override { journal->push_back("KQInviteFriendLogic::onLogout"); }
    bool IsValid() const override { return false; }
    std::vector<std::string> GetInvitableFriendIds() const override { return {}; }
    bool HasFriendToInvite() const override { return false; }
    bool InviteFriend(const std::vector<std::shared_ptr<KQSocialUser>>&, Completion) override {
        // The friends are not listed in the line and the completion is dropped, so a caller
        // waiting for that completion is not called back.
        journal->push_back("KQInviteFriendLogic::InviteFriend");
        return false;
    }
    void Reset() override { journal->push_back("KQInviteFriendLogic::Reset"); }
};

// Notes the requests to schedule, register and clear, and replaces text, clock and filter with
// fixed results, so what a test sees does not depend on the time of day.
class FakeLocalNotificationLogic : public KQLocalNotificationLogic, public JournalFake {
public:
    using JournalFake::JournalFake;
    bool ScheduleLocalNotifaction() override {
        journal->push_back("KQLocalNotificationLogic::ScheduleLocalNotifaction");
        return true;
    }
    void RegisterLocalNotifications() override {
        journal->push_back("KQLocalNotificationLogic::RegisterLocalNotifications");
    }
    void ClearLocalNotifications() override {
        journal->push_back("KQLocalNotificationLogic::ClearLocalNotifications");
    }
    // "<id>---", noon now and every notification kept.
    std::string GetNotificationText(int32_t id) const override {
        // The id stays readable in the text: notification 5 gives "5---".
        return std::to_string(id) + "---";
    }
    // The same answer for all arguments, so two notifications cannot be told apart by their time.
    int32_t GetNextLocalTimeFromNow(int32_t, int32_t, int32_t) const override { return 0; }
    NotificationSet GetFilteredLocalNotification(const NotificationSet& set) const override {
        return set;
    }
};

// Holds no mails; the calls that change the inbox are noted.
class FakeMailManager : public KQMailManager, public JournalFake {
public:
    using JournalFake::JournalFake;
    // Adds the key of the record it was given to the line, which shows whether the mails were
    // opened on the expected store.
    bool Initialize(IStore* store) override;
    bool Save() override {
        journal->push_back("KQMailManager::Save");
        return true;
    }
    void SetCurrentUserId(const std::string& userId) override {
        journal->push_back("KQMailManager::SetCurrentUserId " + userId);
    }
    void ClearCurrentUser() override { journal->push_back("KQMailManager::ClearCurrentUser"); }
    // A reference to the field itself, so mails put there by the test are visible at once and
    // Consume changes what callers see through it.
    const std::vector<std::shared_ptr<KQMailItem>>& GetItems() const override { return mails; }
    // Null even for a mail that is in mails; the list is reachable only through GetItems.
    std::shared_ptr<KQMailItem> FindMailById(const std::string&) const override { return nullptr; }
    // "KQMailManager::AddMail <type> <id> <friend>"; null.
    std::shared_ptr<KQMailItem> AddMail(KQMAIL_MESSAGE_TYPE type, const std::string& id,
                                        const std::string& friendId, bool) override {
        // The type is written as its number. Nothing is added to mails, and the last flag is
        // neither used nor noted.
        journal->push_back("KQMailManager::AddMail " + std::to_string(type) + " " + id + " " +
                           friendId);
        return nullptr;
    }
    std::shared_ptr<KQMailItem> AddLocalMail(KQMAIL_MESSAGE_TYPE type, bool replaceSame) override {
        // Passes through AddMail, so a local mail appears under "KQMailManager::AddMail" with "0"
        // in the friend's place, and the result is null as well.
        return AddMail(type, "", "0", replaceSame);
    }
    // "KQMailManager::Consume <id...>"; the mails leave the inbox.
    void Consume(const std::vector<std::shared_ptr<KQMailItem>>& consumed) override {
        std::vector<std::string> ids;
        for (const std::shared_ptr<KQMailItem>& mail : consumed) {
            // The id is read from each mail, so the list must hold no null pointers.
            ids.push_back(mail->m_strId);
        }
        journal->push_back(WithIds("KQMailManager::Consume", ids));
        // Mails are matched by pointer, not by id: another object with the same id stays in the
        // inbox. A consumed mail that was never in the inbox is noted all the same.
        std::erase_if(mails, [&consumed](const std::shared_ptr<KQMailItem>& mail) {
            return std::find(consumed.begin(), consumed.end(), mail) != consumed.end();
        });
    }
    void RemoveExpiredAndTrim() override {}
    void AutoPostRankReward(const std::string&, const std::string&) override {}
    MailChangedSignal& GetMailChangedSignal() override { return mailChanged; }
    // Writes the line but does not fire mailChanged. Listeners are called only when the test fires
    // the signal itself.
    void TriggerMailChanged() override { journal->push_back("KQMailManager::TriggerMailChanged"); }

    // Empty at the start; the test fills it directly, since AddMail does not.
    std::vector<std::shared_ptr<KQMailItem>> mails;
    MailChangedSignal mailChanged;
};

// Logged out until the test gives it a current user; the friends refresh and the profile
// fetch complete when the test says. What it does not record is the no-op manager's.
class FakeSocialManager : public KQSocialManagerEmpty, public JournalFake {
public:
    using JournalFake::JournalFake;
    // Login state, session and current user are separate fields that do not follow each other. A
    // test that needs a consistent logged-in player sets all three.
    int32_t GetLoginState() const override { return loginState; }
    bool HasSession() const override { return session; }
    // The type it was made for; it switches as the proxy does (noted
    // "KQSocialManager::SwitchSocialManager <type>").
    TYPE GetType() const override { return type; }
    bool CanSwitchSocialManager(TYPE to) const override {
        // The proxy is refused as a target before the inherited IsTypeSupported is asked.
        return to != kTypeProxy && IsTypeSupported(to);
    }
    void SwitchSocialManager(TYPE to) override {
        // Switches without asking CanSwitchSocialManager, so checking first is left to the caller.
        // The line is in the journal before the type changes.
        journal->push_back("KQSocialManager::SwitchSocialManager " + std::to_string(to));
        type = to;
    }
    TYPE GetLoginType() const override { return loginType; }
    std::shared_ptr<KQSocialUser> GetCurrentUser() const override { return currentUser; }
    void FetchUserInfo(UserInfoCompletion completion) override {
        journal->push_back("KQSocialManager::FetchUserInfo");
        // Each call adds an entry, so overlapping fetches stay apart and the test can answer them
        // in any order.
        fetches.push_back(std::move(completion));
    }
    void UpdateFriends(Completion completion) override {
        journal->push_back("KQSocialManager::UpdateFriends");
        friendUpdates.push_back(std::move(completion));
    }
    // The flag is ignored: both of its values give the same list, which is separate from the users
    // in friends.
    std::vector<std::string> GetSocialUserIds(bool) const override { return friendIds; }
    bool InitializeIdsOfSocialUsers(std::function<void()> completion) override {
        journal->push_back("KQSocialManager::InitializeIdsOfSocialUsers");
        // Runs before the method returns, unlike the stored completions in this class. The
        // function must not be empty, since calling an empty std::function throws.
        completion();
        return true;
    }
    void UnsetSocialUserIds() override {
        journal->push_back("KQSocialManager::UnsetSocialUserIds");
    }
    void CheckNewRequests() override { journal->push_back("KQSocialManager::CheckNewRequests"); }
    // Kept in newRequestCallback, for the test to call as the network would.
    void SetNewRequestCallback(std::function<void()> callback) override {
        // One place only: a later callback replaces the earlier one, and an empty one clears it.
        newRequestCallback = std::move(callback);
    }
    std::function<void()> newRequestCallback;
    // "KQSocialManager::ConsumeRequest <count>".
    void ConsumeRequest(const std::vector<KQSocialRequest>& requests) override {
        // Only the number is noted, so three requests give "KQSocialManager::ConsumeRequest 3"
        // whatever they are.
        journal->push_back("KQSocialManager::ConsumeRequest " + std::to_string(requests.size()));
    }
    // Kept; the test answers them.
    void FetchStranger(const std::string& id, UserInfoCompletion completion) override {
        // No line in the journal: the id is kept beside its completion, so the test knows which
        // answer belongs to which user.
        strangerFetches.emplace_back(id, std::move(completion));
    }
    void FetchStrangers(const std::vector<std::string>& ids,
                        UserInfosCompletion completion) override {
        strangersFetches.emplace_back(ids, std::move(completion));
    }
    std::vector<std::pair<std::string, UserInfoCompletion>> strangerFetches;
    std::vector<std::pair<std::vector<std::string>, UserInfosCompletion>> strangersFetches;
    // "KQSocialManager::AutoPostMessage <action> <object> <title> | <text> | <picture>".
    void AutoPostMessage(const std::string& action, const std::string& object,
                         const std::string& title, const std::string& text,
                         const std::string& pictureUrl, Completion) override {
        // The completion is dropped, so a caller that waits for the post to finish is not told.
        journal->push_back("KQSocialManager::AutoPostMessage " + action + " " + object + " " +
                           title + " | " + text + " | " + pictureUrl);
    }
    // "KQSocialManager::BeatFriend <level> <score> <ids...>".
    void BeatFriend(const std::string& levelName, int32_t value,
                    const std::vector<std::string>& ids) override {
        journal->push_back(
            WithIds("KQSocialManager::BeatFriend " + levelName + " " + std::to_string(value), ids));
    }
    // The user of friends with the id, else null.
    std::shared_ptr<KQSocialUser> FindFriendById(const std::string& id) const override {
        // A lookup that leaves the map unchanged, so asking for an unknown id does not create an
        // empty entry.
        const auto found = friends.find(id);
        return found == friends.end() ? nullptr : found->second;
    }
    // The users of friends, by id.
    std::vector<std::shared_ptr<KQSocialUser>> GetFriends() const override {
        std::vector<std::shared_ptr<KQSocialUser>> users;
        // The map is sorted by its string keys, so the order is that of text: "10" comes before
        // "9".
        for (const auto& [id, user] : friends) {
            users.push_back(user);
        }
        return users;
    }
    // The key is what FindFriendById matches. It is not checked against the user stored under it,
    // so the test keeps the two in agreement.
    std::map<std::string, std::shared_ptr<KQSocialUser>> friends;
    // "KQSocialManager::PostGameMessage <caption> | <message> | <link>"; completes when the
    // test says.
    void PostGameMessage(const std::string& caption, const std::string& message,
                         const std::string& link, Completion completion) override {
        journal->push_back("KQSocialManager::PostGameMessage " + caption + " | " + message + " | " +
                           link);
        // Added after the line is written; entry 0 belongs to the first post, entry 1 to the
        // second.
        postCompletions.push_back(std::move(completion));
    }
    std::vector<Completion> postCompletions;
    // "KQSocialManager::GiveFriendHelp <ids...>"; completes when the test says.
    void GiveFriendHelp(const std::vector<std::string>& ids, IdsCompletion completion) override {
        journal->push_back(WithIds("KQSocialManager::GiveFriendHelp", ids));
        helpCompletions.push_back(std::move(completion));
    }
    // Kept; the test answers them.
    void Logout(LoginCompletion completion) override { logoutCompletion = std::move(completion); }
    void Unregister(LoginCompletion completion) override {
        unregisterCompletion = std::move(completion);
    }
    LoginCompletion logoutCompletion;
    LoginCompletion unregisterCompletion;
    // "KQSocialManager::GiveFriendHeart <ids...>", "KQSocialManager::GiveFriendUnlock <ids...>";
    // complete when the test says.
    void GiveFriendHeart(const std::vector<std::string>& ids, IdsCompletion completion) override {
        journal->push_back(WithIds("KQSocialManager::GiveFriendHeart", ids));
        // Kept apart from the unlock completions, so the test can let one kind of gift succeed
        // while the other is still waiting.
        heartCompletions.push_back(std::move(completion));
    }
    void GiveFriendUnlock(const std::vector<std::string>& ids, IdsCompletion completion) override {
        journal->push_back(WithIds("KQSocialManager::GiveFriendUnlock", ids));
        unlockCompletions.push_back(std::move(completion));
    }
    std::vector<IdsCompletion> heartCompletions;
    std::vector<IdsCompletion> unlockCompletions;
    // "KQSocialManager::AskFriendUnlock <level> <ids left out...>"; completes when the test
    // says.
    void AskFriendUnlock(int32_t level, const std::vector<std::string>& ids,
                         IdsCompletion completion) override {
        journal->push_back(
            WithIds("KQSocialManager::AskFriendUnlock " + std::to_string(level), ids));
        askUnlockCompletions.push_back(std::move(completion));
    }
    std::vector<IdsCompletion> askUnlockCompletions;
    // "KQSocialManager::AskFriendHeart" (the network's own picker).
    void AskFriendHeart(IdsCompletion) override {
        // The completion is dropped. The line is the same as that of the overload below with an
        // empty list, so the growth of askHeartCompletions is what tells the two apart.
        journal->push_back("KQSocialManager::AskFriendHeart");
    }
    // "KQSocialManager::AskFriendHeart <ids...>", "KQSocialManager::AskFriendHelp <level>
    // <ids...>"; complete when the test says.
    void AskFriendHeart(const std::vector<std::string>& ids, IdsCompletion completion) override {
        journal->push_back(WithIds("KQSocialManager::AskFriendHeart", ids));
        askHeartCompletions.push_back(std::move(completion));
    }
    void AskFriendHelp(const std::string& levelName, const std::vector<std::string>& ids,
                       IdsCompletion completion) override {
        // The level is given by name here, while AskFriendUnlock gets a number that it converts
        // itself.
        journal->push_back(WithIds("KQSocialManager::AskFriendHelp " + levelName, ids));
        askHelpCompletions.push_back(std::move(completion));
    }
    std::vector<IdsCompletion> askHeartCompletions;
    std::vector<IdsCompletion> askHelpCompletions;
    // Only a switch: it does not keep the two id lists below from being returned.
    bool CanGetNoInstalledFriends() const override { return listsNonPlayers; }
    void GetInvitableFriendIds(std::vector<std::string>& ids) const override {
        // Appends to what the caller already has: a list holding a with invitableIds of b becomes
        // a, b.
        ids.insert(ids.end(), invitableIds.begin(), invitableIds.end());
    }
    bool GetIdsOfSocialUsersNotInGame(std::vector<std::string>& ids) const override {
        // Replaces the caller's list, unlike GetInvitableFriendIds above. Ids that were in it are
        // lost, even when notInGameIds is empty.
        ids = notInGameIds;
        return true;
    }
    // Kept; the test answers them as the network would.
    void InviteFriend(const std::vector<std::string>& ids, IdsCompletion completion) override {
        // The ids are stored with the completion instead of being noted, so a test looks at
        // invitations and not at the journal.
        invitations.push_back({ids, std::move(completion)});
    }
    // The manager's own invitation, of every friend (empty ids).
    void InviteFriend(IdsCompletion completion) override {
        // Stored exactly like a call of the overload above with an empty list; the two cannot be
        // told apart afterwards.
        invitations.push_back({{}, std::move(completion)});
    }
    // "KQSocialManager::InviteOneFriend <id>"; completes when the test says.
    void InviteOneFriend(const std::string& id, Completion completion) override {
        journal->push_back("KQSocialManager::InviteOneFriend " + id);
        // Held in a list of its own, so inviting a single friend adds nothing to invitations.
        oneInviteCompletions.push_back(std::move(completion));
    }
    std::vector<Completion> oneInviteCompletions;
    // Kept; the test answers with the groups.
    void GetBands(BandsCompletion completion) override {
        bandFetches.push_back(std::move(completion));
    }
    std::vector<BandsCompletion> bandFetches;
    // "KQSocialManager::PostBandGameMessage <band> <caption> | <message> | <link>"; completes
    // when the test says.
    void PostBandGameMessage(const std::string& bandId, const std::string& caption,
                             const std::string& message, const std::string& link,
                             Completion completion) override {
        // Only a space separates the group id from the caption, while the later parts are divided
        // by " | ".
        journal->push_back("KQSocialManager::PostBandGameMessage " + bandId + " " + caption +
                           " | " + message + " | " + link);
        bandPostCompletions.push_back(std::move(completion));
    }
    std::vector<Completion> bandPostCompletions;
    bool SupportCustomInvite() const override { return customInvite; }
    void OnGameActived() override { journal->push_back("KQSocialManager::OnGameActived"); }
    bool customInvite = false;

    int32_t loginState = 0;
    int32_t loginType = 0;
    bool session = false;
    // The factory overwrites this with the requested type; it remains only for a manager that a
    // test makes itself.
    TYPE type = kTypeEmpty;
    std::shared_ptr<KQSocialUser> currentUser;
    std::vector<std::string> friendIds;
    std::vector<UserInfoCompletion> fetches;
    std::vector<Completion> friendUpdates;
    std::vector<IdsCompletion> helpCompletions;
    // One pending invitation: who was asked, and the function that gives the inviter its answer.
    struct Invitation {
        std::vector<std::string> ids;
        InviteCompletion completion;
    };
    bool listsNonPlayers = false;
    std::vector<std::string> invitableIds;
    std::vector<std::string> notInGameIds;
    std::vector<Invitation> invitations;
};

// Adds only the line for Init; what is logged afterwards is handled by FakeServerLog and stays out
// of the journal.
class JournalServerLog : public FakeServerLog, public JournalFake {
public:
    using JournalFake::JournalFake;
    void Init(IStore* store) override;
};

// Joins the two ways of recording: Init goes to the shared journal, while reported texts stay in
// rollbackErrors(). The order of a report among other calls is therefore not visible in the
// journal, unless the test adds a line through setOnReport.
class JournalReportedClientErr : public FakeReportedClientErr, public JournalFake {
public:
    using JournalFake::JournalFake;
    void Init(IStore* store) override;
};

// Shows nothing on screen. Requests become journal lines, and things the test may want to run or
// inspect later, such as delayed callbacks and started levels, are kept as objects.
class FakeViewManager : public KQViewManager, public JournalFake {
public:
    using JournalFake::JournalFake;
    void OnGameEnd() override { journal->push_back("KQViewManager::OnGameEnd"); }
    void ClimberOut() override { journal->push_back("KQViewManager::ClimberOut"); }
    void FinishLevel() override { journal->push_back("KQViewManager::FinishLevel"); }
    void OnGameActived() override { journal->push_back("KQViewManager::OnGameActived"); }
    // "KQViewManager::EnterWorldMap <level> <won> <rewards>".
    void EnterWorldMap(int32_t levelId, bool won, bool rewards) override {
        // The flags are printed as 1 or 0: level 12, won and without rewards, gives
        // "KQViewManager::EnterWorldMap 12 1 0".
        journal->push_back("KQViewManager::EnterWorldMap " + std::to_string(levelId) + " " +
                           std::to_string(won) + " " + std::to_string(rewards));
    }
    void ShowArchiveSelectLayer() override {
        journal->push_back("KQViewManager::ShowArchiveSelectLayer");
    }
    // Kept; the test runs them as the map would.
    void AddDelayCallback(std::function<void()> callback) override {
        journal->push_back("KQViewManager::AddDelayCallback");
        // Not run here. Code that relies on the callback stays pending until the test invokes it,
        // and entries are not removed by this class.
        delayCallbacks.push_back(std::move(callback));
    }
    void ShowDialogsRelatedToSocialNetwork() override {
        journal->push_back("KQViewManager::ShowDialogsRelatedToSocialNetwork");
    }
    void DispatchOnUserDataSynchronized() override {
        journal->push_back("KQViewManager::DispatchOnUserDataSynchronized");
    }
    // Raising, lowering and resetting are only noted; no count is kept, so a test checks the
    // balance by comparing the lines.
    void TransactionRaiseOn() override { journal->push_back("KQViewManager::TransactionRaiseOn"); }
    void TransactionRaiseOff() override {
        journal->push_back("KQViewManager::TransactionRaiseOff");
    }
    void ResetTransactionCount() override {
        journal->push_back("KQViewManager::ResetTransactionCount");
    }
    void ShowFreeCrystalLayerWhenRewardedVideoFinished() override {
        journal->push_back("KQViewManager::ShowFreeCrystalLayerWhenRewardedVideoFinished");
    }
    // "KQViewManager::ShowVersionUpdateLayer <forced> <text>".
    void ShowVersionUpdateLayer(bool forced, const std::string& text) override {
        // A forced update with the text "new" gives "KQViewManager::ShowVersionUpdateLayer 1 new".
        journal->push_back("KQViewManager::ShowVersionUpdateLayer " + std::to_string(forced) + " " +
                           text);
    }
    // "KQViewManager::ExecuteAndShowReward <id>".
    void ExecuteAndShowReward(int32_t rewardId) override {
        journal->push_back("KQViewManager::ExecuteAndShowReward " + std::to_string(rewardId));
    }
    void CaptureScreen() override { journal->push_back("KQViewManager::CaptureScreen"); }
    void ShowLikeUsOnFacebookReward() override {
        journal->push_back("KQViewManager::ShowLikeUsOnFacebookReward");
    }
    // Null until the test supplies one, as is the message box below.
    std::shared_ptr<KQAnimation> GetAnimation() const override { return animation; }
    std::shared_ptr<IMessageBox> GetMessageBox() const override { return messageBox; }
    bool StartLevel(const std::shared_ptr<KQLevelRuntime>& level) override {
        // No journal line, but the object itself is kept, so a test can go on to examine or drive
        // the level that was started.
        startedLevels.push_back(level);
        return true;
    }
    // "KQViewManager::SendHeart <ids...>", "KQViewManager::SendUnlock <ids...>".
    bool SendHeart(const std::vector<std::string>& friendIds,
                   std::function<void(const std::vector<std::string>&)>) override {
        // The callback is dropped although true is returned, so what should follow the sending
        // does not happen by itself.
        journal->push_back(WithIds("KQViewManager::SendHeart", friendIds));
        return true;
    }
    void SendUnlock(const std::vector<std::string>& friendIds, std::function<void()>) override {
        journal->push_back(WithIds("KQViewManager::SendUnlock", friendIds));
    }
    // "KQViewManager::ShowRewardShareAndContinue <kind> <text> | <share text>".
    void ShowRewardShareAndContinue(int32_t shareKind, const std::string& text,
                                    const std::string& shareText) override {
        journal->push_back("KQViewManager::ShowRewardShareAndContinue " +
                           std::to_string(shareKind) + " " + text + " | " + shareText);
    }
    // "KQViewManager::OnAdFinished <result> <placement>".
    void OnAdFinished(int32_t result, int32_t placement) override {
        // Takes the result before the placement, the reverse of KQAdLogic::OnAdFinished, yet both
        // lines print the result first and can be read alike.
        journal->push_back("KQViewManager::OnAdFinished " + std::to_string(result) + " " +
                           std::to_string(placement));
    }
    // Answers viewState; "KQViewManager::AutoTestEventMap".
    int32_t GetViewState() const override { return viewState; }
    void AutoTestEventMap() override { journal->push_back("KQViewManager::AutoTestEventMap"); }
    // Shared ownership keeps a level alive here even after the runtime lets go of it.
    std::vector<std::shared_ptr<KQLevelRuntime>> startedLevels;
    std::vector<std::function<void()>> delayCallbacks;
    // Set by the test alone; methods such as EnterWorldMap and FinishLevel do not change it.
    int32_t viewState = 0;
    std::shared_ptr<KQAnimation> animation;
    std::shared_ptr<IMessageBox> messageBox;
};

// The root of the set-up: it holds the journal, the answers to give and the parts already made.
// Tests keep a pointer to it beside the runtime, because the fakes are reached through it.
class FakeRuntimeParts : public KQRuntimeParts {
public:
    std::shared_ptr<KQEventUserData> CreateEventUserData() override;
    std::shared_ptr<KQSocialUserData> CreateSocialUserData() override;
    std::shared_ptr<KQPurchaseRecord> CreatePurchaseRecord() override;
    std::shared_ptr<KQEventStoreLogic> CreateEventStoreLogic() override;
    std::shared_ptr<KQRewardLogic> CreateRewardLogic() override;
    // The store passed in is not used by the fake, so a test cannot tell from the journal which
    // one it was.
    std::shared_ptr<KQMerchandiseLogic> CreateMerchandiseLogic(
        std::shared_ptr<KQFruitStore> fruitStore) override;
    std::shared_ptr<KQCrystalStoreLogic> CreateCrystalStoreLogic() override;
    std::shared_ptr<KQDailyEventLogic> CreateDailyEventLogic() override;
    std::shared_ptr<KQIntroManager> CreateIntroManager() override;
    std::shared_ptr<KQWeekEventLogic> CreateWeekEventLogic() override;
    std::shared_ptr<KQBalloonEventLogic> CreateBalloonEventLogic() override;
    std::shared_ptr<KQAdLogic> CreateAdLogic() override;
    std::shared_ptr<KQLoginRewardLogic> CreateLoginRewardLogic() override;
    std::shared_ptr<KQInviteFriendLogic> CreateInviteFriendLogic() override;
    std::shared_ptr<KQLocalNotificationLogic> CreateLocalNotificationLogic() override;
    std::shared_ptr<KQStarterPackLogic> CreateStarterPackLogic(
        std::shared_ptr<KQStarterPackTable> table) override;
    std::shared_ptr<KQWeekendSaleLogic> CreateWeekendSaleLogic() override;
    std::shared_ptr<KQSocialGameData> CreateSocialGameData() override;
    std::shared_ptr<KQMailManager> CreateMailManager() override;
    std::shared_ptr<KQServerLog> CreateServerLog() override;
    std::shared_ptr<KQReportedClientErr> CreateReportedClientErr() override;
    std::shared_ptr<KQSpecialOfferManager> CreateSpecialOfferManager() override;
    // The economy's balloon and tournament level runtimes.
    std::shared_ptr<KQLevelRuntime> CreateBalloonLevelRuntime() override;
    std::shared_ptr<KQLevelRuntime> CreateEventLevelRuntime() override;
    // The same object at every call, made together with the factory, so a test can set its message
    // box or view state before the runtime exists.
    std::shared_ptr<KQViewManager> GetViewManager() override { return viewManager; }
    // "CreateSocialManager <type>"; null while refuseSocialManager is set.
    std::shared_ptr<KQSocialManager> CreateSocialManager(int32_t type, IStore* store) override;

    // Must stay declared ahead of viewManager: members are initialised in the order of
    // declaration, and viewManager's initialiser reads this pointer. Giving the factory another
    // journal later leaves the view manager and the parts already made with the old one.
    std::shared_ptr<CallJournal> journal = NewCallJournal();
    // Read at every request, so a test can let one manager be made and refuse the next.
    bool refuseSocialManager = false;
    // What the event logics' Init answers.
    bool eventLogicsInitAnswer = true;
    // Typed as the fake, so its recorded callbacks and levels are open to the test while the
    // runtime gets it as a KQViewManager.
    std::shared_ptr<FakeViewManager> viewManager = std::make_shared<FakeViewManager>(journal);
    // Set before the runtime is made: the friends' data it gets in place of the recording one.
    std::shared_ptr<KQSocialGameData> socialGameData;
    // The event player data CreateEventUserData hands out when the test gives one (else a
    // FakeEventUserData).
    std::shared_ptr<KQEventUserData> eventUserData;

    // What was made.
    std::shared_ptr<SessionFake<FakeCrystalStoreLogic>> crystalStoreLogic;
    // Like the other members here, null until the runtime asks for the part; reading it before
    // that would follow a null pointer.
    std::shared_ptr<FakeInviteFriendLogic> inviteFriendLogic;
    std::shared_ptr<FakeAdLogic> adLogic;
    std::shared_ptr<SessionFake<FakeIntroManager>> introManager;
    std::shared_ptr<FakeSpecialOfferManager> specialOfferManager;
    // The latest manager that was made. After the runtime requests another, fetch this pointer
    // again, since a copy taken earlier still refers to the previous one.
    std::shared_ptr<SessionFake<FakeSocialManager>> socialManager;
    std::shared_ptr<JournalReportedClientErr> reportedClientErr;
    // Apart from what it recorded, useful for changing initAnswer on this one logic once it has
    // been made.
    std::shared_ptr<SessionFake<FakeWeekEventLogic>> weekEventLogic;
    std::shared_ptr<SessionFake<FakeBalloonEventLogic>> balloonEventLogic;
};

}  // namespace testing_support
