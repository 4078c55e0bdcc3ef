// The share dialogs on their demo files: the congratulation's titles and texts by share type,
// its share that completes after another dialog covered it, and the beaten-friend dialog's
// sides, description, story and the request to the beaten friends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Dialogs/KQBeatFriendLayer.h"
#include "Classes/View/Dialogs/KQCongratulationLayer.h"
#include "Classes/View/Dialogs/KQRateLayer.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "MetaDialogStage.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/text/SystemFontLabel.h"
#include "support/Fatal.h"
#include "support/Social/FakeSocialUser.h"

namespace {

using testing_support::FakeSocialUser;

constexpr engine::Point kShare{220, 120};
constexpr engine::Point kOk{160, 120};
constexpr engine::Point kCloseItem{290, 400};

class KQShareDialogsTest : public view_testing::MetaDialogStage {
protected:
    void SetUp() override {
        MetaDialogStage::SetUp();
        open();
        // Tests compare the tracked ids as whole lists, so what opening the scene may have tracked
        // is dropped first.
        m_kTracked.ids.clear();
    }
    // The member has to be a system font label. For another kind of node the cast gives null,
    // which is used unchecked.
    static std::string text(KQCCBDialog* dialog, const std::string& member) {
        return dynamic_cast<engine::SystemFontLabel*>(dialog->GetNodeHelper().GetVar(member))
            ->string();
    }
    static bool shown(KQCCBDialog* dialog, const std::string& member) {
        return dialog->GetNodeHelper().GetVar(member)->isVisible();
    }
    // The dialog is opened through the view manager, as in the game, with "T" as the label text
    // and "post" as the message to share. The result is null when the top dialog is not a
    // congratulation, and the appear frames have run by the time a test taps.
    KQCongratulationLayer* congratulate(int32_t type) {
        KQViewManagerImpl::GetInstance()->ShowRewardShareAndContinue(type, "T", "post");
        auto* dialog = dynamic_cast<KQCongratulationLayer*>(m_pScene->getTopDialog());
        frames(kAppearFrames);
        return dialog;
    }
    // The player "me" (Mia) and the friends "ann" (Ann), "bob" and "cid".
    void friends() {
        // Call this before showing the beaten-friend dialog, which fails on a missing user or on a
        // friend who is not in this map. The map's keys are the ids passed to Show, while the
        // names are what its labels display.
        LogInSocial("me");
        parts->socialManager->currentUser = std::make_shared<FakeSocialUser>("me", "Mia");
        for (const auto& [id, name] :
             {std::pair<const char*, const char*>{"ann", "Ann"}, {"bob", "Bob"}, {"cid", "Cid"}}) {
            parts->socialManager->friends[id] = std::make_shared<FakeSocialUser>(id, name);
        }
    }
};

// One row of the table below. An empty title means that none of the three is visible, and a label
// that the type leaves alone keeps the text of the demo file.
struct ShareCase {
    const char* name;
    int32_t type;
    // The title shown, and the three labels: balloon reward, tournament cleared, rank.
    const char* title;
    std::vector<std::string> labels;
};

// Deriving from the plain fixture gives the parameterized test the same open scene and helpers.
class KQCongratulationTypeTest : public KQShareDialogsTest,
                                 public testing::WithParamInterface<ShareCase> {};

TEST_P(KQCongratulationTypeTest, OnlyTheTypesTitleShowsAndItsLabelsTakeTheText) {
    KQCongratulationLayer* dialog = congratulate(GetParam().type);
    ASSERT_NE(dialog, nullptr);
    for (const char* title : {"m_pBalloonEventRank", "m_pWeekEventClear", "m_pWeekEventRank"}) {
        // Visibility is compared with whether this is the expected title, so the loop also catches
        // a second title left showing. For the empty title the three have to be hidden.
        EXPECT_EQ(shown(dialog, title), std::string(title) == GetParam().title) << title;
    }
    EXPECT_EQ((std::vector<std::string>{text(dialog, "m_pBalloonRewardLabel"),
                                        text(dialog, "m_pWeekEventClearLabel"),
                                        text(dialog, "m_pWeekEventRankLabel")}),
              GetParam().labels);
    EXPECT_TRUE(shown(dialog, "m_pShare"));
    EXPECT_FALSE(shown(dialog, "m_pOk"));
}

// The table shows that a type fills its own label and the ones after it. Type 0 writes "T" to the
// three, type 1 leaves "balloon" in the first, type 2 also leaves "clear" in the second, and type
// 5 writes none. The names at the end become part of the test names, so gtest needs them to be
// unique and valid there.
INSTANTIATE_TEST_SUITE_P(
    Types, KQCongratulationTypeTest,
    testing::Values(ShareCase{"BalloonRank", 0, "m_pBalloonEventRank", {"T", "T", "T"}},
                    ShareCase{"WeekEventClear", 1, "m_pWeekEventClear", {"balloon", "T", "T"}},
                    ShareCase{"WeekEventRank", 2, "m_pWeekEventRank", {"balloon", "clear", "T"}},
                    ShareCase{"Other", 5, "", {"balloon", "clear", "rank"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(KQShareDialogsTest, TheBackKeyClosesTheCongratulationAndTracksItsType) {
    congratulate(2);
    engine::keys().pressBack();
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    // Closing by the back key still records the event, together with the share type the dialog was
    // opened with, here 2.
    EXPECT_EQ(m_kTracked.ids, (std::vector<int>{10041}));
    EXPECT_EQ(m_kTracked.shareTypes, (std::vector<int>{2}));
}

TEST_F(KQShareDialogsTest, ASharePostThatCompletesUnderAnotherDialogClosesOnlyTheCongratulation) {
    KQCongratulationLayer* dialog = congratulate(0);
    tap(kShare);
    // The posted title belongs to type 0, the message is the one given to congratulate, and the
    // icon address is read from the config instead of being repeated here.
    EXPECT_TRUE(
        journalHas("KQSocialManager::PostGameMessage Rank Reward of Balloon Event | post | " +
                   runtime->GetConfigText("FB_DAILYEVENT_RANK_REWARD_SHARE_ICON_URL")));
    EXPECT_EQ(m_kTracked.shareTypes, (std::vector<int>{0}));
    EXPECT_EQ(m_pScene->getTopDialog(), dialog) << "it closes when the post completes";
    KQCCBDialog* cover = m_pScene->pushDialog(KQRateLayer::kFileName);
    // The completion is called with false, and the dialog still closes. It has to remove itself
    // from below the cover, not pop whatever is on top.
    parts->socialManager->postCompletions.front()(false);
    EXPECT_EQ(m_pScene->getDialogStack(), (std::vector<KQCCBDialog*>{cover}));
    // The transaction count is back at 0, so the flow that waited for the congratulation has ended
    // even though it closed from under another dialog.
    EXPECT_EQ(KQViewManagerImpl::GetInstance()->GetTransactionCount(), 0);
}

TEST_F(KQShareDialogsTest, ACongratulationFileWithoutARankLabelIsFatalByItsName) {
    // The check runs while the file is loaded, so no share has to be started to reach it.
    EXPECT_FATAL(m_pScene->loadFromFile(
                     fileWithout(KQCongratulationLayer::kFileName, "m_pWeekEventRankLabel")),
                 "m_pWeekEventRankLabel must be valid!");
}

TEST_F(KQShareDialogsTest, OneBeatenFriendIsNamedAndTheStoryIsSingular) {
    friends();
    // A level has to be running, because the story names it by its shown id and takes its picture.
    ASSERT_TRUE(runtime->StartLevelByID(1));
    const std::string level = runtime->GetCurrentLevel()->GetLevelShowIDStr();
    // The friend's rank is not passed in: it is the player's rank plus one, so 3 gives 4 on the
    // other side. Scores are grouped by thousands, so 12345 reads "12,345".
    KQBeatFriendLayer* dialog = KQBeatFriendLayer::Show({"ann"}, 3, 12345, 12000, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog, "m_pName1Label"), "Mia");
    EXPECT_EQ(text(dialog, "m_pRank1Label"), "3");
    EXPECT_EQ(text(dialog, "m_pScore1Label"), "12,345");
    EXPECT_EQ(text(dialog, "m_pName2Label"), "Ann");
    EXPECT_EQ(text(dialog, "m_pRank2Label"), "4");
    EXPECT_EQ(text(dialog, "m_pScore2Label"), "12,000");
    EXPECT_EQ(text(dialog, "m_pDescLabel"), "You beat Ann");
    // The story is posted by Show itself, before a button is pressed. One friend gives "1 friend",
    // and "!NAME" goes to the network as it stands, not replaced by the player's name.
    EXPECT_TRUE(journalHas("KQSocialManager::AutoPostMessage beat friend " + level +
                           " | !NAME just beat 1 friend on " + level + "! | " +
                           runtime->GetConfigText("LEVEL_ICON_URL") + "level_1.jpg"));
}

TEST_F(KQShareDialogsTest, ThreeBeatenFriendsCountTheTwoMoreAndOkTellsThemAll) {
    friends();
    ASSERT_TRUE(runtime->StartLevelByID(1));
    KQBeatFriendLayer* dialog = KQBeatFriendLayer::Show({"ann", "bob", "cid"}, 1, 10, 9, nullptr);
    // The first friend is named and the rest are counted, so three ids give Ann and 3 - 1 = 2
    // more.
    EXPECT_EQ(text(dialog, "m_pDescLabel"), "You beat\nAnn\nand 2 more friends");
    frames(kAppearFrames);
    tap(kOk);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    // The request lists the three ids, not just the named one. Its score comes from the current
    // level's result and not from the 10 passed to Show, which serves the display.
    EXPECT_TRUE(journalHas(
        "KQSocialManager::BeatFriend " + runtime->GetCurrentLevel()->GetLevelShowIDStr() + " " +
        std::to_string(runtime->GetCurrentLevel()->GetLevelResult().iScore) + " ann bob cid"));
    EXPECT_EQ(m_kTracked.ids, (std::vector<int>{10033}));
}

TEST_F(KQShareDialogsTest, TheBeatenFriendDialogsFatalPaths) {
    friends();
    // The list must hold at least one id, and the id must belong to a known friend; "zed" is not
    // among those made by friends().
    EXPECT_FATAL(KQBeatFriendLayer::Show({}, 1, 10, 9, nullptr), "No friend!");
    EXPECT_FATAL(KQBeatFriendLayer::Show({"zed"}, 1, 10, 9, nullptr), "Friend is null");
    EXPECT_FATAL(m_pScene->loadFromFile(fileWithout(KQBeatFriendLayer::kFileName, "m_pDescLabel")),
                 "Miss control!");
    // No level was started in this test. Show gets by without one, but OK needs it for the request
    // and fails.
    KQBeatFriendLayer* dialog = KQBeatFriendLayer::Show({"ann"}, 1, 10, 9, nullptr);
    frames(kAppearFrames);
    EXPECT_FATAL(dialog->onOK(nullptr), "current level is null");
    // The user is removed last, since the successful Show above needs one.
    parts->socialManager->currentUser = nullptr;
    EXPECT_FATAL(KQBeatFriendLayer::Show({"ann"}, 1, 10, 9, nullptr), "User is null");
}

}  // namespace
