// The levels of the world map of demo scene 1: the level items and nodes from the level-world
// table, stars, the path's progress, the clouds by the highest cloud id, the avatars of the
// player and friends (at most four at a level, their z orders, places and spread), a tap on a
// friend opening the profile, the walk to the next level after a win or an advance, the end
// of the map, a level of an unknown type, and the members the map requires.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Dialogs/KQProfileLayer.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/BillboardNodeRoot.h"
#include "Classes/View/WorldMap/KQTextureLine.h"
#include "WorldMapStage.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/SystemFontLabel.h"
#include "engine/widgets/ImageMenuItem.h"
#include "support/Economy/FakeRewardLogic.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Social/FakeSocialUser.h"

namespace {

using testing_support::FakeSocialUser;
using testing_support::LogCapture;

constexpr float kNear = 1e-3f;

// Each test runs against an opened map of its own. Friends reach it through gameData: friendsAt
// writes their scores there and has the map rebuild its avatars. The tests then read places back
// as base points from the billboard root and move time on with frames().
class KQWorldMapLevelsTest : public view_testing::WorldMapStage {
protected:
    void SetUp() override {
        // This has to come before the base set-up, which works with parts; the tests feed friends
        // into this very object through gameData.
        parts->socialGameData = gameData;
        WorldMapStage::SetUp();
        ASSERT_NE(openMap(), nullptr);
        frames(1);
    }
    // Friends "f1" ... at the levels, in order.
    void friendsAt(const std::vector<int>& levels) {
        // The log-in, the current user and the game data all use the id "me". Scores go in only
        // after Init has been called for that user.
        LogInSocial("me");
        parts->socialManager->currentUser = std::make_shared<FakeSocialUser>("me", "Mia");
        gameData->Init("me", runtime->GetUserData());
        Json::Value rows(Json::arrayValue);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string id = "f" + std::to_string(i + 1);
            // A later call replaces entries with the same id but removes none, so after six
            // friends and then one, "f2" to "f6" are still set here. What shrinks is the list of
            // score rows.
            parts->socialManager->friends[id] = std::make_shared<FakeSocialUser>(id, id);
            rows[static_cast<int>(i)]["user_facebook_id"] = id;
            // The scores travel as JSON text inside a string, not as a nested object. For levels
            // {3, 5} the second row holds "f2" and the text {"current_level": 5}.
            rows[static_cast<int>(i)]["user_level_scores"] =
                R"({"current_level": )" + std::to_string(levels[i]) + "}";
        }
        // The scores must be in before UpdateAvatars, which places the avatars by them.
        gameData->UpdateUserScores(rows);
        m_pMap->UpdateAvatars();
    }
    // Places are compared by the base point in the node's billboard record, not by the node's own
    // position. A node without a record fails the test but yields (0, 0), so the caller goes on
    // without reading through null; ASSERT cannot be used here because the method returns a value.
    engine::Point basePoint(engine::Node* node) const {
        const BillboardNode* record = m_pMap->GetBillboardRoot()->GetNode(node);
        EXPECT_NE(record, nullptr);
        return record ? record->basePoint : engine::Point{};
    }
    static void expectAt(engine::Point actual, engine::Point expected) {
        EXPECT_NEAR(actual.x, expected.x, kNear);
        EXPECT_NEAR(actual.y, expected.y, kNear);
    }
    // Setting the level in the user data is only half of the change: UpdateLevelNodes then brings
    // nodes, path and clouds into line with it.
    void setCurrentLevel(int level) {
        runtime->GetUserData()->SetCurrentLevel(level, false);
        m_pMap->UpdateLevelNodes();
    }
    // Gives the text of the message box on top. With no dialog, or one of another kind, the cast
    // gives null and the result is empty, so a comparison with the expected text fails instead of
    // crashing.
    std::string topMessage() const {
        auto* box = dynamic_cast<KQMessageBox*>(m_pScene->getTopDialog());
        if (!box) {
            return "";
        }
        return dynamic_cast<engine::SystemFontLabel*>(
                   box->GetNodeHelper().GetVar("m_pMessageLabel"))
            ->string();
    }

    // The fixture's members are built before SetUp runs, so the level logic is passed as a
    // function that looks up the runtime when it is called, not as a pointer taken now.
    std::shared_ptr<KQSocialGameDataImpl> gameData = std::make_shared<KQSocialGameDataImpl>(
        [] { return KQGameRuntimeImpl::GetExistingInstance()->GetLevelLogic(); });
};

TEST_F(KQWorldMapLevelsTest, EveryLevelOfTheSceneHasItsItemAndNodeAtHalfItsMapPlace) {
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE(level);
        engine::ImageMenuItem* item = m_pMap->GetLevelNode(level);
        ASSERT_NE(item, nullptr);
        const LEVEL_TABLE_ENTRY* entry = runtime->GetLevelLogic()->GetLevelEntry(level);
        // The halving is done before the conversion to float, so with whole-number offsets 90 and
        // 91 both give 45.
        const engine::Point place{static_cast<float>(entry->m_iOffsetX / 2),
                                  static_cast<float>(entry->m_iOffsetY / 2)};
        expectAt(basePoint(item), place);
        EXPECT_FLOAT_EQ(m_pMap->GetBillboardRoot()->GetNode(item)->scaleX, 0.5f);
        KQCCBAnimNode* node = m_pMap->GetLevelAnimNode(level);
        ASSERT_NE(node, nullptr);
        expectAt(basePoint(node), place);
    }
    // The scene ends at level 12, and asking for a level outside it gives null.
    EXPECT_EQ(m_pMap->GetLevelNode(13), nullptr);
    // A roadblock shows no number; a level shows its show id as it stands.
    EXPECT_FALSE(m_pMap->GetLevelAnimNode(11)->GetNodeHelper().VarExists("m_pLevelID"));
    auto* number = dynamic_cast<engine::SystemFontLabel*>(
        m_pMap->GetLevelAnimNode(3)->GetNodeHelper().GetVar("m_pLevelID"));
    EXPECT_EQ(number->string(), "3");
    EXPECT_TRUE(number->isVisible());
}

TEST_F(KQWorldMapLevelsTest, TheCurrentLevelFlashesAndThePathReachesItsPoint) {
    setCurrentLevel(5);
    EXPECT_STREQ(GetRunningCCBAnimation(m_pMap->GetLevelAnimNode(5)), "Flash");
    EXPECT_STREQ(GetRunningCCBAnimation(m_pMap->GetLevelAnimNode(4)), "Appear");
    KQTextureLine* line = m_pMap->GetTextureLine();
    ASSERT_NE(line, nullptr);
    // The path has one point per level, counted from 0, so level 5 is point 4. Entry 4 of the
    // counts is the number of vertices from the path's start up to that point.
    EXPECT_EQ(line->GetVisibleVertices(), static_cast<int>(line->GetPointVertexCounts()[4]));
    EXPECT_EQ(m_pMap->GetLevelIndexByID(5), 4);
    // Past the scene's last level the whole path shows.
    setCurrentLevel(14);
    EXPECT_EQ(line->GetVisibleVertices(), static_cast<int>(line->GetVertices().size()));
}

// The rule has two parts: a cloud shows if its id is above the highest cloud id reached, and it is
// hidden all the same if it lies lower than the current level. The map of clouds is held by
// reference, so each check sees the state after the latest update.
TEST_F(KQWorldMapLevelsTest, CloudsAboveTheHighestCloudIdShowUnlessBelowTheCurrentLevel) {
    const auto& clouds = m_pMap->GetClouds();
    ASSERT_EQ(clouds.size(), 2u);
    ASSERT_EQ(clouds.count(2), 1u);
    ASSERT_EQ(clouds.count(3), 1u);
    // "m_pCloudsNode" is the clouds' parent, not a cloud.
    EXPECT_TRUE(m_pMap->GetNodeHelper().VarExists("m_pCloudsNode"));
    setCurrentLevel(1);  // cloud 1
    EXPECT_TRUE(clouds.at(2)->isVisible());
    EXPECT_TRUE(clouds.at(3)->isVisible());
    setCurrentLevel(8);  // cloud 2
    EXPECT_FALSE(clouds.at(2)->isVisible());
    EXPECT_TRUE(clouds.at(3)->isVisible());
    // Cloud 3 is still above the reached id 2, so only its new height of 100 can hide it here.
    clouds.at(3)->setPosition({clouds.at(3)->position().x, 100});
    m_pMap->UpdateLevelNodes();
    EXPECT_FALSE(clouds.at(3)->isVisible());
}

TEST_F(KQWorldMapLevelsTest, AtMostFourAvatarsStandAtALevelWithFallingZOrders) {
    // Five friends stand at level 3, one more than the four that fit, and one at level 5. The
    // player stays at level 1.
    friendsAt({3, 3, 3, 3, 3, 5});
    const std::vector<KQCCBAnimNode*>& atThree = m_pMap->GetAvatarsAt(3);
    ASSERT_EQ(atThree.size(), 4u);
    const engine::Point item{45, 180};
    for (std::size_t n = 0; n < atThree.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(atThree[n]->zOrder(), 1000 - static_cast<int>(n));
        // Each further avatar stands 4 to the right and 4 up and one z order lower: the third, n =
        // 2, has z order 998 and stands at (53, 188).
        expectAt(basePoint(atThree[n]), item + engine::Point{4.0f * n, 4.0f * n});
        auto* photo = dynamic_cast<engine::Sprite*>(atThree[n]->GetNodeHelper().GetVar("Photo"));
        EXPECT_NE(photo->userObject(), nullptr);
    }
    ASSERT_EQ(m_pMap->GetAvatarsAt(5).size(), 1u);
    ASSERT_EQ(m_pMap->GetAvatarsAt(1).size(), 1u);
    EXPECT_EQ(m_pMap->GetAvatarsAt(1).front(), m_pMap->GetAvatar());
    // The player's avatar lies above the friends', whose z orders start at 1000 and fall.
    EXPECT_EQ(m_pMap->GetAvatar()->zOrder(), 10000);

    // A rebuild with fewer friends gives the surplus avatars back.
    friendsAt({3});
    EXPECT_EQ(m_pMap->GetAvatarsAt(3).size(), 1u);
    EXPECT_EQ(m_pMap->GetAvatarsAt(5).size(), 0u);
}

TEST_F(KQWorldMapLevelsTest, AGroupSpreadsInTwoColumnsAndComesBack) {
    friendsAt({3, 3, 3});
    m_pMap->ExpandLevel(3);
    EXPECT_EQ(m_pMap->GetExpandedLevel(), 3);
    // The group moves over several frames; after seven it has arrived, both here and on the way
    // back.
    frames(7);
    const std::vector<KQCCBAnimNode*>& group = m_pMap->GetAvatarsAt(3);
    // The columns lie 20 to either side of the item's x of 45, at 25 and 65. The first row stays
    // at y 180, and the third avatar opens the next row 40 higher, at 220.
    const engine::Point spread[] = {{25, 180}, {65, 180}, {25, 220}};
    for (std::size_t i = 0; i < group.size(); ++i) {
        expectAt(basePoint(group[i]), spread[i]);
    }
    m_pMap->UnExpandLevel();
    EXPECT_EQ(m_pMap->GetExpandedLevel(), -1);
    frames(7);
    for (std::size_t i = 0; i < group.size(); ++i) {
        expectAt(basePoint(group[i]), engine::Point{45 + 4.0f * i, 180 + 4.0f * i});
    }
    // A single avatar does not spread.
    m_pMap->ExpandLevel(1);
    // -1 means that no level is spread, so this also shows that the request for level 1 left
    // nothing behind.
    EXPECT_EQ(m_pMap->GetExpandedLevel(), -1);
}

TEST_F(KQWorldMapLevelsTest, ATapSpreadsAGroupAndATapOnALoneFriendOpensTheProfile) {
    friendsAt({3, 3, 5});
    // Centring near level 3's height of 180 brings the avatars on screen, where a tap can reach
    // them.
    m_pMap->SetCenterY(200);
    frames(1);
    const auto photoCentre = [](KQCCBAnimNode* avatar) {
        engine::Node* photo = avatar->GetNodeHelper().GetVar("Photo");
        const engine::Size size = photo->contentSize();
        // Taps take world coordinates, so the photo's middle is converted from its own space. The
        // centre is worked out anew for each tap, after any movement.
        return photo->toWorld({size.width / 2, size.height / 2});
    };
    // A tap on a member of a group only spreads it. The profile opens from the second tap, on the
    // friend standing alone at level 5.
    tap(photoCentre(m_pMap->GetAvatarsAt(3).front()));
    EXPECT_EQ(m_pMap->GetExpandedLevel(), 3);
    frames(7);
    tap(photoCentre(m_pMap->GetAvatarsAt(5).front()));
    frames(kAppearFrames);
    EXPECT_NE(dynamic_cast<KQProfileLayer*>(m_pScene->getTopDialog()), nullptr);
}

TEST_F(KQWorldMapLevelsTest, FriendsStandingOnThePlayersLevelNodeAreHidden) {
    friendsAt({2, 2});
    const std::vector<KQCCBAnimNode*>& atTwo = m_pMap->GetAvatarsAt(2);
    ASSERT_EQ(atTwo.size(), 2u);
    // The second friend's place moves onto level 1's node, where the player stands.
    m_pMap->SetIconNodePosition(atTwo[1], basePoint(m_pMap->GetLevelNode(1)));
    frames(2);
    EXPECT_TRUE(atTwo[0]->isVisible());
    EXPECT_FALSE(atTwo[1]->isVisible());
    EXPECT_TRUE(m_pMap->GetAvatar()->isVisible());
}

TEST_F(KQWorldMapLevelsTest, AfterAWinTheAvatarWalksFromTwoToThreeSecondsAndStartsTheLevel) {
    const struct {
        bool won;
        // Frames are sixtieths of a second. After a win the walk starts at 120 frames, or two
        // seconds, otherwise at 30. It lasts 60 frames, and the level starts 150 frames after the
        // arrival: 330 frames in all after a win, 240 without one.
        int walkStart;  // frames
    } cases[] = {{true, 120}, {false, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.won);
        setCurrentLevel(2);
        // Clearing the selection lets the later check for 2 prove that this round set it; the
        // first round leaves 2 behind.
        KQViewManagerImpl::SetCurSelLevelID(0);
        // No lives: the level's start shows the hearts dialog, which the demo tree has.
        for (int i = 0; i < 10 && runtime->GetUserData()->DecreaseLife(); ++i) {
        }
        m_pMap->EnterWorldMap(1, true, c.won);
        ASSERT_TRUE(m_pMap->IsAutoStartPending());
        EXPECT_FALSE(m_pMap->GetCanOperate());
        engine::Node* avatar = m_pMap->GetAvatar();
        const engine::Point from{-15, 60};
        const engine::Point to{15, 120};
        expectAt(basePoint(avatar), from);
        frames(c.walkStart);
        expectAt(basePoint(avatar), from);
        frames(30);
        // Half of the 60 frames have passed, so the avatar is midway between (-15, 60) and (15,
        // 120).
        expectAt(basePoint(avatar), engine::Point{0, 90});
        frames(30);
        expectAt(basePoint(avatar), to);
        EXPECT_STREQ(GetRunningCCBAnimation(m_pMap->GetLevelAnimNode(2)), "NewLevel");
        // Stopping one frame short and then running one more pins the start to the exact frame.
        // Until then the start is pending and the selection is still 0.
        frames(149);
        EXPECT_TRUE(m_pMap->IsAutoStartPending());
        EXPECT_EQ(KQViewManagerImpl::GetCurSelLevelID(), 0);
        frames(1);
        EXPECT_FALSE(m_pMap->IsAutoStartPending());
        EXPECT_TRUE(m_pMap->GetCanOperate());
        EXPECT_EQ(m_pMap->GetSelectedLevel(), 2);
        EXPECT_EQ(KQViewManagerImpl::GetCurSelLevelID(), 2);
        // The hearts dialog must be gone before the next round, so the stack is emptied and the
        // closing is given its frames.
        while (m_pScene->getTopDialog()) {
            m_pScene->popDialog();
        }
        frames(kDisappearFrames);
    }
}

TEST_F(KQWorldMapLevelsTest, NoWalkOntoARoadblockNorPastTheLastButOneLevel) {
    // Level 11 is the roadblock. The avatar is put there at once, without a walk, and the player
    // can operate the map immediately.
    setCurrentLevel(11);
    m_pMap->EnterWorldMap(10, true, false);
    EXPECT_FALSE(m_pMap->IsAutoStartPending());
    EXPECT_TRUE(m_pMap->GetCanOperate());
    expectAt(basePoint(m_pMap->GetAvatar()), engine::Point{45, 660});

    const int32_t last = runtime->GetLevelLogic()->GetMaxLevelWorldID();
    setCurrentLevel(last);
    // Going from the last level but one to the table's last level brings a message instead of a
    // walk.
    m_pMap->EnterWorldMap(last - 1, true, false);
    frames(kAppearFrames);
    EXPECT_FALSE(m_pMap->IsAutoStartPending());
    EXPECT_EQ(topMessage(), "Coming soon...");
}

TEST_F(KQWorldMapLevelsTest, TheRewardHintsNameTheTreasureBoxAndRewardOnesCount) {
    // The recording reward logic answers with the demo package's reward table.
    auto rewards =
        std::dynamic_pointer_cast<testing_support::FakeRewardLogic>(runtime->GetRewardLogic());
    ASSERT_NE(rewards, nullptr);
    rewards->table = std::make_shared<KQRewardTable>();
    ASSERT_TRUE(rewards->table->Load("tables/reward.json"));
    // The expected number is read from the table row, so the check follows the table's count
    // instead of repeating it.
    const REWARD_TABLE_ENTRY* reward = rewards->table->GetRewardById(102);
    ASSERT_NE(reward, nullptr);
    m_pMap->onDailyBonus(m_pMap->GetLevelNode(1));
    frames(kAppearFrames);
    EXPECT_EQ(topMessage(), "Pass this level and you can get " +
                                std::to_string(reward->m_iTargetCount) + " crystals!");
    // The first message must be off the stack, or topMessage could read it again in place of the
    // treasure box's.
    m_pScene->popDialog();
    frames(kDisappearFrames);
    m_pMap->onBoxBonus(m_pMap->GetLevelNode(1));
    frames(kAppearFrames);
    EXPECT_EQ(topMessage(), "You can get secret treasure box when you passed this level.");
}

TEST_F(KQWorldMapLevelsTest, ALevelOfAnUnknownTypeIsLoggedAndHasNoItemNorNode) {
    // One value lies below zero and one is a positive number that the map does not know. Both must
    // give an invisible entry with empty file names, not a default look.
    for (int32_t type : {-1, 7}) {
        LEVEL_WORLD_TABLE_ENTRY entry;
        entry.m_ID = 4;
        entry.m_iLevelType = type;
        // The capture is made anew in each round and before the call, so a message from type -1
        // cannot satisfy the check for type 7.
        LogCapture log;
        const LEVEL_NODE_SHOW_META meta = m_pMap->GetLevelNodeShowMeta(entry);
        EXPECT_TRUE(
            log.contains("KQWorldMapLayer::GetLevelNodeShowMeta, level 4 has the unknown "
                         "type " +
                             std::to_string(type),
                         2));
        EXPECT_FALSE(meta.m_bVisible) << type;
        EXPECT_EQ(meta.m_strNormalImage, "") << type;
        EXPECT_EQ(meta.m_strNodeFile, "") << type;
    }
}

TEST_F(KQWorldMapLevelsTest, AWorldMapFileWithoutItsMenuIsFatal) {
    // The file is the ordinary map with just "m_pMenu" taken out. Loading must stop with an error
    // that contains "miss control", not go on with a null menu.
    EXPECT_FATAL(m_pScene->loadFromFile(fileWithout("WorldMapLayer1.ccbi", "m_pMenu")),
                 "miss control");
}

}  // namespace
