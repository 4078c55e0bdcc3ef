/*
 * Maps class names to the loaders that build their nodes. The entries sit in a vector that is
 * searched in order, so names come out in the order they were first registered. The shared
 * registry is made on first use, and a new or purged registry starts with the built-in loaders
 * alone.
 */
#include "LoaderRegistry.h"

#include <memory>

#include "engine/EngineFail.h"
#include "engine/EngineLog.h"
#include "engine/scenes/BitmapFontLabelLoader.h"
#include "engine/scenes/ButtonLoader.h"
#include "engine/scenes/CharMapLabelLoader.h"
#include "engine/scenes/ClipNodeLoader.h"
#include "engine/scenes/ColorLayerLoader.h"
#include "engine/scenes/ImageMenuItemLoader.h"
#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/MenuLoader.h"
#include "engine/scenes/NinePatchLoader.h"
#include "engine/scenes/NodeKindLoader.h"
#include "engine/scenes/ParticleKindLoader.h"
#include "engine/scenes/SpriteKindLoader.h"
#include "engine/scenes/SubFileLoader.h"
#include "engine/scenes/SystemFontLabelLoader.h"

namespace engine {

namespace {

std::unique_ptr<LoaderRegistry> g_shared;

}  // namespace

LoaderRegistry& LoaderRegistry::shared() {
    if (!g_shared) {
        g_shared = std::make_unique<LoaderRegistry>();
    }
    return *g_shared;
}

// Moves the registry out first, so the shared pointer is already empty while the loaders are
// released. A later call to shared() makes a new registry without the game's own loaders.
void LoaderRegistry::purgeShared() {
    std::unique_ptr<LoaderRegistry> dropped = std::move(g_shared);
}

LoaderRegistry::LoaderRegistry() {
    addBuiltIns();
}

void LoaderRegistry::add(const std::string& className, Loader* loader) {
    if (!loader) {
        fail("LoaderRegistry::add of \"" + className + "\" without a loader");
    }
    // Replacing happens in place, which keeps names unique and the order stable: a new loader for
    // "Node" stays at index 0, while a first-time name added after the 14 built-ins goes to index
    // 14.
    for (auto& [name, held] : m_loaders) {
        if (name == className) {
            log(kLogInfo, "scene loader of class \"" + className + "\" replaced");
            held = Rc<Loader>(loader);
            return;
        }
    }
    m_loaders.emplace_back(className, Rc<Loader>(loader));
}

// Names must match exactly, including case. The pointer is borrowed: the registry's hold on it
// ends when the class is replaced or the registry is purged.
Loader* LoaderRegistry::find(const std::string& className) const {
    for (const auto& [name, loader] : m_loaders) {
        if (name == className) {
            return loader.get();
        }
    }
    return nullptr;
}

std::vector<std::string> LoaderRegistry::names() const {
    std::vector<std::string> result;
    for (const auto& entry : m_loaders) {
        result.push_back(entry.first);
    }
    return result;
}

// Drops the game's loaders and also undoes replacements of built-in ones. The list must be cleared
// first, because addBuiltIns does not look for existing names.
void LoaderRegistry::purge() {
    m_loaders.clear();
    addBuiltIns();
}

// Appends directly, without the duplicate check in add, so it relies on an empty list. Otherwise
// find would keep returning the older entry and names would list the class twice.
void LoaderRegistry::addBuiltIns() {
    m_loaders.emplace_back("Node", Rc<Loader>(NodeKindLoader::loader()));
    m_loaders.emplace_back("Layer", Rc<Loader>(LayerKindLoader::loader()));
    m_loaders.emplace_back("ColorLayer", Rc<Loader>(ColorLayerLoader::loader()));
    m_loaders.emplace_back("SubFile", Rc<Loader>(SubFileLoader::loader()));
    m_loaders.emplace_back("Sprite", Rc<Loader>(SpriteKindLoader::loader()));
    m_loaders.emplace_back("NinePatch", Rc<Loader>(NinePatchLoader::loader()));
    m_loaders.emplace_back("SystemFontLabel", Rc<Loader>(SystemFontLabelLoader::loader()));
    m_loaders.emplace_back("BitmapFontLabel", Rc<Loader>(BitmapFontLabelLoader::loader()));
    m_loaders.emplace_back("CharMapLabel", Rc<Loader>(CharMapLabelLoader::loader()));
    m_loaders.emplace_back("Menu", Rc<Loader>(MenuLoader::loader()));
    m_loaders.emplace_back("ImageMenuItem", Rc<Loader>(ImageMenuItemLoader::loader()));
    m_loaders.emplace_back("Button", Rc<Loader>(ButtonLoader::loader()));
    m_loaders.emplace_back("ParticleSystem", Rc<Loader>(ParticleKindLoader::loader()));
    m_loaders.emplace_back("ClipNode", Rc<Loader>(ClipNodeLoader::loader()));
}

}  // namespace engine
