#pragma once
// The textures by key (the resolved path of the file), loaded once and shared. The cache
// holds one count of each texture.
//
//   TextureCache& textures = TextureCache::shared();
//   Texture* tile = textures.load("cellmap.png");          // null (logged) when it fails
//   textures.loadAsync("bg/map1.jpg", [](Texture* loaded) { ... });
//
// Headless a load reads the size from the file's PNG or JPEG header (ImageHeader.h); a file
// that is missing or not such an image is refused with one log line.
//
// loadAsync: the callback runs in a later tick's delivery pass (Scheduler::tick calls
// deliverAsyncLoads first; headless the next tick), also when the texture is cached; the
// requests of a pass are served in request order, a path loaded once for all of them, with
// null on failure. A request made during a pass is served in the next. A callback that wants
// to keep the texture retains it. Render thread only.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Rc.h"
#include "engine/textures/Texture.h"

namespace engine {

class TextureCache {
public:
    using Loaded = std::function<void(Texture* texture)>;

    // The process-wide cache, created on first use; dropped by engine::resetForTests().
    static TextureCache& shared();
    static void purgeShared();

    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    Texture* load(const std::string& path);
    void loadAsync(const std::string& path, Loaded callback);
    // Serves the requests made before this call.
    void deliverAsyncLoads();

    // By key, null when not cached.
    Texture* find(const std::string& key) const;
    // Drops the cache's count of the texture (nothing when it is not cached).
    void remove(Texture* texture);
    // Drops the textures that nothing but the cache holds.
    void dropUnused();
    // After the GL context was re-created: every texture gets a new GL name and the size its
    // file now has (a file that cannot be read any more is logged; the texture keeps its size).
    void reloadAll();

private:
    struct Request {
        std::string path;
        Loaded callback;
    };

    std::map<std::string, Rc<Texture>> m_textures;
    std::vector<Request> m_requests;
};

}  // namespace engine
