// The level bonus of a push-notification login after a won level: the level complete dialog's
// way out opens the claimed bonus when the won level is the bonus's level, and only then.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/WorldMap/KQLevelBonusLayer.h"
#include "LevelResultStage.h"

namespace {

constexpr engine::Point kNext{255, 120};

class KQLevelSuccessBonusTest : public view_testing::LevelResultStage {
protected:
    // The level complete dialog of the won level, left by Next past its count-up; the dialog on
    // top after that.
    KQCCBDialog* winAndNext(int32_t levelId) {
        startLevel(wonResult(200, 1, 0), levelId);
        showSuccess();
        frames(120);
        tap(kNext);
        return m_pScene->getTopDialog();
    }
    KQUserData& user() const { return *runtime->GetUserData(); }
};

TEST_F(KQLevelSuccessBonusTest, WinningTheBonusLevelOpensTheClaimedBonus) {
    // The bonus names the player's newest level, level 1.
    user().UpdatePnLoginReward();
    ASSERT_TRUE(user().GetPnLoginRewardEnabled());
    ASSERT_EQ(user().GetPnLoginRewardLevelId(), 1);
    auto* bonus = dynamic_cast<KQLevelBonusLayer*>(winAndNext(1));
    ASSERT_NE(bonus, nullptr);
    EXPECT_TRUE(bonus->IsClaimed());
    EXPECT_EQ(bonus->GetRewardId(), KQLevelBonusLayer::kRewardId);
    EXPECT_EQ(map.entered.size(), 1u);
}

TEST_F(KQLevelSuccessBonusTest, AnotherLevelOrNoBonusOpensNothing) {
    EXPECT_EQ(winAndNext(1), nullptr) << "no bonus offered";
    frames(kDisappearFrames);
    user().UpdatePnLoginReward();
    user().SetCurrentLevel(2, false);
    EXPECT_EQ(winAndNext(2), nullptr) << "the bonus names level 1";
}

}  // namespace
