// The pre-level dialog on the game runtime and the demo levels: goals and boosters laid out
// between their markers, the boosters offered, play, close and the levels it refuses.

#include "Classes/View/WorldMap/KQStartLevelLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/WorldMap/KQBossStartLayer.h"
#include "LevelFlowDialogStage.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/widgets/ImageMenuItem.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// The file's markers: goals from x 40 to 280 at y 330, boosters from 40 to 280 at y 200.
constexpr float kLeft = 40;
// The distance from 40 to 280. A row of n slots splits it into n equal parts, with a slot in the
// middle of each.
constexpr float kSpan = 240;
constexpr int kAppearFrames = 18;
// After this many frames a closed dialog has played out and left the cache.
constexpr int kDisappearFrames = 12;

// Opens the dialog for a level id and reads its members by the names they have in the scene file.
// Goals and boosters come from the level's file and row, so a test that needs unusual goals
// replaces the level file before it opens the dialog.
class KQStartLevelLayerTest : public view_testing::LevelFlowDialogStage {
protected:
    // InitByLevel comes before the push, as a dialog that refuses its level must not be shown. The
    // frames then take it past its appearing timeline, so its buttons can be used on return.
    KQStartLevelLayer* opened(int32_t levelId) {
        auto* dialog = loadAs<KQStartLevelLayer>(KQStartLevelLayer::kFileName);
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->InitByLevel(levelId));
        runningLayer()->pushDialog(dialog);
        frames(kAppearFrames);
        return dialog;
    }
    static engine::Node* member(KQCCBDialog* dialog, const std::string& name) {
        return dialog->GetNodeHelper().TryGetVar(name);
    }
    // Looks first for a label of that name among the dialog's direct children, and falls back to
    // reading the named node through a label made from it.
    static std::string text(KQCCBDialog* dialog, const std::string& name) {
        for (engine::Node* child : dialog->children()) {
            if (auto* label = dynamic_cast<KQLabel*>(child); label && label->GetName() == name) {
                return label->getString();
            }
        }
        return KQLabel::CreateByNode(member(dialog, name))->getString();
    }
    // Gives the file name of the picture the button shows at this moment, without its folder. For
    // a key without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole key is
    // returned.
    static std::string picture(KQCCBDialog* dialog, int slot) {
        auto* item = dynamic_cast<engine::ImageMenuItem*>(
            member(dialog, "m_pBoostItem" + std::to_string(slot)));
        const std::string key = item->shownPicture()->texture()->key();
        return key.substr(key.rfind('/') + 1);
    }
    std::shared_ptr<KQUserData> user() const { return m_pRuntime->GetUserData(); }
};

// The length of counts doubles as the expected number of goals, and its order is the order of the
// slots.
struct GoalCase {
    int32_t level;
    std::string name;
    std::vector<std::string> counts;
};

TEST_F(KQStartLevelLayerTest, GoalsStandAtOddEighthsQuartersOrHalvesOfTheMarkersSpan) {
    // Level 2 is given four goals by copying level 1, which has two of 25, and adding types 3 and
    // 4 with counts 5 * 3 = 15 and 5 * 4 = 20.
    Json::Value four = levelFileOf(1);
    Json::Value& goals = four["targets"]["collectTargets"];
    for (int type : {3, 4}) {
        Json::Value goal;
        goal["targetType"] = 0;
        goal["type"] = type;
        goal["count"] = 5 * type;
        goals.append(goal);
    }
    replaceLevelFile(2, four);
    // One row for each number of goals from 1 to 4. Level 23 is called "Bonus 22", so the title
    // cannot be made from the id alone.
    const GoalCase cases[] = {{3, "Level 3", {"8"}},
                              {1, "Level 1", {"25", "25"}},
                              {23, "Bonus 22", {"40", "40", "40"}},
                              {2, "Level 2", {"25", "25", "15", "20"}}};
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.level);
        // The dialog of the row before has to go, so that the next level gets a fresh start.
        clearStack();
        KQStartLevelLayer* dialog = opened(c.level);
        const int n = static_cast<int>(c.counts.size());
        EXPECT_EQ(dialog->GetTargetCount(), n);
        EXPECT_EQ(text(dialog, "m_pLevelNumLabel"), c.name);
        EXPECT_TRUE(member(dialog, "m_pTargetNodeParent")->isVisible());
        EXPECT_FALSE(member(dialog, "m_pBossNodeParent")->isVisible());
        for (int i = 0; i < 4; ++i) {
            engine::Node* slot = member(dialog, "m_pTargetNode" + std::to_string(i + 1));
            ASSERT_EQ(slot->isVisible(), i < n) << i;
            if (i < n) {
                // One goal stands at 160, two at 100 and 220, three at 80, 160 and 240, four at
                // 70, 130, 190 and 250.
                EXPECT_FLOAT_EQ(slot->position().x, kLeft + kSpan * (2 * i + 1) / (2 * n)) << i;
                EXPECT_FLOAT_EQ(slot->position().y, 330);
                EXPECT_EQ(text(dialog, "m_pLabelTarget" + std::to_string(i + 1)), c.counts[i]);
            }
        }
    }
}

TEST_F(KQStartLevelLayerTest, TheTwoMovesBoosterIsOfferedOnEveryLevelWhileThePlayerOwnsOne) {
    // Added twice, so the label in the fourth slot must read "2" and not just show that one is
    // owned.
    user()->AddBoostItem(KQBOOST_ITEM_PLUS2_MOVES);
    user()->AddBoostItem(KQBOOST_ITEM_PLUS2_MOVES);
    KQStartLevelLayer* dialog = opened(1);  // boosters "0,0,0,0"
    EXPECT_EQ(dialog->GetBoostCount(), 4);
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        auto* button = dynamic_cast<engine::ImageMenuItem*>(
            member(dialog, "m_pBoostItem" + std::to_string(slot)));
        engine::Node* node = member(dialog, "m_pBoostNode" + std::to_string(slot));
        EXPECT_TRUE(node->isVisible());
        // Four boosters stand at 70, 130, 190 and 250, by the same rule as four goals.
        EXPECT_FLOAT_EQ(node->position().x, kLeft + kSpan * (2 * slot - 1) / 8);
        // The level allows none of the boosters, yet the fourth slot is enabled because the player
        // owns some.
        EXPECT_EQ(button->isEnabled(), slot == 4);
        // The tag counts from 0 while the member names count from 1.
        EXPECT_EQ(button->tag(), slot - 1);
        // Hidden in the first three slots because they are not offered, and in the fourth because
        // the booster is owned.
        EXPECT_FALSE(member(dialog, "m_pBoostCount" + std::to_string(slot))->isVisible());
        EXPECT_EQ(member(dialog, "m_pBoostBuy" + std::to_string(slot))->isVisible(), slot == 4);
        EXPECT_EQ(member(dialog, "m_pBoostCountLabel" + std::to_string(slot))->isVisible(),
                  slot == 4);
    }
    EXPECT_EQ(text(dialog, "m_pBoostCountLabel4"), "2");
    // The markers serve to place the row and are not shown themselves.
    EXPECT_FALSE(member(dialog, "m_pBoostNodeLeft")->isVisible());
    EXPECT_FALSE(member(dialog, "m_pBoostNodeRight")->isVisible());
    EXPECT_EQ(picture(dialog, 1), "boost_item_5move.png");
    EXPECT_EQ(picture(dialog, 2), "item1.png");
    EXPECT_EQ(picture(dialog, 3), "boost_item_boom.png");
    EXPECT_EQ(picture(dialog, 4), "boost_item_2move.png");
}

TEST_F(KQStartLevelLayerTest, ATimeLevelOffersFifteenSecondsInTheFirstSlotAndCountsThem) {
    // The third slot's buy sign below depends on the player starting without a bomb.
    ASSERT_EQ(user()->GetBoostItemCount(KQBOOST_ITEM_BOOMS), 0);
    // Two of one kind and one of the other, so that a count taken from the wrong booster shows up
    // as a different number.
    user()->AddBoostItem(KQBOOST_ITEM_PLUS5_MOVES);
    user()->AddBoostItem(KQBOOST_ITEM_PLUS5_MOVES);
    user()->AddBoostItem(KQBOOST_ITEM_PLUS15_SECONDS);
    KQStartLevelLayer* dialog = opened(4);  // a time level, boosters "1,1,1,0"
    EXPECT_EQ(picture(dialog, 1), "boost_item_15s.png");
    EXPECT_TRUE(member(dialog, "m_pBoostCountLabel1")->isVisible());
    EXPECT_EQ(text(dialog, "m_pBoostCountLabel1"),
              std::to_string(user()->GetBoostItemCount(KQBOOST_ITEM_PLUS15_SECONDS)));
    // The first slot stands for five moves on other levels. On a time level its count has to
    // change along with its picture.
    EXPECT_NE(text(dialog, "m_pBoostCountLabel1"),
              std::to_string(user()->GetBoostItemCount(KQBOOST_ITEM_PLUS5_MOVES)));
    EXPECT_TRUE(member(dialog, "m_pBoostCount3")->isVisible()) << "none owned: the buy sign";
    EXPECT_FALSE(member(dialog, "m_pBoostCountLabel3")->isVisible());
}

TEST_F(KQStartLevelLayerTest, ABoosterNoneOfWhichIsOwnedOpensItsPurchaseAnOwnedOneOnlyClicks) {
    user()->AddBoostItem(KQBOOST_ITEM_BOOMS);
    KQStartLevelLayer* dialog = opened(3);
    dialog->onBoostItemSelected(member(dialog, "m_pBoostItem3"));
    EXPECT_EQ(top(), dialog) << "a bomb is owned";
    EXPECT_TRUE(tracking.heard.empty());

    // The sender here is the buy sign and not the booster's button, and the handler finds the
    // right booster from it too.
    dialog->onBoostItemSelected(member(dialog, "m_pBoostCount1"));
    ASSERT_NE(top(), dialog);
    EXPECT_EQ(top()->className(), "KQPurchaseLayer");
    // The number after the event is the level the dialog was opened for. The tap on the owned bomb
    // has added nothing.
    EXPECT_EQ(tracking.heard, (std::vector<std::string>{"10010 3"}));
}

TEST_F(KQStartLevelLayerTest, PlayStartsTheLevelAndCloseReturnsToTheMap) {
    KQStartLevelLayer* dialog = opened(1);
    dialog->onPlay(nullptr);
    EXPECT_EQ(top(), nullptr);
    ASSERT_NE(m_pRuntime->GetCurrentLevel(), nullptr);
    EXPECT_EQ(m_pRuntime->GetCurrentLevel()->GetLevelId(), 1);
    EXPECT_EQ(tracking.heard, (std::vector<std::string>{"10008 1"}));
    // The closed dialog is kept until its timeline has played, so the cache is looked at after
    // these frames.
    frames(kDisappearFrames);

    EXPECT_EQ(runningLayer()->findCachedDialog(KQStartLevelLayer::kFileName), nullptr)
        << "a closed dialog leaves the cache";
    KQStartLevelLayer* again = opened(1);
    again->onClose(nullptr);
    EXPECT_EQ(top(), nullptr);
    // The list of events is not cleared in between, so it holds the play from the first opening
    // followed by the close from the second.
    EXPECT_EQ(tracking.heard, (std::vector<std::string>{"10008 1", "10009 1"}));
}

TEST_F(KQStartLevelLayerTest, ABossLevelShowsTheBossAndPlayOpensTheBossStart) {
    KQStartLevelLayer* dialog = opened(9);
    EXPECT_TRUE(member(dialog, "m_pBossNodeParent")->isVisible());
    EXPECT_FALSE(member(dialog, "m_pTargetNodeParent")->isVisible());
    dialog->onPlay(nullptr);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->GetFileName(), "BossStartLayer.ccbi");
    EXPECT_EQ(dynamic_cast<const KQBossStartLayer*>(top())->GetLevelId(), 9);
    // For a boss, play leads to one more dialog. The level itself has not started yet, though the
    // play event is already tracked.
    EXPECT_EQ(m_pRuntime->GetCurrentLevel(), nullptr);
    EXPECT_EQ(tracking.heard, (std::vector<std::string>{"10008 9"}));
}

TEST_F(KQStartLevelLayerTest, ABossStartFileOfAnotherClassIsFatalOnPlay) {
    KQStartLevelLayer* dialog = opened(9);
    // A plain dialog is put into the cache under the boss file's name, so that play finds it there
    // in place of the real one.
    KQCCBDialog* other = KQCCBDialog::create();
    other->SetupDialog("BossStartLayer.ccbi", nullptr);
    runningLayer()->setCachedObject(other, "BossStartLayer.ccbi");
    EXPECT_FATAL(dialog->onPlay(nullptr), "BossStartLayer.ccbi is no boss start dialog");
}

TEST_F(KQStartLevelLayerTest, LevelFilesWhoseGoalsCannotBeShownAreRefusedAndNotPushed) {
    struct Refusal {
        const char* name;
        int goals;  // collect goals of type 1
        const char* logged;
    };
    // The two rows lie just outside the allowed range of 1 to 4 goals and fail at different
    // points: without goals the level file does not load, while five goals load and are turned
    // down by the dialog.
    const Refusal refusals[] = {{"none", 0, "Failed to load level file"},
                                {"five", 5, "Target count must be [0, 4]"}};
    // Taken before the file is first replaced, so that both rows start from the unchanged level.
    const Json::Value original = levelFileOf(1);
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        Json::Value level = original;
        Json::Value& goals = level["targets"]["collectTargets"];
        // An explicit empty array, so the row with no goals still has a list in the file, just one
        // without entries.
        goals = Json::Value(Json::arrayValue);
        for (int i = 0; i < refusal.goals; ++i) {
            Json::Value goal;
            goal["targetType"] = 0;
            goal["type"] = 1 + i;
            goal["count"] = 3;
            goals.append(goal);
        }
        replaceLevelFile(1, level);
        LogCapture log;
        // Goes through the view and not through opened(), because it is the view that must drop a
        // refused dialog instead of pushing it.
        m_pView->TryStartLevel(1);
        EXPECT_EQ(top(), nullptr);
        EXPECT_TRUE(log.contains(refusal.logged, 2));
        EXPECT_TRUE(log.contains("level 1 refused by StartLevelLayer.ccbi", 2));
        // A refused dialog must not stay in the cache, where the next attempt would find it half
        // filled.
        EXPECT_EQ(runningLayer()->findCachedDialog("StartLevelLayer.ccbi"), nullptr);
    }
}

TEST_F(KQStartLevelLayerTest, AnIdWithoutARowIsRefused) {
    auto* dialog = loadAs<KQStartLevelLayer>(KQStartLevelLayer::kFileName);
    LogCapture log;
    // An unknown id is answered with false and a log entry, so the caller can go on. The wrong
    // kind of level in the next test ends the program instead.
    EXPECT_FALSE(dialog->InitByLevel(999));
    EXPECT_TRUE(log.contains("no level table entry for level 999", 2));
}

TEST_F(KQStartLevelLayerTest, ALevelKindWithoutAPreLevelDialogIsFatal) {
    // A climber level (type 5) with its climber file: the table routes it elsewhere.
    auto* dialog = loadAs<KQStartLevelLayer>(KQStartLevelLayer::kFileName);
    // The death test runs the call in a child process and matches what that prints as a regular
    // expression. The (.|\n)* part bridges the lines between the assertion and its explanation.
    EXPECT_DEATH(dialog->InitByLevel(24),
                 "Assertion failed: levelEntry->m_LevelType:5(.|\n)*Error: Only normal cow boss "
                 "level goes here!");
}

TEST_F(KQStartLevelLayerTest, AFileWithoutAMandatoryMemberIsFatal) {
    // The class is right but the root has no children, so the first mandatory member cannot be
    // found and the load must stop there.
    const std::string file = writableSceneFile("BrokenStart.ccbi", R"({"format": "scene/1",
        "timelines": [], "root": {"class": "KQStartLevelLayer", "kind": "layer"}})");
    EXPECT_FATAL(runningLayer()->loadFromFile(file), "Miss control!");
}

}  // namespace
