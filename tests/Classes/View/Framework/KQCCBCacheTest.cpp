/*
 * Checks how effect graphs circulate between the screen and the cache. LoadCCB hands out a free
 * graph of that name or reads the file, and counts the graph as in use. Once it has no parent, the
 * next Update moves it to the free pool, and the following take restarts its timeline. PreLoadCCB
 * fills the free pool directly. The fixture serves small scene files written here, and its frame()
 * runs Update before the director's frame, so a graph removed earlier is free when frame()
 * returns.
 */
#include "Classes/View/Framework/KQCCBCache.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "DialogStage.h"
#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/TimelineManager.h"
#include "engine/text/SystemFontLabel.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

constexpr int kGerman = 4;

// Counts the updates that reach it, which shows whether the system is switched on without looking
// at any particles.
class CountingParticles : public engine::ParticleSystem {
public:
    static CountingParticles* create() { return initialised(new CountingParticles()); }
    void update(float) override { ++updates; }
    int updates = 0;
};

// An effect whose auto-play timeline of 0.5 s (30 frames) ends by taking it off the screen.
constexpr const char* kSpark = R"({
  "format": "scene/1", "autoPlay": "Burst",
  "timelines": [{"name": "Burst", "duration": 0.5,
                 "callbacks": [{"time": 0.5, "name": "onRemoveSelf", "target": "root"}]},
                {"name": "Idle", "duration": 0.25}],
  "root": {"class": "KQCCBAnimNode", "kind": "node", "children": [
    {"class": "SystemFontLabel", "kind": "systemFontLabel",
     "member": {"name": "m_pScore", "target": "root"}, "props": {"text": "Score"}}]}
})";

// An effect of 0.25 s (15 frames) that stays unless its taker asks for automatic removal.
constexpr const char* kGlow = R"({
  "format": "scene/1", "autoPlay": "Shine",
  "timelines": [{"name": "Shine", "duration": 0.25}],
  "root": {"class": "KQCCBAnimNode", "kind": "node"}
})";

// A file that reads well but whose root is no KQCCBAnimNode, for the case where the graph loads
// and only the cast to the effect class fails.
constexpr const char* kPlainNode = R"({
  "format": "scene/1", "root": {"class": "Node", "kind": "node"}
})";

class KQCCBCacheTest : public view_testing::DialogStage {
protected:
    void SetUp() override {
        // The texts are set before the base SetUp runs, so that they are in place for whatever it
        // prepares from them.
        m_vGerman = {{"Score", "Punkte"}};
        DialogStage::SetUp();
        engine::LoaderRegistry::shared().add("KQCCBAnimNode", KQCCBAnimNodeLoader::loader());
        asset("Spark.ccbi", kSpark);
        asset("Glow.ccbi", kGlow);
        asset("Plain.ccbi", kPlainNode);
        // This file exists but cannot be parsed, unlike "Missing", which is never added. The two
        // fail at different points of the read.
        asset("Broken.ccbi", "{ not json");
    }
    void TearDown() override {
        // The cache holds graphs of engine nodes, so it lets go of them while the stage they were
        // made on still stands.
        KQCCBCache::Finalize();
        DialogStage::TearDown();
    }

    // Takes a graph and shows it, as an effect's user does.
    engine::Node* show(const std::string& fileName) {
        // No null check is needed, since LoadCCB ends in a fatal error when a file gives no graph.
        engine::Node* node = KQCCBCache::LoadCCB(fileName);
        m_pScene->addChild(node);
        return node;
    }
    // The next frame of a scene whose update runs the cache.
    void frame() {
        KQCCBCache::Update(kFrame);
        frames(1);
    }
};

// The suffix is added only to find the file, not to form the key. A caller that mixes both
// spellings therefore gets two pools, and a graph returned to one is not found through the other.
TEST_F(KQCCBCacheTest, KeyIsTheNameAsPassedSoBothSpellingsReadTheFileIntoTheirOwnPools) {
    engine::Node* bare = KQCCBCache::LoadCCB("Spark");
    engine::Node* suffixed = KQCCBCache::LoadCCB("Spark.ccbi");

    EXPECT_NE(bare, suffixed);
    EXPECT_NE(dynamic_cast<KQCCBAnimNode*>(bare), nullptr);
    EXPECT_NE(dynamic_cast<KQCCBAnimNode*>(suffixed), nullptr);
    EXPECT_EQ(KQCCBCache::GetInUseCount("Spark"), 1u);
    EXPECT_EQ(KQCCBCache::GetInUseCount("Spark.ccbi"), 1u);

    frames(1);  // nobody took them: both come back, each to its own pool
    KQCCBCache::Update(kFrame);
    EXPECT_EQ(KQCCBCache::GetFreeCount("Spark"), 1u);
    EXPECT_EQ(KQCCBCache::GetFreeCount("Spark.ccbi"), 1u);
    EXPECT_EQ(KQCCBCache::LoadCCB("Spark"), bare);
    EXPECT_EQ(KQCCBCache::LoadCCB("Spark.ccbi"), suffixed);
}

// Removal by itself tells the cache nothing; Update has to notice it. A take between the two finds
// the free pool empty and reads the file again, which leaves two graphs of the same effect in
// existence.
TEST_F(KQCCBCacheTest, RemovedGraphComesBackOnlyAfterTheNextUpdate) {
    engine::Node* first = show("Glow");
    frames(1);
    first->removeFromParent(false);

    engine::Node* second = show("Glow");  // no Update since the removal: a new read
    EXPECT_NE(second, first);

    frame();
    EXPECT_EQ(KQCCBCache::GetFreeCount("Glow"), 1u);
    EXPECT_EQ(KQCCBCache::GetInUseCount("Glow"), 1u);  // the second is still shown
    EXPECT_EQ(show("Glow"), first);
}

TEST_F(KQCCBCacheTest, GraphNeverRemovedStaysInUseAndTheNextTakeReadsAnother) {
    engine::Node* shown = show("Glow");
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    EXPECT_EQ(KQCCBCache::GetInUseCount("Glow"), 1u);
    EXPECT_EQ(KQCCBCache::GetFreeCount("Glow"), 0u);
    EXPECT_NE(KQCCBCache::LoadCCB("Glow"), shown);
}

TEST_F(KQCCBCacheTest, GraphsReturnedInOneFrameComeBackLastInFirstOut) {
    engine::Node* first = show("Glow");
    engine::Node* second = show("Glow");
    frames(1);
    // Removed in the reverse of the order they were taken. If the order of removal counted, the
    // first graph would be returned last and handed out first. Update walks the in-use graphs in
    // the order of their takes, so the second one ends up on top.
    second->removeFromParent(false);
    first->removeFromParent(false);
    frame();

    EXPECT_EQ(KQCCBCache::GetFreeCount("Glow"), 2u);
    EXPECT_EQ(KQCCBCache::LoadCCB("Glow"), second);  // in-use order: first, then second
    EXPECT_EQ(KQCCBCache::LoadCCB("Glow"), first);
}

TEST_F(KQCCBCacheTest, RemoveSelfKeyframeEndsTheEffectAndTheReusedGraphPlaysAgain) {
    engine::Node* spark = show("Spark");
    // The timeline manager hangs on the root as its user object and stays with the graph through
    // the pool, so this pointer still serves after the graph is taken again.
    auto* timelines = dynamic_cast<engine::TimelineManager*>(spark->userObject());
    ASSERT_NE(timelines, nullptr);
    EXPECT_EQ(timelines->runningName(), "Burst");

    // 29 frames are about 0.483 s, just short of the keyframe at 0.5 s.
    frames(29);
    EXPECT_EQ(spark->parent(), m_pScene);
    frames(1);  // the keyframe at 0.5 s fires in frame 30
    EXPECT_EQ(spark->parent(), nullptr);

    frame();
    EXPECT_EQ(show("Spark"), spark);
    EXPECT_EQ(timelines->runningName(), "Burst");
}

TEST_F(KQCCBCacheTest, RemoveSelfBeforeTheEndKeepsTheDetachedGraphReusable) {
    // The removal at 0.1 s leaves the run standing on a detached node.
    asset("Early.ccbi", R"({
      "format": "scene/1", "autoPlay": "Burst",
      "timelines": [{"name": "Burst", "duration": 0.5,
                     "callbacks": [{"time": 0.1, "name": "onRemoveSelf", "target": "root"}]}],
      "root": {"class": "KQCCBAnimNode", "kind": "node"}
    })");
    engine::Node* early = show("Early");
    // 0.1 s is 6 frames, so 24 of the timeline's 30 are still to come when the node loses its
    // parent. Update must go by the missing parent and not wait for the run to end.
    frames(6);
    ASSERT_EQ(early->parent(), nullptr);

    frame();
    EXPECT_EQ(KQCCBCache::GetFreeCount("Early"), 1u);
    EXPECT_EQ(show("Early"), early);
}

TEST_F(KQCCBCacheTest, AutomaticRemovalHoldsForTheTakeThatAskedForIt) {
    KQCCBAnimNode* glow = KQCCBAnimNode::CreateWithCache("Glow", true);
    m_pScene->addChild(glow);
    EXPECT_TRUE(glow->IsAutoRemove());
    frames(14);
    EXPECT_EQ(glow->parent(), m_pScene);
    frames(1);  // the 0.25 s timeline completes in frame 15
    EXPECT_EQ(glow->parent(), nullptr);

    frame();
    KQCCBAnimNode* again = KQCCBAnimNode::CreateWithCache("Glow", false);
    ASSERT_EQ(again, glow);
    m_pScene->addChild(again);
    // 30 frames are twice the length of the 15-frame timeline. It surely completes in this time,
    // and the graph stays only if the second take cleared the flag set by the first.
    frames(30);
    EXPECT_EQ(again->parent(), m_pScene);
}

TEST_F(KQCCBCacheTest, TakeWithoutAutomaticRemovalStaysAfterAnEarlyRemovedTakeThatAsked) {
    KQCCBAnimNode* glow = KQCCBAnimNode::CreateWithCache("Glow", true);
    m_pScene->addChild(glow);
    // Only 5 of the 15 frames have run, so the completion that would have used up the request for
    // removal never comes. The next take has to overwrite the flag itself, with false just as with
    // true.
    frames(5);
    glow->removeFromParent(false);  // its user took it off before the timeline ended

    frame();
    KQCCBAnimNode* again = KQCCBAnimNode::CreateWithCache("Glow", false);
    ASSERT_EQ(again, glow);
    m_pScene->addChild(again);
    frames(30);
    EXPECT_EQ(again->parent(), m_pScene);
}

TEST_F(KQCCBCacheTest, ParticleSystemsOfATakenGraphAreUpdatedAgain) {
    asset("Sparkle.ccbi", R"({
      "format": "scene/1",
      "root": {"class": "KQCCBAnimNode", "kind": "node", "children": [
        {"class": "Node", "kind": "node"}]}
    })");
    engine::Node* graph = KQCCBCache::LoadCCB("Sparkle");
    // A system added below the root after the read stands in for one the file holds; its
    // updates were switched off while the graph lay unused.
    CountingParticles* system = CountingParticles::create();
    // The system hangs below a child of the root, so the take has to search the whole tree and not
    // just the root's own children.
    graph->children().front()->addChild(system);
    system->disableUpdate();
    frames(1);
    KQCCBCache::Update(kFrame);

    ASSERT_EQ(show("Sparkle"), graph);
    frames(2);
    // Exactly the two frames since the take: none arrived while the system was switched off.
    EXPECT_EQ(system->updates, 2);
}

TEST_F(KQCCBCacheTest, PreloadedGraphsAreLocalisedToo) {
    // The language is set before the preload because the texts are translated when the file is
    // read. The later take hands out the finished graph.
    engine::Device::setLanguage(kGerman);
    KQCCBCache::PreLoadCCB("Spark", 1);
    auto* spark = dynamic_cast<KQCCBAnimNode*>(KQCCBCache::LoadCCB("Spark"));
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->GetNodeHelper().GetVarAs<engine::SystemFontLabel>("m_pScore")->string(),
              "Punkte");
}

TEST_F(KQCCBCacheTest, PreloadedGraphsWaitInThePoolAndStartTheirTimelineWhenTaken) {
    KQCCBCache::PreLoadCCB("Glow", 3);
    EXPECT_EQ(KQCCBCache::GetFreeCount("Glow"), 3u);

    engine::Node* taken = KQCCBCache::LoadCCB("Glow");
    EXPECT_EQ(KQCCBCache::GetFreeCount("Glow"), 2u);
    EXPECT_EQ(KQCCBCache::GetInUseCount("Glow"), 1u);
    auto* timelines = dynamic_cast<engine::TimelineManager*>(taken->userObject());
    ASSERT_NE(timelines, nullptr);
    EXPECT_EQ(timelines->runningName(), "Shine");  // started on the take, not the preload
}

TEST_F(KQCCBCacheTest, PreloadOfAFileThatCannotBeReadIsLoggedAndAddsNothing) {
    testing_support::LogCapture log;
    testing_support::EngineLogCapture engineLog;
    // A failed preload only logs, whereas LoadCCB on the same files is fatal. The number in the
    // message tells how many graphs had been made before the failure: 0 of the 2 asked for.
    KQCCBCache::PreLoadCCB("Missing", 2);
    KQCCBCache::PreLoadCCB("Broken", 2);

    EXPECT_EQ(KQCCBCache::GetFreeCount("Missing"), 0u);
    EXPECT_TRUE(log.contains("cannot preload \"Missing.ccbi\"", 2));
    EXPECT_EQ(KQCCBCache::GetFreeCount("Broken"), 0u);
    EXPECT_TRUE(log.contains("cannot preload \"Broken.ccbi\": no graph after 0", 2));
}

TEST_F(KQCCBCacheTest, ClearCacheReleasesFreeGraphsAndKeepsThoseInUse) {
    engine::Node* shown = show("Glow");
    KQCCBCache::PreLoadCCB("Glow", 2);
    frames(1);
    // Counted right before the clear, so the drop can only come from the two free graphs. The
    // third graph is on screen and must survive.
    const std::size_t alive = engine::liveObjectCount();

    KQCCBCache::ClearCache();
    EXPECT_LT(engine::liveObjectCount(), alive);
    EXPECT_EQ(KQCCBCache::GetFreeCount("Glow"), 0u);
    EXPECT_EQ(KQCCBCache::GetInUseCount("Glow"), 1u);

    // The graph in use is still tracked after the clear and comes back to the pool in the usual
    // way.
    shown->removeFromParent(false);
    frame();
    EXPECT_EQ(show("Glow"), shown);
}

TEST_F(KQCCBCacheTest, ReadGraphIsLocalisedOnceAndItsLabelsTakeTexts) {
    engine::Device::setLanguage(kGerman);
    auto* spark = dynamic_cast<KQCCBAnimNode*>(KQCCBCache::LoadCCB("Spark"));
    ASSERT_NE(spark, nullptr);
    auto* score = spark->GetNodeHelper().GetVarAs<engine::SystemFontLabel>("m_pScore");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->string(), "Punkte");

    // A text set by code appears as given and replaces the translated one.
    spark->SetLabelText("m_pScore", "+300");
    EXPECT_EQ(score->string(), "+300");
    // The Try form passes over a name that the file does not bind. SetLabelText treats the same
    // name as a fatal error.
    spark->TrySetLabelText("m_pStars", "3");  // no such member: nothing
    EXPECT_EQ(score->string(), "+300");
}

using KQCCBCacheDeathTest = KQCCBCacheTest;

// googletest runs suites whose names end in DeathTest before the others. The cases cover three
// stages: no graph from the file, a graph whose root has the wrong class, and a good graph asked
// for a label it does not have.
TEST_F(KQCCBCacheDeathTest, FilesThatGiveNoUsableGraphAreFatal) {
    EXPECT_FATAL(KQCCBCache::LoadCCB("Missing"), "failed to load ccb!");
    EXPECT_FATAL(KQCCBCache::LoadCCB("Broken"), "failed to load ccb!");
    EXPECT_FATAL(KQCCBAnimNode::CreateWithCache("Plain", false), "failed to load anim node");
    auto* spark = dynamic_cast<KQCCBAnimNode*>(KQCCBCache::LoadCCB("Spark"));
    EXPECT_FATAL(spark->SetLabelText("m_pStars", "3"), "miss var");
}

}  // namespace
