// The game's welcome-back dialog: its layouts of one to three reward parts, the grant, the
// ways it closes, its reuse from the scene's cache and the deep link that opens it.
#include "Classes/View/Dialogs/KQWelcomeBackLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkManager.h"
#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkWelcomeBack.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/Widgets/KQCCBItem.h"
#include "DialogStage.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/scenes/LoaderRegistry.h"
#include "support/CallJournal.h"
#include "support/Economy/FakeRewardLogic.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::CallJournal;
using testing_support::LogCapture;

// Where the game's file puts its controls and icons.
constexpr engine::Point kOkButton{160, 120};
constexpr engine::Point kCloseItem{290, 390};
constexpr float kFileX[] = {80, 160, 240};
constexpr float kIconY = 250;
// Both counts are at 60 frames a second: 0.3 * 60 = 18 and 0.2 * 60 = 12. A tap closes the dialog
// once all 18 frames have run.
constexpr int kAppearFrames = 18;     // 0.3 s
constexpr int kDisappearFrames = 12;  // 0.2 s
// Shows up as the closing " 7" of each expected grant line and as the 7 in the link "2/7", so
// those literals must change with it.
constexpr int32_t kCampaign = 7;

// Each row has a count of its own (5, 40, 1, 2), so the number read from an icon tells which
// reward it shows.
constexpr const char* kRewardTable = R"({"objects": [
    {"reward_id": 601, "target": "user_crystal", "target_name": "crystal", "target_count": 5},
    {"reward_id": 602, "target": "user_fruit", "target_name": "fruit", "target_count": 40},
    {"reward_id": 603, "target": "user_life", "target_name": "life", "target_count": 1},
    {"reward_id": 604, "target": "user_moongrass", "target_name": "moongrass",
     "target_count": 2}]})";

// Runs the dialog against a fake reward logic that supplies the parts of a reward and journals the
// calls it gets. The tests read the outcome from the icons and from that journal.
class KQWelcomeBackLayerTest : public view_testing::DialogStage {
protected:
    void SetUp() override {
        m_mPackageEntries = {{"tables/reward.json", kRewardTable}};
        DialogStage::SetUp();
        engine::LoaderRegistry& loaders = engine::LoaderRegistry::shared();
        loaders.add("KQWelcomeBackLayer", KQWelcomeBackLayerLoader::loader());
        loaders.add("KQCCBItem", KQCCBItemLoader::loader());
        for (const char* file :
             {KQWelcomeBackLayer::kFileName, "RewardItem.ccbi", "ui/close.png"}) {
            copyGameAsset(file);
        }
        rewardLogic->table = std::make_shared<KQRewardTable>();
        rewardLogic->table->Load("tables/reward.json");
        // The ids 550 to 552 cover one to three parts, 553 has one part more than there are icons,
        // and 554 names 699, which has no row in the table.
        rewardLogic->parts = {{550, {601}},
                              {551, {601, 602}},
                              {552, {601, 602, 603}},
                              {553, {601, 602, 603, 604}},
                              {554, {601, 699}}};
        // The fixture keeps its own reference, so the journal can still be read after a test takes
        // the logic away from the runtime.
        m_pRuntime->runtime->rewardLogic = rewardLogic;
    }

    // Runs the whole appearing time after Show, so that the next tap gets past the gate that holds
    // the dialog open until then.
    KQWelcomeBackLayer* shown(int32_t rewardId) {
        KQWelcomeBackLayer* dialog = KQWelcomeBackLayer::Show(rewardId, kCampaign);
        frames(kAppearFrames);
        return dialog;
    }
    // "-" for a hidden icon, else the count shown at its x: "5@120".
    static std::vector<std::string> icons(const KQWelcomeBackLayer& dialog) {
        std::vector<std::string> seen;
        // Hidden icons are checked for their y too and still take a place in the result, which
        // keeps the position in the list equal to the icon's index.
        for (std::size_t index = 0; index < KQWelcomeBackLayer::kRewardCount; ++index) {
            const KQCCBItem* icon = dialog.GetReward(index);
            EXPECT_FLOAT_EQ(icon->position().y, kIconY) << "icon " << index + 1 << " keeps its y";
            seen.push_back(icon->isVisible()
                               ? icon->GetCount(icon->getType())->getString() + "@" +
                                     std::to_string(static_cast<int>(icon->position().x))
                               : "-");
        }
        return seen;
    }
    // Keeps just the journal lines that start with the grant call's name, so that other calls to
    // the reward logic don't disturb the comparison.
    CallJournal grants() const {
        CallJournal granted;
        for (const std::string& call : *rewardLogic->journal) {
            if (call.starts_with("KQRewardLogic::Execute")) {
                granted.push_back(call);
            }
        }
        return granted;
    }

    std::shared_ptr<testing_support::FakeRewardLogic> rewardLogic =
        std::make_shared<testing_support::FakeRewardLogic>();
};

struct LayoutCase {
    const char* name;
    int32_t rewardId;
    std::vector<std::string> icons;
};

class KQWelcomeBackLayoutTest : public KQWelcomeBackLayerTest,
                                public testing::WithParamInterface<LayoutCase> {};

// No frame runs between Show and the checks, so layout and grant must both be finished when Show
// returns. Comparing the whole list of grants also rules out a second one.
TEST_P(KQWelcomeBackLayoutTest, EachPartCountHasItsIconsAndTheRewardIsGrantedOnce) {
    KQWelcomeBackLayer* dialog = KQWelcomeBackLayer::Show(GetParam().rewardId, kCampaign);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(m_pStack->getTopDialog(), dialog);
    EXPECT_EQ(icons(*dialog), GetParam().icons);
    EXPECT_EQ(grants(), (CallJournal{"KQRewardLogic::ExecuteCampaignRewardAndPopUp " +
                                     std::to_string(GetParam().rewardId) + " 7"}));
}

// Two parts leave the middle icon hidden and put the outer ones at (80 + 160) / 2 = 120 and (160 +
// 240) / 2 = 200. Reward 554 counts as two parts although 699 has no row, so its first icon goes
// to 120 and the others stay hidden.
INSTANTIATE_TEST_SUITE_P(
    Parts, KQWelcomeBackLayoutTest,
    testing::Values(LayoutCase{"One", 550, {"-", "5@160", "-"}},
                    // Halfway between the middle icon's x and each outer icon's own.
                    LayoutCase{"Two", 551, {"5@120", "-", "40@200"}},
                    LayoutCase{"Three", 552, {"5@80", "40@160", "1@240"}},
                    LayoutCase{"PartWithoutRow", 554, {"5@120", "-", "-"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Four parts (553) and an id the fake was given no parts for (999) end in the same error, yet Show
// still returns a dialog, with its icons hidden.
TEST_F(KQWelcomeBackLayerTest, AnyOtherPartCountShowsAndGrantsNothing) {
    for (int32_t rewardId : {553, 999}) {
        SCOPED_TRACE(rewardId);
        LogCapture log;
        KQWelcomeBackLayer* dialog = KQWelcomeBackLayer::Show(rewardId, kCampaign);
        EXPECT_EQ(icons(*dialog), (std::vector<std::string>{"-", "-", "-"}));
        EXPECT_TRUE(grants().empty());
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().back(),
                  (testing_support::LogLine{
                      2, "KQWelcomeBackLayer::SetReward: Incorrect Rewards Count"}));
        // Both iterators must come from one container, so the lines are held in a local instead of
        // calling lines() twice.
        const std::vector<testing_support::LogLine> lines = log.lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const auto& line) { return line.level > 0; }),
                  1);
        frames(kAppearFrames);
        view_testing::Tap(kOkButton);
        frames(kDisappearFrames);
    }
}

TEST_F(KQWelcomeBackLayerTest, WithoutARewardLogicTheReusedDialogShowsNothingStale) {
    // Leaves two icons visible and moved in the cached dialog, so the second Show has something
    // stale to clear.
    shown(551);
    view_testing::Tap(kOkButton);
    frames(kDisappearFrames);
    m_pRuntime->runtime->rewardLogic = nullptr;
    LogCapture log;
    KQWelcomeBackLayer* dialog = KQWelcomeBackLayer::Show(551, kCampaign);
    EXPECT_EQ(icons(*dialog), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_TRUE(log.contains("KQWelcomeBackLayer::SetReward: no reward logic for reward 551", 2));
}

struct CloseCase {
    const char* name;
    engine::Point press;
};

class KQWelcomeBackCloseTest : public KQWelcomeBackLayerTest,
                               public testing::WithParamInterface<CloseCase> {};

// The dialog pointer stays usable after the pop because the cache still holds the dialog, which
// the last checks rely on.
TEST_P(KQWelcomeBackCloseTest, OkAndCloseOnlyPopTheDialogWhichStaysCached) {
    KQWelcomeBackLayer* dialog = KQWelcomeBackLayer::Show(551, kCampaign);
    // Stops at frame 17 of 18, where the gate must still hold; the single frame run below
    // completes the time.
    frames(kAppearFrames - 1);
    view_testing::Tap(GetParam().press);
    engine::keys().pressBack();
    EXPECT_EQ(m_pStack->getTopDialog(), dialog) << "neither the gate nor the back key let it go";

    frames(1);
    view_testing::Tap(GetParam().press);
    EXPECT_EQ(m_pStack->getTopDialog(), nullptr);
    // Two entries for two taps: the early one clicked though it closed nothing, and the back key
    // added none.
    EXPECT_EQ(m_pIntro->heard, (CallJournal{"PressButton ", "PressButton "}))
        << "the click comes before the gate";
    frames(kDisappearFrames);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(m_pStack->findCachedDialog(KQWelcomeBackLayer::kFileName), dialog);
    EXPECT_EQ(grants().size(), 1u) << "closing grants nothing more";
}

INSTANTIATE_TEST_SUITE_P(Ways, KQWelcomeBackCloseTest,
                         testing::Values(CloseCase{"Ok", kOkButton},
                                         CloseCase{"Close", kCloseItem}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(KQWelcomeBackLayerTest, TheCachedDialogIsLaidOutAfreshAtEachShow) {
    KQWelcomeBackLayer* first = shown(551);
    view_testing::Tap(kOkButton);
    frames(kDisappearFrames);

    KQWelcomeBackLayer* again = shown(551);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->isVisible());
    // Starting from the last places would give (120 + 160) / 2 = 140 and (160 + 200) / 2 = 180
    // instead.
    EXPECT_EQ(icons(*again), (std::vector<std::string>{"5@120", "-", "40@200"}))
        << "moved from the file's places, not from the last ones";
    view_testing::Tap(kCloseItem);
    frames(kDisappearFrames);

    EXPECT_EQ(icons(*shown(552)), (std::vector<std::string>{"5@80", "40@160", "1@240"}));
    // The grant belongs to the Show call, not to the creation of the dialog, so a reused dialog
    // grants again.
    EXPECT_EQ(grants(), (CallJournal{"KQRewardLogic::ExecuteCampaignRewardAndPopUp 551 7",
                                     "KQRewardLogic::ExecuteCampaignRewardAndPopUp 551 7",
                                     "KQRewardLogic::ExecuteCampaignRewardAndPopUp 552 7"}));
}

TEST_F(KQWelcomeBackLayerTest, WithoutARunningSceneNothingShowsAndOneLineSaysSo) {
    leave();
    LogCapture log;
    EXPECT_EQ(KQWelcomeBackLayer::Show(551, kCampaign), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, 2);
    EXPECT_TRUE(log.contains(KQWelcomeBackLayer::kFileName));
    EXPECT_TRUE(grants().empty());
}

TEST_F(KQWelcomeBackLayerTest, AFileWithoutEveryRewardIconIsFatal) {
    std::ifstream file(KQ_DEMO_ASSET_ROOT "/WelcomeBack.ccbi");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find(R"("name": "Reward3")");
    ASSERT_NE(at, std::string::npos);
    // The 17 is the length of the searched text, quotes included, and must follow it if it
    // changes. The rename leaves the dialog without its third icon.
    text.replace(at, 17, R"("name": "Reward4")");
    sceneFile(KQWelcomeBackLayer::kFileName, text);
    EXPECT_FATAL(KQWelcomeBackLayer::Show(551, kCampaign), "Miss control!");
}

TEST_F(KQWelcomeBackLayerTest, AWelcomeBackLinkOpensTheDialogWithItsRewardAndCampaign) {
    testing_support::MemoryStore settingsStore;
    m_pRuntime->runtime->setting = KQSetting::Create();
    m_pRuntime->runtime->setting->Init(&settingsStore);
    m_pRuntime->runtime->userInited = true;
    KQDeepLinkWelcomeBack::SetDialogPresenter(&KQWelcomeBackLayer::Show);

    // The second number is the campaign. The first isn't the reward id itself: 2 leads to reward
    // 551, as the grant below shows.
    EXPECT_TRUE(KQDeepLinkManager::getInstance()->initialize("welcome_back", "2/7"));
    auto* dialog = dynamic_cast<KQWelcomeBackLayer*>(m_pStack->getTopDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetFileName(), KQWelcomeBackLayer::kFileName);
    EXPECT_EQ(icons(*dialog), (std::vector<std::string>{"5@120", "-", "40@200"}));
    EXPECT_EQ(grants(), (CallJournal{"KQRewardLogic::ExecuteCampaignRewardAndPopUp 551 7"}));
    EXPECT_EQ(m_pRuntime->runtime->setting->GetDeepLinkType(), "") << "the link has run";
}

}  // namespace
