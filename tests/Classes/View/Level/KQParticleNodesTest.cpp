/*
 * Checks how KQParticleMan keeps one template for each particle file and hands out clones, and how
 * the bouncing and clipping nodes behave once they come out of a scene file. The fixture writes
 * small scenes into the asset tree, each particle scene leading through gfx/fall.plist to
 * gfx/dot.png. A test then asks LoadParticle for a clone or FindParticle for the template, and
 * steps frames when it needs motion. The templates outlive a single call, so the fixture clears
 * them before the stage is torn down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Level/KQClippingNode.h"
#include "Classes/View/Level/KQParticleBounce.h"
#include "engine/FileUtils.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/SceneReader.h"
#include "support/Data/DemoAssetTree.h"
#include "support/Engine/StageFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// One particle at most, living 10 s and sent straight down at 100 units a second. At this emission
// rate it appears almost at once, so a test can follow particles()[0] without another taking its
// place.
constexpr const char* kFall = R"({"texture": "gfx/dot.png", "emissionRate": 1000,
    "maxParticles": 1, "life": 10, "angle": 270, "speed": 100, "positionType": "relative"})";

// The class name is spliced in unescaped, so it must be valid inside a JSON string. An empty
// children string leaves the key out altogether.
std::string particleScene(const std::string& rootClass, const std::string& children) {
    return R"({"format": "scene/1", "root": {"class": ")" + rootClass +
           R"(", "kind": "particleSystem", "props": {"file": "gfx/fall.plist"})" +
           (children.empty() ? "" : R"(, "children": )" + children) + "}}";
}

class KQParticleNodesTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // The loaders must be registered before a scene names KQParticleBounce, KQClippingNode or
        // the other custom classes.
        RegisterNodeClassLoaders(engine::LoaderRegistry::shared());
        // The explicit lengths 16 and 17 matter: both literals contain zero bytes, and a string
        // built from the bare pointer would end at the first one, leaving the second part empty.
        asset("gfx/dot.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) +
                                 std::string("\0\0\0\x04\0\0\0\x04\x08\x06\0\0\0\0\0\0\0", 17));
        asset("gfx/fall.plist", kFall);
        asset("Plain.ccbi", particleScene("ParticleSystem", ""));
        // Here the particle system is a child of a plain root, so the template has to be found
        // below the root.
        asset("Bounce.ccbi", R"({"format": "scene/1", "root": {"class": "Node", "kind": "node",
            "children": [{"class": "KQParticleBounce", "kind": "particleSystem",
                          "props": {"file": "gfx/fall.plist"}}]}})");
        asset("Shine.ccbi", particleScene("KQParticleBounceShine", ""));
        // Two plain nodes and no particle system: the scene is readable but yields no template.
        asset("Two.ccbi", R"({"format": "scene/1", "root": {"class": "Node", "kind": "node",
            "children": [{"class": "Node", "kind": "node"}, {"class": "Node", "kind": "node"}]}})");
    }

    // The templates are engine objects: gone before the engine's check.
    void TearDown() override {
        // Clearing also keeps the count of file reads in one test independent of the tests run
        // before it.
        KQParticleMan::Clear();
        StageFixture::TearDown();
    }
};

using KQParticleNodesDeathTest = KQParticleNodesTest;

TEST_F(KQParticleNodesTest, LoadParticleReadsAFileOnceAndClonesItAtZ500) {
    testing_support::LogCapture log;
    engine::ParticleSystem* first =
        KQParticleMan::LoadParticle("Plain.ccbi", scene(), {10, 20}, true);
    // The first clone gets time to emit its particle, so the zero count of the second shows that
    // running state is not carried over between clones.
    frames(3);
    engine::ParticleSystem* second = KQParticleMan::LoadParticle("Plain.ccbi", nullptr, {}, false);
    int reads = 0;
    for (const std::string& line : log.texts()) {
        reads += line.find("Load particle: Plain.ccbi") != std::string::npos;
    }
    EXPECT_EQ(reads, 1);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->parent(), scene());
    EXPECT_EQ(first->zOrder(), KQParticleMan::kParticleZOrder);
    EXPECT_EQ(first->position().x, 10);
    EXPECT_TRUE(first->removesWhenDone());
    EXPECT_EQ(first->particleCount(), 1u);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_FALSE(second->removesWhenDone());
    EXPECT_EQ(second->particleCount(), 0u);
    EXPECT_EQ(second->config(), KQParticleMan::FindParticle("Plain.ccbi")->config());
    EXPECT_EQ(second->texture(), KQParticleMan::FindParticle("Plain.ccbi")->texture());
    EXPECT_NE(KQParticleMan::LoadParticle("gfx/fall.plist", nullptr, {}, false), nullptr);
}

TEST_F(KQParticleNodesTest, ClonesAreOfTheTemplatesClass) {
    struct Case {
        const char* file;
        const char* className;
    };
    for (const Case& c :
         {Case{"Plain.ccbi", "ParticleSystem"}, Case{"Bounce.ccbi", "KQParticleBounce"},
          Case{"Shine.ccbi", "KQParticleBounceShine"}}) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(KQParticleMan::LoadParticle(c.file, nullptr, {}, false)->className(),
                  c.className);
    }
}

// EXPECT_DEATH runs its statement in a child process, so nothing loaded there reaches the later
// checks. The two PreLoad calls therefore have to stand in the same statement.
TEST_F(KQParticleNodesDeathTest, NoTemplateOrASecondPreloadIsFatal) {
    EXPECT_DEATH(KQParticleMan::FindParticle("Two.ccbi"), "load particle failed");
    EXPECT_DEATH(KQParticleMan::FindParticle("gfx/none.plist"), "load particle failed");
    EXPECT_DEATH(
        {
            KQParticleMan::PreLoad("Plain.ccbi");
            KQParticleMan::PreLoad("Plain.ccbi");
        },
        "Particle already loaded");
}

TEST_F(KQParticleNodesTest, AFallingParticleBouncesOnceOffTheFloor) {
    // A fixed seed makes the draws of this generator repeat from run to run; the checks below
    // still accept a range of rebound speeds.
    KQRandomSeed(5);
    auto* bounce = static_cast<KQParticleBounce*>(
        KQParticleMan::LoadParticle("Bounce.ccbi", nullptr, {100, 30}, false));
    // Without a parent the node has no place on the stage to measure a floor from; adding it to
    // the scene sets one.
    EXPECT_FLOAT_EQ(bounce->GetFloorHeight(), KQParticleBounce::kNoFloor);
    int bounces = 0;
    bounce->m_kBounceSignal.connect([&](KQParticleBounce* from) {
        EXPECT_EQ(from, bounce);
        ++bounces;
    });
    scene()->addChild(bounce);
    EXPECT_FLOAT_EQ(bounce->GetFloorHeight(), -28);  // visible origin + 2, in its place
    float before = 0;
    // The speed is noted before each frame, so when the loop stops it is the last one before the
    // bounce. The fall of 28 units at 100 a second takes about 0.28 s, well inside the 60 frames.
    for (int i = 0; i < 60 && bounces == 0; ++i) {
        if (bounce->particleCount() == 1) {
            before = bounce->particles()[0].velocity.y;
        }
        frames(1);
    }
    ASSERT_EQ(bounces, 1);
    const float after = bounce->particles()[0].velocity.y;
    EXPECT_GT(after, 0);
    // The fall speed is negative, hence the minus signs: with -100 before, the rebound must lie
    // between 20 and 60.
    EXPECT_GE(after, -0.2f * before - 1e-3f);
    EXPECT_LE(after, -0.6f * before + 1e-3f);
    frames(1);  // still below the floor, but rising
    EXPECT_EQ(bounces, 1);
}

TEST_F(KQParticleNodesTest, AStencilNodeBecomesTheClippingNodesStencil) {
    asset("Clip.ccbi", R"({"format": "scene/1", "root": {"class": "KQClippingNode",
        "kind": "node", "children": [
          {"class": "KQStencilNode", "kind": "sprite", "props": {"frame": "gfx/dot.png"},
           "custom": {"m_fAlphaThreshold": {"type": "float", "value": 0.3}}},
          {"class": "Node", "kind": "node"}]}})");
    engine::SceneReader reader;
    auto* clip = dynamic_cast<KQClippingNode*>(reader.readFile("Clip.ccbi", nullptr, {}));
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(dynamic_cast<KQStencilNode*>(clip->stencil()), nullptr);
    EXPECT_FLOAT_EQ(clip->alphaThreshold(), 0.3f);
    // The stencil was listed first among the two children but is taken out of them, so it is not
    // also drawn as content. Its threshold passes to the clipping node.
    ASSERT_EQ(clip->children().size(), 1u);
    EXPECT_EQ(clip->children()[0]->className(), "Node");
    EXPECT_FLOAT_EQ(KQStencilNode::create()->GetAlphaThreshold(), 1.0f);
}

TEST_F(KQParticleNodesTest, TheLevelsParticleEffectsLoad) {
    // Declared before the tree so that it is destroyed after it: the tree works with a path inside
    // this directory.
    testing_support::TempDir dir;
    testing_support::DemoAssetTree tree;
    ASSERT_TRUE(tree.Open(KQ_DEMO_ASSET_ROOT, dir.file("writable")));
    for (const std::string file :
         {"gfx/xingxingxiaochu.ccbi", "gfx/soilcollect.ccbi", "gfx/soildis.ccbi", "gfx/border.ccbi",
          "gfx/Disappear.ccbi", "gfx/tengmanxiaochu.ccbi", "gfx/icedis.ccbi"}) {
        SCOPED_TRACE(file);
        engine::ParticleSystem* system = KQParticleMan::LoadParticle(file, scene(), {}, true);
        ASSERT_NE(system->texture(), nullptr);
    }
    EXPECT_EQ(KQParticleMan::FindParticle("gfx/xingxingxiaochu.ccbi")->className(),
              "KQParticleBounce");
}

}  // namespace
