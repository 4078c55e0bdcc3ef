/*
 * Checks how the board view's shared size values follow a game configuration.
 * kq_InitializeViewDefs overwrites values that outlive a single test, so the fixture resets them
 * in TearDown, and the first test can read the start values before it loads a configuration.
 */
#include "Classes/View/Framework/KQViewDefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "support/Engine/FreshEngineFixture.h"

namespace {

class KQViewDefsTest : public testing_support::FreshEngineFixture {
protected:
    void TearDown() override {
        kq_ResetViewDefs();
        FreshEngineFixture::TearDown();
    }
};

TEST_F(KQViewDefsTest, TheBoardSizeComesFromTheConfigurationAndTheCellFromItsWidth) {
    EXPECT_FLOAT_EQ(MAP_VIEW_WIDTH, 300);
    EXPECT_FLOAT_EQ(CELL_OBJECT_SCALE, 1.28f);
    // The cell is an eighth of the board's width: 300 / 8 = 37.5 here and 320 / 8 = 40 below.
    EXPECT_FLOAT_EQ(CELL_VIEW_WIDTH, 37.5f);

    asset("config/config.json", R"({"mapViewWidth": 320, "mapViewHeight": 256,
                                   "objectScale": 1.1})");
    auto config = std::make_shared<KQGameConfig>();
    ASSERT_TRUE(config->Load("config/config.json"));
    EXPECT_TRUE(kq_InitializeViewDefs(config));
    EXPECT_FLOAT_EQ(MAP_VIEW_WIDTH, 320);
    EXPECT_FLOAT_EQ(MAP_VIEW_HEIGHT, 256);
    EXPECT_FLOAT_EQ(CELL_OBJECT_SCALE, 1.1f);
    EXPECT_FLOAT_EQ(CELL_VIEW_WIDTH, 40);
    EXPECT_FLOAT_EQ(CELL_VIEW_HEIGHT, 40) << "the height follows the width";

    EXPECT_FALSE(kq_InitializeViewDefs(nullptr));
    EXPECT_FLOAT_EQ(MAP_VIEW_WIDTH, 320) << "nothing changes without a configuration";
}

TEST_F(KQViewDefsTest, AConfigurationWithoutTheKeysGivesTheirDefaults) {
    EXPECT_TRUE(kq_InitializeViewDefs(std::make_shared<KQGameConfig>()));
    EXPECT_FLOAT_EQ(MAP_VIEW_WIDTH, 300);
    EXPECT_FLOAT_EQ(MAP_VIEW_HEIGHT, 300);
    // The default for an absent key differs from the 1.28 that holds before the first
    // initialization.
    EXPECT_FLOAT_EQ(CELL_OBJECT_SCALE, 1.15f);
}

}  // namespace
