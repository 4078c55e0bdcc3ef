// The world settings' contact button on this platform, which asks for support through the
// game's own feedback dialog: it closes the settings and opens "ContactUs.ccbi".
#include <gtest/gtest.h>

#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/View/Dialogs/KQWorldSettingLayer.h"
#include "Classes/View/WorldMap/KQContactUsLayer.h"
#include "MetaDialogStage.h"

namespace {

constexpr engine::Point kContact{160, 160};

class KQSettingsContactTest : public view_testing::MetaDialogStage {};

TEST_F(KQSettingsContactTest, ContactClosesTheSettingsAndOpensTheFeedbackDialog) {
    ASSERT_TRUE(KQPlatformUtil::isUsingNewFeedBack());
    open();
    push<KQWorldSettingLayer>(KQWorldSettingLayer::kFileName);
    tap(kContact);
    ASSERT_NE(m_pScene->getTopDialog(), nullptr);
    EXPECT_EQ(m_pScene->getTopDialog()->GetFileName(), KQContactUsLayer::kFileName);
    EXPECT_EQ(m_pScene->getDialogStack().size(), 1u);
}

}  // namespace
