// The small prompts on their demo files: rate and like-us store their answers, the connect
// reward closes, play-with-friends connects and closes, and the gift lays its rewards out by
// its table and closes when its post completes, also after another dialog covered it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Dialogs/KQFacebookSuccessLayer.h"
#include "Classes/View/Dialogs/KQGiftLayer.h"
#include "Classes/View/Dialogs/KQLikeUsOnFacebookLayer.h"
#include "Classes/View/Dialogs/KQPlayWithFriendsLayer.h"
#include "Classes/View/Dialogs/KQRateLayer.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Widgets/KQCCBItem.h"
#include "MetaDialogStage.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// Each prompt is pushed onto the scene's dialog stack and pressed at a fixed point or through its
// handler. The outcome is then read from the stack, the player's saved record, the log, the
// tracked ids and the journal. The fixture opens the stage and clears the tracked ids before each
// test, so the id lists compared hold only what the test itself caused. The gift is built from
// reward rows instead of being pushed by file name, and its post stays pending until the test
// calls the stored completion.
constexpr engine::Point kOk{160, 120};
// On the play-with-friends prompt the left point connects and the right one closes; on the gift
// the right point presses share.
constexpr engine::Point kLeft{100, 120};
constexpr engine::Point kRight{220, 120};
constexpr engine::Point kCloseItem{290, 400};

class KQSmallPromptsTest : public view_testing::MetaDialogStage {
protected:
    // The ids are cleared last, after the stage has opened, so that nothing tracked while opening
    // gets into an exact comparison such as the one with 10044 alone.
    void SetUp() override {
        MetaDialogStage::SetUp();
        open();
        player = runtime->GetUserData();
        m_kTracked.ids.clear();
    }
    // Serialises the player anew at each call, so it must be called after the tap whose effect is
    // checked. It reads the stored keys and so covers what would be saved, not just the getters.
    Json::Value record() const { return player->toJSON(); }
    std::shared_ptr<KQUserData> player;
};

TEST_F(KQSmallPromptsTest, RateOkRatesAndOpensTheStorePage) {
    auto* rate = push<KQRateLayer>(KQRateLayer::kFileName);
    ASSERT_NE(rate, nullptr);
    LogCapture log;
    tap(kOk);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_TRUE(log.contains("RateApp"));
    EXPECT_TRUE(record()["TryRatedInAppStore"].asBool());
    // Rating must not count as a refusal as well, so the deny time keeps its zero.
    EXPECT_EQ(record()["LastDenyRateTime"].asInt(), 0);
}

TEST_F(KQSmallPromptsTest, RateRefusedKeepsThePromptAwayAndOpensNothing) {
    push<KQRateLayer>(KQRateLayer::kFileName);
    LogCapture log;
    // The server clock runs on wall time: the refusal is stamped within the tap's second(s).
    const int64_t before = runtime->GetServerTime();
    tap(kCloseItem);
    const int64_t after = runtime->GetServerTime();
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_FALSE(log.contains("RateApp"));
    EXPECT_FALSE(record()["TryRatedInAppStore"].asBool());
    // The two clock reads bracket the tap, so the test holds even if the second changes in
    // between: with 100 before and 101 after, a stamp of either 100 or 101 passes.
    EXPECT_GE(record()["LastDenyRateTime"].asInt64(), before);
    EXPECT_LE(record()["LastDenyRateTime"].asInt64(), after);
}

TEST_F(KQSmallPromptsTest, LikeUsOkStoresTheLikeOpensThePageAndTracks) {
    push<KQLikeUsOnFacebookLayer>(KQLikeUsOnFacebookLayer::kFileName);
    LogCapture log;
    tap(kOk);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_TRUE(player->GetLikeUsOnFacebookDone());
    EXPECT_TRUE(log.contains("RedirectToPageOnFacebook"));
    EXPECT_EQ(m_kTracked.ids, (std::vector<int>{10044}));
}

TEST_F(KQSmallPromptsTest, LikeUsUnderAnotherDialogStoresNothingButItsCloseStillTracks) {
    auto* like = push<KQLikeUsOnFacebookLayer>(KQLikeUsOnFacebookLayer::kFileName);
    push<KQRateLayer>(KQRateLayer::kFileName);
    LogCapture log;
    // The handlers are called directly, because a tap would be aimed at the rate prompt that now
    // covers this dialog.
    like->onOK(nullptr);
    like->onClose(nullptr);
    EXPECT_FALSE(player->GetLikeUsOnFacebookDone());
    EXPECT_FALSE(log.contains("RedirectToPageOnFacebook"));
    // Only the close's id is there. The 10044 that a working OK tracks is absent, which shows that
    // the covered OK stopped before its tracking too.
    EXPECT_EQ(m_kTracked.ids, (std::vector<int>{10043}));
    // Neither handler may pop the stack here, since popping the top would remove the rate prompt
    // instead of this dialog.
    EXPECT_EQ(m_pScene->getDialogStack().size(), 2u);
}

TEST_F(KQSmallPromptsTest, TheConnectRewardClosesByPlayAndByClose) {
    for (engine::Point press : {kOk, kCloseItem}) {
        push<KQFacebookSuccessLayer>(KQFacebookSuccessLayer::kFileName);
        tap(press);
        EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
        // Lets the closing animation run out before the next round pushes the same file again.
        frames(kDisappearFrames);
    }
}

TEST_F(KQSmallPromptsTest, PlayWithFriendsShowsTheBonusStateConnectsAndClosesOnce) {
    auto* prompt = push<KQPlayWithFriendsLayer>(KQPlayWithFriendsLayer::kFileName);
    ASSERT_NE(prompt, nullptr);
    engine::Node* notReceived = prompt->GetNodeHelper().GetVar("m_pBonusNotReceived");
    engine::Node* received = prompt->GetNodeHelper().GetVar("m_pBonusReceived");
    // Going from true back to false shows that each call sets both nodes, instead of only turning
    // one of them on.
    for (bool got : {true, false}) {
        prompt->updateUiWhenSettingBonusReceived(got);
        EXPECT_EQ(received->isVisible(), got);
        EXPECT_EQ(notReceived->isVisible(), !got);
    }
    // Set before the tap because closing uses the flag up: true goes in, and false must be read
    // afterwards.
    prompt->SetShowWeekendSaleAfterClose(true);
    tap(kRight);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_FALSE(prompt->ShowsWeekendSaleAfterClose()) << "the sale is offered once";
    EXPECT_EQ(m_kTracked.ids, (std::vector<int>{10019}));
}

TEST_F(KQSmallPromptsTest, PlayWithFriendsConnectStartsTheFacebookLoginAndStays) {
    auto* prompt = push<KQPlayWithFriendsLayer>(KQPlayWithFriendsLayer::kFileName);
    tap(kLeft);
    EXPECT_EQ(m_pScene->getTopDialog(), prompt) << "the login switches the scene, not the dialog";
    EXPECT_TRUE(journalHas("KQSocialManager::SwitchSocialManager 8"));
    // Connecting tracks its own id and not the 10019 of closing, as the prompt stays open.
    EXPECT_EQ(m_kTracked.ids, (std::vector<int>{10020}));
}

// Builds rows that differ in id and amount: a count of 3 gives ids 700, 701, 702 with 10, 20, 30
// crystals. The count becomes the vector's size, so it must not be negative.
std::vector<REWARD_TABLE_ENTRY> Rewards(int count) {
    std::vector<REWARD_TABLE_ENTRY> rows(count);
    for (int i = 0; i < count; ++i) {
        rows[i].m_iRewardId = 700 + i;
        rows[i].m_strTarget = "user_crystal";
        rows[i].m_iTargetCount = 10 * (i + 1);
    }
    return rows;
}

struct GiftCase {
    // Becomes the last part of the generated test name, so it must be unique in the list and hold
    // only letters, digits or underscores.
    const char* name;
    int rows;
    // The x of each icon on the 200-wide area, or -1 for a hidden one.
    std::vector<int> x;
};

class KQGiftLayoutTest : public KQSmallPromptsTest, public testing::WithParamInterface<GiftCase> {};

TEST_P(KQGiftLayoutTest, RewardsSpreadOverTheAreaByTheirCount) {
    KQGiftLayer* gift = KQGiftLayer::Create(Rewards(GetParam().rows));
    ASSERT_NE(gift, nullptr);
    std::vector<int> seen;
    // Goes over every icon and not just the rows given, so that icons without a reward are checked
    // to be hidden.
    for (std::size_t i = 0; i < KQGiftLayer::kRewardCount; ++i) {
        const KQCCBItem* icon = gift->GetReward(i);
        // A hidden icon is noted as -1 because 0 is a real position: with three rewards the first
        // icon sits at x 0.
        seen.push_back(icon->isVisible() ? static_cast<int>(icon->position().x) : -1);
        if (icon->isVisible()) {
            EXPECT_FLOAT_EQ(icon->scaleX(), 1.5f);
            EXPECT_FLOAT_EQ(icon->position().y, 40) << "the file's y stays";
        }
    }
    EXPECT_EQ(seen, GetParam().x);
}

// On the 200-wide area one reward is centred at 100, two stand at the quarter points 50 and 150,
// and three take both edges and the middle. A fourth row has no icon and changes nothing.
INSTANTIATE_TEST_SUITE_P(Counts, KQGiftLayoutTest,
                         testing::Values(GiftCase{"One", 1, {100, -1, -1}},
                                         GiftCase{"Two", 2, {50, 150, -1}},
                                         GiftCase{"Three", 3, {0, 100, 200}},
                                         GiftCase{"FourShowsThree", 4, {0, 100, 200}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(KQSmallPromptsTest, GiftShareClosesWhenThePostCompletesEvenUnderAnotherDialog) {
    KQGiftLayer* gift = KQGiftLayer::Create(Rewards(1));
    m_pScene->pushDialog(gift);
    frames(kAppearFrames);
    // The tap below is meant for the share button, so that must be the one showing.
    EXPECT_FALSE(gift->GetNodeHelper().GetVar("m_pOk")->isVisible());
    EXPECT_TRUE(gift->GetNodeHelper().GetVar("m_pShare")->isVisible());
    tap(kRight);
    // An assertion that stops the test, since calling front() on an empty list further down would
    // be undefined.
    ASSERT_EQ(parts->socialManager->postCompletions.size(), 1u);
    EXPECT_TRUE(journalHas(
        "KQSocialManager::PostGameMessage Invitation Bonus | !NAME got free bonus by inviting "
        "friends! | " +
        runtime->GetConfigText("FB_GIFT_SHARE_ICON_URL")));
    // The pending post holds one transaction open, and its completion must release it.
    EXPECT_EQ(KQViewManagerImpl::GetInstance()->GetTransactionCount(), 1);
    // A runtime push covers the gift while the post is pending.
    KQCCBDialog* cover = m_pScene->pushDialog(KQRateLayer::kFileName);
    // The completion is called with false, and the gift closes all the same.
    parts->socialManager->postCompletions.front()(false);
    EXPECT_EQ(KQViewManagerImpl::GetInstance()->GetTransactionCount(), 0);
    // The gift lies below the rate prompt, so it has to be taken out by identity; popping the top
    // would leave the gift and drop the cover.
    EXPECT_EQ(m_pScene->getDialogStack(), (std::vector<KQCCBDialog*>{cover}))
        << "only the gift left the stack";
}

TEST_F(KQSmallPromptsTest, AGiftFileWithoutItsAreaOrAnIconIsFatal) {
    for (const char* member : {"m_pRewardRect", "Reward3"}) {
        SCOPED_TRACE(member);
        // The altered copy is loaded by its path through the scene, because Create takes only the
        // rewards and no file name.
        const std::string path = fileWithout(KQGiftLayer::kFileName, member);
        EXPECT_FATAL(m_pScene->loadFromFile(path), "Miss control!");
    }
}

}  // namespace
