/*
 * Sends touches through the shared TouchDispatcher to a menu with two picture items and checks
 * which item is selected, which one activates and which picture it shows. Items journal their
 * activation and a floor layer behind the menu journals the touches that reach it, so one
 * comparison covers both activation and swallowing. The menu receives the touch and passes the
 * selection between its items; an item's callback runs on release. The picture cases skip touches
 * and set the item's state directly.
 */
#include "engine/widgets/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/FrameCache.h"
#include "engine/widgets/ImageMenuItem.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/FloorLayer.h"
#include "support/Engine/ImageFiles.h"
#include "support/Engine/StageFixture.h"

namespace {

using engine::ImageMenuItem;
using engine::Menu;
using Journal = std::vector<std::string>;

class MenuTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        asset("play.png", testing_support::PngHeader({.width = 40, .height = 20}));
        asset("play_down.png", testing_support::PngHeader({.width = 40, .height = 20}));
        asset("play_off.png", testing_support::PngHeader({.width = 40, .height = 20}));
        asset("ui.png", testing_support::PngHeader({.width = 64, .height = 64}));
        // The frames differ in x, 0 and 30, so the origin of the shown region tells which of them
        // is on.
        asset("ui.plist", R"({"frames": {"a.png": {"rect": [0, 0, 30, 30]},
                                         "b.png": {"rect": [30, 0, 30, 30]}}})");
        ASSERT_TRUE(engine::FrameCache::shared().addFrames("ui.plist", "ui.png"));

        scene()->addChild(testing_support::FloorLayer::create(m_journal));
        m_menu = Menu::create();
        m_play = item("play", {100, 100});    // covers 80..120 x 90..110
        m_other = item("other", {100, 130});  // covers 80..120 x 120..140
        scene()->addChild(m_menu);
    }

    // Needs m_menu to exist, as it adds the item there. The name is captured by value because the
    // callback runs after this call has returned.
    ImageMenuItem* item(const std::string& name, engine::Point at) {
        ImageMenuItem* made = ImageMenuItem::create("play.png", "play_down.png", "play_off.png");
        made->setPosition(at);
        made->setCallback(
            [this, name](engine::Node*) { m_journal.push_back(name + " activated"); });
        m_menu->addChild(made);
        return made;
    }

    engine::TouchDispatcher& touches() { return engine::TouchDispatcher::shared(); }

    Journal m_journal;
    Menu* m_menu = nullptr;
    ImageMenuItem* m_play = nullptr;
    ImageMenuItem* m_other = nullptr;
};

TEST_F(MenuTest, AReleaseOnThePressedItemActivatesItAndTheMenuSwallows) {
    touches().began(1, {100, 100});
    EXPECT_TRUE(m_play->isSelected());
    EXPECT_EQ(m_menu->pressedItem(), m_play);
    touches().moved(1, {105, 102});
    touches().ended(1, {105, 102});
    EXPECT_FALSE(m_play->isSelected());
    // No "floor began" stands before it, so the menu swallowed the touch.
    EXPECT_EQ(m_journal, (Journal{"play activated"}));
}

TEST_F(MenuTest, TheItemUnderTheFingerIsSelectedAndOnlyItActivates) {
    const struct {
        const char* what;
        std::vector<engine::Point> moves;
        engine::Point end;
        Journal journal;
    } cases[] = {
        {"moved off and released outside", {{200, 200}}, {200, 200}, {}},
        {"moved off and back", {{200, 200}, {100, 100}}, {100, 100}, {"play activated"}},
        {"moved to the other item", {{100, 130}}, {100, 130}, {"other activated"}},
        {"released elsewhere without a move", {}, {300, 300}, {}},
    };
    // Each case begins on play. Moving to 100, 130 enters other, which spans y 120 to 140, and
    // hands the selection over to it. In the last case play is still selected when the finger
    // lifts, yet 300, 300 lies on no item, so the point of release decides.
    for (const auto& c : cases) {
        m_journal.clear();
        touches().began(1, {100, 100});
        for (engine::Point p : c.moves) {
            touches().moved(1, p);
        }
        touches().ended(1, c.end);
        EXPECT_EQ(m_journal, c.journal) << c.what;
        EXPECT_FALSE(m_play->isSelected()) << c.what;
        EXPECT_FALSE(m_other->isSelected()) << c.what;
    }
}

TEST_F(MenuTest, HiddenOrDisabledMenusAndItemsClaimNothing) {
    // The fixture's menu would claim the touches at 100, 100 before the floor hears them.
    m_menu->removeFromParent();
    const struct {
        const char* what;
        engine::Point at;
        std::function<void(Menu&, ImageMenuItem&, engine::Node& holder)> change;
    } cases[] = {
        {"a touch beside the item", {300, 300}, [](Menu&, ImageMenuItem&, engine::Node&) {}},
        {"the menu disabled",
         {100, 100},
         [](Menu& menu, ImageMenuItem&, engine::Node&) { menu.setEnabled(false); }},
        {"the menu hidden",
         {100, 100},
         [](Menu& menu, ImageMenuItem&, engine::Node&) { menu.setVisible(false); }},
        {"the item disabled",
         {100, 100},
         [](Menu&, ImageMenuItem& item, engine::Node&) { item.setEnabled(false); }},
        {"the item hidden",
         {100, 100},
         [](Menu&, ImageMenuItem& item, engine::Node&) { item.setVisible(false); }},
        {"an ancestor hidden",
         {100, 100},
         [](Menu&, ImageMenuItem&, engine::Node& holder) { holder.setVisible(false); }},
    };
    for (const auto& c : cases) {
        m_journal.clear();
        engine::Node* holder = engine::Node::create();
        Menu* menu = Menu::create();
        ImageMenuItem* play = ImageMenuItem::create("play.png");
        play->setPosition({100, 100});
        play->setCallback([this](engine::Node*) { m_journal.push_back("play activated"); });
        menu->addChild(play);
        holder->addChild(menu);
        scene()->addChild(holder);
        // Applied after the menu has joined the scene, so a menu already in use has to stop
        // claiming touches.
        c.change(*menu, *play, *holder);

        touches().began(1, c.at);
        touches().ended(1, c.at);
        EXPECT_EQ(m_journal, (Journal{"floor began", "floor ended"})) << c.what;
        // The first case leaves its menu working, and that menu would claim the touch of the next
        // case.
        holder->removeFromParent();
    }
}

TEST_F(MenuTest, ACancelReleasesTheItemWithoutActivatingIt) {
    touches().began(1, {100, 100});
    ASSERT_TRUE(m_play->isSelected());
    // Here the app takes the touch away through the dispatcher, so the later release finds no
    // pressed item and activates nothing.
    touches().cancel({touches().touchFor(1)});
    EXPECT_FALSE(m_play->isSelected());
    EXPECT_EQ(m_menu->pressedItem(), nullptr);
    touches().ended(1, {100, 100});
    EXPECT_TRUE(m_journal.empty());

    touches().began(2, {100, 100});
    // This time the cancel arrives as an event of the touch itself, at a point on the item, and
    // still does not count as a release.
    touches().cancelled(2, {100, 100});
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(MenuTest, ItemsShowThePictureOfTheirStateAndKeepOnesThatCannotBeReplaced) {
    EXPECT_EQ(m_play->contentSize(), (engine::Size{40, 20}));
    engine::Sprite* normal = m_play->shownPicture();
    m_play->selected();
    engine::Sprite* selected = m_play->shownPicture();
    EXPECT_NE(selected, normal);
    // The item is still selected at this point, so disabled takes precedence over selected.
    m_play->setEnabled(false);
    engine::Sprite* disabled = m_play->shownPicture();
    EXPECT_NE(disabled, selected);
    EXPECT_NE(disabled, normal);
    // The pictures are kept side by side as children, and the state picks the one that is visible.
    for (engine::Node* child : m_play->children()) {
        EXPECT_EQ(child->isVisible(), child == disabled);
    }

    ImageMenuItem* framed = ImageMenuItem::createWithFrames("a.png");
    ASSERT_NE(framed, nullptr);
    framed->selected();
    EXPECT_EQ(framed->shownPicture()->region().origin.x, 0);  // no selected picture: normal
    // Set while the item is selected, so the shown picture has to change at once, from x 0 to x
    // 30.
    ASSERT_TRUE(framed->setSelectedFrame("b.png"));
    EXPECT_EQ(framed->shownPicture()->region().origin.x, 30);
    ASSERT_TRUE(framed->setNormalFrame("b.png"));
    ASSERT_TRUE(framed->setDisabledImage("play_off.png"));
    EXPECT_EQ(framed->children().size(), 3u);  // a replaced picture leaves

    testing_support::EngineLogCapture log;
    EXPECT_FALSE(framed->setSelectedFrame("none.png"));
    EXPECT_FALSE(framed->setNormalImage("none.png"));
    EXPECT_EQ(framed->shownPicture()->region().origin.x, 30);
    EXPECT_EQ(ImageMenuItem::create("none.png"), nullptr);
    EXPECT_EQ(ImageMenuItem::createWithFrames("none.png"), nullptr);
    // One line for each of the four failed calls; the two failed setters left the item's pictures
    // as they were.
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(MenuTest, TouchRegistrationLeavesCountsAloneAndAnActivationMayRemoveTheMenu) {
    frames(1);  // drains the pool
    EXPECT_NE(touches().entryFor(m_menu), nullptr);
    EXPECT_EQ(touches().entryFor(m_menu)->priority(), Menu::kTouchPriority);
    EXPECT_TRUE(touches().entryFor(m_menu)->swallows());
    EXPECT_EQ(m_menu->retainCount(), 1u);  // its parent's
    EXPECT_EQ(m_play->retainCount(), 1u);

    // Takes the place of the journalling callback. It removes the menu while the release is being
    // delivered, and with a count of 1 the parent's hold is the last one, so the delivery has to
    // cope with losing it.
    m_play->setCallback([this](engine::Node*) { m_menu->removeFromParent(); });
    touches().began(1, {100, 100});
    touches().ended(1, {100, 100});
    EXPECT_EQ(touches().entryFor(m_menu), nullptr);
}

}  // namespace
