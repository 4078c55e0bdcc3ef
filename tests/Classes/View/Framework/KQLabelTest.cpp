/*
 * Checks that a label wrapper passes geometry, text and actions on to the engine label it wraps,
 * whether that label uses a system font or a bitmap font. Values go in through the wrapper and are
 * read from the label, then the other way round, so the two cannot hold separate copies. Rotation
 * is the exception and stays on the wrapper. Nodes that are no label are refused when the wrapper
 * is created.
 */
#include "Classes/View/Framework/KQLabel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/MoveBy.h"
#include "engine/actions/Show.h"
#include "engine/text/BitmapFontLabel.h"
#include "engine/text/SystemFontLabel.h"
#include "support/Engine/StageFixture.h"
#include "support/Fatal.h"

namespace {

using engine::Point;

class KQLabelTest : public testing_support::StageFixture {
protected:
    struct Kind {
        const char* name;
        std::function<engine::Node*()> make;
    };
    // Labels are made by function, so each is created inside the running test, after the fixture's
    // set-up.
    static std::vector<Kind> kinds() {
        return {{"system font", [] { return engine::SystemFontLabel::create("Hi", "", 20); }},
                {"bitmap font", [] { return engine::BitmapFontLabel::create(); }}};
    }
};

TEST_F(KQLabelTest, GeometryReadsAndWritesTheWrappedLabel) {
    for (const Kind& kind : kinds()) {
        engine::Node* label = kind.make();
        scene()->addChild(label);
        KQLabel* wrapper = KQLabel::CreateByNode(label);
        wrapper->setPosition({12, 34});
        wrapper->setScale(2, 3);
        wrapper->setSkew(5, 6);
        wrapper->setAnchor({0, 1});
        wrapper->setContentSize({50, 60});
        wrapper->setVisible(false);
        wrapper->setZOrder(7);
        EXPECT_EQ(label->position(), (Point{12, 34})) << kind.name;
        EXPECT_FLOAT_EQ(label->scaleX(), 2) << kind.name;
        EXPECT_FLOAT_EQ(label->scaleY(), 3) << kind.name;
        EXPECT_FLOAT_EQ(label->skewX(), 5) << kind.name;
        EXPECT_FLOAT_EQ(label->skewY(), 6) << kind.name;
        EXPECT_EQ(label->anchor(), (Point{0, 1})) << kind.name;
        EXPECT_EQ(label->contentSize().width, 50) << kind.name;
        EXPECT_FALSE(label->isVisible()) << kind.name;
        EXPECT_EQ(label->zOrder(), 7) << kind.name;

        // Moving the label directly shows that the wrapper reads through to it and does not
        // remember the {12, 34} it was given.
        label->setPosition({1, 2});
        EXPECT_EQ(wrapper->position(), (Point{1, 2})) << kind.name;
        EXPECT_EQ(wrapper->anchorInPoints(), label->anchorInPoints()) << kind.name;
        // Rotation stays the wrapper's own.
        wrapper->setRotation(30);
        EXPECT_FLOAT_EQ(label->rotation(), 0) << kind.name;

        wrapper->setString("Level 3");
        EXPECT_EQ(dynamic_cast<engine::Label*>(label)->string(), "Level 3") << kind.name;
        EXPECT_EQ(wrapper->getString(), "Level 3") << kind.name;
    }
}

TEST_F(KQLabelTest, ActionsOnTheWrapperReachTheLabel) {
    engine::Node* label = engine::SystemFontLabel::create("Hi", "", 20);
    scene()->addChild(label);
    KQLabel* wrapper = KQLabel::CreateByNode(label);
    wrapper->SetName("m_pTitle");
    scene()->addChild(wrapper);
    // Adding the wrapper leaves the label's own place in its parent.
    EXPECT_EQ(label->zOrder(), 0);
    // Both actions are run on the wrapper, but the label must move and hide. Hiding must not stop
    // the move, which still ends at 30.
    wrapper->runAction(engine::MoveBy::create(0.5f, {30, 0}));
    wrapper->runAction(engine::Hide::create());
    // The frames have to cover the whole half second of the move.
    frames(30);
    EXPECT_FLOAT_EQ(label->position().x, 30);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(wrapper->GetName(), "m_pTitle");
    EXPECT_EQ(wrapper->GetLabel(), label);
}

// A plain node and null both end in the same message, so null is caught before the wrapper uses
// it.
TEST_F(KQLabelTest, WrappingANodeThatIsNoLabelIsFatal) {
    const char* message =
        "KQLabel: the node must be either a system-font label or a bitmap-font label";
    EXPECT_FATAL(KQLabel::CreateByNode(engine::Node::create()), message);
    EXPECT_FATAL(KQLabel::CreateByNode(nullptr), message);
}

}  // namespace
