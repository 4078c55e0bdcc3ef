// Every dialog of the player's own screens opens from its demo file on the demo data and
// closes again, by its close item or by the back key, without a fatal line, and leaves the
// stack empty.
#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "MetaDialogStage.h"
#include "engine/input/KeyDispatcher.h"
#include "support/LogCapture.h"

namespace {

// Runs one open and close over a table of scene files, each with the class it must create and the
// way it is closed. The dialog is pushed, left to appear, closed by tap or back key, and then
// given time to go. The log is captured over that whole course, so an error line at any stage
// fails the case.
constexpr engine::Point kCloseItem{290, 400};

struct FileCase {
    const char* file;
    const char* className;
    // Closed by the back key, else by the close item.
    bool back;
};

class KQMetaDialogFilesTest : public view_testing::MetaDialogStage,
                              public testing::WithParamInterface<FileCase> {};

TEST_P(KQMetaDialogFilesTest, OpensFromItsDemoFileAndCloses) {
    open();
    // Begins after open(), so lines from setting up the stage do not count, while those from
    // loading the dialog do.
    testing_support::LogCapture log;
    KQCCBDialog* dialog = m_pScene->pushDialog(GetParam().file);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->className(), GetParam().className);
    // Input is sent only once the opening animation has had its time.
    frames(kAppearFrames);
    if (GetParam().back) {
        engine::keys().pressBack();
    } else {
        tap(kCloseItem);
    }
    // The stack must be empty as soon as the input is handled, before the disappearing frames run.
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    // These frames come before the log check so that errors raised while the dialog goes away are
    // caught too.
    frames(kDisappearFrames);
    EXPECT_FALSE(log.contains("Error: "));
}

// Test names are made from the files, and gtest wants them unique within a suite, so a file can be
// listed once.
INSTANTIATE_TEST_SUITE_P(
    Files, KQMetaDialogFilesTest,
    testing::Values(FileCase{"Havingfun.ccbi", "KQRateLayer", false},
                    FileCase{"LikeUs.ccbi", "KQLikeUsOnFacebookLayer", false},
                    FileCase{"FacebookSuccess.ccbi", "KQFacebookSuccessLayer", false},
                    FileCase{"PlayWithFriends.ccbi", "KQPlayWithFriendsLayer", false},
                    FileCase{"Gift.ccbi", "KQGiftLayer", true},
                    FileCase{"Reward.ccbi", "KQRewardLayer", true},
                    FileCase{"AvatarStore.ccbi", "KQAvatarStoreLayer", true},
                    FileCase{"AvatarBuy.ccbi", "KQBuyAvatarFrameLayer", true},
                    FileCase{"NoenoughMoongrass.ccbi", "KQNoMoongrassLayer", true},
                    FileCase{"UnlockLevel.ccbi", "KQUnlockLevelLayer", true},
                    FileCase{"WorldSettingLayer.ccbi", "KQWorldSettingLayer", true},
                    FileCase{"SettingLayer.ccbi", "KQSettingLayer", true},
                    FileCase{"Mail.ccbi", "KQMailLayer", true},
                    FileCase{"EventShare.ccbi", "KQCongratulationLayer", true},
                    FileCase{"BeatFriend.ccbi", "KQBeatFriendLayer", true},
                    FileCase{"DailyBonus.ccbi", "KQLoginRewardLayer", true},
                    FileCase{"ProfilePopup.ccbi", "KQProfileLayer", true},
                    FileCase{"VersionUpdateLayer.ccbi", "KQVersionUpdateLayer", true}),
    view_testing::NameByFile());

}  // namespace
