/*
 * Runs the notice box through its three ways out: the OK button, the close item and the back key.
 * Each is tried one frame before "Appear" ends, when it must do nothing, and again once it has
 * ended, when the box leaves the stack at once. The box then hides after "Disappear" and stays
 * cached.
 */
#include "Classes/View/Framework/KQNoticeBox.h"

#include <gtest/gtest.h>

#include <functional>

#include "Classes/View/Scenes/GameBaseScene.h"
#include "DialogStage.h"
#include "engine/input/KeyDispatcher.h"

namespace {

// Where the game's "NoticeBox.ccbi" puts its controls.
constexpr engine::Point kOkButton{160, 120};
constexpr engine::Point kCloseItem{290, 390};
// 0.3 s x 60 frames a second = 18 frames, and likewise 0.2 s x 60 = 12 below.
constexpr int kAppearFrames = 18;     // 0.3 s
constexpr int kDisappearFrames = 12;  // 0.2 s

struct CloseCase {
    const char* name;
    std::function<void()> close;
};

class KQNoticeBoxTest : public view_testing::DialogStage,
                        public testing::WithParamInterface<CloseCase> {
protected:
    void SetUp() override {
        DialogStage::SetUp();
        registerDialogClass<KQNoticeBox>("KQNoticeBox");
        copyGameAsset(KQNoticeBox::kFileName);
        copyGameAsset("ui/close.png");
    }
};

TEST_P(KQNoticeBoxTest, EachWayOutClosesTheBoxOnceItHasAppeared) {
    auto* box = dynamic_cast<KQNoticeBox*>(m_pStack->pushDialog(KQNoticeBox::kFileName));
    ASSERT_NE(box, nullptr);
    // 17 of 18 frames: the last moment at which input must still be ignored.
    frames(kAppearFrames - 1);
    GetParam().close();
    EXPECT_EQ(m_pStack->getTopDialog(), box) << "ignored while \"Appear\" plays";

    frames(1);
    GetParam().close();
    EXPECT_EQ(m_pStack->getTopDialog(), nullptr);
    frames(kDisappearFrames);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(m_pStack->findCachedDialog(KQNoticeBox::kFileName), box);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KQNoticeBoxTest,
    testing::Values(CloseCase{"OkButton", [] { view_testing::Tap(kOkButton); }},
                    CloseCase{"CloseItem", [] { view_testing::Tap(kCloseItem); }},
                    CloseCase{"BackKey", [] { engine::keys().pressBack(); }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
