/*
 * Exercises the scene tree's base node: child order, reference counts, stage callbacks, actions
 * and schedules, and the transforms between node and world. Lifetime is observed in two ways,
 * through retain counts and through a journal in which named nodes note their callbacks and
 * destruction. A created node starts with one count that the pool gives back at the end of a
 * frame, so many checks depend on whether a frame has run since creation. An Rc holder keeps a
 * node usable beyond that point.
 */
#include "engine/nodes/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/BoxedString.h"
#include "engine/actions/MoveBy.h"
#include "engine/app/Director.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Scene.h"
#include "support/Engine/DirectorFixture.h"
#include "support/Engine/JournaledNode.h"

namespace {

using engine::Node;
using engine::Point;

using JournalNode = testing_support::Journaled<Node>;

class NodeTest : public testing_support::DirectorFixture {
protected:
    // Returns a copy, so a later change to the tree does not alter an order already taken.
    std::vector<Node*> order(const Node& parent) { return parent.children(); }

    // Outlives the tear-down, where the last nodes go.
    std::vector<std::string> journal;
};

TEST_F(NodeTest, ChildrenGoByZThenArrivalAndANewZIsANewArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a);
    parent->addChild(b, -1);
    parent->addChild(c, 0, 5);
    parent->addChild(d, 1, 5);
    EXPECT_EQ(order(*parent), (std::vector<Node*>{b, a, c, d}));
    // The value is the one a already has, yet setting it moves a behind c, its sibling at the same
    // z.
    a->setZOrder(0);
    EXPECT_EQ(order(*parent), (std::vector<Node*>{b, c, a, d}));
    // Both c and d carry tag 5; the first in child order is returned.
    EXPECT_EQ(parent->childByTag(5), c);
    EXPECT_EQ(parent->childByTag(6), nullptr);
    EXPECT_EQ(a->tag(), Node::kNoTag);
    EXPECT_EQ(a->parent(), parent);
    c->removeFromParent();
    EXPECT_EQ(order(*parent), (std::vector<Node*>{b, a, d}));
    // Reading c after its removal works because no frame has run, so the pool still holds its
    // creation count.
    EXPECT_EQ(c->parent(), nullptr);
    parent->removeAllChildren();
    EXPECT_TRUE(parent->children().empty());
}

TEST_F(NodeTest, CreateGivesOneCountFreedAtTheFrameEndUnlessRetained) {
    engine::Scene* scene = runScene();
    JournalNode* loose = JournalNode::create("loose", &journal);
    JournalNode* kept = JournalNode::create("kept", &journal);
    EXPECT_EQ(loose->retainCount(), 1u);
    scene->addChild(kept);
    EXPECT_EQ(kept->retainCount(), 2u);
    // Drops the lines written when kept entered the stage, leaving only what the frame's end adds.
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"loose destroyed"}));
    // The count that remains belongs to the scene. The loose node had the pool's count alone and
    // went with it.
    EXPECT_EQ(kept->retainCount(), 1u);
}

TEST_F(NodeTest, TheUserObjectIsRetainedUntilReplacedOrTheNodeGoes) {
    engine::Rc<engine::BoxedString> text(engine::BoxedString::create("hello"));
    {
        // The inner scope ends our hold on the node while it still carries the text, so the node's
        // destruction has to give the text's count back.
        engine::Rc<Node> node(Node::create());
        node->setUserObject(text.get());
        EXPECT_EQ(text->retainCount(), 3u);  // the pool's, ours, the node's
        node->setUserObject(nullptr);
        EXPECT_EQ(text->retainCount(), 2u);
        node->setUserObject(text.get());
    }
    // Emptying the pool takes two counts off the text: the pool's own, and the one held by the
    // node, which the pool was the last to keep alive. 3 - 2 leaves ours.
    frames(1);
    EXPECT_EQ(text->retainCount(), 1u);
    EXPECT_EQ(text->text(), "hello");
}

TEST_F(NodeTest, EnteringAndLeavingTheStageCallsTheTreeParentsFirst) {
    engine::Scene* scene = runScene();
    JournalNode* parent = JournalNode::create("parent", &journal);
    // The child joins before its parent is on the stage, so nothing is journalled until the whole
    // pair enters.
    parent->addChild(JournalNode::create("child", &journal));
    scene->addChild(parent);
    // Each callback finishes its walk over the tree before the following one starts: the child has
    // entered before the parent hears that entering is complete.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent enter", "child enter", "parent entered",
                                                 "child entered"}));
    EXPECT_TRUE(parent->children()[0]->isRunning());
    journal.clear();
    // Called without an argument, removal also cleans up, which is why the cleanup lines come
    // last.
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"parent exiting", "child exiting", "parent exit",
                                                 "child exit", "parent cleanup", "child cleanup"}));
}

TEST_F(NodeTest, LeavingTheStagePausesActionsAndSchedulesAndEnteringResumesThem) {
    engine::Scene* scene = runScene();
    // The holder is needed because the node spends ten frames off the stage, when neither the
    // scene nor the pool keeps it.
    engine::Rc<Node> node(Node::create());
    scene->addChild(node.get());
    int runs = 0;
    node->schedule("count", [&](float) { ++runs; });
    node->runAction(engine::MoveBy::create(1, {60, 0}));
    // The move covers 60 units in one second, so ten frames of a sixtieth each bring it to x = 10
    // and run the schedule ten times.
    frames(10);
    // Passing false keeps the action and the schedule; they stand still off the stage, so the next
    // ten frames change neither number.
    node->removeFromParent(false);
    frames(10);
    EXPECT_EQ(runs, 10);
    EXPECT_FLOAT_EQ(node->position().x, 10);
    scene->addChild(node.get());
    frames(10);
    EXPECT_EQ(runs, 20);
    EXPECT_FLOAT_EQ(node->position().x, 20);
}

TEST_F(NodeTest, CleanupDropsActionsAndSchedulesOfTheWholeTree) {
    engine::Scene* scene = runScene();
    engine::Rc<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent.get());
    int runs = 0;
    child->schedule("count", [&](float) { ++runs; });
    child->runAction(engine::MoveBy::create(1, {60, 0}));
    frames(1);
    parent->removeFromParent(true);
    EXPECT_EQ(child->runningActionCount(), 0u);
    EXPECT_FALSE(child->isScheduled("count"));
    // Putting the tree back on the stage shows that nothing was merely paused: the count stays at
    // the 1 from the first frame.
    scene->addChild(parent.get());
    frames(5);
    EXPECT_EQ(runs, 1);
}

TEST_F(NodeTest, AGraphDetachedWithoutCleanupIsBackToItsHoldersCount) {
    engine::Scene* scene = runScene();
    Node* root = Node::create();
    Node* child = Node::create();
    root->addChild(child);
    scene->addChild(root);
    child->runAction(engine::MoveBy::create(1, {1, 0}));
    child->schedule("tick", [](float) {});
    child->enableUpdate();
    frames(2);
    // The two frames have emptied the pool, so the scene is root's last owner. The holder must
    // take its count before the removal or root would be destroyed there.
    engine::Rc<Node> holder(root);
    root->removeFromParent(false);
    EXPECT_EQ(root->retainCount(), 1u);
    // This one count is the parent's. The action, the schedule and the update are still kept but
    // hold no count on a node that is off the stage.
    EXPECT_EQ(child->retainCount(), 1u);
    EXPECT_EQ(child->runningActionCount(), 1u);
}

TEST_F(NodeTest, ReplacingTheSceneFreesEveryOldNodeWithinTheFrame) {
    engine::Scene* first = runScene();
    JournalNode* parent = JournalNode::create("parent", &journal);
    parent->addChild(JournalNode::create("child", &journal));
    parent->runAction(engine::MoveBy::create(10, {1, 0}));
    parent->schedule("tick", [](float) {});
    first->addChild(parent);
    frames(1);
    // Taken before the second scene is created, so that scene appears as the + 1 below.
    const std::size_t aliveBefore = engine::liveObjectCount();
    engine::Scene* second = engine::Scene::create();
    director().replaceScene(second);
    journal.clear();
    frames(1);
    EXPECT_EQ(director().runningScene(), second);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "parent destroyed"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "child destroyed"), journal.end());
    // The old scene, its two nodes and the move are gone; the new scene came.
    EXPECT_EQ(engine::liveObjectCount(), aliveBefore - 4 + 1);
}

// Takes itself off its parent when it leaves the stage.
class SelfRemovingNode : public Node {
public:
    // The base call comes first so the node has finished leaving before it asks to be detached.
    void onExit() override {
        Node::onExit();
        removeFromParent();
    }
};

TEST_F(NodeTest, AChildThatDetachesItselfOnExitIsReleasedOnce) {
    engine::Scene* scene = runScene();
    engine::Rc<Node> parent(Node::create());
    scene->addChild(parent.get());
    engine::Rc<Node> child(engine::autoreleased(new SelfRemovingNode));
    parent->addChild(child.get());
    // The child's exit callback asks for the same removal while this one is still in progress. The
    // count starts at 3 with the parent's share; releasing that share twice would leave 1 instead
    // of 2.
    parent->removeChild(child.get());
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(parent->children().empty());
    EXPECT_EQ(child->retainCount(), 2u);  // the pool's and ours
}

TEST_F(NodeTest, AddingANodeThatHasAParentAborts) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // A death test runs its statement in a child process, so here the child keeps its first parent
    // and the second check starts from the same tree.
    EXPECT_DEATH(Node::create()->addChild(child),
                 "engine: addChild of node [0-9]+ that already has a parent");
    EXPECT_DEATH(Node::create()->removeChild(child),
                 "engine: removeChild of a node that is not a child");
}

// One placement of a node 40 by 20 in size, with a point in its own units and where that point
// must land in the world.
struct GeometryCase {
    const char* what;
    Point position;
    Point anchor;
    bool anchored;
    float scaleX, scaleY, rotation;
    Point local;
    Point world;
};

TEST_F(NodeTest, TransformsPlaceByAnchorAndPivotOnIt) {
    // In the scale case the anchor is {20, 10} inside the node, so the origin lies {-20, -10} from
    // it; scaled by 2 and 3 that is {-40, -30}, and adding the position gives {60, 20}. In the
    // anchored rotation {40, 10} lies {20, 0} from the anchor, turns to {0, -20} and lands on
    // {100, 30}.
    const GeometryCase cases[] = {
        {"the anchor sits at the position",
         {100, 50},
         {0.5f, 0.5f},
         true,
         1,
         1,
         0,
         {20, 10},
         {100, 50}},
        {"without anchored positioning the origin does",
         {100, 50},
         {0.5f, 0.5f},
         false,
         1,
         1,
         0,
         {0, 0},
         {100, 50}},
        {"scale pivots on the anchor", {100, 50}, {0.5f, 0.5f}, true, 2, 3, 0, {0, 0}, {60, 20}},
        {"90 degrees turn a right-pointing picture downward",
         {0, 0},
         {0, 0},
         true,
         1,
         1,
         90,
         {10, 0},
         {0, -10}},
        {"rotation pivots on the anchor",
         {100, 50},
         {0.5f, 0.5f},
         true,
         1,
         1,
         90,
         {40, 10},
         {100, 30}},
        {"a layer-like node rotates about its anchor too",
         {0, 0},
         {0.5f, 0.5f},
         false,
         1,
         1,
         180,
         {0, 0},
         {40, 20}},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Rc<Node> node(Node::create());
        node->setContentSize({40, 20});
        node->setPosition(c.position);
        node->setAnchor(c.anchor);
        node->setAnchoredPositioning(c.anchored);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        const Point world = node->toWorld(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-4);
        EXPECT_NEAR(world.y, c.world.y, 1e-4);
        // The way back must undo the same transform, so every case also tests the inverse.
        const Point back = node->toLocal(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-4);
        EXPECT_NEAR(back.y, c.local.y, 1e-4);
    }
}

TEST_F(NodeTest, WorldTransformsChainThroughParentsAndBoundingBoxesCoverTheTurnedBox) {
    engine::Rc<Node> parent(Node::create());
    parent->setPosition({100, 100});
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition({10, 0});
    child->setContentSize({30, 10});
    child->setRotation(90);
    parent->addChild(child);
    // The turn takes {30, 0} to {0, -30}, the child's position makes it {10, -30}, the parent's
    // scale {20, -60} and the parent's position {120, 40}.
    const Point world = child->toWorld({30, 0});
    EXPECT_NEAR(world.x, 120, 1e-4);
    EXPECT_NEAR(world.y, 40, 1e-4);
    // The box is in the parent's units, before the parent's scale: 30 by 10 turned a quarter is 10
    // wide and 30 high, hanging below y = 0.
    const engine::Rect box = child->boundingBox();
    EXPECT_NEAR(box.origin.x, 10, 1e-4);
    EXPECT_NEAR(box.origin.y, -30, 1e-4);
    EXPECT_NEAR(box.size.width, 10, 1e-4);
    EXPECT_NEAR(box.size.height, 30, 1e-4);
}

// A node that projects its subtree: transformToParent is the override point.
class ShiftedNode : public Node {
public:
    engine::Mat4 transformToParent() const override {
        // The shift stands on the left, so it is applied after the node's own transform and is not
        // scaled or rotated by it.
        return engine::Mat4::translation(5, 5) * Node::transformToParent();
    }
};

TEST_F(NodeTest, ASubclassTransformReachesItsChildren) {
    engine::Rc<ShiftedNode> node(engine::autoreleased(new ShiftedNode));
    Node* child = Node::create();
    node->addChild(child);
    const Point world = child->toWorld({1, 1});
    EXPECT_FLOAT_EQ(world.x, 6);
    EXPECT_FLOAT_EQ(world.y, 6);
}

}  // namespace
