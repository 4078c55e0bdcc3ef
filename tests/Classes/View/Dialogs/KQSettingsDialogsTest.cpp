// The world map's settings and the level's pause dialog on their demo files: the switches and
// their log lines, the guest and account states, the block-messages flow, the buttons that
// leave for other flows, and the missing members.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Dialogs/KQSettingLayer.h"
#include "Classes/View/Dialogs/KQWorldSettingLayer.h"
#include "Classes/View/Framework/KQLabel.h"
#include "MetaDialogStage.h"
#include "engine/input/KeyDispatcher.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Social/FakeSocialUser.h"

namespace {

using testing_support::LogCapture;

// The world settings' buttons.
constexpr engine::Point kMusic{60, 340};
// Taps are sent to these positions, so they have to match the layout in the demo file; a moved
// button makes its test fail without the code having changed.
constexpr engine::Point kSound{160, 340};
constexpr engine::Point kNotice{260, 340};
constexpr engine::Point kBlock{60, 280};
constexpr engine::Point kLogout{160, 220};
constexpr engine::Point kUnregister{260, 220};
constexpr engine::Point kRestore{60, 160};
constexpr engine::Point kCloseItem{290, 400};
// The pause dialog's.
constexpr engine::Point kPauseMusic{100, 300};
constexpr engine::Point kPauseSound{220, 300};
constexpr engine::Point kResume{100, 160};
constexpr engine::Point kEndGame{220, 160};
// The confirmation's cancel button.
constexpr engine::Point kConfirmCancel{225, 170};

// The helpers read what a dialog shows from its named members, while the tests compare that with
// the records in setting and player, so a switch has to agree on both sides.
class KQSettingsDialogsTest : public view_testing::MetaDialogStage {
protected:
    void SetUp() override {
        MetaDialogStage::SetUp();
        open();
        setting = runtime->GetSetting();
        player = runtime->GetUserData();
    }
    // The name has to be a member of the dialog's file, since the node is used without a null
    // check.
    static bool shown(KQCCBDialog* dialog, const std::string& name) {
        return dialog->GetNodeHelper().GetVar(name)->isVisible();
    }
    // "Mm Ss" for music and sound on, lower case for off, from the icons.
    static std::string icons(KQCCBDialog* dialog) {
        // The four icons are asked one by one instead of taking one as the opposite of the other.
        // Music on with sound off gives "Ms", while a dialog showing both music icons would give
        // "Mm" and fail the comparison.
        std::string seen;
        seen += shown(dialog, "m_pMusicIcon") ? "M" : "";
        seen += shown(dialog, "m_pMusicOffIcon") ? "m" : "";
        seen += shown(dialog, "m_pSoundIcon") ? "S" : "";
        seen += shown(dialog, "m_pSoundOffIcon") ? "s" : "";
        return seen;
    }
    // No dialog gives an empty name, so a test can compare the result directly, as the restore
    // button's case does with its empty next file.
    std::string topFile() const {
        KQCCBDialog* top = m_pScene->getTopDialog();
        return top ? top->GetFileName() : "";
    }
    // The session, the fake user and the player's record carry the same id, "me". Tests call this
    // before pushing the settings, so that the dialog is filled for an account rather than a
    // guest. The flag is the blocking set in the network's own app, which is separate from the
    // player's own block setting.
    void logInWithAccount(bool blocksInItsApp) {
        LogInSocial("me");
        auto user = std::make_shared<testing_support::FakeSocialUser>("me");
        user->blocksNotices = blocksInItsApp;
        parts->socialManager->currentUser = user;
        player->SetSocialUserId("me");
    }

    // Both come from the runtime, so a value set here before a push is what the dialog shows, and
    // a tap on the dialog can be read back here.
    std::shared_ptr<KQSetting> setting;
    std::shared_ptr<KQUserData> player;
};

TEST_F(KQSettingsDialogsTest, AGuestSeesTheGuestNodeTheVersionAndTheSwitchesOfTheSettings) {
    // Sound goes off before the dialog is pushed, which shows that the icons are filled from the
    // settings on opening and not left as the file has them.
    setting->SetSoundOn(false);
    auto* dialog = push<KQWorldSettingLayer>(KQWorldSettingLayer::kFileName);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(shown(dialog, "m_pNodeGuest"));
    EXPECT_FALSE(shown(dialog, "m_pNodeKakao"));
    EXPECT_FALSE(shown(dialog, "m_pNodeReceiveKakaoMsg"));
    EXPECT_EQ(icons(dialog), "Ms");
    EXPECT_TRUE(shown(dialog, "m_pNoticeTick"));
    EXPECT_TRUE(shown(dialog, "m_pBMTick"));
    // The label is made from the node found under its member name. The test checks the start and
    // the end of the text and leaves the part between them free.
    const std::string version =
        KQLabel::CreateMember(dialog, dialog->GetNodeHelper().GetVar("m_pVerLabel"), "m_pVerLabel")
            ->getString();
    EXPECT_TRUE(version.starts_with("Ver: ")) << version;
    EXPECT_TRUE(version.ends_with("(267)")) << version;
}

TEST_F(KQSettingsDialogsTest, EachSwitchInvertsItsSettingAndLogsIt) {
    auto* dialog = push<KQWorldSettingLayer>(KQWorldSettingLayer::kFileName);
    // The capture starts after the push, so the lines looked for below come from the taps and not
    // from opening the dialog.
    LogCapture log;
    tap(kMusic);
    tap(kSound);
    tap(kNotice);
    EXPECT_FALSE(setting->IsMusicOn());
    EXPECT_FALSE(setting->IsSoundOn());
    EXPECT_FALSE(setting->IsNotifyOn());
    EXPECT_EQ(icons(dialog), "ms");
    EXPECT_FALSE(shown(dialog, "m_pNoticeTick"));
    for (const char* line : {"Setting music", "Setting sound", "Setting notify"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
    // A second tap turns music back on while sound stays off, so the icons go from "ms" to "Ms":
    // the switches are independent and work in both directions.
    tap(kMusic);
    EXPECT_TRUE(setting->IsMusicOn());
    EXPECT_EQ(icons(dialog), "Ms");
}

TEST_F(KQSettingsDialogsTest, BlockingAsksFirstAndANoChangesNothing) {
    logInWithAccount(false);
    auto* dialog = push<KQWorldSettingLayer>(KQWorldSettingLayer::kFileName);
    EXPECT_TRUE(shown(dialog, "m_pNodeKakao"));
    EXPECT_FALSE(shown(dialog, "m_pNodeGuest"));
    EXPECT_TRUE(shown(dialog, "m_pNodeReceiveKakaoMsg"));
    tap(kBlock);
    EXPECT_EQ(topFile(), KQWorldSettingLayer::kConfirmFile);
    // This confirmation was opened by a tap and not through push, so the test runs its appear
    // frames itself before it presses cancel.
    frames(kAppearFrames);
    tap(kConfirmCancel);
    // After the no, the record, the tick and the dialog stack are back where they were: messages
    // are not blocked and the settings are on top again.
    EXPECT_FALSE(player->IsBlockSocialMessage());
    EXPECT_TRUE(shown(dialog, "m_pBMTick"));
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
}

TEST_F(KQSettingsDialogsTest, MessagesBlockedInTheNetworksAppOnlyTellWhereToChangeThem) {
    logInWithAccount(true);
    auto* dialog = push<KQWorldSettingLayer>(KQWorldSettingLayer::kFileName);
    // The tick is off although the player's own record does not block messages, as the last check
    // confirms. The state in the network's app is enough to clear it, and tapping the button
    // changes neither of the two.
    EXPECT_FALSE(shown(dialog, "m_pBMTick"));
    tap(kBlock);
    EXPECT_EQ(topFile(), KQWorldSettingLayer::kConfirmFile);
    EXPECT_FALSE(shown(dialog, "m_pBMTick")) << "the tick stays off";
    EXPECT_FALSE(player->IsBlockSocialMessage());
}

TEST_F(KQSettingsDialogsTest, TheButtonsThatLeaveCloseFirstThenOpenTheirFlow) {
    logInWithAccount(false);
    // An empty next file stands for a button after which no dialog is open; the others name the
    // confirmation that follows.
    const struct {
        engine::Point press;
        std::string next;
    } cases[] = {
        {kRestore, ""}, {kLogout, "ConfirmLogout.ccbi"}, {kUnregister, "ConfirmUnregister.ccbi"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.next);
        push<KQWorldSettingLayer>(KQWorldSettingLayer::kFileName);
        tap(each.press);
        EXPECT_EQ(topFile(), each.next);
        // The stack size is what proves the order. With the settings still open below the
        // confirmation it would be 2, and after restore it would be 1 instead of 0.
        EXPECT_EQ(m_pScene->getDialogStack().size(), each.next.empty() ? 0u : 1u);
        frames(kDisappearFrames);
        // The confirmation is cancelled and given its disappear frames, so the next round starts
        // on an empty stack. Restore has nothing to cancel.
        if (!each.next.empty()) {
            frames(kAppearFrames);
            tap(kConfirmCancel);
            frames(kDisappearFrames);
        }
    }
}

TEST_F(KQSettingsDialogsTest, CloseAndBackCloseAndTheDialogLeavesTheCache) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back);
        push<KQWorldSettingLayer>(KQWorldSettingLayer::kFileName);
        if (back) {
            engine::keys().pressBack();
        } else {
            tap(kCloseItem);
        }
        // The dialog leaves the stack at once, but the cache is looked at after the disappear
        // frames have run.
        EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
        frames(kDisappearFrames);
        EXPECT_EQ(m_pScene->findCachedDialog(KQWorldSettingLayer::kFileName), nullptr);
    }
}

// The icons go from "MS" to "mS" with the first music tap, then to "Ms" when music comes back and
// sound goes off. The setting is read as well, so the icons alone cannot satisfy the test.
TEST_F(KQSettingsDialogsTest, ThePauseDialogSwitchesMusicAndSoundAndResumes) {
    auto* pause = push<KQSettingLayer>(KQSettingLayer::kFileName);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(icons(pause), "MS");
    tap(kPauseMusic);
    EXPECT_EQ(icons(pause), "mS");
    tap(kPauseMusic);
    tap(kPauseSound);
    EXPECT_EQ(icons(pause), "Ms");
    EXPECT_TRUE(setting->IsMusicOn());
    tap(kResume);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
}

TEST_F(KQSettingsDialogsTest, EndingAsksAfterThePauseClosedAndNoKeepsTheLevel) {
    push<KQSettingLayer>(KQSettingLayer::kFileName);
    tap(kEndGame);
    EXPECT_EQ(topFile(), "KQConfirmLayer.ccbi");
    EXPECT_EQ(m_pScene->getDialogStack().size(), 1u) << "the pause dialog went first";
    frames(kAppearFrames);
    // The capture covers the answer alone, so a missing "ExitLevel" line means that cancelling did
    // not end the level.
    LogCapture log;
    tap(kConfirmCancel);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_FALSE(log.contains("ExitLevel"));
}

// Loading the file is enough to fail; the dialog does not have to be pushed or opened. One member
// is taken out of a copy of each dialog's file.
TEST_F(KQSettingsDialogsTest, AMissingRequiredMemberIsFatal) {
    EXPECT_FATAL(
        m_pScene->loadFromFile(fileWithout(KQWorldSettingLayer::kFileName, "m_pNoticeTick")),
        "Miss control!");
    EXPECT_FATAL(m_pScene->loadFromFile(fileWithout(KQSettingLayer::kFileName, "m_pSoundOffIcon")),
                 "Miss control!");
}

}  // namespace
