// The world map's markers of the daily mission and the login reward on a fixed clock: each
// stands beside its level's node with its time left while its offer runs and hides when it
// ends; the login reward's marker opens the bonus not yet claimed. The picture export hides
// the clouds, the front layer and the map's parts, and saves one page per visible height.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Level/BillboardNodeRoot.h"
#include "Classes/View/Level/KQProjectNode.h"
#include "Classes/View/WorldMap/KQLevelBonusLayer.h"
#include "WorldMapStage.h"
#include "engine/FileUtils.h"
#include "engine/app/Director.h"
#include "engine/text/SystemFontLabel.h"
#include "engine/textures/ImageHeader.h"
#include "support/FakeClock.h"

namespace {

constexpr int32_t kCurrentLevel = 3;
// The daily mission lies five levels ahead of the current one, so with level 3 it is at level 8;
// the first test checks this against the user data.
constexpr int32_t kMissionLevel = kCurrentLevel + 5;

class KQWorldMapMarkersTest : public view_testing::WorldMapStage {
protected:
    void SetUp() override {
        WorldMapStage::SetUp();
        ASSERT_NE(openMap(), nullptr);
        runtime->GetUserData()->SetCurrentLevel(kCurrentLevel, false);
        // The nodes are brought up to the new current level before the first frame, so the tests
        // start from a map that agrees with the user data.
        m_pMap->UpdateLevelNodes();
        frames(1);
    }
    // Gives null both when the map file has no such member and when it is of another type, so the
    // first test checks the result before using it.
    KQCCBAnimNode* marker(const std::string& member) const {
        return dynamic_cast<KQCCBAnimNode*>(m_pMap->GetNodeHelper().GetVar(member));
    }
    engine::Point basePoint(engine::Node* node) const {
        const BillboardNode* record = m_pMap->GetBillboardRoot()->GetNode(node);
        EXPECT_NE(record, nullptr);
        return record ? record->basePoint : engine::Point{};
    }
    static std::string timer(KQCCBAnimNode* node) {
        return dynamic_cast<engine::SystemFontLabel*>(node->GetNodeHelper().GetVar("Timer"))
            ->string();
    }
    // The marker stands at the level node's base point plus the offset, above the nodes.
    void expectBeside(KQCCBAnimNode* node, int32_t level, engine::Point offset) const {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(node->isVisible());
        const engine::Point at = basePoint(m_pMap->GetLevelNode(level)) + offset;
        EXPECT_FLOAT_EQ(basePoint(node).x, at.x);
        EXPECT_FLOAT_EQ(basePoint(node).y, at.y);
        EXPECT_EQ(node->zOrder(), 10);
    }
    KQUserData& user() const { return *runtime->GetUserData(); }
    static std::string saved(const std::string& name) {
        // The name is appended directly, so the writable path must end with its separator.
        return engine::FileUtils::shared().writablePath() + name;
    }

    // The clock is a member, so it exists before SetUp opens the map. The tests move it by hand
    // with Advance, which makes the times left exact.
    testing_support::FakeClock clock{1700000000};
};

TEST_F(KQWorldMapMarkersTest, EachMarkerStandsBesideItsLevelWithItsTimeLeftUntilItsOfferEnds) {
    KQCCBAnimNode* mission = marker("m_pDailyMissionNode");
    KQCCBAnimNode* reward = marker("m_pPnLoginRewardNode");
    ASSERT_NE(mission, nullptr);
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(mission->isVisible()) << "no daily mission runs";
    EXPECT_FALSE(reward->isVisible()) << "no login reward runs";

    user().UpdateDailyReward();
    user().UpdatePnLoginReward();
    ASSERT_EQ(user().GetDailyMissionLevelId(), kMissionLevel);
    ASSERT_EQ(user().GetPnLoginRewardLevelId(), kCurrentLevel);
    // 61 seconds off the mission's hour leave 3539, shown as 58:59. Off the login reward's 72
    // hours they leave 71:58:59, with the hours shown as well. The frame that follows lets the
    // markers take up the new time.
    clock.Advance(61);
    frames(1);
    expectBeside(mission, kMissionLevel, {30, 20});
    EXPECT_EQ(timer(mission), "58:59");
    expectBeside(reward, kCurrentLevel, {40, 10});
    EXPECT_EQ(timer(reward), "71:58:59");

    // The mission's hour ends; the reward ends once granted.
    clock.Advance(3539);
    user().SetPnLoginRewardExecuted();
    frames(1);
    EXPECT_FALSE(mission->isVisible());
    EXPECT_FALSE(reward->isVisible());
}

TEST_F(KQWorldMapMarkersTest, TheLoginRewardsMarkerOpensTheBonusNotYetClaimed) {
    // The reward has to be running before its marker is pressed. Opening the bonus must not claim
    // it.
    user().UpdatePnLoginReward();
    m_pMap->onPnLoginReward(marker("m_pPnLoginRewardNode"));
    frames(kAppearFrames);
    auto* bonus = dynamic_cast<KQLevelBonusLayer*>(m_pScene->getTopDialog());
    ASSERT_NE(bonus, nullptr);
    EXPECT_FALSE(bonus->IsClaimed());
}

TEST_F(KQWorldMapMarkersTest, ThePictureExportHidesTheCloudsAndTheFrontLayer) {
    engine::Node* front = m_pMap->GetNodeHelper().GetVar("m_pProjNodeFore");
    ASSERT_NE(front, nullptr);
    // Without this check the loop below would pass on an empty map of clouds.
    ASSERT_FALSE(m_pMap->GetClouds().empty());
    m_pMap->OutputMapImage();
    for (const auto& [id, cloud] : m_pMap->GetClouds()) {
        EXPECT_FALSE(cloud->isVisible()) << "cloud " << id;
    }
    EXPECT_FALSE(front->isVisible());
    for (const char* part : {"m_pMenu", "m_pLineNode"}) {
        EXPECT_FALSE(m_pMap->GetNodeHelper().GetVar(part)->isVisible()) << part;
    }
    EXPECT_FALSE(m_pMap->GetBillboardRoot()->isVisible());
    auto* projection = dynamic_cast<KQProjectNode*>(m_pMap->GetNodeHelper().GetVar("m_pProjNode"));
    ASSERT_NE(projection, nullptr);
    EXPECT_FLOAT_EQ(projection->GetProjector().m_fAngle, 0) << "the map is drawn flat";
}

TEST_F(KQWorldMapMarkersTest, ThePictureExportSavesOnePagePerVisibleHeightAndRestoresTheScene) {
    const engine::Size visible = engine::Director::shared().visibleSize();
    engine::Node* back = m_pMap->GetBackLayer();
    // At two and a half visible heights the pages start at 0, 1 and 2 heights. The last is only
    // half filled but is still saved, and a fourth would lie past the end.
    back->setContentSize({back->contentSize().width, visible.height * 2.5f});
    // A place other than (0, 0) tells a true restore from a mere reset.
    const engine::Point position{7, -40};
    m_pScene->setPosition(position);

    m_pMap->OutputMapImage();
    for (const char* page : {"map00.png", "map01.png", "map02.png"}) {
        EXPECT_TRUE(std::filesystem::exists(saved(page))) << page;
    }
    EXPECT_FALSE(std::filesystem::exists(saved("map03.png")));
    std::ifstream file(saved("map00.png"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    std::string reason;
    // The size is read from the saved file's own header, so this checks what was written and not
    // what was asked for.
    const std::optional<engine::ImageSize> size = engine::readImageSize(bytes, reason);
    ASSERT_TRUE(size) << reason;
    EXPECT_EQ(*size, (engine::ImageSize{static_cast<int>(visible.width * 2),
                                        static_cast<int>(visible.height * 2)}))
        << "twice the visible size";
    // The third page is reached by moving the back layer down two visible heights. The layer keeps
    // that place, while the scene returns to its former position and to scale 1.
    EXPECT_FLOAT_EQ(back->position().y, -2 * visible.height) << "the last page's place";
    EXPECT_FLOAT_EQ(m_pScene->position().x, position.x);
    EXPECT_FLOAT_EQ(m_pScene->position().y, position.y);
    EXPECT_FLOAT_EQ(m_pScene->scaleX(), 1);
    EXPECT_FLOAT_EQ(m_pScene->scaleY(), 1);
}

}  // namespace
