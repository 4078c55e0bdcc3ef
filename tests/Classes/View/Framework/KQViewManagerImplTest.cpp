// The view manager: transactions and the waiting layer, delayed map callbacks, scene
// switches and logins, the mail made of social requests, the goal pictures and start-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Runtime/Ports/IMessageBox.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailManager.h"
#include "Classes/Social/KQSocialManagerEmpty.h"
#include "Classes/Social/KQSocialRequest.h"
#include "Classes/View/Dialogs/KQWaitingLayer.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQUpdateMailMessage.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameLoginScene.h"
#include "Classes/View/Scenes/GameScene.h"
#include "FlowStage.h"
#include "engine/FileUtils.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/textures/FrameCache.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/Engine/FreshEngineFixture.h"
#include "support/Engine/QuietScene.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeRuntimeParts.h"
#include "support/Runtime/FakeWorldMapLayer.h"
#include "support/TempDir.h"

namespace {

using testing_support::LogCapture;
using view_testing::FlowStage;

// A current scene whose waiting layer counts its shows and hides.
class CountingScene : public testing_support::QuietScene<GameBaseScene> {
public:
    // The overrides only count, so a test sees how often the manager asked for the layer without a
    // real layer being built.
    void showWaitingLayer() override { ++shows; }
    void hideWaitingLayer() override { ++hides; }
    int shows = 0;
    int hides = 0;
};

// Makes the counting scene the runtime's current one after the base set-up, so that the manager's
// requests for the waiting layer end up in its counters.
class KQViewManagerImplTest : public FlowStage {
protected:
    void SetUp() override {
        FlowStage::SetUp();
        m_pRuntime->SetCurrentScene(m_pScene.get());
    }
    // The runtime was given a plain pointer to the scene, so it is cleared before the fixture's
    // members, and with them the owning reference, are destroyed.
    void TearDown() override { m_pRuntime->SetCurrentScene(nullptr); }

    engine::Rc<CountingScene> m_pScene = engine::makeRc<CountingScene>();
};

// The layer is tied to the outermost pair of calls. The count goes 0, 1, 2, 1, 0: only the step
// from 0 to 1 shows the layer and only the step from 1 to 0 hides it. The log must keep its order
// too, with the new count written before the line about the layer.
TEST_F(KQViewManagerImplTest, NestedTransactionsShowTheWaitingLayerOnceAndHideItAtTheLastClose) {
    LogCapture log;
    m_pView->TransactionRaiseOn();
    m_pView->TransactionRaiseOn();
    m_pView->TransactionRaiseOff();
    EXPECT_EQ(m_pScene->shows, 1);
    EXPECT_EQ(m_pScene->hides, 0);
    m_pView->TransactionRaiseOff();
    EXPECT_EQ(m_pScene->hides, 1);
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "TransactionRaiseOn, TransactionCount Changed: 1 xxx",
                  "TransactionRaiseOn, TransactionCount From 0 -> 1, ShowWaitingLayer",
                  "TransactionRaiseOn, TransactionCount Changed: 2 xxx",
                  "TransactionRaiseOff, TransactionCount Changed: 1 xxx",
                  "TransactionRaiseOff, TransactionCount Changed: 0 xxx",
                  "TransactionRaiseOff, TransactionCount From 1 -> 0, HideWaitingLayer",
              }));
}

// The count must not fall below zero. At -1 the next open would only bring it back to 0, miss the
// step from 0 to 1, and leave the player without a waiting layer during a real transaction.
TEST_F(KQViewManagerImplTest, ACloseWithoutAnOpenTransactionIsRefusedAndTheNextOpenShowsAgain) {
    LogCapture log;
    m_pView->TransactionRaiseOff();
    EXPECT_EQ(m_pView->GetTransactionCount(), 0);
    EXPECT_EQ(m_pScene->hides, 0);
    EXPECT_TRUE(log.contains("TransactionRaiseOff, no transaction is open, the count stays 0", 2));
    m_pView->TransactionRaiseOn();
    EXPECT_EQ(m_pScene->shows, 1);
}

TEST_F(KQViewManagerImplTest, DelayedCallbacksGoToTheWorldMapOnlyInState1) {
    testing_support::FakeWorldMapLayer map;
    m_pRuntime->SetWorldMapLayer(&map);
    run(GameLoginScene::scene());
    m_pRuntime->SetCurrentScene(m_pScene.get());

    m_pView->AddDelayCallback([] {});  // state 0
    m_pView->SwitchLoadingScene(LOADING_PICKED_SCENE, 1);
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_LOADING);
    m_pView->AddDelayCallback([] {});
    // Neither callback has reached the map, the one added in state 0 nor the one added while
    // loading, although a map layer is registered with the runtime at both moments.
    EXPECT_TRUE(map.delayed.empty());

    m_pView->SwitchGameScene(LOADING_PICKED_SCENE, 1);
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_WORLD_MAP);
    // The game scene registered its own map; the callback goes to whichever the runtime holds.
    m_pRuntime->SetWorldMapLayer(&map);
    int ran = 0;
    m_pView->AddDelayCallback([&ran] { ++ran; });
    ASSERT_EQ(map.delayed.size(), 1u);
    // The manager only hands the callback over. It is the map that decides when it runs, so the
    // counter moves on this call and not on AddDelayCallback.
    map.delayed[0]();
    EXPECT_EQ(ran, 1);
    // The map is a local object, so the runtime has to let go of it before the test returns.
    m_pRuntime->SetWorldMapLayer(nullptr);
}

TEST_F(KQViewManagerImplTest, GuestLoginBindsTheGuestAndClosesTheCloudsTowardLoading) {
    run(GameLoginScene::scene());
    m_pView->GuestLogin();
    EXPECT_TRUE(m_pRuntime->IsUserInited());
    // The state changes at once, while the scene itself is replaced only after some frames. Code
    // that looks at the state can therefore see loading while the login scene is still running.
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_LOADING);
    frames(30);
    EXPECT_EQ(runningClass(), "GameLoadingScene");
}

TEST_F(KQViewManagerImplTest, SocialLoginSwitchesTheNetworkAndLoadsOnlyWhenLoggedOut) {
    run(GameLoginScene::scene());
    parts->socialManager->loginState = KQSocialManager::kLoginStateLoggingIn;
    LogCapture log;
    // The call returns true here as well, although it refuses to log in. The refusal shows only in
    // the log and in the view state, which stays at login.
    EXPECT_TRUE(m_pView->LoginSocialByType(8));
    EXPECT_TRUE(
        log.contains("LoginSocialByType, Current social manager is not in logout state (2)", 2));
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_LOGIN);

    parts->socialManager->loginState = KQSocialManager::kLoginStateLoggedOut;
    // The flag is set first so that the check below can see the login clear it.
    m_pRuntime->GetSetting()->SetLogined(true);
    // Emptying the journal makes its first entry the first call of this login, which proves that
    // the network is switched before the social manager is asked for anything else.
    parts->journal->clear();
    EXPECT_TRUE(m_pView->LoginSocialByType(8));
    EXPECT_EQ(parts->journal->front(), "KQSocialManager::SwitchSocialManager 8");
    EXPECT_FALSE(m_pRuntime->GetSetting()->IsLogined());
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_LOADING);
}

TEST_F(KQViewManagerImplTest, SocialLoginWithTheProxyTypeIsFatal) {
    EXPECT_FATAL(m_pView->LoginSocialByType(1),
                 "You should specify the social manager type before calling this function!");
}

TEST_F(KQViewManagerImplTest, GoalPicturesComeFromTheElementTableWithinItsRange) {
    // Both checks sit just outside the valid range, which runs from 0 to ELEMENT_COUNT - 1. The
    // count itself is already one too many.
    EXPECT_FATAL(m_pView->GetObjectTargetTexture(-1), "object type out of range");
    EXPECT_FATAL(m_pView->GetObjectTargetTexture(KQGameConfig::ELEMENT_COUNT),
                 "object type out of range");
}

// The body only reads results, because the start-up has already run by the time the test begins. A
// frame is found under its sheet's file name and its own name joined by a slash.
TEST_F(KQViewManagerImplTest, InitializeRegistersTheNodeClassesFramesAndMapMusic) {
    EXPECT_NE(engine::LoaderRegistry::shared().find("KQLoginSceneLayer"), nullptr);
    EXPECT_NE(engine::LoaderRegistry::shared().find("KQGameLoadingLayer"), nullptr);
    EXPECT_NE(engine::FrameCache::shared().frame("cellmap.plist/cell.png"), nullptr);
    EXPECT_EQ(m_pSound->musicPath(), engine::FileUtils::shared().writablePath() + "sound/wait.mp3");
}

TEST_F(KQViewManagerImplTest, APurchaseOfCrystalsIsToldInAMessageBox) {
    run(GameLoginScene::scene());
    QorEventManager::GetInstance()->DispatchEvent(KQNotifyIapEvent(50, false));
    // The dialog is looked up straight after the dispatch with no frame in between, so the event
    // has to be handled within the call.
    const KQCCBDialog* top = runningLayer()->getTopDialog();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetFileName(), "MessageBox.ccbi");
}

TEST_F(KQViewManagerImplTest, TheRuntimesMessageBoxIsTheRunningScenes) {
    // SetUp made the counting scene current, so it has to be taken away to see the answer without
    // a scene. That answer is null, which callers must be ready for.
    m_pRuntime->SetCurrentScene(nullptr);
    EXPECT_EQ(m_pView->GetMessageBox(), nullptr);
    run(GameLoginScene::scene());
    const std::shared_ptr<IMessageBox> box = m_pView->GetMessageBox();
    ASSERT_NE(box, nullptr);
    box->Show("Saved", "OK", nullptr, nullptr);
    EXPECT_EQ(runningLayer()->getTopDialog()->GetFileName(), "MessageBox.ccbi");
}

// Uses a fresh engine instead of FlowStage, because the check that no node class was registered
// needs an engine in which the manager's start-up has not yet succeeded.
class KQViewManagerInitializeTest : public testing_support::FreshEngineFixture {};

TEST_F(KQViewManagerInitializeTest, AMissingViewConfigurationIsLoggedAndStopsTheStart) {
    testing_support::TempDir dir;
    // The asset root is an empty folder, so the view configuration can't be found.
    ASSERT_TRUE(engine::FileUtils::shared().setAssetRoot(dir.path().string()));
    LogCapture log;
    EXPECT_FALSE(KQViewManagerImpl::GetInstance()->Initialize());
    EXPECT_TRUE(log.contains("Initialize, Failed to load view config file", 2));
    // The configuration is read before the node classes are registered, so a failed start leaves
    // the registry without them.
    EXPECT_EQ(engine::LoaderRegistry::shared().find("KQLoginSceneLayer"), nullptr);
    // Both accessors give the same object, even after a start that failed.
    EXPECT_EQ(KQViewManager::GetInstance(), KQViewManagerImpl::GetInstance());
}

// A social manager that hands out the test's requests and notes what it was given back.
// The view manager over a game scene proper: its one waiting layer follows the open
// transactions and shuts the scene's dialogs while it shows.
class KQViewManagerOnGameSceneTest : public FlowStage {
protected:
    void SetUp() override {
        FlowStage::SetUp();
        m_pRuntime->InitWhenUserLogin("");
        run(GameScene::scene(LOADING_PICKED_SCENE, 1));
        m_pScene = dynamic_cast<GameScene*>(runningLayer());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_pScene
        // without checking it again.
        ASSERT_NE(m_pScene, nullptr);
    }

    // The scene's waiting layers that show.
    int shownWaitingLayers() const {
        int shown = 0;
        // Looks through all the children beside the scene's own waiting layer rather than at that
        // layer alone, so a second one added by mistake would be counted as well.
        for (engine::Node* child : m_pScene->getWaitingLayer()->parent()->children()) {
            if (dynamic_cast<KQWaitingLayer*>(child) && child->isVisible()) {
                ++shown;
            }
        }
        return shown;
    }

    GameScene* m_pScene = nullptr;
};

TEST_F(KQViewManagerOnGameSceneTest, NestedTransactionsShowOneWaitingLayerUntilTheLastClose) {
    KQCCBDialog* notice = m_pScene->loadFromFile("NoticeBox.ccbi");
    // A dialog does not have to operate from its first frame, so it is given time to open.
    // Otherwise a later false could come from the opening and not from the waiting layer.
    frames(30);
    ASSERT_TRUE(notice->CanOperate(false));

    // After each step: the open count, the layers shown, whether the dialog operates.
    struct Step {
        void (KQViewManagerImpl::*call)();
        int open;
        int shown;
        bool operates;
    };
    // The first four steps open two transactions and close both: the layer stays single at count
    // 2, remains at count 1 and goes at 0, when the dialog operates again. The last two repeat a
    // simple open and close, which shows that the layer can come back after it was hidden.
    const Step steps[] = {
        {&KQViewManagerImpl::TransactionRaiseOn, 1, 1, false},
        {&KQViewManagerImpl::TransactionRaiseOn, 2, 1, false},
        {&KQViewManagerImpl::TransactionRaiseOff, 1, 1, false},
        {&KQViewManagerImpl::TransactionRaiseOff, 0, 0, true},
        {&KQViewManagerImpl::TransactionRaiseOn, 1, 1, false},
        {&KQViewManagerImpl::TransactionRaiseOff, 0, 0, true},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        (m_pView.get()->*step.call)();
        frames(1);
        EXPECT_EQ(m_pView->GetTransactionCount(), step.open);
        EXPECT_EQ(shownWaitingLayers(), step.shown);
        EXPECT_EQ(m_pScene->isWaitingLayerShowing(), step.shown == 1);
        EXPECT_EQ(notice->CanOperate(false), step.operates);
    }
}

TEST_F(KQViewManagerImplTest, AfterASocialLoginNewRequestsFromAnyThreadBecomeMail) {
    LogInSocial("u1");
    // A successful login hooks the new-request callback into the social manager and also queues a
    // first look at the requests that are already waiting.
    m_pView->OnLoginSuccess();
    ASSERT_TRUE(parts->socialManager->newRequestCallback);
    // Counts how often the requests have been handled. Even an empty list is passed to
    // ConsumeRequest, so one pass leaves one entry in the journal.
    const auto consumed = [this] {
        return std::count(parts->journal->begin(), parts->journal->end(),
                          "KQSocialManager::ConsumeRequest 0");
    };
    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_EQ(consumed(), 1) << "the requests waiting at the login";

    // The network reports from a thread of its own; the mail is made on the next drain.
    std::thread reporter(parts->socialManager->newRequestCallback);
    // Joining first means that the journal is not read while the other thread may still be
    // working. The count staying at 1 then proves that the callback itself makes no mail and only
    // queues a message for HandleMessages.
    reporter.join();
    EXPECT_EQ(consumed(), 1);
    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_EQ(consumed(), 2);
}

// Gives out the same list on every call and does not shorten it when requests are consumed, so a
// test sets the list anew for what it wants handled.
class RequestSource : public KQSocialManagerEmpty {
public:
    int32_t GetLoginState() const override { return loginState; }
    std::vector<KQSocialRequest> GetRequests() const override { return requests; }
    void ConsumeRequest(const std::vector<KQSocialRequest>& given) override { consumed = given; }

    int32_t loginState = kLoginStateLoggedIn;
    std::vector<KQSocialRequest> requests;
    // Stays without a value until ConsumeRequest is called, which tells a call with an empty list
    // from no call at all.
    std::optional<std::vector<KQSocialRequest>> consumed;
};

// An inbox that makes real mails and notes the arguments of each.
class NotingInbox : public testing_support::FakeMailManager {
public:
    NotingInbox() : FakeMailManager(std::make_shared<testing_support::CallJournal>()) {}
    std::shared_ptr<KQMailItem> AddMail(KQMAIL_MESSAGE_TYPE type, const std::string& id,
                                        const std::string& friendId, bool replace) override {
        auto mail = std::make_shared<KQMailItem>();
        mail->m_eType = type;
        mail->m_strId = id;
        mail->m_strFriend = friendId;
        // The list shares the mail with the caller. Message and tags are filled in after AddMail
        // returns, and the test still sees them because both hold the same object.
        added.push_back({mail, replace});
        return mail;
    }
    bool Save() override {
        // Counting the saves shows that the inbox is stored once for a whole list and not once for
        // each mail.
        ++saves;
        return true;
    }
    struct Added {
        std::shared_ptr<KQMailItem> mail;
        bool replace;
    };
    std::vector<Added> added;
    int saves = 0;
};

// Friend, id and message are the same in all requests. An expected value that differs from them,
// such as an empty message or the friend "0", therefore shows a choice made by the handler.
KQSocialRequest Request(int32_t type, std::string param1 = "", std::string param2 = "",
                        std::string param3 = "") {
    KQSocialRequest request;
    request.m_iType = type;
    request.m_strFriendId = "f1";
    request.m_strRequestId = "r1";
    request.m_strMessage = "hello";
    request.m_strParam1 = std::move(param1);
    request.m_strParam2 = std::move(param2);
    request.m_strParam3 = std::move(param3);
    return request;
}

struct MailCase {
    KQSocialRequest request;
    KQMAIL_MESSAGE_TYPE mailType;
    std::string friendId;
    bool replace;
    std::string message;
    int tag, tag2, tag3;
};

class MailRequestTest : public testing::Test {
protected:
    // The pointers and the lambdas refer to the fixture itself, so the result must not outlive the
    // test. The lambdas read the fields when they are called, so a test may change a field after
    // asking for the peers.
    KQUpdateMailMessage::Peers Peers() {
        KQUpdateMailMessage::Peers peers;
        peers.socialManager = &source;
        peers.mailManager = &inbox;
        // Only the friend named in heartSentTo counts as having been sent a heart today. Until a
        // test sets that field, requests from f1 are not held back.
        peers.sentHeartToday = [this](const std::string& id) { return id == heartSentTo; };
        peers.addObstacleHelper = [this](const std::string& id) { helpers.push_back(id); };
        peers.receiveHelp = [this] { return canReceiveHelp; };
        peers.updateMailUI = [this] { ++mailUIUpdates; };
        return peers;
    }

    RequestSource source;
    NotingInbox inbox;
    std::string heartSentTo;
    std::vector<std::string> helpers;
    bool canReceiveHelp = true;
    int mailUIUpdates = 0;
};

TEST_F(MailRequestTest, EveryRequestTypeBecomesItsMailWithFlagsAndTags) {
    // Types 0, 1 and 4 replace an earlier mail; the others are added beside it. Types 13 to 17
    // come from the friend "0" instead of the sender, and types 0, 1, 4, 10 and 12 drop the
    // message. Parameters become the tags, with an empty one giving 0. Type 2 finds its number
    // behind leading words too: "level 57" gives 57, and "12abc" gives 12.
    const MailCase cases[] = {
        {Request(0), KQMAIL_HEART_REQUEST, "f1", true, "", 0, 0, 0},
        {Request(1), KQMAIL_HEART_RECEIVED, "f1", true, "", 0, 0, 0},
        {Request(2, "level 57", "3"), KQMAIL_OVERTAKEN, "f1", false, "hello", 57, 3, 0},
        {Request(2, "12abc", "4"), KQMAIL_OVERTAKEN, "f1", false, "hello", 12, 4, 0},
        {Request(4), KQMAIL_UNLOCK_REQUEST, "f1", true, "", 0, 0, 0},
        {Request(5, "100", "", ""), KQMAIL_SERVER_CRYSTALS, "f1", false, "hello", 100, 0, 0},
        {Request(5, "100", "2", "1"), KQMAIL_SERVER_CRYSTALS, "f1", false, "hello", 100, 2, 1},
        {Request(6, "7", "8"), KQMAIL_SERVER_FRUIT, "f1", false, "hello", 7, 8, 0},
        {Request(7, "2", "5"), KQMAIL_SERVER_ITEMS, "f1", false, "hello", 2, 5, 0},
        {Request(9, "3", "1", ""), KQMAIL_MEDALS, "f1", false, "hello", 3, 1, 0},
        {Request(9, "3", "1", "2"), KQMAIL_MEDALS, "f1", false, "hello", 3, 1, 2},
        {Request(10, "9", "6"), KQMAIL_SERVER_MOONGRASS, "f1", false, "", 9, 6, 0},
        {Request(11), KQMAIL_HELP_REQUEST, "f1", false, "hello", 0, 0, 0},
        {Request(12), KQMAIL_EXTRA_MOVES_RECEIVED, "f1", false, "", 0, 0, 0},
        {Request(13, "5"), KQMAIL_LIVES, "0", false, "hello", 5, 0, 0},
        {Request(14, "50"), KQMAIL_CRYSTALS, "0", false, "hello", 50, 0, 0},
        {Request(15, "20"), KQMAIL_FRUIT, "0", false, "hello", 20, 0, 0},
        {Request(16, "1", "3"), KQMAIL_ITEMS, "0", false, "hello", 1, 3, 0},
        {Request(17, "4"), KQMAIL_MOONGRASS, "0", false, "hello", 4, 0, 0},
    };
    for (const MailCase& test : cases) {
        SCOPED_TRACE(test.request.m_iType);
        // The inbox is shared by all the cases, so it is emptied to let the size check below speak
        // for one request alone.
        inbox.added.clear();
        source.requests = {test.request};
        KQUpdateMailMessage::HandleRequests(Peers());
        ASSERT_EQ(inbox.added.size(), 1u);
        const KQMailItem& mail = *inbox.added[0].mail;
        EXPECT_EQ(mail.m_eType, test.mailType);
        EXPECT_EQ(mail.m_strId, "r1");
        EXPECT_EQ(mail.m_strFriend, test.friendId);
        EXPECT_EQ(inbox.added[0].replace, test.replace);
        EXPECT_EQ(mail.m_strMessage, test.message);
        EXPECT_EQ(mail.m_iTag, test.tag);
        EXPECT_EQ(mail.m_iTag2, test.tag2);
        EXPECT_EQ(mail.m_iTag3, test.tag3);
    }
}

TEST_F(MailRequestTest, RequestsWithoutMailAreStillConsumed) {
    heartSentTo = "f1";
    canReceiveHelp = false;
    // Type 0 makes no mail because the heart was already sent today, and type 12 because help
    // can't be received now. Both do become mail in the table above, where those conditions are
    // not set. Type 99 is an unknown one, and it must not hold up the rest of the list.
    source.requests = {Request(0), Request(3), Request(8), Request(12), Request(99)};
    KQUpdateMailMessage::HandleRequests(Peers());
    EXPECT_TRUE(inbox.added.empty());
    // Exactly one of the five requests adds its sender as a helper, so this effect happens without
    // a mail.
    EXPECT_EQ(helpers, std::vector<std::string>{"f1"});
    ASSERT_TRUE(source.consumed.has_value());
    // All five are given back, including those that led to nothing, so they are not left waiting
    // with the network. The inbox is saved and the mail view refreshed once for the list, even
    // though no mail was added.
    EXPECT_EQ(source.consumed->size(), 5u);
    EXPECT_EQ(inbox.saves, 1);
    EXPECT_EQ(mailUIUpdates, 1);
}

TEST_F(MailRequestTest, AnEmptyListIsConsumedWithoutStoringTheInbox) {
    KQUpdateMailMessage::HandleRequests(Peers());
    ASSERT_TRUE(source.consumed.has_value());
    EXPECT_TRUE(source.consumed->empty());
    // With nothing handled there is nothing new to store or draw, so the save and the refresh are
    // skipped while the consume call still takes place.
    EXPECT_EQ(inbox.saves, 0);
    EXPECT_EQ(mailUIUpdates, 0);
}

TEST_F(MailRequestTest, NothingHappensWhileLoggedOut) {
    source.loginState = KQSocialManager::kLoginStateLoggedOut;
    source.requests = {Request(1)};
    KQUpdateMailMessage::HandleRequests(Peers());
    // The login state is checked before anything is taken. The request is neither consumed nor
    // turned into mail, so it is still there for a later pass.
    EXPECT_FALSE(source.consumed.has_value());
    EXPECT_TRUE(inbox.added.empty());
}

TEST(KQUpdateMailMessageParseTest, ReadsLeadingDigitsClampedToInt) {
    // Leading blanks and one sign are accepted, and reading ends at the first character that is no
    // digit, so "  +7x" gives 7. Text without digits gives 0, even a lone sign. A number outside
    // the int range stops at the nearest limit: 2147483648 is one above INT_MAX and becomes
    // INT_MAX, while -2147483648 is INT_MIN itself and must come through exactly.
    const std::pair<std::string, int32_t> cases[] = {
        {"57", 57},
        {"  +7x", 7},
        {"-12", -12},
        {"", 0},
        {"word", 0},
        {"-", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(KQUpdateMailMessage::ParseLeadingInt(text), value) << text;
    }
}

}  // namespace
