// The world map's display on the game runtime and the demo tree: the lives timer, the side
// columns' geometry, the buttons' dialogs and the cross-promotion picture that arrives from
// another thread.

#include "Classes/View/WorldMap/KQWorldMapUILayer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/WorldMap/KQSideButtonsManager.h"
#include "LevelFlowDialogStage.h"
#include "engine/Rc.h"
#include "engine/app/Director.h"
#include "engine/nodes/Node.h"
#include "engine/widgets/Button.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// The anchor can be chosen because the side columns must place a button by its edges, wherever its
// anchor lies.
engine::Node* Box(float width, float height, engine::Point anchor = {0.5f, 0.5f}) {
    engine::Node* node = engine::Node::create();
    node->setContentSize({width, height});
    node->setAnchor(anchor);
    return node;
}

// The position is that of the anchor: a node 100 wide, anchored at its middle and placed at x 60,
// has its left edge at 10.
float LeftEdge(engine::Node* node) {
    return node->position().x - node->contentSize().width * node->anchor().x;
}
// With the anchor at y 1 the position is the top edge itself; at 0.5 half of the height is added.
float TopEdge(engine::Node* node) {
    return node->position().y + node->contentSize().height * (1 - node->anchor().y);
}

class KQWorldMapUILayerTest : public view_testing::LevelFlowDialogStage {
protected:
    // A file whose root is of another class gives null here, as loadAs casts dynamically. The
    // check only records the failure, since a fatal assertion cannot stand in a function that
    // returns a value.
    KQWorldMapUILayer* display() {
        auto* layer = loadAs<KQWorldMapUILayer>(KQWorldMapUILayer::kFileName);
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    static engine::Node* member(KQCCBDialog* dialog, const std::string& name) {
        return dialog->GetNodeHelper().TryGetVar(name);
    }
    static std::string text(KQCCBDialog* dialog, const std::string& name) {
        return KQLabel::CreateByNode(member(dialog, name))->getString();
    }
};

// Minutes do not roll over into hours, so 6000 seconds show as 100:00, and a negative time shows
// as zero.
TEST(KQWorldMapUILayerTimeTest, TheTimeToTheNextLifeIsMinutesAndSeconds) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {61, "01:01"}, {3599, "59:59"}, {6000, "100:00"}, {-5, "00:00"}};
    for (const auto& [seconds, shown] : cases) {
        EXPECT_EQ(KQWorldMapUILayer::LifeTimeText(seconds), shown) << seconds;
    }
}

// A button 100 wide centred at 60 starts at x 10. One 140 wide would start at -10, outside the
// screen, so it is set against the edge instead. The right column mirrors this.
TEST(KQSideButtonsManagerTest, NarrowButtonsCentre60FromTheEdgeWideOnesTouchIt) {
    KQSideButtonsManager left(nullptr, nullptr, true);
    KQSideButtonsManager right(nullptr, nullptr, false);
    const float edge = right.GetRightEdge();
    EXPECT_EQ(edge, engine::Director::shared().windowSize().width);
    engine::Node* narrow = Box(100, 40);
    // The top left anchor shows that the column works from the edges and not from the position.
    engine::Node* wide = Box(140, 50, {0, 1});
    left.addFixedButton(narrow);
    left.addFixedButton(wide);
    EXPECT_FLOAT_EQ(LeftEdge(narrow), 10);
    EXPECT_FLOAT_EQ(TopEdge(narrow), 875 - 6);
    EXPECT_FLOAT_EQ(LeftEdge(wide), 0);
    // Each button takes its height and 6 units above and below. The first uses 40 + 12 = 52 from
    // the start at 875, the second 50 + 12 = 62, which leaves the cursor at 761.
    EXPECT_FLOAT_EQ(TopEdge(wide), 875 - 6 - 40 - 12);
    EXPECT_FLOAT_EQ(left.GetCursorY(), 875 - 52 - 62);

    engine::Node* rightNarrow = Box(100, 40);
    engine::Node* rightWide = Box(140, 40);
    right.addFixedButton(rightNarrow);
    right.addFixedButton(rightWide);
    EXPECT_FLOAT_EQ(LeftEdge(rightNarrow) + 100, edge - 10);
    EXPECT_FLOAT_EQ(LeftEdge(rightWide) + 140, edge);
}

// Fixed buttons are placed as they are added, dynamic ones on each UpdateDynamicButtons, starting
// again below the fixed ones. The sale node lowers only the right column, and only while it is
// visible.
TEST(KQSideButtonsManagerTest, DynamicButtonsFollowTheFixedOnesAndTheRightColumnDropsTo681) {
    engine::Node* sale = Box(60, 60);
    KQSideButtonsManager left(nullptr, sale, true);
    KQSideButtonsManager right(nullptr, sale, false);
    engine::Node* hiddenFixed = Box(60, 60);
    hiddenFixed->setVisible(false);
    left.addFixedButton(hiddenFixed);
    left.addFixedButton(Box(60, 100));
    // A null button is accepted and takes no room, as the positions below show.
    left.addDynamicButton(nullptr);
    engine::Node* first = Box(60, 60);
    engine::Node* hidden = Box(60, 60);
    engine::Node* last = Box(60, 60);
    hidden->setVisible(false);
    for (engine::Node* node : {first, hidden, last}) {
        left.addDynamicButton(node);
    }
    left.UpdateDynamicButtons();
    // The visible fixed button uses 100 + 12 = 112, so the first dynamic one has its top at 875 -
    // 112 - 6 = 757. It uses 72, which puts the last one's top at 685.
    EXPECT_FLOAT_EQ(TopEdge(first), 875 - 112 - 6) << "a hidden fixed button takes no room";
    EXPECT_FLOAT_EQ(TopEdge(last), 875 - 112 - 72 - 6) << "nor does a hidden dynamic one";
    left.UpdateDynamicButtons();
    EXPECT_FLOAT_EQ(TopEdge(first), 875 - 112 - 6) << "the cursor stays below the fixed ones";

    engine::Node* store = Box(60, 60);
    right.addDynamicButton(store);
    right.UpdateDynamicButtons();
    EXPECT_FLOAT_EQ(TopEdge(store), 681 - 6);
    sale->setVisible(false);
    // The start of the column is chosen anew on each update, so hiding the sale node moves the
    // buttons from 681 back up to 875.
    right.UpdateDynamicButtons();
    EXPECT_FLOAT_EQ(TopEdge(store), 875 - 6);
}

TEST_F(KQWorldMapUILayerTest, TheDisplayShowsTheLivesCountersAndTheMailBadge) {
    KQWorldMapUILayer* layer = display();
    const std::shared_ptr<KQUserData> user = m_pRuntime->GetUserData();
    user->SetFruitCount(12345);
    user->SetCrystalCount(7);
    // The counts were set after the display was loaded, so the labels must show what is current at
    // this call.
    layer->UpdateData();
    EXPECT_EQ(text(layer, "m_pItemLabel1"), std::to_string(user->GetCurrentLifeCount()));
    EXPECT_EQ(text(layer, "m_pItemLabel2"), "12,345");
    EXPECT_EQ(text(layer, "m_pItemLabel3"), "7");
    EXPECT_TRUE(member(layer, "m_pLifeNode")->isVisible());
    EXPECT_FALSE(member(layer, "m_pLifeFreeNode")->isVisible());
    EXPECT_EQ(text(layer, "m_pLifeTimeLabel"),
              KQWorldMapUILayer::LifeTimeText(user->GetSecondsToNextLife()));
    EXPECT_FALSE(member(layer, "m_pNoticeNode")->isVisible());
    EXPECT_FALSE(member(layer, "m_pDailyBonusNode")->isVisible());
    layer->UpdateMail();
    EXPECT_FALSE(member(layer, "m_pMailNumNode")->isVisible()) << "no mail";
}

// Each handler is pressed twice: on an empty stack it opens its dialog, and with that dialog still
// stacked it does nothing.
TEST_F(KQWorldMapUILayerTest, TheButtonsOpenTheirDialogsUnderTheDisplaysParentAndTrack) {
    KQWorldMapUILayer* layer = display();
    struct Press {
        void (KQWorldMapUILayer::*handler)(engine::Node*);
        const char* file;
    };
    const Press presses[] = {{&KQWorldMapUILayer::onSetup, "WorldSettingLayer.ccbi"},
                             {&KQWorldMapUILayer::onMail, "Mail.ccbi"},
                             {&KQWorldMapUILayer::onAvatarStore, "AvatarStore.ccbi"},
                             {&KQWorldMapUILayer::onSwitchGameScene, "ccbanim/MapListLayer.ccbi"}};
    for (const Press& press : presses) {
        SCOPED_TRACE(press.file);
        // The dialog of the round before has to go first, or the next press would be ignored.
        clearStack();
        frames(30);
        (layer->*press.handler)(nullptr);
        ASSERT_NE(top(), nullptr);
        EXPECT_EQ(top()->GetFileName(), press.file);
        (layer->*press.handler)(nullptr);
        EXPECT_EQ(top()->GetFileName(), press.file) << "no press while a dialog is stacked";
    }
    // Only two of the four buttons send an id the journal listens for. Each is heard once, so the
    // ignored second press does not track either.
    EXPECT_EQ(tracking.heard, (std::vector<std::string>{"10018", "10017"}));
    EXPECT_FALSE(m_pRuntime->GetUserData()->IsFrameStoreNew());
}

TEST_F(KQWorldMapUILayerTest, ThePromotionPictureSizesTheButtonAndAMissingOneKeepsItHidden) {
    KQWorldMapUILayer* layer = display();
    auto* button = dynamic_cast<engine::Button*>(member(layer, "m_pToastButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible()) << "hidden until a picture arrives";
    {
        // The capture lives only in this block, so it holds the log of the failed load alone.
        LogCapture log;
        EXPECT_FALSE(layer->SetToastPromotionButtonImage("promotion/missing.png"));
        EXPECT_TRUE(log.contains("the promotion picture promotion/missing.png does not load", 2));
    }
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(layer->SetToastPromotionButtonImage("ui/close.png"));  // 24 by 24
    EXPECT_TRUE(button->isVisible());
    // The button takes the picture's own size, 24 wide at scale 1, and is not stretched to a size
    // from the scene file.
    EXPECT_FLOAT_EQ(button->scaleX(), 1);
    EXPECT_FLOAT_EQ(button->contentSize().width, 24);
}

TEST_F(KQWorldMapUILayerTest, APictureFromAnotherThreadReachesOnlyADisplayTheSceneStillShows) {
    {
        // The Rc keeps the display alive after it has left its parent, so the thread calls a live
        // object. The join ends that call before the Rc lets go at the end of the block.
        engine::Rc<KQWorldMapUILayer> gone(display());
        gone->RemoveFromParentAndCache();
        std::thread([layer = gone.get()] {
            layer->OnGetToastPromotionButtonImagePathCallback("ui/close.png");
        }).join();
    }
    LogCapture log;
    // The picture is handled on this frame, not inside the callback. By then the test holds no
    // reference to the display, so the handling must look for the one on the running scene and not
    // rely on the caller.
    frames(1);
    EXPECT_TRUE(log.contains("no display for the promotion picture ui/close.png", 1))
        << "the login scene shows no map display: the picture is dropped";
}

// The file names the display's class but gives its root no children, so loading cannot bind the
// members the class demands and must stop there.
TEST_F(KQWorldMapUILayerTest, ADisplayWithoutAMandatoryMemberIsFatal) {
    const std::string file = writableSceneFile("BrokenDisplay.ccbi", R"({"format": "scene/1",
        "timelines": [], "root": {"class": "KQWorldMapUILayer", "kind": "layer"}})");
    EXPECT_FATAL(runningLayer()->loadFromFile(file), "Miss control!");
}

}  // namespace
