#pragma once
// The loaders of the classes scene files may name, by class name, in registration order. The
// shared registry starts with the engine's own: "Node", "Layer", "ColorLayer", "SubFile",
// "Sprite", "NinePatch", "SystemFontLabel", "BitmapFontLabel", "CharMapLabel", "Menu",
// "ImageMenuItem", "Button". A
// name added again replaces its loader in place (logged); purge drops every loader the
// engine did not register and puts the engine's own back. Render thread only.

#include <string>
#include <utility>
#include <vector>

#include "engine/Rc.h"
#include "engine/scenes/Loader.h"

namespace engine {

class LoaderRegistry {
public:
    // The process-wide registry, created on first use; dropped by engine::resetForTests().
    static LoaderRegistry& shared();
    static void purgeShared();

    LoaderRegistry();
    LoaderRegistry(const LoaderRegistry&) = delete;
    LoaderRegistry& operator=(const LoaderRegistry&) = delete;

    // Retains the loader.
    void add(const std::string& className, Loader* loader);
    // The loader, or null.
    Loader* find(const std::string& className) const;
    std::vector<std::string> names() const;
    void purge();

private:
    void addBuiltIns();

    std::vector<std::pair<std::string, Rc<Loader>>> m_loaders;
};

}  // namespace engine
