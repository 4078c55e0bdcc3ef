/*
 * Checks that a vertical list jumps to the top of its content on its first drawn frame and
 * afterwards leaves the offset to the caller.
 */
#include "Classes/View/Level/KQScrollVNode.h"

#include <gtest/gtest.h>

#include "engine/nodes/Node.h"
#include "support/Engine/StageFixture.h"

namespace {

using KQScrollVNodeTest = testing_support::StageFixture;

TEST_F(KQScrollVNodeTest, TheFirstDrawShowsTheTopOfTheContentOnlyOnce) {
    KQScrollVNode* list = KQScrollVNode::create();
    EXPECT_EQ(list->m_iDirection, KQScrollView::kVertical);
    list->setViewSize({100, 100});
    engine::Node* content = engine::Node::create();
    content->setContentSize({100, 150});
    content->setScale(1, 2);
    list->addChild(content);
    EXPECT_FALSE(list->HasScrolledToTop());
    scene()->addChild(list);
    frames(1);
    EXPECT_TRUE(list->HasScrolledToTop());
    // The scaled height counts: 150 * 2 = 300 in a view of 100, so the top shows at offset -200.
    EXPECT_FLOAT_EQ(list->getContentOffset().y, 100 - 300);

    list->setContentOffset({0, 0});
    frames(1);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, 0);
}

}  // namespace
