/*
 * Checks the table from class names to scene loaders: what the engine puts there itself, what a
 * game may add or replace, and what purge brings back. The fixture's tests use the shared registry
 * and follow ownership through retain counts, since the registry holds a reference for each entry.
 * Misuse by the game aborts, so it is tested in death tests, whose registrations stay in the child
 * process.
 */
#include "engine/scenes/LoaderRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/nodes/Node.h"
#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/NodeKindLoader.h"
#include "engine/scenes/SceneReader.h"
#include "engine/scenes/Value.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/FreshEngineFixture.h"

namespace {

using LoaderRegistryTest = testing_support::FreshEngineFixture;

// The order counts: names() is compared with this list as a whole, and entries added by a game
// follow it.
const std::vector<std::string> kBuiltIns = {
    "Node",          "Layer",           "ColorLayer",      "SubFile",      "Sprite",
    "NinePatch",     "SystemFontLabel", "BitmapFontLabel", "CharMapLabel", "Menu",
    "ImageMenuItem", "Button",          "ParticleSystem",  "ClipNode"};

// A game loader of the node kind.
class GameNodeLoader : public engine::NodeKindLoader {};

// A layer-kind loader that makes what is not a layer: the game's programming error.
class BrokenLayerLoader : public engine::LayerKindLoader {
public:
    engine::Node* createNode() override { return engine::Node::create(); }
};

TEST_F(LoaderRegistryTest, TheEngineRegistersItsOwnClassesWithTheirKinds) {
    engine::LoaderRegistry& registry = engine::LoaderRegistry::shared();
    EXPECT_EQ(registry.names(), kBuiltIns);
    struct Case {
        const char* className;
        const char* kind;
    };
    for (const Case& c : {Case{"Node", "node"}, Case{"Layer", "layer"},
                          Case{"ColorLayer", "colorLayer"}, Case{"SubFile", "subFile"}}) {
        SCOPED_TRACE(c.className);
        engine::Loader* loader = registry.find(c.className);
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->kind(), c.kind);
    }
    for (const char* className : {"Node", "Layer", "ColorLayer"}) {
        // SubFile is left out of this loop: its entries are replaced by the root of another file.
        EXPECT_EQ(registry.find(className)->createNode()->className(), className);
    }
    // A name without a loader gives null and does not abort; the scene reader turns that into its
    // "unknown class" error.
    EXPECT_EQ(registry.find("KQMessageBox"), nullptr);
}

TEST_F(LoaderRegistryTest, ARepeatReplacesInPlaceAndPurgeKeepsOnlyTheEnginesOwn) {
    testing_support::EngineLogCapture log;
    engine::LoaderRegistry& registry = engine::LoaderRegistry::shared();
    // Three loaders of one class, so that only their addresses tell which of them the registry
    // holds.
    engine::Rc<engine::Loader> first = engine::makeRc<GameNodeLoader>();
    engine::Rc<engine::Loader> second = engine::makeRc<GameNodeLoader>();
    engine::Rc<engine::Loader> node = engine::makeRc<GameNodeLoader>();
    registry.add("KQCCBAnimNode", first.get());
    registry.add("KQLabel", second.get());
    EXPECT_TRUE(log.lines().empty());
    registry.add("KQCCBAnimNode", second.get());
    registry.add("Node", node.get());
    EXPECT_EQ(log.lines(),
              (std::vector<testing_support::LogLine>{
                  {engine::kLogInfo, "scene loader of class \"KQCCBAnimNode\" replaced"},
                  {engine::kLogInfo, "scene loader of class \"Node\" replaced"}}));
    std::vector<std::string> withGames = kBuiltIns;
    // Both replaced names keep their places: "Node" stays first and "KQCCBAnimNode" stays ahead of
    // "KQLabel".
    withGames.insert(withGames.end(), {"KQCCBAnimNode", "KQLabel"});
    EXPECT_EQ(registry.names(), withGames);
    EXPECT_EQ(registry.find("KQCCBAnimNode"), second.get());
    EXPECT_EQ(registry.find("Node"), node.get());
    // Ours, and two entries of the registry.
    EXPECT_EQ(second->retainCount(), 3u);
    // Only our own reference is left, so replacing an entry has released the loader it held.
    EXPECT_EQ(first->retainCount(), 1u);

    registry.purge();
    EXPECT_EQ(registry.names(), kBuiltIns);
    EXPECT_EQ(second->retainCount(), 1u);
    // Our reference keeps the replaced loader alive, so its address cannot be reused and the
    // comparison really tells the two apart.
    EXPECT_NE(registry.find("Node"), node.get());
    EXPECT_EQ(registry.find("Node")->createNode()->className(), "Node");
}

TEST(LoaderRegistryDeathTest, MisuseOfTheGamesSideIsFatal) {
    EXPECT_DEATH(engine::LoaderRegistry::shared().add("KQLabel", nullptr),
                 "engine: LoaderRegistry::add of \"KQLabel\" without a loader");
    // A float value is not converted to int; reading it as another type is fatal.
    EXPECT_DEATH(engine::Value(0.5f).asInt(),
                 "engine: custom property read as int but holds another type");
    // The entry's kind agrees with the loader's, so the read passes the kind check and gets as far
    // as the node that is made. The pattern leaves the node's number open, as it depends on how
    // many objects were made before.
    EXPECT_DEATH(
        {
            engine::LoaderRegistry::shared().add("KQBroken",
                                                 engine::autoreleased(new BrokenLayerLoader));
            engine::SceneReader().readBytes(
                R"({"format": "scene/1", "root": {"class": "KQBroken", "kind": "layer"}})", nullptr,
                {}, "Broken.ccbi");
        },
        "engine: a layer loader made node [0-9]+, which is not a layer");
}

}  // namespace
