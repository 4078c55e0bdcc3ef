// The level bonus of a push notification on the game's rewards and a fixed clock: the goal
// and its countdown before the level is cleared, the congratulation and the grant after.
#include "Classes/View/WorldMap/KQLevelBonusLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Widgets/KQCCBItem.h"
#include "FlowDialogStage.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

// Opens the bonus dialog through the view manager, for a level not yet cleared or already cleared,
// and checks its texts, its reward icons and the player's crystals. The set-up starts the bonus
// and then moves the fixed clock, so each test begins with the same time left. Time and frames are
// separate here: the clock moves only by Advance, and the dialog notices it only when frames run.
constexpr int32_t kBonusSeconds = 259200;
// 10800 + 300 + 9 = 11109 seconds, which the dialog shows as 03:05:09; three different parts would
// reveal a mix-up of hours, minutes and seconds.
constexpr int32_t kLeftSeconds = 3 * 3600 + 5 * 60 + 9;
constexpr int kSecondFrames = 60;

class KQLevelBonusLayerTest : public view_testing::FlowDialogStage {
protected:
    void SetUp() override {
        FlowDialogStage::SetUp();
        user().UpdatePnLoginReward();
        // Must follow the start of the bonus, as the time left is counted from there: 259200 -
        // 248091 leaves 11109 seconds.
        m_kClock.Advance(kBonusSeconds - kLeftSeconds);
    }
    // Runs the opening to its end, so the buttons respond, and gives null if the top dialog is of
    // another class.
    KQLevelBonusLayer* show(bool claimed) {
        m_pView->ShowLevelBonusLayer(claimed);
        frames(kAppearFrames);
        return dynamic_cast<KQLevelBonusLayer*>(m_pScene->getTopDialog());
    }
};

TEST_F(KQLevelBonusLayerTest, BeforeTheLevelIsClearedItNamesTheLevelAndCountsDown) {
    KQLevelBonusLayer* dialog = show(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetRewardId(), 520);
    // The level's name is asked from the runtime, so the test doesn't depend on which level the
    // bonus picked.
    const std::string level =
        m_pRuntime->GetLevelLogic()->GetLevelShowIdDescription(user().GetPnLoginRewardLevelId());
    EXPECT_EQ(dialog->GetHint()->getString(), "Clear " + level + " to get your rewards!");
    EXPECT_EQ(dialog->GetButtonText()->getString(), "OK");
    EXPECT_TRUE(dialog->GetEndingTime()->isVisible());
    EXPECT_EQ(dialog->GetEndingTime()->getString(), "Ends in 03:05:09");
    // Reward 520 is 3 crystals and a life.
    EXPECT_EQ(dialog->GetReward(0)->getType(), 3);
    EXPECT_EQ(dialog->GetReward(0)->GetCount(3)->getString(), "3");
    EXPECT_EQ(dialog->GetReward(1)->getType(), 5);

    m_kClock.Advance(1);
    // One second of frames lets the scheduled countdown fire and read the clock again; advancing
    // the clock alone would leave the old text.
    frames(kSecondFrames);
    EXPECT_EQ(dialog->GetEndingTime()->getString(), "Ends in 03:05:08");
}

TEST_F(KQLevelBonusLayerTest, ClosingAnUnclaimedBonusGrantsNothingAndStopsTheCountdown) {
    KQLevelBonusLayer* dialog = show(false);
    const int32_t crystals = user().GetCrystalCount();
    dialog->onClose(nullptr);
    EXPECT_EQ(top(), "-");
    EXPECT_FALSE(dialog->isScheduled(KQLevelBonusLayer::kCountdown));
    EXPECT_EQ(user().GetCrystalCount(), crystals);
    // The bonus stays enabled, so closing early does not use it up.
    EXPECT_TRUE(user().GetPnLoginRewardEnabled());
}

TEST_F(KQLevelBonusLayerTest, AClaimedBonusCongratulatesAndGrantsOnceWhenClosed) {
    KQLevelBonusLayer* dialog = show(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetHint()->getString(), "Congratulations! Here are your rewards!");
    EXPECT_FALSE(dialog->GetEndingTime()->isVisible());
    EXPECT_EQ(dialog->GetButtonText()->getString(), "Claim");
    const int32_t crystals = user().GetCrystalCount();
    dialog->onOk(nullptr);
    // The second press comes while the dialog is already closing; the total must still rise by 3,
    // not 6.
    dialog->onOk(nullptr);
    EXPECT_EQ(top(), "-");
    EXPECT_EQ(user().GetCrystalCount(), crystals + 3);
    EXPECT_FALSE(user().GetPnLoginRewardEnabled());
}

TEST_F(KQLevelBonusLayerTest, ARewardOfOtherThanTwoPartsIsLoggedAndKeepsTheIcons) {
    KQLevelBonusLayer* dialog = show(false);
    // The dialog has two icons, so a reward of one part and an unknown one are both refused before
    // any icon changes.
    for (const int32_t reward : {18 /* one part */, 999 /* none */}) {
        SCOPED_TRACE(reward);
        testing_support::LogCapture log;
        dialog->SetReward(reward);
        EXPECT_TRUE(log.contains("wrong size of the pn login rewards", 2));
        EXPECT_EQ(dialog->GetReward(0)->getType(), 3) << "still reward 520's crystals";
        EXPECT_EQ(dialog->GetReward(1)->getType(), 5) << "still reward 520's life";
    }
}

TEST_F(KQLevelBonusLayerTest, AFileOfAnotherClassIsLoggedAndMissingIconsAreFatal) {
    KQCCBDialog* other = KQCCBDialog::create();
    other->SetupDialog(KQLevelBonusLayer::kFileName, nullptr);
    // Puts a plain dialog in the cache under the bonus file's name, so the view manager finds an
    // object that fails its cast.
    m_pScene->setCachedObject(other, KQLevelBonusLayer::kFileName);
    testing_support::LogCapture log;
    m_pView->ShowLevelBonusLayer(false);
    EXPECT_TRUE(log.contains("something wrong: level bonus layer is null", 2));
    EXPECT_EQ(top(), "-");
    // The planted dialog would otherwise stay in the cache under the name that is loaded next.
    m_pScene->removeCachedDialog(KQLevelBonusLayer::kFileName);

    EXPECT_FATAL(loadWithout(KQLevelBonusLayer::kFileName, "Reward2"), "Miss control!");
}

}  // namespace
