// The opened roadblock on its demo file: the crystal variant from the map, the helpers'
// variant with their pictures, the share, the unlock story, and the fatal methods and helper
// counts.
#include "Classes/View/Dialogs/KQUnlockLevelLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "MetaDialogStage.h"
#include "engine/input/KeyDispatcher.h"
#include "support/Fatal.h"
#include "support/Social/FakeSocialUser.h"

namespace {

using testing_support::FakeSocialUser;

constexpr engine::Point kShare{220, 120};
constexpr engine::Point kCloseItem{290, 400};
// The level id given to the dialog; it comes back as the first number of the journal line that
// mapEntered() looks for.
constexpr int32_t kRoadblock = 11;

class KQUnlockLevelLayerTest : public view_testing::MetaDialogStage {
protected:
    void SetUp() override {
        MetaDialogStage::SetUp();
        open();
        // Ids tracked while the scene opened are dropped, because the tests compare the whole list
        // and not just its end.
        m_kTracked.ids.clear();
    }
    static engine::Node* member(KQCCBDialog* dialog, const std::string& name) {
        return dialog->GetNodeHelper().GetVar(name);
    }
    // Three helpers, the first and the last of them known friends.
    void helped() {
        // Logs in, enters three helpers in the user data and makes friends of two. The helper bob
        // stays without a social user, so the dialog also meets a helper it cannot find among the
        // friends.
        LogInSocial("me");
        for (const char* id : {"ann", "bob", "cid"}) {
            runtime->GetUserData()->AddObstacleLevelHelpUser(id);
        }
        for (const char* id : {"ann", "cid"}) {
            auto user = std::make_shared<FakeSocialUser>(id);
            users.push_back(user);
            parts->socialManager->friends[id] = user;
        }
    }
    // Call helped() first: setUnlockMethod(kByHelpers) is fatal unless the number of helpers is
    // right. The method and the level are set before the push, so the dialog appears with its
    // final panel.
    KQUnlockLevelLayer* openedByHelpers() {
        auto* dialog = dynamic_cast<KQUnlockLevelLayer*>(
            m_pScene->loadFromFile(KQUnlockLevelLayer::kFileName));
        dialog->setUnlockMethod(KQUnlockLevelLayer::kByHelpers);
        dialog->setLevelId(kRoadblock);
        m_pScene->pushDialog(dialog);
        frames(kAppearFrames);
        return dialog;
    }
    bool mapEntered() const { return journalHas("KQViewManager::EnterWorldMap 11 1 0"); }

    // Holds ann at 0 and cid at 1, as bob has no entry; the tests read from here which pictures
    // were asked for.
    std::vector<std::shared_ptr<FakeSocialUser>> users;
};

TEST_F(KQUnlockLevelLayerTest, FromTheMapTheCrystalPanelShowsAndClosingUnlocksNothingMore) {
    // Popped up by its file name with no method set, the dialog has to show the crystal variant by
    // default.
    auto* dialog = dynamic_cast<KQUnlockLevelLayer*>(m_pScene->tryPopup("UnlockLevel.ccbi"));
    ASSERT_NE(dialog, nullptr);
    frames(kAppearFrames);
    EXPECT_TRUE(member(dialog, "m_pBuyingCrystalsPanel")->isVisible());
    EXPECT_FALSE(member(dialog, "m_pAskingHelpersPanel")->isVisible());
    EXPECT_TRUE(member(dialog, "m_pShare")->isVisible());
    EXPECT_FALSE(member(dialog, "m_pOk")->isVisible());
    // This post is made by opening the dialog, with no button pressed. The !NAME mark reaches the
    // social manager unreplaced, and the picture's address comes from the config.
    EXPECT_TRUE(journalHas(
        "KQSocialManager::AutoPostMessage unlock level Unlocked More Levels | !NAME just "
        "unlocked a new world and more levels! | " +
        runtime->GetConfigText("ICON_URL")));
    tap(kCloseItem);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    // In this variant closing is only closing: nothing enters the map for a roadblock.
    EXPECT_FALSE(mapEntered());
    EXPECT_EQ(m_kTracked.ids, (std::vector<int>{10036}));
    frames(kDisappearFrames);
    EXPECT_EQ(m_pScene->findCachedDialog(KQUnlockLevelLayer::kFileName), nullptr)
        << "closed, it leaves the cache: the next opening starts from method 0";
}

TEST_F(KQUnlockLevelLayerTest, OpenedByHelpersTheirPicturesShowAndEachCloseUnlocksTheRoadblock) {
    // OK is hidden on this platform: pressed in code.
    const struct {
        const char* name;
        std::function<void(KQUnlockLevelLayer*)> press;
        // What closing this way tracks: OK adds nothing, while the close item and the back key
        // share one id.
        std::vector<int> tracked;
    } cases[] = {{"ok", [](KQUnlockLevelLayer* dialog) { dialog->onOk(nullptr); }, {}},
                 {"close", [](KQUnlockLevelLayer*) { tap(kCloseItem); }, {10036}},
                 {"back", [](KQUnlockLevelLayer*) { engine::keys().pressBack(); }, {10036}}};
    helped();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Without clearing both records, the map entry and the ids of the round before would count
        // for this one.
        parts->journal->clear();
        m_kTracked.ids.clear();
        KQUnlockLevelLayer* dialog = openedByHelpers();
        EXPECT_TRUE(member(dialog, "m_pAskingHelpersPanel")->isVisible());
        EXPECT_FALSE(member(dialog, "m_pBuyingCrystalsPanel")->isVisible());
        EXPECT_FALSE(users[0]->photoFetches.empty()) << "a known helper's picture is asked for";
        // Index 1 is cid, the second known friend, not bob.
        EXPECT_FALSE(users[1]->photoFetches.empty());
        each.press(dialog);
        EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
        EXPECT_TRUE(mapEntered());
        EXPECT_EQ(m_kTracked.ids, each.tracked);
        frames(kDisappearFrames);
        // The roadblock has been unlocked, so the helpers are entered again for the next round;
        // with a wrong count its setUnlockMethod would be fatal.
        for (const char* id : {"ann", "bob", "cid"}) {
            runtime->GetUserData()->AddObstacleLevelHelpUser(id);
        }
    }
}

TEST_F(KQUnlockLevelLayerTest, ARefusedShareStillLowersTheOverlayAndUnlocks) {
    helped();
    openedByHelpers();
    tap(kShare);
    // The dialog closes and the roadblock opens as soon as the share is tapped, while the post is
    // still unanswered.
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_TRUE(mapEntered());
    EXPECT_EQ(m_kTracked.ids, (std::vector<int>{10035}));
    ASSERT_EQ(parts->socialManager->postCompletions.size(), 1u);
    EXPECT_TRUE(
        journalHas("KQSocialManager::PostGameMessage Levels Unlocked | I just unlocked "
                   "more levels. join me in new adventures! | " +
                   runtime->GetConfigText("ICON_URL")));
    // The pending post holds one transaction and with it the overlay. The refusal has to end it
    // just as a success would, or the count would stay at 1 and the overlay would go on blocking
    // the game.
    EXPECT_EQ(KQViewManagerImpl::GetInstance()->GetTransactionCount(), 1);
    parts->socialManager->postCompletions.front()(false);
    EXPECT_EQ(KQViewManagerImpl::GetInstance()->GetTransactionCount(), 0);
}

TEST_F(KQUnlockLevelLayerTest, AWrongMethodOrHelperCountIsFatal) {
    auto* dialog =
        dynamic_cast<KQUnlockLevelLayer*>(m_pScene->loadFromFile(KQUnlockLevelLayer::kFileName));
    // 2 is the value of neither method.
    EXPECT_FATAL(dialog->setUnlockMethod(2),
                 "The logic should never come here. Wrong unlocking method.");
    // The method itself is valid here, but helped() was not called, so there are no helpers to
    // show.
    EXPECT_FATAL(dialog->setUnlockMethod(KQUnlockLevelLayer::kByHelpers),
                 "Wrong number of helpers");
}

}  // namespace
