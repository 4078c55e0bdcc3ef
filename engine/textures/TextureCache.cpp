/*
 * Maps resolved file paths to shared textures. A load resolves the path, returns the cached
 * texture if there is one, and otherwise reads the size from the file and stores a new texture.
 * Asynchronous loads are only queued; the scheduler's pass later runs the queue through the same
 * load and calls back.
 */
#include "TextureCache.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

std::unique_ptr<TextureCache> g_shared;

// The size in the file's header, or nothing with one log line (FileUtils logs a file it
// cannot read).
std::optional<ImageSize> readSize(const std::string& key) {
    const std::optional<std::string> bytes = FileUtils::shared().readAll(key);
    if (!bytes) {
        return std::nullopt;
    }
    std::string reason;
    std::optional<ImageSize> size = readImageSize(*bytes, reason);
    if (!size) {
        log(kLogError, "texture " + key + ": " + reason);
    }
    return size;
}

}  // namespace

TextureCache& TextureCache::shared() {
    if (!g_shared) {
        g_shared = std::make_unique<TextureCache>();
    }
    return *g_shared;
}

void TextureCache::purgeShared() {
    // Requests still queued go with the cache, and their callbacks are not called.
    g_shared.reset();
}

Texture* TextureCache::load(const std::string& path) {
    const std::string key = FileUtils::shared().fullPathFor(path);
    if (key.empty()) {
        return nullptr;
    }
    if (Texture* cached = find(key)) {
        return cached;
    }
    // Read before the map is touched, so a failed file leaves no empty slot and a later load tries
    // again.
    const std::optional<ImageSize> size = readSize(key);
    if (!size) {
        return nullptr;
    }
    Rc<Texture>& slot = m_textures[key];
    slot = makeRc<Texture>(key, *size);
    return slot.get();
}

void TextureCache::loadAsync(const std::string& path, Loaded callback) {
    m_requests.push_back({path, std::move(callback)});
    // The shared cache's loads arrive in the scheduler's first pass of a later tick.
    if (this == &shared()) {
        Scheduler::shared().setPassHook(Scheduler::Pass::TextureLoads,
                                        [](float) { TextureCache::shared().deliverAsyncLoads(); });
    }
}

void TextureCache::deliverAsyncLoads() {
    // Emptied before the first callback, so a loadAsync made by a callback lands in the new queue
    // and does not disturb this loop.
    std::vector<Request> due = std::exchange(m_requests, {});
    // Kept for the pass, so that a callback removing a texture does not free it under the
    // requests after it.
    std::map<std::string, Rc<Texture>> loaded;
    for (Request& request : due) {
        // Keyed by the path as requested. A null result is remembered too, so three requests for
        // one missing file try it once.
        auto [result, first] = loaded.try_emplace(request.path);
        if (first) {
            result->second = Rc<Texture>(load(request.path));
        }
        request.callback(result->second.get());
    }
}

Texture* TextureCache::find(const std::string& key) const {
    const auto found = m_textures.find(key);
    return found == m_textures.end() ? nullptr : found->second.get();
}

void TextureCache::remove(Texture* texture) {
    if (!texture) {
        return;
    }
    const auto found = m_textures.find(texture->key());
    // The key may by now belong to a newer texture, loaded after this one was removed; that one
    // stays.
    if (found != m_textures.end() && found->second.get() == texture) {
        m_textures.erase(found);
    }
}

void TextureCache::dropUnused() {
    // A count of 1 is the cache's own.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->retainCount() == 1; });
}

void TextureCache::reloadAll() {
    for (auto& [key, texture] : m_textures) {
        const std::optional<ImageSize> size = readSize(key);
        texture->reload(size.value_or(ImageSize{texture->pixelsWide(), texture->pixelsHigh()}));
    }
    log(kLogInfo, "textures: " + std::to_string(m_textures.size()) + " reloaded");
}

}  // namespace engine
