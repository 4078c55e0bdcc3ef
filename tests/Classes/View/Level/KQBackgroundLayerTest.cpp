/*
 * Checks the level background through a fixture that loads the layer from its layout file and
 * takes the sky strategy it holds. Tilt, mask and level start go in through the layer, and node
 * positions, visibility and opacity are read back, where needed after a set number of frames. The
 * picture strategy is built by hand and needs its sprite before a level naming a picture starts. A
 * changed table row takes effect through bindWorldTable followed by initialise.
 */
#include "Classes/View/Level/KQBackgroundLayer.h"

#include <gtest/gtest.h>

#include "Classes/View/Level/KQReplacableImageBG.h"
#include "Classes/View/Level/KQSkyAndTreeBG.h"
#include "engine/FileUtils.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "support/Engine/LevelViewsStage.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace testing_support {
namespace {

class KQBackgroundLayerTest : public LevelViewsStage {
protected:
    void SetUp() override {
        LevelViewsStage::SetUp();
        background = load<KQBackgroundLayer>("BackgroundLayer.ccbi");
        ASSERT_NE(background, nullptr);
        sky = dynamic_cast<KQSkyAndTreeBG*>(background->GetStrategy());
        ASSERT_NE(sky, nullptr);
    }
    // Nodes ease toward their target without landing on it, hence the tolerance; at a fifth of the
    // way per frame, 0.8 to the power 120 is left after 120 frames, far below 1e-3.
    static void expectNear(engine::Point actual, engine::Point expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
    }

    KQBackgroundLayer* background = nullptr;
    KQSkyAndTreeBG* sky = nullptr;
};

TEST_F(KQBackgroundLayerTest, SkyAndTreeSettleAtTheTargetsOfTheTilt) {
    struct Case {
        engine::Point tilt;
        engine::Point sky;
        engine::Point tree;
    };
    // Flat; tilted, the sky's height capped at 20 from y = 0.5 on.
    for (const Case& c : {Case{{0, 0}, {0, 10}, {0, 0}}, Case{{0.5f, 0.7f}, {20, 20}, {10, 3.5f}},
                          Case{{-0.25f, 0.2f}, {-10, 14}, {-5, 1}}}) {
        // For tilt 0.5, 0.7 the sky goes to 0.5 * 40 = 20 across and 10 + 0.7 * 20 = 24, capped at
        // 20, up; the tree goes to 0.5 * 20 = 10 and 0.7 * 5 = 3.5.
        background->onAcceleration(c.tilt.x, c.tilt.y, 0);
        EXPECT_EQ(KQBackgroundLayer::GetAcceleration(), c.tilt);
        frames(120);
        expectNear(sky->GetSkyNode()->position(), c.sky);
        expectNear(sky->GetTreeNode()->position(), c.tree);
    }
    // One frame covers a fifth of the way.
    background->onAcceleration(0, 0, 0);
    frames(1);
    // Depends on the last case, which left the sky at -10, 14: toward 0, 10 that gives -10 + 10 /
    // 5 = -8 and 14 - 4 / 5 = 13.2.
    expectNear(sky->GetSkyNode()->position(), {-8, 13.2f});
}

TEST_F(KQBackgroundLayerTest, AMaskShownAndHiddenWithinATenthOfASecondEndsHiddenAndClear) {
    engine::ColorLayer* mask = background->GetMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->isVisible());
    EXPECT_EQ(mask->opacity(), 0);
    EXPECT_EQ(mask->zOrder(), 1);
    background->MaskBackground(true);
    EXPECT_TRUE(mask->isVisible());
    frames(6);
    EXPECT_GT(mask->opacity(), 0);
    // The fade-in is still under way here; hiding has to override it, or the mask could end up
    // opaque.
    background->MaskBackground(false);
    frames(20);
    EXPECT_FALSE(mask->isVisible());
    EXPECT_EQ(mask->opacity(), 0);

    background->MaskBackground(true);
    frames(20);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(mask->opacity(), 150);
}

TEST_F(KQBackgroundLayerTest, BossLevelsShowTheDecorationAndClimberLevelsTheKite) {
    // One background serves the types in turn, so type 3 also shows that the boss node of type 2
    // is hidden again.
    for (int32_t type : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(type);
        KQLevelData data = type == 2 ? BossLevel(6, 10, {1}) : PlainLevel(6);
        data.m_iGameType = type;
        initialise(data);
        EXPECT_TRUE(background->OnStartLevel(level));
        EXPECT_EQ(background->GetLevel(), level);
        EXPECT_EQ(level->GetLevelData().m_iGameType, type);
        EXPECT_EQ(background->GetBossNode()->isVisible(), type == 2);
        EXPECT_EQ(sky->GetKiteNode()->isVisible(), type == 5);
    }
}

TEST_F(KQBackgroundLayerTest, ThePerLevelPictureIsLoadedOnceAndTheOldOneLeavesTheCache) {
    KQReplacableImageBG strategy(nullptr);
    {
        LogCapture log;
        initialise(PlainLevel(6));
        // With no picture named, the missing sprite does not matter and the result is true; once
        // the row names one, it is false.
        EXPECT_TRUE(strategy.OnStartLevel(level));
        EXPECT_TRUE(log.contains("OnStartLevel, No bg image setup, so do not change background"));
        row.m_strBackgroundImage = "level_forest.jpg";
        bindWorldTable();
        initialise(PlainLevel(6));
        EXPECT_FALSE(strategy.OnStartLevel(level));
        EXPECT_TRUE(log.contains("OnStartLevel, Invalid state, no background image sprite exist!"));
    }
    engine::Rc<engine::Sprite> picture(engine::Sprite::create());
    // The strategy was constructed with a null target, so it declines the member for the layer and
    // takes it for null.
    EXPECT_FALSE(strategy.onAssignCCBMemberVariable(background, "m_pBackgroundImg", picture.get()));
    ASSERT_TRUE(strategy.onAssignCCBMemberVariable(nullptr, "m_pBackgroundImg", picture.get()));
    engine::TextureCache& textures = engine::TextureCache::shared();
    const std::string forest =
        engine::FileUtils::shared().fullPathFor("background/level_forest.jpg");
    ASSERT_TRUE(strategy.OnStartLevel(level));
    engine::Texture* first = textures.find(forest);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(picture->texture(), first);
    // The same picture again: nothing is loaded.
    initialise(PlainLevel(6));
    ASSERT_TRUE(strategy.OnStartLevel(level));
    EXPECT_EQ(picture->texture(), first);
    // Another one: the first leaves the cache.
    row.m_strBackgroundImage = "level_lake.jpg";
    bindWorldTable();
    initialise(PlainLevel(6));
    ASSERT_TRUE(strategy.OnStartLevel(level));
    // Looked up by path, as first may no longer point to a live texture.
    EXPECT_EQ(textures.find(forest), nullptr);
    EXPECT_EQ(strategy.GetImageName(), "background/level_lake.jpg");
}

using KQBackgroundLayerDeathTest = KQBackgroundLayerTest;

TEST_F(KQBackgroundLayerDeathTest, APictureThatCannotBeLoadedIsFatal) {
    KQReplacableImageBG strategy(nullptr);
    engine::Rc<engine::Sprite> picture(engine::Sprite::create());
    // Without a sprite OnStartLevel would return false and not reach the load.
    ASSERT_TRUE(strategy.onAssignCCBMemberVariable(nullptr, "m_pBackgroundImg", picture.get()));
    row.m_strBackgroundImage = "level_none.jpg";
    bindWorldTable();
    initialise(PlainLevel(6));
    EXPECT_FATAL(strategy.OnStartLevel(level), "Load bg texture failed!");
}

}  // namespace
}  // namespace testing_support
