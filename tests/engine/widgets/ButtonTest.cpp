/*
 * Drives engine::Button with touches sent through the shared TouchDispatcher and checks what it
 * reports, shows and measures. The fixture puts a floor layer and then a button into a scene; both
 * write to one journal of strings, so comparing the whole journal shows which handler heard a
 * touch, in what order, and who heard nothing. A touch is known by its id and has to begin before
 * it moves or ends. The look and size cases build buttons of their own outside the scene and call
 * the setters directly.
 */
#include "engine/widgets/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchHandler.h"
#include "engine/text/BitmapFontLabel.h"
#include "engine/text/SystemFontLabel.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/FloorLayer.h"
#include "support/Engine/ImageFiles.h"
#include "support/Engine/StageFixture.h"

namespace {

using engine::Button;
using engine::Size;
using Journal = std::vector<std::string>;

// These words go into the journal after "button ". The switch has no default, which lets a
// compiler warn when an event is added.
const char* eventName(Button::Event event) {
    switch (event) {
        case Button::Event::TouchDown:
            return "down";
        case Button::Event::TouchUpInside:
            return "up inside";
        case Button::Event::TouchUpOutside:
            return "up outside";
        case Button::Event::TouchCancel:
            return "cancel";
    }
    return "?";
}

// A handler before the widgets that holds touches without swallowing them, as a scrolling
// list does; it may take a touch from the others.
class Watcher : public engine::TouchHandler {
public:
    Watcher(std::string name, Journal& journal, bool claims = true)
        : m_name(std::move(name)), m_journal(journal), m_claims(claims) {}
    bool touchBegan(engine::Touch*) override { return m_claims; }
    void touchMoved(engine::Touch*) override { m_journal.push_back(m_name + " moved"); }
    void touchEnded(engine::Touch*) override { m_journal.push_back(m_name + " ended"); }
    void touchCancelled(engine::Touch*) override { m_journal.push_back(m_name + " cancelled"); }

private:
    std::string m_name;
    Journal& m_journal;
    bool m_claims;
};

class ButtonTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        asset("button.png", testing_support::PngHeader({.width = 60, .height = 30}));
        asset("button_down.png", testing_support::PngHeader({.width = 60, .height = 30}));
        asset("fonts/score.png", testing_support::PngHeader({.width = 64, .height = 64}));
        asset("fonts/score.json",
              R"({"texture": "fonts/score.png", "lineHeight": 30, "advance": 10})");
        // A touch that gets past the button leaves "floor began" in the journal, so the absence of
        // that entry shows that the button swallowed the touch.
        scene()->addChild(testing_support::FloorLayer::create(m_journal));
        m_button = Button::create();
        m_button->setTitleForState("OK", Button::kNormal);
        ASSERT_TRUE(m_button->setBackgroundImageForState("button.png", Button::kNormal));
        m_button->setPreferredSize({100, 40});
        m_button->setPosition({160, 240});  // covers 110..210 x 220..260
        for (auto event : {Button::Event::TouchDown, Button::Event::TouchUpInside,
                           Button::Event::TouchUpOutside, Button::Event::TouchCancel}) {
            // One lambda serves the four events under a null key. It journals the event the button
            // passes in, not the loop variable, so a wrongly reported event would be seen.
            m_button->addTarget(event, nullptr, [this](engine::Node* sender, Button::Event e) {
                EXPECT_EQ(sender, m_button);
                m_journal.push_back(std::string("button ") + eventName(e));
            });
        }
        scene()->addChild(m_button);
    }

    engine::TouchDispatcher& touches() { return engine::TouchDispatcher::shared(); }

    Journal m_journal;
    Button* m_button = nullptr;
};

TEST_F(ButtonTest, TouchesGiveEveryEventAndHighlightWhileInside) {
    const struct {
        const char* what;
        std::vector<engine::Point> moves;
        engine::Point end;
        Journal journal;
    } cases[] = {
        {"a tap", {}, {160, 240}, {"button down", "button up inside"}},
        {"moved within", {{200, 250}}, {200, 250}, {"button down", "button up inside"}},
        {"released outside", {{300, 400}}, {300, 400}, {"button down", "button up outside"}},
        {"out and back in",
         {{300, 400}, {150, 230}},
         {150, 230},
         {"button down", "button up inside"}},
    };
    // The cases share one button and touch id 1, so each has to leave the button in its normal
    // state for the next.
    for (const auto& c : cases) {
        m_journal.clear();
        touches().began(1, {160, 240});
        EXPECT_TRUE(m_button->isHighlighted()) << c.what;
        EXPECT_EQ(m_button->state(), Button::kHighlighted) << c.what;
        for (engine::Point p : c.moves) {
            touches().moved(1, p);
            // The bounds are the button's edges: 200, 250 is inside and keeps the highlight, 300,
            // 400 is outside and drops it, and coming back to 150, 230 restores it within the same
            // touch.
            const bool inside = p.x >= 110 && p.x <= 210 && p.y >= 220 && p.y <= 260;
            EXPECT_EQ(m_button->isHighlighted(), inside) << c.what;
        }
        touches().ended(1, c.end);
        EXPECT_EQ(m_journal, c.journal) << c.what;
        EXPECT_EQ(m_button->state(), Button::kNormal) << c.what;
    }
}

TEST_F(ButtonTest, HiddenDisabledOrMissedButtonsClaimNothing) {
    // The fixture's button covers 160, 240 and would take the touches meant for the ones made
    // below.
    m_button->removeFromParent();
    const struct {
        const char* what;
        engine::Point at;
        std::function<void(Button&)> change;
    } cases[] = {
        {"missed", {20, 20}, [](Button&) {}},
        {"disabled", {160, 240}, [](Button& b) { b.setEnabled(false); }},
        {"hidden", {160, 240}, [](Button& b) { b.setVisible(false); }},
        {"its parent hidden", {160, 240}, [](Button& b) { b.parent()->setVisible(false); }},
        {"touches off", {160, 240}, [](Button& b) { b.setTouchEnabled(false); }},
    };
    for (const auto& c : cases) {
        m_journal.clear();
        engine::Node* holder = engine::Node::create();
        Button* button = Button::create();
        button->setPreferredSize({100, 40});
        button->setPosition({160, 240});
        button->addTarget(Button::Event::TouchDown, nullptr,
                          [this](engine::Node*, Button::Event) { m_journal.push_back("down"); });
        holder->addChild(button);
        scene()->addChild(holder);
        // Applied once the button is in the scene, since one case hides the parent and needs it to
        // exist.
        c.change(*button);
        touches().began(1, c.at);
        touches().ended(1, c.at);
        EXPECT_EQ(m_journal, (Journal{"floor began", "floor ended"})) << c.what;
        // Otherwise the working button of the "missed" case would stay at 160, 240 and claim the
        // next case's touch.
        holder->removeFromParent();
    }
}

TEST_F(ButtonTest, ACancelReachesEveryHolderAndTheButtonDoesNotFire) {
    Watcher list("list", m_journal);
    Watcher other("other", m_journal);
    Watcher passer("passer", m_journal, false);  // declines: hears of nothing more
    // Lower numbers are served first, so the list hears a touch before the other one. The false
    // keeps the watchers from swallowing, or the button behind them would not hear the touch.
    touches().addHandler(&list, -300, false);
    touches().addHandler(&other, -200, false);
    touches().addHandler(&passer, -150, false);
    touches().began(1, {160, 240});
    touches().moved(1, {160, 245});
    EXPECT_EQ(m_journal, (Journal{"button down", "list moved", "other moved"}));
    m_journal.clear();

    // The list takes the touch over: every holder hears of the cancel, then it holds it.
    touches().cancel({touches().touchFor(1)});
    // Claiming has to follow the cancel, which takes the touch from its holders. From here the
    // list alone hears it, so the button reports no "up inside" though the finger lifts at its
    // centre.
    touches().entryFor(&list)->claim(touches().touchFor(1));
    EXPECT_FALSE(m_button->isHighlighted());
    touches().moved(1, {160, 250});
    touches().ended(1, {160, 240});
    EXPECT_EQ(m_journal, (Journal{"list cancelled", "other cancelled", "button cancel",
                                  "list moved", "list ended"}));
    // The watchers live in this function while the dispatcher is shared, so it has to forget them
    // before the test returns.
    touches().remove(&list);
    touches().remove(&other);
    touches().remove(&passer);
}

TEST_F(ButtonTest, PriorityAndSwallowingPutTheButtonFirstAndAlone) {
    auto* entry = touches().entryFor(m_button);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->priority(), Button::kTouchPriority);
    EXPECT_TRUE(entry->swallows());
    touches().began(1, {160, 240});
    touches().ended(1, {160, 240});
    EXPECT_EQ(m_journal, (Journal{"button down", "button up inside"}));

    m_journal.clear();
    m_button->setTouchPriority(5);  // after the floor, which does not swallow
    touches().began(1, {160, 240});
    touches().ended(1, {160, 240});
    EXPECT_EQ(m_journal,
              (Journal{"floor began", "button down", "floor ended", "button up inside"}));
}

TEST_F(ButtonTest, TargetsReplaceByKeyAndAreRemovedByEvent) {
    engine::Node* key = engine::Node::create();
    m_button->addTarget(Button::Event::TouchDown, key,
                        [this](engine::Node*, Button::Event) { m_journal.push_back("first"); });
    m_button->addTarget(Button::Event::TouchDown, key,
                        [this](engine::Node*, Button::Event) { m_journal.push_back("second"); });
    touches().began(1, {160, 240});
    // The second target took the place of the first because event and key match; the fixture's
    // target has a null key and still fires.
    EXPECT_EQ(m_journal, (Journal{"button down", "second"}));
    m_journal.clear();
    m_button->removeTargets(Button::Event::TouchUpInside);
    touches().ended(1, {160, 240});
    EXPECT_TRUE(m_journal.empty());
    m_button->removeTargets(Button::Event::TouchDown);
    touches().began(2, {160, 240});
    // Empty also means no "floor began": a button without targets for the event still swallows the
    // touch.
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(ButtonTest, EachStateShowsItsOwnLookElseTheNormalOne) {
    Button* button = Button::create();
    button->setTitleForState("Play", Button::kNormal);
    button->setTitleForState("Wait", Button::kDisabled);
    button->setTitleFontSizeForState(20, Button::kNormal);
    button->setTitleColorForState({255, 0, 0}, Button::kHighlighted);
    ASSERT_TRUE(button->setBackgroundImageForState("button.png", Button::kNormal));
    ASSERT_TRUE(button->setBackgroundImageForState("button_down.png", Button::kHighlighted));
    ASSERT_TRUE(button->setTitleBitmapFontForState("fonts/score.json", Button::kSelected));

    // The fallback to the normal state works property by property: the disabled state has a title
    // of its own but takes the font size 20 from normal.
    EXPECT_EQ(button->titleForState(Button::kHighlighted), "Play");
    EXPECT_EQ(button->titleFontSizeForState(Button::kDisabled), 20);
    EXPECT_EQ(button->titleFontSizeForState(Button::kSelected), 0);  // a bitmap-font title
    EXPECT_EQ(button->titleColorForState(Button::kNormal), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(button->backgroundForState(Button::kDisabled),
              button->backgroundForState(Button::kNormal));

    auto* title = dynamic_cast<engine::SystemFontLabel*>(button->titleLabel());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), "Play");
    EXPECT_EQ(title->fontSize(), 20);
    EXPECT_EQ(title->parent(), button);

    button->setHighlighted(true);
    EXPECT_EQ(button->state(), Button::kHighlighted);
    // The label was fetched before the change, so this also checks that it is recoloured and not
    // replaced.
    EXPECT_EQ(title->color(), (engine::Color3B{255, 0, 0}));
    EXPECT_TRUE(button->backgroundForState(Button::kHighlighted)->isVisible());
    EXPECT_FALSE(button->backgroundForState(Button::kNormal)->isVisible());

    button->setHighlighted(false);
    button->setSelected(true);
    EXPECT_EQ(button->state(), Button::kSelected);
    // The selected state has a bitmap font, so the label is of another class now, while its text
    // still comes from normal.
    auto* bitmap = dynamic_cast<engine::BitmapFontLabel*>(button->titleLabel());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->string(), "Play");

    button->setEnabled(false);  // disabled wins over selected
    EXPECT_EQ(button->state(), Button::kDisabled);
    // Fetched again because the label changed class with the state; the earlier pointer may be
    // stale.
    title = dynamic_cast<engine::SystemFontLabel*>(button->titleLabel());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), "Wait");
    EXPECT_EQ(button->children().size(), 3u);  // two backgrounds and one title

    // Capturing starts here, so the two lines counted are those of the two failed loads. A failed
    // load leaves the earlier background in place.
    testing_support::EngineLogCapture log;
    EXPECT_FALSE(button->setBackgroundImageForState("none.png", Button::kNormal));
    EXPECT_FALSE(button->setTitleBitmapFontForState("none.json", Button::kNormal));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_NE(button->backgroundForState(Button::kNormal), nullptr);
    EXPECT_EQ(button->titleBitmapFontForState(Button::kNormal), "");
}

TEST_F(ButtonTest, SizesComeFromThePreferredSizeTheTitleAndTheBackground) {
    // With fit, the background is the larger of preferred size and title on each axis: 50 by 10
    // against a title of 100 by 25 gives 100 by 25. Without fit it is the preferred size or,
    // lacking one, the image's 60 by 30. The content is the larger of background and title, so 60
    // by 30 becomes 100 by 30.
    const struct {
        const char* what;
        bool fit;
        Size preferred;
        Size background;
        Size content;
    } cases[] = {
        {"fit: the preferred size when the title is smaller",
         true,
         {100, 40},
         {100, 40},
         {100, 40}},
        {"fit: the title where it is larger", true, {50, 10}, {100, 25}, {100, 25}},
        {"fit without a preferred size: the title", true, {}, {100, 25}, {100, 25}},
        {"no fit: the preferred size", false, {80, 20}, {80, 20}, {100, 25}},
        {"no fit nor preferred size: the background's own", false, {}, {60, 30}, {100, 30}},
    };
    for (const auto& c : cases) {
        Button* button = Button::create();
        button->setTitleForState("ABCDEFGHIJ", Button::kNormal);  // 100 x 25 at 20
        button->setTitleFontSizeForState(20, Button::kNormal);
        ASSERT_TRUE(button->setBackgroundImageForState("button.png", Button::kNormal));
        button->setFitBackground(c.fit);
        button->setPreferredSize(c.preferred);
        EXPECT_EQ(button->backgroundForState(Button::kNormal)->preferredSize(), c.background)
            << c.what;
        EXPECT_EQ(button->contentSize(), c.content) << c.what;
        EXPECT_EQ(button->titleLabel()->position(),
                  (engine::Point{c.content.width / 2, c.content.height / 2}))
            << c.what;
    }
}

TEST_F(ButtonTest, RegistrationLeavesCountsAloneAndAHandlerMayRemoveTheButton) {
    // The frame drains the pool, so the one count left is the scene's; neither the touch
    // registration nor the targets add to it.
    frames(1);
    EXPECT_EQ(m_button->retainCount(), 1u);
    // This drops the scene's hold while the release is still being delivered, so the delivery has
    // to survive it.
    m_button->addTarget(Button::Event::TouchUpInside, nullptr,
                        [this](engine::Node*, Button::Event) { m_button->removeFromParent(); });
    touches().began(1, {160, 240});
    touches().ended(1, {160, 240});
    // The button may be gone by now; the pointer serves just as the key of the lookup.
    EXPECT_EQ(touches().entryFor(m_button), nullptr);
}

TEST_F(ButtonTest, AStateThatIsNoneAborts) {
    // States are single bits: 3 is 1 and 2 together and 0 has no bit set, so neither names a
    // state. EXPECT_DEATH runs the call in a child process, so the abort does not end the test
    // run.
    EXPECT_DEATH(m_button->setTitleForState("x", 3),
                 "engine: Button [0-9]+: state 3 is none of 1, 2, 4, 8");
    EXPECT_DEATH(m_button->titleForState(0),
                 "engine: Button [0-9]+: state 0 is none of 1, 2, 4, 8");
}

}  // namespace
