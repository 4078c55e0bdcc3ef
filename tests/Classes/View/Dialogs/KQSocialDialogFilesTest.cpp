// The invitation dialogs and the group share from their demo files: each opens and closes by
// its close button and, where it takes one, the back key, with no error line; and, by a
// manifest of each dialog's required members and of each row file's required parts, a file
// without any one of them ends the process with its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Dialogs/KQBandListShareLayer.h"
#include "Classes/View/Dialogs/KQInviteFriendLayer.h"
#include "SocialDialogStage.h"
#include "engine/scenes/LoaderRegistry.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Social/FakeSocialBand.h"

namespace {

using view_testing::MissingMember;

const view_testing::ClosingDialog kDialogs[] = {
    {"InviteFriend.ccbi", {290, 440}, true},
    {"NewInviteFriend.ccbi", {290, 440}, false},
    {"KQInviteFriendConfirm.ccbi", {220, 160}, false},
    {"InvitedAllFriends.ccbi", {290, 440}, false},
    {"BandListShare.ccbi", {290, 440}, true},
};

class KQSocialDialogFilesTest : public view_testing::SocialDialogStage {
protected:
    void SetUp() override {
        SocialDialogStage::SetUp();
        engine::LoaderRegistry::shared().add("KQBandListShareLayer",
                                             KQBandListShareLayerLoader::loader());
    }
};

class KQSocialDialogsTableTest : public KQSocialDialogFilesTest,
                                 public testing::WithParamInterface<view_testing::ClosingDialog> {};

TEST_P(KQSocialDialogsTableTest, OpensFromItsDemoFileAndClosesByItsCloseButtonAndTheBackKey) {
    friends({{"a", "Ann"}, {"b", "Bob"}}, {"a"});
    testing_support::LogCapture log;
    openAndCloseBothWays(GetParam());
    for (const testing_support::LogLine& line : log.lines()) {
        EXPECT_LT(line.level, 2) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, KQSocialDialogsTableTest, testing::ValuesIn(kDialogs),
                         view_testing::NameByFile());

// Each dialog's required members ("Miss control!").
std::vector<MissingMember> DialogMissingCases() {
    return view_testing::EachMissingMember({
        {"InviteFriend.ccbi", {"m_pInviteScroll", "m_pInviteCountLabel", "m_pInviteWaitForLoad"}},
        {"NewInviteFriend.ccbi",
         {"m_pSelectAll", "m_pFacebookPanel", "m_pFacebookFriendsNotInGameScroll",
          "m_pF8ScrollBarBase", "m_pF8ScrollBar", "m_pRewardNotice", "m_pSelectAllButton",
          "m_pRewardText"}},
        {"KQInviteFriendConfirm.ccbi", {"m_pNameLabel"}},
        {"InvitedAllFriends.ccbi", {"m_pInviteCountLabel"}},
        {"BandListShare.ccbi", {"m_pScroll"}},
    });
}

class KQSocialDialogsMissingTest : public KQSocialDialogFilesTest,
                                   public testing::WithParamInterface<MissingMember> {};

TEST_P(KQSocialDialogsMissingTest, AFileWithoutARequiredMemberIsFatal) {
    EXPECT_FATAL(m_pScene->loadFromFile(fileWithout(GetParam().file, GetParam().member)),
                 "Miss control!");
}

INSTANTIATE_TEST_SUITE_P(Members, KQSocialDialogsMissingTest,
                         testing::ValuesIn(DialogMissingCases()),
                         view_testing::NameByFileAndMember());

// Each row file's parts that must exist, and how a test has a row taken.
std::vector<MissingMember> RowMissingCases() {
    std::vector<MissingMember> cases;
    for (const char* part : {"Photo", "Name", "Invited", "NotInvite", "Send", "Frame"}) {
        cases.push_back({KQInviteFriendLayer::kRowFile, part});
    }
    for (const char* part : {"Photo", "Name", "Back", "Tick"}) {
        cases.push_back({KQBandListShareLayer::kRowFile, part});
    }
    return cases;
}

class KQSocialRowFilesMissingTest : public KQSocialDialogFilesTest,
                                    public testing::WithParamInterface<MissingMember> {
protected:
    // Opens the dialog of the row file and lets it take one row.
    void takeRow(const std::string& file) {
        if (file == KQInviteFriendLayer::kRowFile) {
            friends({{"a", "Ann"}, {"b", "Bob"}}, {"a"});
            m_pScene->pushDialog(KQInviteFriendLayer::kFileName);
            frames(kAppearFrames);
            return;
        }
        auto* dialog = dynamic_cast<KQBandListShareLayer*>(
            m_pScene->pushDialog(KQBandListShareLayer::kFileName));
        frames(kAppearFrames);
        ASSERT_NE(dialog, nullptr);
        parts->socialManager->bandFetches.at(0)(
            {std::make_shared<testing_support::FakeSocialBand>("b", "Band")});
    }
};

TEST_P(KQSocialRowFilesMissingTest, ARowWithoutARequiredPartIsFatal) {
    const MissingMember& c = GetParam();
    EXPECT_FATAL(
        {
            useRowFileWithout(c.file, c.member);
            takeRow(c.file);
        },
        "miss var \"" + c.member + "\"");
}

INSTANTIATE_TEST_SUITE_P(Parts, KQSocialRowFilesMissingTest, testing::ValuesIn(RowMissingCases()),
                         view_testing::NameByFileAndMember());

}  // namespace
