/*
 * Stands in for the collaborators that a game runtime obtains from a KQRuntimeParts.
 * FakeRuntimeParts owns the journal, and the fakes append a line to it when a noted call arrives,
 * so one vector shows the order across classes. Plain getters mostly answer from public members
 * that the test sets beforehand and leave no line. Calls that would finish later keep their
 * callback in a vector of the social or view manager, and the flow under test goes on when the
 * test runs it.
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

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Runtime/IGameSession.h"
#include "Classes/MatchKernel/Runtime/KQAdLogic.h"
#include "Classes/MatchKernel/Runtime/KQBalloonEventLogic.h"
#include "Classes/MatchKernel/Runtime/KQDailyEventLogic.h"
#include "Classes/MatchKernel/Runtime/KQEventStoreLogic.h"
#include "Classes/MatchKernel/Runtime/KQEventUserData.h"
#include "Classes/MatchKernel/Runtime/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/KQInviteFriendLogic.h"
#include "Classes/MatchKernel/Runtime/KQLocalNotificationLogic.h"
#include "Classes/MatchKernel/Runtime/KQLoginRewardLogic.h"
#include "Classes/MatchKernel/Runtime/KQMailManager.h"
#include "Classes/MatchKernel/Runtime/KQPurchaseRecord.h"
#include "Classes/MatchKernel/Runtime/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/KQRuntimeParts.h"
#include "Classes/MatchKernel/Runtime/KQWeekEventLogic.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/Social/KQSocialUserInfo.h"
#include "Classes/View/Framework/KQViewManager.h"
#include "support/CallJournal.h"
#include "support/FakeCrystalStoreLogic.h"
#include "support/FakeEventLogics.h"
#include "support/FakeGameRuntime.h"
#include "support/FakeMerchandiseLogic.h"
#include "support/FakeReportedClientErr.h"
#include "support/FakeServerLog.h"
#include "support/FakeSpecialOfferManager.h"
#include "support/FakeStarterPackLogic.h"
#include "support/FakeUserData.h"
#include "support/FakeWeekendSaleLogic.h"

namespace testing_support {

// A fake that is also a session object: clearing the session notes "<name>::OnSessionCleared".
template <typename Fake>
class SessionFake : public Fake, public IGameSession {
public:
    // Bases are built before members, so Fake gets a copy of the pointer first and the move into
    // m_pJournal comes last. Moving it in the call to Fake would leave m_pJournal null and
    // OnSessionCleared would dereference it.
    SessionFake(std::string name, std::shared_ptr<CallJournal> callJournal)
        : Fake(callJournal), m_strName(std::move(name)), m_pJournal(std::move(callJournal)) {}
    // The name is used as given: a fake made with "KQSocialManager" notes
    // "KQSocialManager::OnSessionCleared". Tests compare the text, so the name has to be that of
    // the faked class.
    void OnSessionCleared() override { m_pJournal->push_back(m_strName + "::OnSessionCleared"); }

private:
    std::string m_strName;
    // A pointer of its own, so that the template does not depend on how Fake stores the journal.
    // It must point to the same journal, or the clearing would be missing from the common order.
    std::shared_ptr<CallJournal> m_pJournal;
};

// The base of the small fakes below: the journal they note their calls in.
class JournalFake {
public:
    // The fakes below inherit this constructor, so each is built from a journal alone; their other
    // base is default-constructed and their own members take their default initialisers. A null
    // pointer is not checked for and would fail at the first noted call.
    explicit JournalFake(std::shared_ptr<CallJournal> callJournal)
        : journal(std::move(callJournal)) {}
    // Public, so a test holding just one fake can read the calls. Being shared, it also shows the
    // lines of the other fakes given the same journal.
    std::shared_ptr<CallJournal> journal;
};

// Overrides OnSessionCleared itself, because its base already declares it, and so needs no
// SessionFake around it.
class FakeEventUserData : public FakeUserDataOf<KQEventUserData>, public JournalFake {
public:
    using JournalFake::JournalFake;
    // Ignores the store and the user data and answers success, so nulls will do for both.
    bool Init(IStore*, std::shared_ptr<KQUserData>) override {
        journal->push_back("KQEventUserData::Init");
        return true;
    }
    void OnSessionCleared() override { journal->push_back("KQEventUserData::OnSessionCleared"); }
};

class FakeSocialUserData : public KQSocialUserData, public JournalFake {
public:
    using JournalFake::JournalFake;
    bool Init(IStore* store) override;
    // The id is appended unchecked: "42" gives "KQSocialUserData::SetCurrentUserId 42", and an
    // empty id leaves the line ending in a space, which an exact comparison has to include.
    void SetCurrentUserId(const std::string& userId) override {
        journal->push_back("KQSocialUserData::SetCurrentUserId " + userId);
    }
    void ClearCurrentUser() override { journal->push_back("KQSocialUserData::ClearCurrentUser"); }
};

class FakePurchaseRecord : public KQPurchaseRecord, public JournalFake {
public:
    using JournalFake::JournalFake;
    bool Init(IStore* store) override;
};

class FakeEventStoreLogic : public KQEventStoreLogic, public JournalFake {
public:
    using JournalFake::JournalFake;
    // Both arguments go unnamed because they are unused; the line proves that the call came, not
    // what it was given.
    bool Init(std::shared_ptr<KQUserData>, std::shared_ptr<KQEventStoreTable>) override {
        journal->push_back("KQEventStoreLogic::Init");
        return true;
    }
};

class FakeRewardLogic : public KQRewardLogic, public JournalFake {
public:
    using JournalFake::JournalFake;
    bool Init(std::shared_ptr<KQUserData>, std::shared_ptr<KQRewardTable>) override {
        journal->push_back("KQRewardLogic::Init");
        return true;
    }
    // Has a line of its own, so a test can tell the set-up step from the log-in step and check
    // which came first.
    void InitWhenUserLogin() override { journal->push_back("KQRewardLogic::InitWhenUserLogin"); }
    // "KQRewardLogic::IsCampaignRewardEnabled <id> <campaign>"; answers campaignEnabled.
    bool IsCampaignRewardEnabled(int32_t rewardId, int32_t campaignValue) const override {
        // A const method may append here, since the const applies to the pointer and not to the
        // journal it points to. The question itself leaves a line, so a test comparing the whole
        // journal has to expect one for each time it is asked.
        journal->push_back("KQRewardLogic::IsCampaignRewardEnabled " + std::to_string(rewardId) +
                           " " + std::to_string(campaignValue));
        return campaignEnabled;
    }
    // Gives one answer for all rewards and campaigns; a test that needs them to differ has to
    // change it between calls.
    bool campaignEnabled = true;
};

class FakeDailyEventLogic : public KQDailyEventLogic, public JournalFake {
public:
    using JournalFake::JournalFake;
    bool Init(std::shared_ptr<KQUserData>, std::shared_ptr<KQLoginLogic>) override {
        journal->push_back("KQDailyEventLogic::Init");
        return true;
    }
    // Notes the call without keeping a count; a test counts the matching journal lines instead.
    void IncreasePlayCount() override {
        journal->push_back("KQDailyEventLogic::IncreasePlayCount");
    }
    // Returns a copy, so what the caller does with the list leaves dailyEvents as the test set it.
    // The read is not noted.
    std::vector<DAILY_EVENT> GetDailyEvents() const override { return dailyEvents; }
    std::vector<DAILY_EVENT> dailyEvents;
};

class FakeIntroManager : public KQIntroManager, public JournalFake {
public:
    using JournalFake::JournalFake;
    bool Init(std::shared_ptr<KQIntroductionTable>, std::shared_ptr<KQUserData>) override {
        journal->push_back("KQIntroManager::Init");
        return true;
    }
    // Leaves enterWorldMapDue as it is, so HasEnterWorldMap goes on answering true after a cancel
    // until the test clears the flag.
    void CancelIntroduction() override { journal->push_back("KQIntroManager::CancelIntroduction"); }
    bool HasEnterWorldMap() const override { return enterWorldMapDue; }
    bool enterWorldMapDue = false;
};

class FakeAdLogic : public KQAdLogic, public JournalFake {
public:
    using JournalFake::JournalFake;
    // "KQAdLogic::Init <interval>".
    bool Init(int32_t intervalSeconds, std::shared_ptr<KQUserData>,
              std::shared_ptr<KQLoginLogic>) override {
        // The interval is the one argument noted: an interval of 90 gives "KQAdLogic::Init 90".
        // The user data and the login logic are ignored.
        journal->push_back("KQAdLogic::Init " + std::to_string(intervalSeconds));
        return true;
    }
    void InitWhenUserLogin() override { journal->push_back("KQAdLogic::InitWhenUserLogin"); }
    // "KQAdLogic::ShowAdAtSlot <slot> <placement>", "KQAdLogic::ShowCrossPromotion <placement>".
    bool ShowAdAtSlot(int32_t slot, int32_t placement) override {
        // Does not look at paidUser: the call is noted and answered true for a paying user as
        // well. A missing line therefore means that the caller held the ad back.
        journal->push_back("KQAdLogic::ShowAdAtSlot " + std::to_string(slot) + " " +
                           std::to_string(placement));
        return true;
    }
    bool IsThisUserPaidUser() const override { return paidUser; }
    bool ShowCrossPromotion(int32_t placement) override {
        journal->push_back("KQAdLogic::ShowCrossPromotion " + std::to_string(placement));
        return true;
    }
    // Clearing the count and clearing the shown state are noted apart, as two different lines, and
    // neither changes anything in the fake.
    void ClearAdShowTimeCount() override { journal->push_back("KQAdLogic::ClearAdShowTimeCount"); }
    void ClearShown() override { journal->push_back("KQAdLogic::ClearShown"); }
    bool paidUser = false;
};

class FakeLoginRewardLogic : public KQLoginRewardLogic, public JournalFake {
public:
    using JournalFake::JournalFake;
    bool Init(std::shared_ptr<KQUserData>) override {
        journal->push_back("KQLoginRewardLogic::Init");
        return true;
    }
    // Grants nothing; the line just marks where the log-in step fell among the other calls.
    void InitWhenUserLogin() override {
        journal->push_back("KQLoginRewardLogic::InitWhenUserLogin");
    }
};

// Plays a social network with nobody to invite: it is not valid, lists no friends and refuses
// invitations. The answers are fixed, so a test that needs friends has to use another fake.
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
    // The completion is dropped without being run. The caller has to act on the false it gets
    // back, since no later answer follows.
    bool InviteFriend(const std::vector<std::shared_ptr<KQSocialUser>>&, Completion) override {
        journal->push_back("KQInviteFriendLogic::InviteFriend");
        return false;
    }
    void Reset() override { journal->push_back("KQInviteFriendLogic::Reset"); }
};

class FakeLocalNotificationLogic : public KQLocalNotificationLogic, public JournalFake {
public:
    using JournalFake::JournalFake;
    // Reports success though nothing is scheduled, so a test checks the journal rather than the
    // device.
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
        // Builds the text from the id so that a test can tell which one was asked for: id 4 gives
        // "4---".
        return std::to_string(id) + "---";
    }
    int32_t GetNextLocalTimeFromNow(int32_t, int32_t, int32_t) const override { return 0; }
    // Filters nothing out and returns a copy, so the set passed in and the result are equal but
    // separate.
    NotificationSet GetFilteredLocalNotification(const NotificationSet& set) const override {
        return set;
    }
};

class FakeMailManager : public KQMailManager, public JournalFake {
public:
    using JournalFake::JournalFake;
    bool Initialize(IStore* store) override;
    // Begins with its own class name, so that it differs from the line KQSocialUserData notes for
    // the same user and a test can check which of the two was told first.
    void SetCurrentUserId(const std::string& userId) override {
        journal->push_back("KQMailManager::SetCurrentUserId " + userId);
    }
    void ClearCurrentUser() override { journal->push_back("KQMailManager::ClearCurrentUser"); }
};

// Logged out until the test gives it a current user; the friends refresh and the profile
// fetch complete when the test says.
class FakeSocialManager : public KQSocialManager, public JournalFake {
public:
    using JournalFake::JournalFake;
    // loginState, loginType and currentUser are independent: setting one does not change the
    // others. A test that plays a logged-in user has to set the state and the user together, or
    // the code under test sees a half logged-in manager.
    int32_t GetLoginState() const override { return loginState; }
    int32_t GetLoginType() const override { return loginType; }
    std::shared_ptr<KQSocialUserInfo> GetCurrentUser() const override { return currentUser; }
    void FetchUserInfo(UserInfoCompletion completion) override {
        journal->push_back("KQSocialManager::FetchUserInfo");
        // Nothing here takes an entry out once it has been run, so the second fetch is fetches[1]
        // whether or not the first was answered, and the size is the number of fetches asked for.
        fetches.push_back(std::move(completion));
    }
    void UpdateFriends(Completion completion) override {
        journal->push_back("KQSocialManager::UpdateFriends");
        // Kept apart from the profile fetches, so a test can answer the two in either order and
        // check that the runtime copes with both.
        friendUpdates.push_back(std::move(completion));
    }
    std::vector<std::string> GetSocialUserIds() const override { return friendIds; }
    // Unlike the fetches and the friends refresh, this one completes before it returns. The line
    // is noted first, so whatever the completion notes follows it. An empty completion would throw
    // std::bad_function_call.
    void InitializeIdsOfSocialUsers(std::function<void()> completion) override {
        journal->push_back("KQSocialManager::InitializeIdsOfSocialUsers");
        completion();
    }
    void UnsetSocialUserIds() override {
        journal->push_back("KQSocialManager::UnsetSocialUserIds");
    }
    void CheckNewRequests() override { journal->push_back("KQSocialManager::CheckNewRequests"); }
    // Not derived from the id lists: ids in notInGameIds do not turn it on, so a test sets both.
    bool CanGetNoInstalledFriends() const override { return listsNonPlayers; }
    std::vector<std::string> GetInvitableFriendIds() const override { return invitableIds; }
    std::vector<std::string> GetIdsOfSocialUsersNotInGame() const override {
        return notInGameIds;
    }
    // Kept; the test answers them as the network would.
    void InviteFriend(const std::vector<std::string>& ids, InviteCompletion completion) override {
        // Leaves no journal line, so its order against other calls cannot be read; the ids are
        // copied and the completion waits in the entry.
        invitations.push_back({ids, std::move(completion)});
    }

    int32_t loginState = 0;
    int32_t loginType = 0;
    std::shared_ptr<KQSocialUserInfo> currentUser;
    std::vector<std::string> friendIds;
    std::vector<UserInfoCompletion> fetches;
    std::vector<Completion> friendUpdates;
    struct Invitation {
        std::vector<std::string> ids;
        InviteCompletion completion;
    };
    bool listsNonPlayers = false;
    std::vector<std::string> invitableIds;
    std::vector<std::string> notInGameIds;
    std::vector<Invitation> invitations;
};

// Adds a journal to FakeServerLog, which is default-constructed, and overrides Init alone; other
// calls behave as in FakeServerLog.
class JournalServerLog : public FakeServerLog, public JournalFake {
public:
    using JournalFake::JournalFake;
    void Init(IStore* store) override;
};

// Joins FakeReportedClientErr to the journal in the same way, with Init as its one override.
class JournalReportedClientErr : public FakeReportedClientErr, public JournalFake {
public:
    using JournalFake::JournalFake;
    void Init(IStore* store) override;
};

class FakeViewManager : public KQViewManager, public JournalFake {
public:
    using JournalFake::JournalFake;
    void OnGameActived() override { journal->push_back("KQViewManager::OnGameActived"); }
    // "KQViewManager::EnterWorldMap <level> <won> <rewards>".
    void EnterWorldMap(int32_t levelId, bool won, bool rewards) override {
        // std::to_string turns a bool into 1 or 0, so EnterWorldMap(12, true, false) gives
        // "KQViewManager::EnterWorldMap 12 1 0".
        journal->push_back("KQViewManager::EnterWorldMap " + std::to_string(levelId) + " " +
                           std::to_string(won) + " " + std::to_string(rewards));
    }
    void ShowArchiveSelectLayer() override {
        journal->push_back("KQViewManager::ShowArchiveSelectLayer");
    }
    // Kept; the test runs them as the map would.
    void AddDelayCallback(std::function<void()> callback) override {
        // The line marks when the callback was handed over, not when it ran; running it from
        // delayCallbacks adds no line of its own.
        journal->push_back("KQViewManager::AddDelayCallback");
        delayCallbacks.push_back(std::move(callback));
    }
    void ShowDialogsRelatedToSocialNetwork() override {
        journal->push_back("KQViewManager::ShowDialogsRelatedToSocialNetwork");
    }
    void DispatchOnUserDataSynchronized() override {
        journal->push_back("KQViewManager::DispatchOnUserDataSynchronized");
    }
    // "KQViewManager::ExecuteAndShowReward <id>".
    void ExecuteAndShowReward(int32_t rewardId) override {
        journal->push_back("KQViewManager::ExecuteAndShowReward " + std::to_string(rewardId));
    }
    void CaptureScreen() override { journal->push_back("KQViewManager::CaptureScreen"); }
    void ShowLikeUsOnFacebookReward() override {
        journal->push_back("KQViewManager::ShowLikeUsOnFacebookReward");
    }
    // Null until the test sets animation, and the same holds for messageBox below; code that
    // reaches for either needs one supplied first.
    std::shared_ptr<KQAnimation> GetAnimation() const override { return animation; }
    std::shared_ptr<KQMessageBox> GetMessageBox() const override { return messageBox; }
    // Recorded in startedLevels instead of the journal. The shared pointer keeps each level alive
    // as long as this view manager, so a test can inspect it after the runtime has let go.
    void StartLevel(const std::shared_ptr<KQLevelRuntime>& level) override {
        startedLevels.push_back(level);
    }
    std::vector<std::shared_ptr<KQLevelRuntime>> startedLevels;
    std::vector<std::function<void()>> delayCallbacks;
    std::shared_ptr<KQAnimation> animation;
    std::shared_ptr<KQMessageBox> messageBox;
};

// Set the answers a part depends on before the runtime asks for it: refuseSocialManager, for one,
// counts at the moment CreateSocialManager is called.
class FakeRuntimeParts : public KQRuntimeParts {
public:
    std::shared_ptr<KQEventUserData> CreateEventUserData() override;
    std::shared_ptr<KQSocialUserData> CreateSocialUserData() override;
    std::shared_ptr<KQPurchaseRecord> CreatePurchaseRecord() override;
    std::shared_ptr<KQEventStoreLogic> CreateEventStoreLogic() override;
    std::shared_ptr<KQRewardLogic> CreateRewardLogic() override;
    std::shared_ptr<KQMerchandiseLogic> CreateMerchandiseLogic() override;
    std::shared_ptr<KQCrystalStoreLogic> CreateCrystalStoreLogic() override;
    std::shared_ptr<KQDailyEventLogic> CreateDailyEventLogic() override;
    std::shared_ptr<KQIntroManager> CreateIntroManager() override;
    std::shared_ptr<KQWeekEventLogic> CreateWeekEventLogic() override;
    std::shared_ptr<KQBalloonEventLogic> CreateBalloonEventLogic() override;
    std::shared_ptr<KQAdLogic> CreateAdLogic() override;
    std::shared_ptr<KQLoginRewardLogic> CreateLoginRewardLogic() override;
    std::shared_ptr<KQInviteFriendLogic> CreateInviteFriendLogic() override;
    std::shared_ptr<KQLocalNotificationLogic> CreateLocalNotificationLogic() override;
    std::shared_ptr<KQStarterPackLogic> CreateStarterPackLogic() override;
    std::shared_ptr<KQWeekendSaleLogic> CreateWeekendSaleLogic() override;
    std::shared_ptr<KQSocialGameData> CreateSocialGameData() override;
    std::shared_ptr<KQMailManager> CreateMailManager() override;
    std::shared_ptr<KQServerLog> CreateServerLog() override;
    std::shared_ptr<KQReportedClientErr> CreateReportedClientErr() override;
    std::shared_ptr<KQSpecialOfferManager> CreateSpecialOfferManager() override;
    // Null: the event levels' runtimes come with the economy.
    std::shared_ptr<KQLevelRuntime> CreateBalloonLevelRuntime() override { return nullptr; }
    std::shared_ptr<KQLevelRuntime> CreateEventLevelRuntime() override { return nullptr; }
    // Hands out the view manager that was built together with the parts, so a test can prepare it
    // before any runtime exists.
    std::shared_ptr<KQViewManager> GetViewManager() override { return viewManager; }
    // "CreateSocialManager <type>"; null while refuseSocialManager is set.
    std::shared_ptr<KQSocialManager> CreateSocialManager(int32_t type, IStore* store) override;

    // Has to stay declared above viewManager: members are initialised in declaration order, and
    // viewManager's initialiser reads this pointer.
    std::shared_ptr<CallJournal> journal = NewCallJournal();
    bool refuseSocialManager = false;
    // What the event logics' Init answers.
    bool eventLogicsInitAnswer = true;
    // Holds its own copy of the pointer. Assigning another journal to the parts later would leave
    // the view manager writing to the old one; clear the contents instead.
    std::shared_ptr<FakeViewManager> viewManager = std::make_shared<FakeViewManager>(journal);

    // What was made.
    std::shared_ptr<SessionFake<FakeCrystalStoreLogic>> crystalStoreLogic;
    // Starts out null, like the other parts kept here, so a test uses it only after the part has
    // been made. The type is the fake's and not the interface's, which spares a cast to reach
    // members such as paidUser.
    std::shared_ptr<FakeInviteFriendLogic> inviteFriendLogic;
    std::shared_ptr<FakeAdLogic> adLogic;
    std::shared_ptr<SessionFake<FakeIntroManager>> introManager;
    // The SessionFake type gives access both to the social manager's kept completions and to
    // OnSessionCleared.
    std::shared_ptr<SessionFake<FakeSocialManager>> socialManager;
    std::shared_ptr<JournalReportedClientErr> reportedClientErr;
};

}  // namespace testing_support
