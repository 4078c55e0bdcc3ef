/*
 * Keeps scene graphs per file name in two lists, free and in use, so that files need not be read
 * again. LoadCCB takes a free graph or reads a new one and records it as in use. Nobody hands a
 * graph back: Update finds those that only the cache still references and frees them. Reuse
 * therefore depends on Update being called regularly.
 */
#include "KQCCBCache.h"

#include <optional>

#include "Classes/View/Framework/KQViewHelpers.h"
#include "engine/FileUtils.h"
#include "engine/app/Director.h"
#include "engine/nodes/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/SceneReader.h"
#include "engine/scenes/TimelineManager.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kErrorLevel = 2;
constexpr const char* kSuffix = ".ccbi";
// Particle systems of a graph taken again are updated after the nodes of priority 0.
constexpr int kParticleUpdatePriority = 1;

// "StarEffect" and "StarEffect.ccbi" both give "StarEffect.ccbi". Only the path is completed this
// way: entries are keyed by the name as passed, so preloading and loading must spell it alike to
// share graphs.
std::string pathOf(const std::string& fileName) {
    const std::string suffix = kSuffix;
    const bool hasSuffix =
        fileName.size() >= suffix.size() &&
        fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) == 0;
    return hasSuffix ? fileName : fileName + suffix;
}

std::optional<std::string> readScene(const std::string& path) {
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string fullPath = files.fullPathFor(path);
    if (fullPath.empty()) {
        return std::nullopt;
    }
    return files.readAll(fullPath);
}

engine::Node* readGraph(const std::string& bytes, const std::string& path) {
    engine::SceneReader reader;
    return reader.readBytes(bytes, nullptr, engine::Director::shared().windowSize(), path);
}

// Never returns, which is why LoadCCB can use the root after its null check.
[[noreturn]] void failToLoad(const std::string& fileName) {
    QOR_CONTEXT().print_current_val(fileName, "szFileName");
    AbortWithError("failed to load ccb!");
}

// Walks the whole tree below the node, but does not test the node itself. Updates are switched off
// and on again so that the new priority is registered.
void rescheduleParticles(engine::Node* node) {
    for (engine::Node* child : node->children()) {
        if (dynamic_cast<engine::ParticleSystem*>(child)) {
            child->disableUpdate();
            child->enableUpdate(kParticleUpdatePriority);
        }
        rescheduleParticles(child);
    }
}

// Runs at every take, so a reused graph plays its opening timeline again. A graph without a
// manager or an auto-play name is left as it is.
void playAutoPlayTimeline(engine::Node* root) {
    engine::TimelineManager* timelines = GetTimelineManager(root);
    if (timelines && !timelines->autoPlayName().empty()) {
        timelines->run(timelines->autoPlayName());
    }
}

}  // namespace

bool KQCCBCache::Initialize() {
    return true;
}

engine::Node* KQCCBCache::LoadCCB(const std::string& fileName) {
    // Creates an empty entry on the first request, which then takes the reading branch.
    NodeCacheListPair& entry = Entries()[fileName];
    engine::Rc<engine::Node> graph;
    if (entry.free.empty()) {
        const std::string path = pathOf(fileName);
        const std::optional<std::string> bytes = readScene(path);
        engine::Node* root = bytes ? readGraph(*bytes, path) : nullptr;
        if (!root) {
            failToLoad(fileName);
        }
        LocalizeNode(root);
        graph = engine::Rc<engine::Node>(root);
    } else {
        // The graph freed last is taken first.
        graph = entry.free.back();
        entry.free.pop_back();
    }
    // The caller gets a bare pointer and must parent or retain the graph before the next Update.
    // Otherwise the cache's reference is the only one left, and the graph returns to the free list
    // and can be handed out a second time.
    entry.inUse.push_back(graph);
    playAutoPlayTimeline(graph.get());
    rescheduleParticles(graph.get());
    return graph.get();
}

void KQCCBCache::Update(float) {
    for (auto& [name, entry] : Entries()) {
        // The in-use list is rebuilt instead of erased from while it is walked. With reference
        // counts 1, 2 and 1, two graphs move to free and one stays.
        NodeList stillInUse;
        for (engine::Rc<engine::Node>& graph : entry.inUse) {
            // The cache's own reference is the last one.
            (graph->retainCount() == 1 ? entry.free : stillInUse).push_back(std::move(graph));
        }
        entry.inUse = std::move(stillInUse);
    }
}

// The file is read once and parsed for each graph. Unlike LoadCCB, a failure is only logged, as
// nobody is waiting for a graph yet.
void KQCCBCache::PreLoadCCB(const std::string& fileName, int count) {
    const std::string path = pathOf(fileName);
    const std::optional<std::string> bytes = readScene(path);
    if (!bytes) {
        QorLog(kErrorLevel, "%s:%d, cannot preload \"%s\": the file cannot be read", "PreLoadCCB",
               __LINE__, path.c_str());
        return;
    }
    NodeCacheListPair& entry = Entries()[fileName];
    for (int made = 0; made < count; ++made) {
        engine::Node* root = readGraph(*bytes, path);
        if (!root) {
            QorLog(kErrorLevel, "%s:%d, cannot preload \"%s\": no graph after %d", "PreLoadCCB",
                   __LINE__, path.c_str(), made);
            // Graphs made before the failure stay in the free list and remain usable.
            return;
        }
        // Localised here: a graph handed out from the pool is never localised again.
        LocalizeNode(root);
        // A pooled graph should rest; LoadCCB starts its timeline when it is taken.
        root->stopAllActions();
        entry.free.emplace_back(root);
    }
}

void KQCCBCache::ClearCache() {
    for (auto& [name, entry] : Entries()) {
        // Graphs in use stay listed, so Update can still reclaim them later.
        entry.free.clear();
    }
}

// Drops both lists. A graph still referenced elsewhere lives on, but no longer returns to the
// pool.
void KQCCBCache::Finalize() {
    Entries().clear();
}

std::size_t KQCCBCache::GetFreeCount(const std::string& fileName) {
    const NodeCacheListPair* entry = Find(fileName);
    return entry ? entry->free.size() : 0;
}

std::size_t KQCCBCache::GetInUseCount(const std::string& fileName) {
    const NodeCacheListPair* entry = Find(fileName);
    return entry ? entry->inUse.size() : 0;
}

// Built on first use and shared by all the static methods, so no set-up call has to come first.
std::map<std::string, KQCCBCache::NodeCacheListPair>& KQCCBCache::Entries() {
    static std::map<std::string, NodeCacheListPair> entries;
    return entries;
}

// Looks up without inserting, so asking for a count does not create an entry.
const KQCCBCache::NodeCacheListPair* KQCCBCache::Find(const std::string& fileName) {
    const auto found = Entries().find(fileName);
    return found == Entries().end() ? nullptr : &found->second;
}
