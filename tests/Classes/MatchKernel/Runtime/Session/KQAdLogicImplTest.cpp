/*
 * Checks when the ad policy lets an ad through and how the request then reaches the platform. A
 * request passes the gates of slot, level, payment, interval and unfinished request, waits in the
 * engine scheduler, and arrives at a recording platform that writes one journal line for it.
 * Nothing finishes by itself: a test ticks the scheduler to release a request, calls OnAdFinished
 * to end it, and moves the clock to let the interval pass. Server configuration comes in by
 * completing the login request that the fake network holds, and it can change the interval, the
 * slots and cross promotion. The last test covers the table of slot names on its own.
 */
#include "Classes/MatchKernel/Runtime/Session/KQAdLogicImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQAdSlots.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"
#include "Classes/Network/KQGameNetwork.h"
#include "engine/Scheduler.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/desktop/QorPlatformUtilDesktop.h"
#include "support/Data/JsonOf.h"
#include "support/Engine/EngineFixture.h"
#include "support/FakeClock.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/FakeRuntimeParts.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeClock;
using testing_support::JsonOf;
using testing_support::LogCapture;

constexpr const char* kChannel = "channel_test";

// Notes the ads the facade hands to the platform: "ShowAdByChannel <channel> <placement>".
class AdPlatform : public QorPlatformUtilDesktop {
public:
    explicit AdPlatform(std::shared_ptr<CallJournal> callJournal)
        : journal(std::move(callJournal)) {}
    // The call is noted and not passed on to the desktop class, so no finish is reported from
    // here; a test that needs one calls OnAdFinished itself.
    void ShowAdByChannel(const char* channel, int placement) override {
        journal->push_back(std::string("ShowAdByChannel ") + channel + " " +
                           std::to_string(placement));
    }
    void ShowAdWhenReady(const char* channel, int placement) override {
        journal->push_back(std::string("ShowAdWhenReady ") + channel + " " +
                           std::to_string(placement));
    }
    void ShowCrossPromoteADByChannel(const char* channel, QOR_AD_SHOW_LOCATION location,
                                     int placement) override {
        journal->push_back(std::string("ShowCrossPromoteADByChannel ") + channel + " " +
                           std::to_string(location) + " " + std::to_string(placement));
    }
    // Shared with the fixture and its view manager, so the calls of both land in one sequence. The
    // shared pointer also keeps the journal alive for as long as the SDK holds this platform
    // object.
    std::shared_ptr<CallJournal> journal;
};

class KQAdLogicImplTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The fake backend goes in before the login logic starts, so that the login request ends
        // up in network->loginRequests, where Configure can answer it.
        KQGameNetwork::SetBackend(network);
        QorSDKUtil* sdk = QorSDKUtil::getInstance();
        sdk->SetPlatformUtil(std::make_unique<AdPlatform>(journal));
        sdk->GetAdController()->RegisterAdChannel(kChannel, 1, true);
        loginLogic->Init(&configStore);
        // Level 6 is the lowest one that gets ads, so a test starts with the level gate open
        // unless it sets another level.
        SetLevel(6);
    }

    // The policy takes the record and login logic that the fixture holds at this moment. A test
    // that replaces userData has to do so before this call.
    std::shared_ptr<KQAdLogicImpl> Made(int32_t interval = 180) {
        auto ads = std::make_shared<KQAdLogicImpl>(viewManager);
        ads->Init(interval, userData, loginLogic);
        return ads;
    }
    void SetLevel(int32_t level) { userData->SetCurrentLevel(level, false); }
    void SetPaid() {
        // Goes through the whole JSON form so that the level and the other members survive the
        // Parse. The same record object is updated, so a policy already holding it sees the
        // payment too.
        Json::Value record = userData->toJSON();
        record["isPaid"] = true;
        userData->Parse(record);
    }
    // The server configuration arrives with the dynamic configuration.
    void Configure(const char* dynamicConfig) {
        Json::Value reply(Json::objectValue);
        reply["dynamic_config"] = JsonOf(dynamicConfig);
        // Answers the one login request of the test, so it is meant to be called once, after the
        // policy that should hear the reply has been made. A failed ASSERT_EQ leaves only this
        // helper, not the calling test.
        ASSERT_EQ(network->loginRequests.size(), 1u);
        network->loginRequests[0].completion(true, reply);
    }
    void Tick(float seconds) { engine::Scheduler::shared().tick(seconds); }

    FakeClock clock{1700000000};
    // Declared ahead of viewManager, whose initialiser uses it; members are initialised in the
    // order of declaration.
    std::shared_ptr<CallJournal> journal = testing_support::NewCallJournal();
    std::shared_ptr<testing_support::FakeViewManager> viewManager =
        std::make_shared<testing_support::FakeViewManager>(journal);
    std::shared_ptr<testing_support::FakeGameNetwork> network =
        std::make_shared<testing_support::FakeGameNetwork>();
    testing_support::MemoryStore configStore;
    std::shared_ptr<KQLoginLogic> loginLogic = std::make_shared<KQLoginLogic>();
    std::shared_ptr<KQUserData> userData = KQUserData::Create();
};

TEST_F(KQAdLogicImplTest, TheGatesOfLevelPaymentAndInterval) {
    struct Case {
        const char* name;
        int32_t level;
        bool paid;
        int64_t secondsSinceLastAd;  // -1: none yet
        bool needsAd;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"level 5", 5, false, -1, false,
         "KQAdLogic::IsThisUserNeedsAd, Current level is less than 6"},
        {"level 6", 6, false, -1, true, ""},
        {"paid", 9, true, -1, false, "KQAdLogic::IsThisUserNeedsAd, This user is a paid user"},
        {"179 s after an ad", 9, false, 179, false,
         "Not enough time interval before next ad show, 1 more seconds needed"},
        {"180 s after an ad", 9, false, 180, true, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets its own record, so the paid flag of one does not reach the next. It has
        // to exist before Made hands it to the policy.
        userData = KQUserData::Create();
        SetLevel(test.level);
        if (test.paid) {
            SetPaid();
        }
        auto ads = Made();
        if (test.secondsSinceLastAd >= 0) {
            ads->ResetAdShowTimeCount();
            // With the interval of 180 s, 179 s leave 180 - 179 = 1 second to wait, which is the
            // figure in the expected line. At 180 s the ad is allowed, so the bound is inclusive.
            clock.Advance(test.secondsSinceLastAd);
        }
        LogCapture log;
        EXPECT_EQ(ads->IsThisUserNeedsAd(), test.needsAd);
        if (!test.line.empty()) {
            EXPECT_TRUE(log.contains(test.line));
        }
    }
}

TEST_F(KQAdLogicImplTest, EachSlotReachesTheSdkItsOwnWayAfterItsDelay) {
    struct Case {
        int32_t slot;
        float firstTick;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {KQAD_SLOT_GAME_LOGIN, 0.0f, "ShowAdWhenReady channel_test 11"},
        {KQAD_SLOT_GAME_BACKTOFOREGROUND, 0.0f, "ShowAdByChannel channel_test 11"},
        {KQAD_SLOT_LEVEL_END, 0.5f, "ShowAdByChannel channel_test 11"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.slot);
        journal->clear();
        // No case reports a finish, so its request stays open. A new policy per case keeps that
        // from blocking the next slot.
        auto ads = Made();
        EXPECT_TRUE(ads->ShowAdAtSlot(test.slot, 11));
        EXPECT_TRUE(journal->empty());  // never in the same frame
        Tick(test.firstTick);
        // The level-end ad is still waiting after 0.5 s and is out after 0.75 s, so its delay lies
        // between the two. The other slots need just one tick, even one of zero length.
        if (test.slot == KQAD_SLOT_LEVEL_END) {
            EXPECT_TRUE(journal->empty());
            Tick(0.25f);
        }
        EXPECT_EQ(*journal, (CallJournal{test.shown}));
        // A further second brings no second line: the scheduled request fires once.
        Tick(1.0f);
        EXPECT_EQ(journal->size(), 1u);
    }
}

TEST_F(KQAdLogicImplTest, ARequestWaitsForItsFinishAndOnlyAShownAdRestartsTheInterval) {
    auto ads = Made();
    ASSERT_TRUE(ads->ShowAdAtSlot(KQAD_SLOT_GAME_BACKTOFOREGROUND, 3));
    {
        LogCapture log;
        EXPECT_FALSE(ads->ShowAdAtSlot(KQAD_SLOT_LEVEL_END, 4));
        EXPECT_TRUE(log.contains("Can not show ad now. Probably last ad is not finished yet"));
        EXPECT_TRUE(log.contains("This user does not need ad!"));
    }
    // An ad that was not shown ends the open request but leaves the interval untouched, so the
    // next one may follow at once. The channel may be null here, as no channel showed anything.
    ads->OnAdFinished(nullptr, 3, QOR_AD_SHOW_RESULT_NOT_SHOWN);
    EXPECT_TRUE(ads->IsThisUserNeedsAd());

    ASSERT_TRUE(ads->ShowAdAtSlot(KQAD_SLOT_GAME_BACKTOFOREGROUND, 5));
    ads->OnAdFinished(kChannel, 5, QOR_AD_SHOW_RESULT_SHOWN);
    // The clock has not moved since the shown ad, so the whole interval of 180 s is still to run.
    EXPECT_FALSE(ads->IsThisUserNeedsAd());
    clock.Advance(180);
    EXPECT_TRUE(ads->IsThisUserNeedsAd());
    // The first figure is the result and the second the placement: 2 for the ad not shown at
    // placement 3, 0 for the one shown at placement 5.
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "KQViewManager::OnAdFinished 2 3"), 1);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "KQViewManager::OnAdFinished 0 5"), 1);
}

TEST_F(KQAdLogicImplTest, TheIntervalComesFromInitAboveTheFloorThenFromTheConfiguration) {
    struct Case {
        int32_t initInterval;
        int64_t allowedAfter;
    };
    // Init raises a short interval to the floor of 180 s, so 100 becomes 180, while 240 is kept.
    for (const Case& test : {Case{100, 180}, Case{240, 240}}) {
        SCOPED_TRACE(test.initInterval);
        auto ads = Made(test.initInterval);
        ads->ResetAdShowTimeCount();
        clock.Advance(test.allowedAfter - 1);
        EXPECT_FALSE(ads->IsThisUserNeedsAd());
        clock.Advance(1);
        EXPECT_TRUE(ads->IsThisUserNeedsAd());
    }
    auto ads = Made(240);
    // The configured 60 s replaces the 240 s from Init and is not lifted to the floor: an ad is
    // allowed after 60 s.
    Configure(R"({"ad_interval": 60})");
    ads->ResetAdShowTimeCount();
    clock.Advance(60);
    EXPECT_TRUE(ads->IsThisUserNeedsAd());
}

TEST_F(KQAdLogicImplTest, TheConfigurationEnablesAndDisablesTheSlots) {
    auto ads = Made();
    // Before any configuration arrives, all the slots are enabled.
    for (int32_t slot = 0; slot < kq_GetAdSlotsNum(); ++slot) {
        EXPECT_TRUE(ads->IsAdSlotEnabled(slot));
    }
    LogCapture log;
    Configure(R"({"ad_slots_prob": {"game_login": {"channel_test": 2},
                                   "game_backtoforeground": {"channel_test": 1},
                                   "level_end": {"channel_test": 0}}})");
    EXPECT_TRUE(log.contains(
        "KQAdLogic::ListenToLoginLogic, On m_onLoginToServerFinished, Enable: AdSlot game_login."));
    EXPECT_TRUE(log.contains(
        "KQAdLogic::ListenToLoginLogic, On m_onLoginToServerFinished, Disable: AdSlot level_end."));
    // The game_login figure of 2 becomes the channel's weight. For the slots, a positive figure
    // enables and 0 disables, so the 1 keeps game_backtoforeground on.
    EXPECT_EQ(QorSDKUtil::getInstance()->GetAdController()->GetAdChannels().front().weight, 2);
    EXPECT_TRUE(ads->IsAdSlotEnabled(KQAD_SLOT_GAME_BACKTOFOREGROUND));
    EXPECT_FALSE(ads->IsAdSlotEnabled(KQAD_SLOT_LEVEL_END));
    // Cleared so that the exact comparison below sees nothing but the lines of the refused
    // request.
    log.clear();
    EXPECT_FALSE(ads->ShowAdAtSlot(KQAD_SLOT_LEVEL_END, 1));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"ShowAdAtSlot, AD Slot 2 is not enabled"}));
    EXPECT_FALSE(ads->ShowAdAtSlot(KQAD_SLOT_INVALID, 1));
}

TEST_F(KQAdLogicImplTest, APaidPlayerGetsCrossPromotionAndNoInterstitial) {
    SetPaid();
    auto ads = Made();
    // Payment alone is not enough for cross promotion; the configuration has to allow it as well.
    EXPECT_FALSE(ads->ShouldShowCrossPromote());
    Configure(R"({"paid_user_crosspromote": true})");
    EXPECT_TRUE(ads->IsThisUserPaidUser());
    EXPECT_TRUE(ads->ShouldShowCrossPromote());
    // Hands the present state to the SDK's ad controller, so it is called after the payment and
    // the configuration are in place.
    ads->InitWhenUserLogin();
    EXPECT_FALSE(QorSDKUtil::getInstance()->GetAdController()->IsInterstitialEnabled());
    EXPECT_TRUE(QorSDKUtil::getInstance()->GetAdController()->IsCrossPromoteEnabled());
    EXPECT_FALSE(ads->ShowAdAtSlot(KQAD_SLOT_GAME_LOGIN, 1));
    EXPECT_TRUE(ads->ShowCrossPromotion(8));
    Tick(1.0f);
    // Comparing the whole journal also shows that the refused login ad left nothing in the
    // scheduler.
    EXPECT_EQ(*journal, (CallJournal{"ShowCrossPromoteADByChannel channel_test 100001 8"}));
}

TEST_F(KQAdLogicImplTest, ALoginClearsTheIntervalAndTellsTheSdk) {
    auto ads = Made();
    ads->ResetAdShowTimeCount();
    EXPECT_FALSE(ads->IsThisUserNeedsAd());
    ads->InitWhenUserLogin();
    EXPECT_TRUE(ads->IsThisUserNeedsAd());
    EXPECT_TRUE(QorSDKUtil::getInstance()->GetAdController()->IsInterstitialEnabled());
    EXPECT_FALSE(QorSDKUtil::getInstance()->GetAdController()->IsCrossPromoteEnabled());
    LogCapture log;
    EXPECT_FALSE(ads->ShowCrossPromotion(1));
    EXPECT_TRUE(log.contains("Not a cross promotion user"));
}

TEST_F(KQAdLogicImplTest, APolicyGoneBeforeItsDelayedRequestShowsNothing) {
    auto ads = Made();
    ASSERT_TRUE(ads->ShowAdAtSlot(KQAD_SLOT_LEVEL_END, 1));
    // Drops the test's hold on the policy while the level-end request is still waiting. The tick
    // of 1 s goes past the delay, and the late callback must cope with the policy being gone.
    ads.reset();
    Tick(1.0f);
    EXPECT_TRUE(journal->empty());
}

TEST_F(KQAdLogicImplTest, WithoutUserOrLoginLogicTheStateIsInvalid) {
    // Init is never called on this one, so it has neither record nor login logic. Questions are
    // then answered with false and logged, whereas Init itself treats a missing part as fatal.
    KQAdLogicImpl unbound(nullptr);
    LogCapture log;
    EXPECT_FALSE(unbound.is_valid());
    EXPECT_FALSE(unbound.IsThisUserNeedsAd());
    EXPECT_FALSE(unbound.IsThisUserPaidUser());
    EXPECT_TRUE(log.contains("IsThisUserNeedsAd, KQAdLogic invalid state", 2));
    EXPECT_TRUE(log.contains("IsThisUserPaidUser, KQAdLOgic invalid state", 2));
    auto ads = std::make_shared<KQAdLogicImpl>(nullptr);
    EXPECT_FATAL(ads->Init(180, nullptr, loginLogic), "User data must be valid for adlogic!");
    EXPECT_FATAL(ads->Init(180, userData, nullptr), "Login logic must be valid for adlogic!");
}

TEST(KQAdSlotsTest, NamesAndSlotsMapBothWays) {
    EXPECT_EQ(kq_GetAdSlotsNum(), 3);
    for (int slot = 0; slot < kq_GetAdSlotsNum(); ++slot) {
        EXPECT_EQ(kq_GetAdSlotsByName(kq_GetAdSlotsName(slot)), slot);
    }
    EXPECT_EQ(kq_GetAdSlotsName(3), nullptr);
    // A name has to match in full and in case: neither the beginning "level" nor "LEVEL_END" finds
    // the slot.
    for (const char* name : {"", "level", "LEVEL_END"}) {
        EXPECT_EQ(kq_GetAdSlotsByName(name), KQAD_SLOT_INVALID);
    }
    EXPECT_EQ(kq_GetAdSlotsByName(nullptr), KQAD_SLOT_INVALID);
}

}  // namespace
