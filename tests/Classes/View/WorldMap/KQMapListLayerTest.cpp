// The map list, its entries and the scene-switch hint on the game runtime and the demo tree:
// the list's geometry for any number of scenes, the scroll to the current scene, the tap that
// travels and the hint's timelines.

#include "Classes/View/WorldMap/KQMapListLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/WorldMap/KQMapItem.h"
#include "Classes/View/WorldMap/KQSwitchSceneHintLayer.h"
#include "Classes/View/WorldMap/KQWorldMapLayer.h"
#include "LevelFlowDialogStage.h"
#include "engine/Rc.h"
#include "engine/scenes/TimelineManager.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// Long enough to play out the list's "Appear", after which it accepts a close, and the timeline
// that follows the close.
constexpr int kTimelineFrames = 18;

// Works on a demo tree with two scenes, which fiveScenes() extends when a test needs a list taller
// than its view. A list takes its entries from the runtime's scenes as it is built, so scenes have
// to be added before the list is loaded.
class KQMapListLayerTest : public view_testing::LevelFlowDialogStage {
protected:
    // The base SetUp comes first because it provides m_pRuntime. Scene 1 is the current scene
    // unless a test sets another on the map, and the list's scroll position and its answer to a
    // tap both depend on it.
    void SetUp() override {
        LevelFlowDialogStage::SetUp();
        map = engine::Rc<KQWorldMapLayer>(KQWorldMapLayer::create());
        map->SetSceneId(1);
        m_pRuntime->SetWorldMapLayer(map.get());
    }
    // Scenes 3 to 5, each of two levels, after the demo's two.
    void fiveScenes() {
        // Two calls give a scene its first and last level: scene 3 gets 30 and 31, scene 5 gets 50
        // and 51.
        for (int32_t scene = 3; scene <= 5; ++scene) {
            m_pRuntime->PopulateMapFromSceneIdToStartAndEndLevelId(scene, 10 * scene);
            m_pRuntime->PopulateMapFromSceneIdToStartAndEndLevelId(scene, 10 * scene + 1);
        }
    }
    // Picks the map items out of the scroll container by type and keeps the order of the children.
    // The tests index the result by scene, so they also rely on the children standing in scene
    // order.
    std::vector<KQMapItem*> items(KQMapListLayer* list) const {
        std::vector<KQMapItem*> found;
        for (engine::Node* child : list->GetScrollView()->getContainer()->children()) {
            if (auto* item = dynamic_cast<KQMapItem*>(child)) {
                found.push_back(item);
            }
        }
        return found;
    }
    // Keeps a reference for the length of the test, while the runtime is handed the bare pointer.
    engine::Rc<KQWorldMapLayer> map;
};

TEST_F(KQMapListLayerTest, TwoScenesFillTheViewAndFiveStandOneHundredSixtyApart) {
    auto* two = loadAs<KQMapListLayer>(KQMapListLayer::kFileName);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetScrollView()->getViewSize().height, 400);
    // Two entries need less than the view's height, so the content is stretched to the 400 of the
    // view and there is nothing to scroll.
    EXPECT_EQ(two->GetScrollView()->getContainer()->contentSize().height, 400);
    EXPECT_EQ(two->GetScrollView()->m_iDirection, KQScrollView::kVertical);
    ASSERT_EQ(items(two).size(), 2u);

    // This list was built for two scenes. It has to leave the cache before the next load, or the
    // cached one could come back without the new entries.
    two->RemoveFromParentAndCache();
    fiveScenes();
    auto* five = loadAs<KQMapListLayer>(KQMapListLayer::kFileName);
    ASSERT_NE(five, nullptr);
    engine::Node* content = five->GetScrollView()->getContainer();
    // The fifth entry's centre lies at 80 + 4 * 160 = 720, which leaves 130 above it. The content
    // is now taller than the view and can scroll.
    EXPECT_EQ(content->contentSize().height, 850);
    const std::vector<KQMapItem*> entries = items(five);
    ASSERT_EQ(entries.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(entries[k]->getSceneId(), k + 1);
        EXPECT_FLOAT_EQ(entries[k]->position().x, content->contentSize().width / 2);
        EXPECT_FLOAT_EQ(entries[k]->position().y, 80 + 160 * k);
        // The positions are looked up by scene id, which starts at 1, while entries is indexed
        // from 0.
        EXPECT_FLOAT_EQ(five->GetItemPositions().at(k + 1), 80 + 160 * k);
    }
    EXPECT_EQ(entries[2]->GetNodeHelper().TryGetVar("m_pLevelRange") != nullptr, true);
    // The range ends with the shown number of level 12, not with the raw id, as the two can
    // differ.
    EXPECT_EQ(
        KQLabel::CreateByNode(entries[0]->GetNodeHelper().TryGetVar("m_pLevelRange"))->getString(),
        "1-" + std::to_string(m_pRuntime->GetShowIdOfLevelWorld(12)));
}

TEST_F(KQMapListLayerTest, EveryOpeningScrollsTheCurrentScenesEntryTo240) {
    fiveScenes();
    map->SetSceneId(3);
    KQCCBDialog* list = runningLayer()->pushDialog(KQMapListLayer::kFileName);
    auto* mapList = dynamic_cast<KQMapListLayer*>(list);
    ASSERT_NE(mapList, nullptr);
    // Entry 3 is centred at 80 + 2 * 160 = 400, so bringing it to 240 takes an offset of 240 - 400
    // = -160.
    EXPECT_FLOAT_EQ(mapList->GetScrollView()->getContentOffset().y, -160);
    EXPECT_EQ(std::string(mapList->GetAnimManager()->runningName()), "Appear");
    frames(kTimelineFrames);

    // The close comes after "Appear" has finished, since the list ignores it before that.
    mapList->onClose(nullptr);
    // The list leaves the dialog stack at once, although its closing timeline has yet to play.
    EXPECT_EQ(top(), nullptr);
    frames(kTimelineFrames);
    EXPECT_EQ(mapList->parent(), runningLayer()->getRootNode()) << "kept for the next opening";
    EXPECT_EQ(runningLayer()->findCachedDialog(KQMapListLayer::kFileName), mapList);

    map->SetSceneId(1);
    // The same object comes back from the cache, so the scroll has to be worked out again on
    // opening and not just when the list is built.
    EXPECT_EQ(runningLayer()->pushDialog(KQMapListLayer::kFileName), mapList);
    // 240 - 80 lies beyond the list's bottom: the scroll view keeps the content in its bounds.
    EXPECT_FLOAT_EQ(mapList->GetScrollView()->getContentOffset().y, 0);
}

TEST_F(KQMapListLayerTest, TappingTheCurrentScenesEntryDoesNothingAnotherTravelsThere) {
    auto* list = loadAs<KQMapListLayer>(KQMapListLayer::kFileName);
    const std::vector<KQMapItem*> entries = items(list);
    ASSERT_EQ(entries.size(), 2u);
    const int32_t state = m_pView->GetViewState();
    // The map is on scene 1, which is entry 0, so the view state must stay as it was.
    entries[0]->onSwitchScene(nullptr);
    EXPECT_EQ(m_pView->GetViewState(), state);
    entries[1]->onSwitchScene(nullptr);
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_LOADING);
}

TEST_F(KQMapListLayerTest, AnUnexpectedTimelineIsLoggedAndAListWithoutItsAreaIsFatal) {
    auto* list = loadAs<KQMapListLayer>(KQMapListLayer::kFileName);
    {
        LogCapture log;
        list->animationCompletedCallback();  // nothing completed yet: no name
        // The match includes the function name and the number after it, so rewording the message
        // or changing that number breaks this check.
        EXPECT_TRUE(log.contains("animationCompletedCallback:155, unexpected timeline", 2));
    }
    // The file is well formed and names the right class, but its root has no children. The load
    // itself must therefore fail, before anyone uses the list.
    const std::string file = writableSceneFile("BrokenList.ccbi", R"({"format": "scene/1",
        "timelines": [], "root": {"class": "KQMapListLayer", "kind": "layer"}})");
    EXPECT_FATAL(runningLayer()->loadFromFile(file), "missing control");
}

TEST_F(KQMapListLayerTest, CloseActsOnlyOnceTheListHasOpenedAndWhileItIsOnTop) {
    auto* list =
        dynamic_cast<KQMapListLayer*>(runningLayer()->pushDialog(KQMapListLayer::kFileName));
    list->onClose(nullptr);
    EXPECT_EQ(top(), list) << "\"Appear\" still plays";
    frames(kTimelineFrames);
    KQCCBDialog* box = runningLayer()->pushDialog("MessageBox.ccbi");
    // With the box fully open and the list's own timeline long finished, being covered is the one
    // thing left that can hold the list back.
    frames(kTimelineFrames);
    list->onBackKey();
    EXPECT_EQ(top(), box);
    runningLayer()->popDialog();
    // No frames are needed after the pop: the list is on top again and takes the key straight
    // away.
    list->onBackKey();
    EXPECT_EQ(top(), nullptr);
}

TEST_F(KQMapListLayerTest, TheHintShowsOnlyWhileItsTimelinesPlay) {
    auto* hint =
        dynamic_cast<KQSwitchSceneHintLayer*>(runningLayer()->loadFromFile("MapArrow.ccbi"));
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(hint->zOrder(), KQSwitchSceneHintLayer::kZOrder);
    hint->playUpAnimation();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(std::string(hint->GetAnimManager()->runningName()), "up");
    hint->stopAnimation();
    EXPECT_FALSE(hint->isVisible());
    // Starts from a stopped and hidden hint, which shows that stopping does not keep it from being
    // played again.
    hint->playDownAnimation();
    EXPECT_EQ(std::string(hint->GetAnimManager()->runningName()), "down");
}

}  // namespace
