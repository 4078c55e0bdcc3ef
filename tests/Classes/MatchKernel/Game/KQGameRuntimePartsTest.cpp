// The runtime started on the demo asset tree with the game's own parts: every part is the real
// class, and a guest plays a level and buys crystals through them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Economy/Events/KQBalloonEventLogicImpl.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferManagerImpl.h"
#include "Classes/MatchKernel/Economy/Stores/KQCrystalStoreLogicImpl.h"
#include "Classes/MatchKernel/Economy/Stores/KQMerchandiseLogicImpl.h"
#include "Classes/MatchKernel/Economy/Stores/KQRewardLogicImpl.h"
#include "Classes/MatchKernel/Economy/Stores/KQStarterPackLogicImpl.h"
#include "Classes/MatchKernel/Economy/Stores/KQWeekendSaleLogicImpl.h"
#include "Classes/MatchKernel/Game/KQGameRuntimeParts.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQServerLog.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Social/KQSocialManagerProxy.h"
#include "libQorSDK/core/internal/QorBIAnalytics.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Runtime/GameRuntimeFixture.h"

namespace {

using testing_support::LogCapture;

// Swaps the fixture's fake parts for the real ones and keeps the analytics records in memory, so
// the tests can follow a guest's actions from the runtime down to what would be posted.
class KQGameRuntimePartsTest : public testing_support::GameRuntimeFixture {
protected:
    void SetUp() override {
        GameRuntimeFixture::SetUp();
        // Must come after the base SetUp and before the first GetInstance, which starts the
        // runtime from the parts in place at that moment.
        KQGameRuntimeImpl::SetParts(std::make_shared<KQGameRuntimeParts>());
    }

    // Started and bound to the user (a guest by default); the analytics records are kept.
    std::shared_ptr<KQGameRuntimeImpl> StartAsGuest(const std::string& userId = "") {
        const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance();
        // Registered after GetInstance because the start installs an analytics network of its own,
        // which this one replaces. The completion is ignored, so a record is noted but its sender
        // gets no answer.
        QorBIAnalytics::RegisterNetWork([this](const std::string& url, const std::string& body,
                                               const QorBIAnalytics::PostCompletion&) {
            analytics.push_back({url, testing_support::JsonOf(body)});
        });
        // An empty id binds the guest; any other id stands for a logged-in user, as "fb1" does
        // further down.
        runtime->InitWhenUserLogin(userId);
        EXPECT_TRUE(runtime->IsUserInited());
        return runtime;
    }

    // The analytics records posted to the path ("vc/pay").
    std::vector<Json::Value> AnalyticsTo(const std::string& path) const {
        std::vector<Json::Value> records;
        for (const auto& [url, record] : analytics) {
            // The slashes on both sides keep the match to whole path segments: "vc/pay" finds
            // ".../vc/pay/..." but not ".../vc/payment/...". A url that ends right after the path
            // is not matched.
            if (url.find("/" + path + "/") != std::string::npos) {
                records.push_back(record);
            }
        }
        return records;
    }

    std::vector<std::pair<std::string, Json::Value>> analytics;
};

// A null part fails the cast as well, so this also proves that the part exists.
template <typename Real, typename Part>
bool IsReal(const std::shared_ptr<Part>& part) {
    return std::dynamic_pointer_cast<Real>(part) != nullptr;
}

TEST_F(KQGameRuntimePartsTest, EveryPartIsTheGamesOwnClass) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = StartAsGuest();

    EXPECT_TRUE(IsReal<KQRewardLogicImpl>(runtime->GetRewardLogic()));
    EXPECT_TRUE(IsReal<KQMerchandiseLogicImpl>(runtime->GetMerchandiseLogic()));
    EXPECT_TRUE(IsReal<KQCrystalStoreLogicImpl>(runtime->GetCrystalStoreLogic()));
    EXPECT_TRUE(IsReal<KQWeekEventLogicImpl>(runtime->GetWeekEventLogic()));
    EXPECT_TRUE(IsReal<KQBalloonEventLogicImpl>(runtime->GetBalloonEventLogic()));
    EXPECT_TRUE(IsReal<KQStarterPackLogicImpl>(runtime->GetStarterPackLogic()));
    EXPECT_TRUE(IsReal<KQWeekendSaleLogicImpl>(runtime->GetWeekendSaleLogic()));
    EXPECT_TRUE(IsReal<KQSpecialOfferManagerImpl>(runtime->GetSpecialOfferManager()));
    EXPECT_TRUE(IsReal<KQSocialGameDataImpl>(runtime->GetSocialGameData()));
    EXPECT_TRUE(IsReal<KQSocialManagerProxy>(runtime->GetSocialManager()));
    EXPECT_NE(KQServerLog::GetInstance(), nullptr);
    EXPECT_FALSE(runtime->GetGameVersionString().empty());
}

TEST_F(KQGameRuntimePartsTest, AGuestPlaysAndLosesTheFirstLevel) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = StartAsGuest();
    // Read before the level starts, so the check at the end covers the start and the end together,
    // whichever of the two takes the life.
    const int32_t lives = runtime->GetUserData()->GetCurrentLifeCount();

    ASSERT_TRUE(runtime->StartLevelByID(1));
    const std::shared_ptr<KQLevelRuntime> level = runtime->GetCurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetLevelId(), 1);
    EXPECT_TRUE(level->GetInGame());
    // With no moves left and the goal not reached, ending the level counts as a loss.
    level->SetLeftMoves(0);
    runtime->EndCurrentLevel(true);

    EXPECT_FALSE(level->GetInGame());
    // A lost level does not move the player on, so the guest stays at level 1.
    EXPECT_EQ(runtime->GetUserData()->GetCurrentLevel(), 1);
    EXPECT_EQ(runtime->GetUserData()->GetCurrentLifeCount(), lives - 1);
}

TEST_F(KQGameRuntimePartsTest, ADeliveredPurchaseGrantsItsCrystalsOnce) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = StartAsGuest();
    const int32_t crystals = runtime->GetUserData()->GetCrystalCount();

    runtime->onIAPLocalFinished("order-1", "crystal_pack_1");
    // The same order delivered a second time must change nothing: the count rises by 10, not 20,
    // and a single payment record is posted.
    runtime->onIAPLocalFinished("order-1", "crystal_pack_1");
    // Runs the calls queued on the main-thread queue, so that work the purchase put off is done
    // before the results are read.
    QorSDKUtil::getInstance()->HandleMessages();

    EXPECT_EQ(runtime->GetUserData()->GetCrystalCount(), crystals + 10);
    EXPECT_TRUE(runtime->GetUserData()->isPaid());
    const std::vector<Json::Value> payments = AnalyticsTo("vc/pay");
    ASSERT_EQ(payments.size(), 1u);
    const Json::Value& payment = payments[0]["properties"];
    EXPECT_EQ(payment["transaction_id"], "order-1");
    EXPECT_EQ(payment["product_id"], "crystal_pack_1");
    // Compared as JSON text: a number 99 would not equal "99".
    EXPECT_EQ(payment["amount"], "99");
    EXPECT_EQ(payment["currency"], "USD");
    EXPECT_EQ(payment["payment_processor"], KQPlatformUtil::GetIapPlatform());
}

TEST_F(KQGameRuntimePartsTest, ReturningToTheForegroundStartsAnAnalyticsSession) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = StartAsGuest();

    // The call comes after StartAsGuest has put the recording network in place, so the session
    // record lands in analytics.
    runtime->WillEnterForeground();

    const std::vector<Json::Value> sessions = AnalyticsTo("ga/session_start");
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0]["user_id"], KQPlatformUtil::GetOpenUDID());
    const Json::Value& account = sessions[0]["properties"];
    // The version and the level are sent as strings while new_user is a real boolean; a change of
    // type fails here just like a change of value.
    EXPECT_EQ(account["app_version"], "267");
    EXPECT_EQ(account["level"], "1");
    EXPECT_EQ(account["social_type"], "");
    EXPECT_EQ(account["new_user"], true);
}

// Uses one runtime for both halves: first a guest, whose request is refused with a log line and no
// upload, then the same runtime bound to "fb1", where the flag holds and the record is saved.
TEST_F(KQGameRuntimePartsTest, OnlyASocialUserBlocksMessagesAndTheRecordIsUploaded) {
    {
        const std::shared_ptr<KQGameRuntimeImpl> guest = StartAsGuest();
        LogCapture log;
        guest->SetBlockSocialMsg(true);
        EXPECT_TRUE(log.contains("Not a logged in social user"));
        EXPECT_FALSE(guest->GetIsBlockSocialMsg());
        EXPECT_TRUE(network->requestsTo("api/user/save").empty());
    }
    // The inner scope released just the test's pointer and the log capture. GetInstance gives back
    // the running runtime, which is now bound again to another user.
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance();
    runtime->InitWhenUserLogin("fb1");

    runtime->SetBlockSocialMsg(true);

    EXPECT_TRUE(runtime->GetIsBlockSocialMsg());
    // The guest's half sent none, so this single save comes from the social user's part.
    EXPECT_EQ(network->requestsTo("api/user/save").size(), 1u);
}

}  // namespace
