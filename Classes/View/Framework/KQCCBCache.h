#pragma once
// The pool of reusable node graphs read from small scene files (effects, list rows), by the
// file name exactly as the caller passes it: "Star" and "Star.ccbi" read the same file into
// two pools. A graph handed out stays in use until nothing but the cache holds it (its user
// removed it from its parent and dropped it); the next Update then puts it back, and the
// graph put back last is handed out first. Render thread only.
//
//   engine::Node* effect = KQCCBCache::LoadCCB("ScoreEffect.ccbi");
//   board->addChild(effect);      // its "onRemoveSelf" keyframe takes it off again
//   ...
//   KQCCBCache::Update(dt);       // every frame, from the scene's update
//
// A file that cannot be read into a graph is a fault of the game's own assets: fatal.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/Rc.h"

namespace engine {
class Node;
}

class KQCCBCache {
public:
    static bool Initialize();
    // A graph of the file: the last one put back, else a newly read and localised one. Its
    // auto-play timeline is started and its particle systems are updated again. It comes
    // without a parent.
    static engine::Node* LoadCCB(const std::string& fileName);
    // Puts back every handed-out graph that only the cache holds; dt is not used.
    static void Update(float dt);
    // Reads the file once and puts count new localised graphs of it in the pool of the name;
    // a file that cannot be read, or a graph that cannot be made, is logged and adds nothing
    // more.
    static void PreLoadCCB(const std::string& fileName, int count);
    // Releases every graph that is not in use; graphs in use stay known.
    static void ClearCache();
    // Releases every graph and forgets every name.
    static void Finalize();

    // How many graphs of the name are ready, and how many are handed out.
    static std::size_t GetFreeCount(const std::string& fileName);
    static std::size_t GetInUseCount(const std::string& fileName);

private:
    using NodeList = std::vector<engine::Rc<engine::Node>>;
    struct NodeCacheListPair {
        NodeList free;
        NodeList inUse;
    };

    static std::map<std::string, NodeCacheListPair>& Entries();
    static const NodeCacheListPair* Find(const std::string& fileName);
};
