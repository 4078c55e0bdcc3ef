// The special offers' screens on the view: an offer dialog pushed on the current scene, and
// the level-failed dialog's continuations that the offer machine runs when no offer holds it.
#include <gtest/gtest.h>

#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Framework/KQViewOfferScreens.h"
#include "LevelResultStage.h"

namespace {

class KQViewOfferScreensTest : public view_testing::LevelResultStage {
protected:
    KQViewOfferScreens screens;
};

TEST_F(KQViewOfferScreensTest, AnOfferDialogIsPushedOnTheCurrentScene) {
    screens.PushDialog("SpecialOffer.ccbi");
    ASSERT_NE(m_pScene->getTopDialog(), nullptr);
    EXPECT_EQ(m_pScene->getTopDialog()->GetFileName(), "SpecialOffer.ccbi");
}

TEST_F(KQViewOfferScreensTest, TheFailedLevelsCloseEntersTheMapAndItsRetryOpensTheLevelAgain) {
    startLevel(KQLEVEL_RESULT{});
    screens.ContinueFailLayerClose();
    ASSERT_EQ(map.entered.size(), 1u);
    EXPECT_EQ(map.entered[0].levelId, 1);
    EXPECT_FALSE(map.entered[0].advance);
    KQViewManagerImpl::SetCurSelLevelID(0);
    screens.ContinueFailLayerRetry();
    EXPECT_EQ(map.entered.size(), 2u);
    EXPECT_EQ(KQViewManagerImpl::GetCurSelLevelID(), 1);
}

}  // namespace
