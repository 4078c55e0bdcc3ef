// The weekend sale's dialog on the game's own sale logic, on a fixed clock in UTC with the
// sale on Fridays and Saturdays: the time left and the first-purchase hint, the purchase, the
// share by login state, and the close when the sale ends.
#include "Classes/View/Dialogs/KQWeekendSaleLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Core/KQDynamicConfig.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekendSaleLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "StoreStage.h"
#include "support/Data/JsonOf.h"
#include "support/FakeClock.h"

namespace {

constexpr engine::Point kBuyButton{160, 70};
constexpr engine::Point kShareButton{160, 20};
// Friday 2023-11-17 22:58:59 UTC: the sale ends at Sunday's midnight, 90,061 s later.
constexpr int64_t kFridayEvening = 1700261939;

class KQWeekendSaleLayerTest : public view_testing::StoreStage {
protected:
    // The sale days must be parsed before InitWhenUserLogin() starts the sale logic on them: 5 and
    // 6 are Friday and Saturday. The journal is cleared last, so the tests see only the calls they
    // cause.
    void SetUp() override {
        StoreStage::SetUp();
        m_pRuntime->GetLoginLogic()->GetDynamicConfig().Parse(
            testing_support::JsonOf(R"({"weekend_sale_days": [5, 6]})"));
        m_pRuntime->GetWeekendSaleLogic()->InitWhenUserLogin();
        track({KQWeekendSaleLayer::kTrackingId});
        parts->journal->clear();
    }
    KQWeekendSaleLayer* open() { return pushAs<KQWeekendSaleLayer>(KQWeekendSaleLayer::kFileName); }
    // Compares only the start of a call, so a test can leave out an ending such as a picture's
    // address.
    bool journalHas(const std::string& start) const {
        for (const std::string& call : *parts->journal) {
            if (call.starts_with(start)) {
                return true;
            }
        }
        return false;
    }

    // A member, so the time is fixed before SetUp() runs and the sale is already on when its logic
    // starts.
    testing_support::FakeClock clock{kFridayEvening};
};

TEST_F(KQWeekendSaleLayerTest, TheTimeLeftCountsDownAndTheFirstPurchaseHintShowsToANewPayer) {
    KQWeekendSaleLayer* dialog = open();
    // 90,061 s = 25 x 3,600 + 61, which gives 25:01:01. The hours go on past 24 and are not turned
    // into days.
    EXPECT_EQ(dialog->GetEndTimeLabel()->getString(), "25:01:01");
    EXPECT_TRUE(dialog->GetFirstPurchaseLabel()->isVisible());
    EXPECT_EQ(tracked(), (std::vector<std::string>{"10052"}));
    clock.Advance(1);
    // Moving the clock does not change the label by itself; the frames bring the dialog's next
    // tick, which writes it anew.
    frames(60);
    EXPECT_EQ(dialog->GetEndTimeLabel()->getString(), "25:01:00");
    tap(kCloseItem);
    frames(kDisappearFrames);

    // Set while the dialog is closed, as the hint is checked on the next opening.
    user().setPaid();
    EXPECT_FALSE(open()->GetFirstPurchaseLabel()->isVisible()) << "a player who has paid";
}

TEST_F(KQWeekendSaleLayerTest, BuyingStartsTheSalesPurchaseAndCloses) {
    open();
    tap(kBuyButton);
    EXPECT_EQ(purchases().size(), 1u);
    EXPECT_TRUE(user().IsWeekendSalePurchase());
    // A dash stands for no dialog on top: the purchase closes the dialog without waiting for its
    // result.
    EXPECT_EQ(top(), "-");
}

TEST_F(KQWeekendSaleLayerTest,
       SharingLoggedOutStartsTheFacebookLoginAndLoggedInPostsUnderTheOverlay) {
    open();
    tap(kShareButton);
    EXPECT_TRUE(journalHas("KQSocialManager::SwitchSocialManager 8"));
    // The tap that starts the login does not post as well; the player has to tap again once logged
    // in.
    EXPECT_FALSE(journalHas("KQSocialManager::PostGameMessage"));
    EXPECT_EQ(top(), KQWeekendSaleLayer::kFileName);

    LogInSocial("fb1");
    // Cleared so that the post found below belongs to the second tap.
    parts->journal->clear();
    tap(kShareButton);
    ASSERT_EQ(parts->socialManager->postCompletions.size(), 1u);
    EXPECT_TRUE(
        journalHas("KQSocialManager::PostGameMessage Weekend Sale | Weekend party is "
                   "going on in Glimmerwood! Come and Join us! | "));
    EXPECT_TRUE(m_pScene->waiting);
    parts->socialManager->postCompletions[0](false);
    EXPECT_FALSE(m_pScene->waiting) << "a failed post lowers the overlay too";
    EXPECT_EQ(top(), KQWeekendSaleLayer::kFileName) << "the dialog stays open";
}

TEST_F(KQWeekendSaleLayerTest, AnEndedSaleClosesTheDialogAtTheNextTickOnlyWhenItIsOnTop) {
    KQWeekendSaleLayer* dialog = open();
    KQMessageBox::Show("above", "OK", nullptr, nullptr);
    frames(kAppearFrames);
    // One second more than the 90,061 s left, so the sale is over and its logic answers -1.
    clock.Advance(90062);
    ASSERT_EQ(m_pRuntime->GetWeekendSaleLogic()->GetCoolDownTime(), -1);
    // Long enough for ticks to come after the end, so it is the message box above that keeps the
    // dialog open.
    frames(120);
    EXPECT_TRUE(m_pScene->isInActiveStack(dialog)) << "not from under another dialog";
    tap(kMessageBoxOk);
    frames(kDisappearFrames);
    ASSERT_EQ(m_pScene->getTopDialog(), dialog);
    // Back on top, the dialog finds the sale over at its next tick and closes without a tap.
    frames(60);
    EXPECT_EQ(top(), "-");
}

}  // namespace
