// The daily login bonus on its demo files: ticks and today's marker by the reward day, taking
// today's reward once and closing after, the rows of a day's rewards, and the missing members.
#include "Classes/View/Dialogs/KQLoginRewardLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginRewardTable.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/WorldMap/KQDailyBonusReceivedLayer.h"
#include "MetaDialogStage.h"
#include "support/Economy/FakeRewardLogic.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// Drives the login bonus dialog over demo scene files and fake reward logics, then reads what its
// named nodes show. The fixture loads both tables and gives reward ids their item lists. A test
// that cares about the day sets rewardDay and todayUsed before it pushes the dialog, since the
// ticks and markers are read straight after the push. Taps at fixed points then lead to the taking
// of the reward, the received panel and the close, which are seen through the journal, the log and
// the dialog stack.
constexpr engine::Point kSelect{100, 120};
constexpr engine::Point kShare{220, 170};

class KQLoginRewardLayerTest : public view_testing::MetaDialogStage {
protected:
    void SetUp() override {
        MetaDialogStage::SetUp();
        open();
        logic = std::dynamic_pointer_cast<testing_support::FakeLoginRewardLogic>(
            runtime->GetLoginRewardLogic());
        // A failed ASSERT leaves SetUp, and gtest then skips the test body, so no test goes on
        // with a null logic.
        ASSERT_NE(logic, nullptr);
        logic->table = std::make_shared<KQLoginRewardTable>();
        ASSERT_TRUE(logic->table->Load("tables/login_reward.json"));
        rewards =
            std::dynamic_pointer_cast<testing_support::FakeRewardLogic>(runtime->GetRewardLogic());
        rewards->table = std::make_shared<KQRewardTable>();
        ASSERT_TRUE(rewards->table->Load("tables/reward.json"));
        // Maps a reward id to the ids of its items. Rewards 3001 to 3004 hold one to four items,
        // which lets the row test pick a length as 3000 plus the count.
        rewards->parts = {{3001, {18}},
                          {3002, {18, 19}},
                          {3003, {18, 19, 20}},
                          {3004, {18, 19, 20, 101}},
                          {3005, {19}}};
    }
    static bool shown(KQCCBDialog* dialog, const std::string& member) {
        return dialog->GetNodeHelper().GetVar(member)->isVisible();
    }
    // Per day: "v" ticked, "*" today's marker, "-" neither.
    static std::string days(KQCCBDialog* dialog) {
        std::string seen;
        for (int day = 1; day <= KQLoginRewardLayer::kDays; ++day) {
            const std::string n = std::to_string(day);
            // The tick is asked first, so a day with both nodes visible reads as "v" and its
            // marker goes unnoticed.
            seen += shown(dialog, "m_pTick" + n) ? "v"
                                                 : (shown(dialog, "m_pTodayNode" + n) ? "*" : "-");
        }
        return seen;
    }
    // Positions come in child order and are cut to whole numbers, so a comparison checks the order
    // of the items as well as their places. An empty container gives an empty list.
    static std::vector<int> xs(engine::Node* container) {
        std::vector<int> seen;
        for (engine::Node* child : container->children()) {
            seen.push_back(static_cast<int>(child->position().x));
        }
        return seen;
    }

    std::shared_ptr<testing_support::FakeLoginRewardLogic> logic;
    std::shared_ptr<testing_support::FakeRewardLogic> rewards;
};

TEST_F(KQLoginRewardLayerTest, TheThirdDayNotTakenTicksTwoMarksTheThirdAndHidesClose) {
    // rewardDay counts from 0: with 2 and today not used, days one and two are ticked and the
    // third carries the marker, "vv*--".
    logic->rewardDay = 2;
    logic->todayUsed = false;
    auto* dialog = push<KQLoginRewardLayer>(KQLoginRewardLayer::kFileName);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(days(dialog), "vv*--");
    EXPECT_FALSE(shown(dialog, "m_pCloseMenu"));
    EXPECT_FALSE(shown(dialog, "m_pGetLayer"));
    EXPECT_EQ(xs(dialog->GetNodeHelper().GetVar("m_pDayNode3")), (std::vector<int>{-100, 0, 100}));
}

TEST_F(KQLoginRewardLayerTest, TheFirstDayAndTheFifthRepeated) {
    logic->todayUsed = false;
    logic->rewardDay = 0;
    auto* dialog = push<KQLoginRewardLayer>(KQLoginRewardLayer::kFileName);
    EXPECT_EQ(days(dialog), "*----");
    // Calling the handler directly keeps the test independent of the close menu, which is hidden
    // while today's reward is not taken.
    dialog->onClose(nullptr);
    frames(kDisappearFrames);
    logic->rewardDay = 4;
    // With today used, the current day is ticked too: days one to four lie before rewardDay 4 and
    // the fifth is today, so all five show "v".
    logic->todayUsed = true;
    dialog = push<KQLoginRewardLayer>(KQLoginRewardLayer::kFileName);
    EXPECT_EQ(days(dialog), "vvvvv");
    EXPECT_TRUE(shown(dialog, "m_pCloseMenu"));
}

TEST_F(KQLoginRewardLayerTest, SelectTakesTodaysRewardOnceAndThenCloses) {
    logic->rewardDay = 1;
    logic->todayUsed = false;
    auto* dialog = push<KQLoginRewardLayer>(KQLoginRewardLayer::kFileName);
    // The same point is tapped twice in this test. The first tap takes the reward and leaves the
    // dialog open with its close menu shown; the second closes it.
    tap(kSelect);
    EXPECT_TRUE(shown(dialog, "m_pGetLayer"));
    EXPECT_TRUE(shown(dialog, "m_pCloseMenu"));
    EXPECT_EQ(xs(dialog->GetNodeHelper().GetVar("m_pGotRewardNode")), (std::vector<int>{-50, 50}));
    // The posted text has a typographic apostrophe in "today’s", and it must stay the same
    // character here and in the dialog for the line to match.
    EXPECT_TRUE(journalHas(
        "KQSocialManager::AutoPostMessage receive daily_bonus Daily Bonus | !NAME have received "
        "gifts from today’s daily bonus! Come to get special gifts for you now! | " +
        runtime->GetConfigText("FB_DAILYBONUS_SHARE_ICON_URL")));
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
    tap(kSelect);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    // Counted over both taps, so the closing tap must not take the reward a second time.
    EXPECT_EQ(std::count(parts->journal->begin(), parts->journal->end(),
                         "KQLoginRewardLogic::ExecuteTodayReward"),
              1);
}

TEST_F(KQLoginRewardLayerTest, TakingTheRewardLetsTheReceivedPanelChooseItsButtonAndAppear) {
    logic->rewardDay = 0;
    logic->todayUsed = false;
    auto* dialog = push<KQLoginRewardLayer>(KQLoginRewardLayer::kFileName);
    // The cast gives null when the file puts another class under this member, and the ASSERT below
    // stops the test before the panel is used.
    auto* panel =
        dynamic_cast<KQDailyBonusReceivedLayer*>(dialog->GetNodeHelper().GetVar("m_pGetLayer"));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetOk(), nullptr);
    ASSERT_NE(panel->GetShare(), nullptr);
    // The file shows OK until the panel chooses; here it chooses share.
    EXPECT_TRUE(panel->GetOk()->isVisible());
    EXPECT_FALSE(panel->GetShare()->isVisible());
    tap(kSelect);
    EXPECT_FALSE(panel->GetOk()->isVisible());
    EXPECT_TRUE(panel->GetShare()->isVisible());
    EXPECT_STREQ(GetRunningCCBAnimation(panel), "Appear");
    // The panel's share button is the dialog's share: a guest gets its logged refusal.
    frames(kAppearFrames);
    // Created after the panel has appeared, just before the tap, so the refusal found below
    // belongs to the share button.
    LogCapture log;
    tap(kShare);
    EXPECT_TRUE(log.contains("KQLoginRewardLayer::onShare: not logged in", 2));
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
}

TEST_F(KQLoginRewardLayerTest, OneToFourRewardsSitInARowCentredOnTheContainer) {
    auto* dialog = push<KQLoginRewardLayer>(KQLoginRewardLayer::kFileName);
    engine::Node* got = dialog->GetNodeHelper().GetVar("m_pGotRewardNode");
    // Neighbours are 100 apart. Two items sit at -50 and 50, three at -100, 0 and 100; a fourth is
    // added on the right at 200 while the first stays at -100.
    const std::vector<std::vector<int>> expected = {
        {0}, {-50, 50}, {-100, 0, 100}, {-100, 0, 100, 200}};
    for (int count = 1; count <= 4; ++count) {
        SCOPED_TRACE(count);
        // The same container is filled four times. As the list must have exactly count entries,
        // each call has to replace the items of the call before: for count 3, reward 3003 leaves
        // three, not six.
        dialog->ShowReward(got, 3000 + count);
        EXPECT_EQ(xs(got), expected[count - 1]);
    }
}

TEST_F(KQLoginRewardLayerTest, ARewardWithoutARowLeavesItsItemOutWithALine) {
    // Item 9999 has no row in the reward table. The list is replaced after SetUp and before the
    // reward is shown.
    rewards->parts[3001] = {18, 9999};
    auto* dialog = push<KQLoginRewardLayer>(KQLoginRewardLayer::kFileName);
    LogCapture log;
    dialog->ShowReward(dialog->GetNodeHelper().GetVar("m_pGotRewardNode"), 3001);
    EXPECT_TRUE(log.contains("No such reward 9999 exist!", 2));
    // The missing item still counts for the layout: the known one stays at -50, its place in a row
    // of two, and does not move to 0.
    EXPECT_EQ(xs(dialog->GetNodeHelper().GetVar("m_pGotRewardNode")), (std::vector<int>{-50}));
}

// The members of a day are numbered, and taking away the one for day four alone is enough to make
// the load fatal.
TEST_F(KQLoginRewardLayerTest, AFileWithoutADaysMemberIsFatal) {
    EXPECT_FATAL(
        m_pScene->loadFromFile(fileWithout(KQLoginRewardLayer::kFileName, "m_pTodayNode4")),
        "Miss control!");
}

TEST_F(KQLoginRewardLayerTest, AFileWithoutTheReceivedPanelIsFatal) {
    EXPECT_FATAL(m_pScene->loadFromFile(fileWithout(KQLoginRewardLayer::kFileName, "m_pGetLayer")),
                 "Miss control!");
}

}  // namespace
