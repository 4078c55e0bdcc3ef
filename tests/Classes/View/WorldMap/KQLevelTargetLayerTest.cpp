// The goals' banner of a level start on the game's own scene file: its slots placed between
// the markers, the boss's weapons without counts, climber levels untouched, refused level
// files and the fatal missing member.
#include "Classes/View/WorldMap/KQLevelTargetLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/View/Framework/KQLabel.h"
#include "DialogStage.h"
#include "engine/FileUtils.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// Checks how a level's goals are laid out on the banner. Small level data, either a list of
// collect goals or a boss with a set of weapons, goes through InitByLevel, and the slots'
// positions, visibility and label texts are then read back from the nodes by name. One layer takes
// several levels in turn, so each call must also undo what the previous one showed, unless it
// refuses the level. The scene file is copied and the class registered in SetUp, before any load.
constexpr const char* kFile = KQLevelTargetLayer::kFileName;
// The markers of the game's file.
constexpr float kLeft = 40;
constexpr float kRight = 280;

// Gives the goals the counts 10, 20, 30 and so on in list order, so a label shows which goal
// landed in its slot. An empty list makes a level without goals.
KQLevelData CollectLevel(const std::vector<KQOBJECT_TYPE>& types) {
    KQLevelData data;
    for (size_t i = 0; i < types.size(); ++i) {
        data.SyncTargetToLevelData(types[i], static_cast<int32_t>(10 * (i + 1)), false);
    }
    return data;
}

// A level of game type 2 with its weapons in a set, which sorts them and drops duplicates: {5, 2}
// is read back as 2, 5. An empty set still leaves a boss target, only without weapons.
KQLevelData BossLevel(const std::set<KQOBJECT_TYPE>& weapons) {
    KQLevelData data;
    data.m_iGameType = 2;
    data.m_LevelTargets.m_pBossTarget = std::make_shared<KQBossTargetData>();
    data.m_LevelTargets.m_pBossTarget->m_setWeapons = weapons;
    return data;
}

class KQLevelTargetLayerTest : public view_testing::DialogStage {
protected:
    // The base stage comes first, since the class and the file are added to what it sets up.
    // Without the registration the file's root would not be built as a KQLevelTargetLayer, and
    // loaded() would give null.
    void SetUp() override {
        DialogStage::SetUp();
        registerDialogClass<KQLevelTargetLayer>("KQLevelTargetLayer");
        copyGameAsset(kFile);
    }

    KQLevelTargetLayer* loaded(const std::string& file = kFile) {
        return dynamic_cast<KQLevelTargetLayer*>(load(file));
    }
    // Slots are counted from 0 here and from 1 in the file: slot 0 is m_pTargetNode1.
    static engine::Node* slot(KQLevelTargetLayer* layer, int i) {
        return layer->GetNodeHelper().GetVar("m_pTargetNode" + std::to_string(i + 1));
    }
    static engine::Node* label(KQLevelTargetLayer* layer, int i) {
        return layer->GetNodeHelper().GetVar("m_pLabelTarget" + std::to_string(i + 1));
    }
    static std::string labelText(KQLevelTargetLayer* layer, int i) {
        // Wraps the bare node as a label to read its text; the Rc holds the wrapper until the text
        // has been copied out.
        engine::Rc<KQLabel> text(KQLabel::CreateByNode(label(layer, i)));
        return text->getString();
    }
};

TEST_F(KQLevelTargetLayerTest, LoadsHiddenAndSharesTheSpanBetweenTheMarkers) {
    KQLevelTargetLayer* layer = loaded();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isVisible());

    ASSERT_TRUE(layer->InitByLevel(CollectLevel({3})));
    // A single goal stands in the middle, at (40 + 280) / 2 = 160.
    EXPECT_FLOAT_EQ(slot(layer, 0)->position().x, (kLeft + kRight) / 2);

    ASSERT_TRUE(layer->InitByLevel(CollectLevel({1, 2, 3, 4})));
    const float span = kRight - kLeft;
    // Each goal gets an equal share of the span and stands in the middle of it. With four goals
    // over 240 units the middles lie at 1, 3, 5 and 7 eighths, which is 70, 130, 190 and 250.
    const float eighths[] = {1, 3, 5, 7};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(slot(layer, i)->isVisible()) << i;
        EXPECT_FLOAT_EQ(slot(layer, i)->position().x, kLeft + span * eighths[i] / 8) << i;
        EXPECT_TRUE(label(layer, i)->isVisible()) << i;
        EXPECT_EQ(labelText(layer, i), std::to_string(10 * (i + 1))) << i;
    }

    // Fewer goals hide the slots past them.
    ASSERT_TRUE(layer->InitByLevel(CollectLevel({1, 2})));
    EXPECT_TRUE(slot(layer, 1)->isVisible());
    EXPECT_FALSE(slot(layer, 2)->isVisible());
    EXPECT_FALSE(slot(layer, 3)->isVisible());
    EXPECT_EQ(layer->GetTargetCount(), 2);
}

TEST_F(KQLevelTargetLayerTest, ABossLevelShowsItsWeaponsInTypeOrderWithoutCounts) {
    KQLevelTargetLayer* layer = loaded();
    ASSERT_TRUE(layer->InitByLevel(BossLevel({5, 2})));
    EXPECT_EQ(layer->GetTargetCount(), 2);
    // Two weapons share the span as two goals would: the first stands a quarter of the way along,
    // at 40 + 240 / 4 = 100.
    EXPECT_FLOAT_EQ(slot(layer, 0)->position().x, kLeft + (kRight - kLeft) / 4);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(slot(layer, i)->isVisible()) << i;
        EXPECT_FALSE(label(layer, i)->isVisible()) << i;
    }
    EXPECT_FALSE(slot(layer, 2)->isVisible());
}

TEST_F(KQLevelTargetLayerTest, AClimberLevelChangesNothing) {
    KQLevelTargetLayer* layer = loaded();
    engine::Node* parent = layer->GetNodeHelper().GetVar("m_pTargetNodeParent");
    // Hidden by hand first, so that a call which touched the slots' parent would give itself away
    // by showing it again.
    parent->setVisible(false);
    KQLevelData climber = CollectLevel({1});
    climber.m_iGameType = 5;
    // Accepted, not refused: the result is true although the goal in the data is ignored and the
    // count stays 0.
    EXPECT_TRUE(layer->InitByLevel(climber));
    EXPECT_FALSE(parent->isVisible());
    EXPECT_EQ(layer->GetTargetCount(), 0);
}

// Level files also come from the server: a bad one is refused with a logged error and the
// slots keep what they showed.
TEST_F(KQLevelTargetLayerTest, ALevelWithoutGoalsWithMoreThanFourOrANonCollectGoalIsRefused) {
    KQLevelTargetLayer* layer = loaded();
    // Gives the slots something to keep: two goals, so slot 1 is visible and slot 2 hidden. The
    // checks after each refusal look for exactly this.
    ASSERT_TRUE(layer->InitByLevel(CollectLevel({1, 2})));
    KQLevelData notCollect = CollectLevel({1});
    // Makes two goals, a number within the limit, so this level can be refused only for the kind
    // of its second goal.
    notCollect.m_LevelTargets.m_aTargets.push_back(std::make_shared<KQBossTargetData>());
    const struct {
        const char* name;
        KQLevelData level;
        const char* message;
    } cases[] = {
        {"no goal", CollectLevel({}), "Target count must be [0, 4]"},
        {"five goals", CollectLevel({1, 2, 3, 4, 5}), "Target count must be [0, 4]"},
        {"boss without weapons", BossLevel({}), "Target count must be [0, 4]"},
        {"boss with five weapons", BossLevel({1, 2, 3, 4, 5}), "Target count must be [0, 4]"},
        {"a boss goal among collect goals", notCollect, "Should be Collect target"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that a message logged by an earlier one cannot satisfy
        // the check.
        LogCapture log;
        EXPECT_FALSE(layer->InitByLevel(c.level)) << c.name;
        EXPECT_TRUE(log.contains(c.message)) << c.name;
        EXPECT_EQ(layer->GetTargetCount(), 2) << c.name;
        EXPECT_TRUE(slot(layer, 1)->isVisible()) << c.name;
        EXPECT_FALSE(slot(layer, 2)->isVisible()) << c.name;
    }
}

TEST_F(KQLevelTargetLayerTest, AFileWithoutAMemberIsFatal) {
    for (const char* member : {"m_pTargetNodeParent", "m_pTargetNode3", "m_pSpriteTarget4",
                               "m_pLabelTarget1", "m_pTargetNodeLeft", "m_pTargetNodeRight"}) {
        // Read anew in each pass, so that exactly one member is missing at a time.
        std::string text = *engine::FileUtils::shared().readAll(kFile);
        // The closing quote is part of the pattern, so only the whole name matches and no longer
        // name that begins the same way.
        const std::string name = std::string("\"name\": \"") + member + "\"";
        const size_t at = text.find(name);
        // Without this a name the file does not hold would leave the text unbroken, and the test
        // would prove nothing about that member.
        ASSERT_NE(at, std::string::npos) << member;
        text.replace(at, name.size(), "\"name\": \"gone\"");
        sceneFile("Broken.ccbi", text);
        EXPECT_FATAL(loaded("Broken.ccbi"), "Miss control!");
    }
}

}  // namespace
