/*
 * Runs one SceneGraphRead per call, over the given registry or the shared one, and keeps the root
 * timeline manager of the last read that succeeded. Both public reads end in read() and differ in
 * where the bytes come from and what identity goes with them. The sound hook belongs to the
 * process, not to a reader.
 */
#include "SceneReader.h"

#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/nodes/Node.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/SceneGraphRead.h"

namespace engine {

namespace {

// Constant-initialised: the game sets it from a static initialiser.
TimelineSoundHook* g_soundHook = nullptr;

}  // namespace

Node* SceneReader::readFile(const std::string& name, Object* owner, Size parentSize) {
    std::string reason;
    const std::optional<std::string> bytes = SceneGraphRead::fileBytes(name, reason);
    if (!bytes) {
        log(kLogError, "scene file \"" + name + "\": " + reason);
        return nullptr;
    }
    // The full path is the identity, while log lines keep the name as the caller gave it.
    return read(*bytes, owner, parentSize, name, FileUtils::shared().fullPathFor(name));
}

Node* SceneReader::readBytes(const std::string& bytes, Object* owner, Size parentSize,
                             const std::string& logName) {
    return read(bytes, owner, parentSize, logName, logName);
}

void SceneReader::setSoundHook(TimelineSoundHook* hook) {
    g_soundHook = hook;
}

TimelineSoundHook* SceneReader::soundHook() {
    return g_soundHook;
}

const std::string& SceneReader::memberEntryBeingBound() {
    return SceneGraphRead::memberEntryBeingBound();
}

Node* SceneReader::read(const std::string& bytes, Object* owner, Size parentSize,
                        const std::string& logName, const std::string& identity) {
    SceneGraphRead graph(m_registry ? *m_registry : LoaderRegistry::shared(), owner);
    Rc<Node> root = graph.read(bytes, logName, identity, parentSize);
    if (!root) {
        // Returning before m_timelines is assigned means that a failed read leaves
        // timelineManager() answering the manager of the earlier root.
        return nullptr;
    }
    m_timelines = Rc<TimelineManager>(graph.rootTimelines());
    // The root's own count is the pool's (create() autoreleased it).
    return root.get();
}

}  // namespace engine
