// The profile popup on its demo file: the player's own profile, a friend's with the heart sent
// or still to send, OK sending a heart only to a friend who has none yet, no popup without a
// record, and the missing members.
#include "Classes/View/Dialogs/KQProfileLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/Social/KQSocialUserData.h"
#include "MetaDialogStage.h"
#include "engine/text/SystemFontLabel.h"
#include "support/Fatal.h"
#include "support/Social/FakeSocialUser.h"

namespace {

using testing_support::FakeSocialUser;

// The tests rely on this point hitting the OK button of the demo popup: every tap on it must close
// the popup, whether or not a heart goes out.
constexpr engine::Point kOk{160, 120};

// The player "me" and one friend "ann" are known in two places, as users of the social manager
// (names) and in gameData (levels). The ids must match in both, since a profile draws on the two
// together.
class KQProfileLayerTest : public view_testing::MetaDialogStage {
protected:
    void SetUp() override {
        // Assigned before the base SetUp so that the stage comes up with the same object the tests
        // fill through gameData.
        parts->socialGameData = gameData;
        MetaDialogStage::SetUp();
        open();
        LogInSocial("me");
        parts->socialManager->currentUser = std::make_shared<FakeSocialUser>("me", "Mia");
        parts->socialManager->friends["ann"] = std::make_shared<FakeSocialUser>("ann", "Ann");
        gameData->Init("me", runtime->GetUserData());
        // The records come as an array, and user_level_scores is itself JSON text inside a string,
        // not a nested object. The 5 given here is the level the friend test expects on the label.
        Json::Value friends(Json::arrayValue);
        friends[0]["user_facebook_id"] = "ann";
        friends[0]["user_level_scores"] = R"({"current_level": 5})";
        gameData->UpdateUserScores(friends);
    }
    // The member must be a SystemFontLabel: for another node type the cast gives null and the test
    // crashes instead of reporting a mismatch.
    static std::string text(KQCCBDialog* dialog, const std::string& member) {
        return dynamic_cast<engine::SystemFontLabel*>(dialog->GetNodeHelper().GetVar(member))
            ->string();
    }
    static bool shown(KQCCBDialog* dialog, const std::string& member) {
        return dialog->GetNodeHelper().GetVar(member)->isVisible();
    }
    // Runs the frames of the appearing animation before returning, so that a following tap meets a
    // popup that is fully up. The result may be null when Show refuses the id.
    KQProfileLayer* profile(const std::string& id) {
        KQProfileLayer* dialog = KQProfileLayer::Show(id, nullptr);
        frames(kAppearFrames);
        return dialog;
    }
    bool heartSent() const { return journalHas("KQSocialManager::GiveFriendHeart ann"); }

    // The level logic is fetched through a lambda because this member is built with the fixture,
    // before SetUp has brought up the runtime.
    std::shared_ptr<KQSocialGameDataImpl> gameData = std::make_shared<KQSocialGameDataImpl>(
        [] { return KQGameRuntimeImpl::GetExistingInstance()->GetLevelLogic(); });
};

TEST_F(KQProfileLayerTest, ThePlayersOwnProfileShowsTheChangeNodeAndMoongrassAndSendsNothing) {
    KQProfileLayer* dialog = profile("me");
    ASSERT_NE(dialog, nullptr);
    // Only a friend's id is looked up by name: the player's own id shows no name.
    EXPECT_EQ(text(dialog, "m_pNameLabel"), "");
    EXPECT_TRUE(shown(dialog, "m_pSendNode"));
    EXPECT_FALSE(shown(dialog, "m_pUnSendNode"));
    EXPECT_TRUE(shown(dialog, "m_pChange"));
    EXPECT_TRUE(shown(dialog, "m_pLabelMoongrass"));
    EXPECT_EQ(text(dialog, "m_pTotalStarLabel"),
              "/" + std::to_string(runtime->GetLevelLogic()->GetTotalStarCount()));
    tap(kOk);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_FALSE(journalHas("KQSocialManager::GiveFriendHeart me"));
}

TEST_F(KQProfileLayerTest, AFriendWithoutAHeartGetsOneByOk) {
    KQProfileLayer* dialog = profile("ann");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog, "m_pNameLabel2"), "Ann");
    EXPECT_EQ(text(dialog, "m_pLevelLabel"), runtime->GetLevelShowNameByLevelId(5));
    EXPECT_FALSE(shown(dialog, "m_pSendNode"));
    EXPECT_TRUE(shown(dialog, "m_pUnSendNode"));
    EXPECT_FALSE(shown(dialog, "m_pChange"));
    tap(kOk);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_TRUE(heartSent());
}

TEST_F(KQProfileLayerTest, AFriendWhoGotAHeartThisHalfDayGetsNoOtherOne) {
    // The recording social data only notes the user it is given; the real one keeps it.
    runtime->GetSocialUserData()->KQSocialUserData::SetCurrentUserId("me");
    // Noted before the popup opens, so that ann already counts as served when its nodes are chosen
    // and when OK is tapped.
    runtime->GetSocialUserData()->AddFriendDailySendHeart("ann");
    KQProfileLayer* dialog = profile("ann");
    EXPECT_TRUE(shown(dialog, "m_pSendNode"));
    EXPECT_FALSE(shown(dialog, "m_pUnSendNode"));
    tap(kOk);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_FALSE(heartSent());
}

TEST_F(KQProfileLayerTest, WithoutARecordNothingShows) {
    // "zed" is neither the player nor in the friends' records. The cache is checked as well as the
    // stack, so a popup that was loaded and then dropped would also fail the test.
    EXPECT_EQ(KQProfileLayer::Show("zed", nullptr), nullptr);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_EQ(m_pScene->findCachedDialog(KQProfileLayer::kFileName), nullptr);
}

TEST_F(KQProfileLayerTest, AFileWithoutTheHeartNodeIsFatal) {
    EXPECT_FATAL(m_pScene->loadFromFile(fileWithout(KQProfileLayer::kFileName, "m_pUnSendNode")),
                 "Miss control!");
}

}  // namespace
