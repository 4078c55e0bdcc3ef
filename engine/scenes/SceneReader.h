#pragma once
// Reads scene files (format: SceneFormat.md beside this file) into node graphs, over the
// shared loader registry unless given another.
//
//   SceneReader reader;
//   Node* root = reader.readFile("KQMessageBox.ccbi", owner, Director::shared().windowSize());
//   if (root && !reader.timelineManager()->autoPlayName().empty()) { ... run it ... }
//
// A read gives an autoreleased root, or null after one log line naming the file and the
// entry; a failed read resolves no handler, binds no member and tells no listener. The same
// bytes read twice give independent graphs. A read starts no timeline. owner may be null
// ("owner" targets are then skipped); it is not retained, and must outlive the graph's
// timelines.

#include <string>

#include "engine/Rc.h"
#include "engine/math/Geometry.h"
#include "engine/scenes/TimelineManager.h"

namespace engine {

class LoaderRegistry;
class Node;
class Object;
class TimelineSoundHook;

class SceneReader {
public:
    SceneReader() = default;
    explicit SceneReader(LoaderRegistry& registry) : m_registry(&registry) {}

    // The file through FileUtils; parentSize is what the root's sizes are relative to.
    Node* readFile(const std::string& name, Object* owner, Size parentSize);
    // logName names the bytes in log lines.
    Node* readBytes(const std::string& bytes, Object* owner, Size parentSize,
                    const std::string& logName);
    // The last root's timeline manager (retained), or null before a read succeeded.
    TimelineManager* timelineManager() const { return m_timelines.get(); }

    // Where every timeline's sound keyframes go instead of the sound engine (null: back to
    // it). Process-wide and kept across engine resets: the game installs it once at load.
    static void setSoundHook(TimelineSoundHook* hook);
    static TimelineSoundHook* soundHook();
    // While a MemberBinder is handed a node: where the node's entry is ("<file> entry
    // <path>"), so a binder that refuses the member can say where; "" at other times.
    static const std::string& memberEntryBeingBound();

private:
    Node* read(const std::string& bytes, Object* owner, Size parentSize, const std::string& logName,
               const std::string& identity);

    LoaderRegistry* m_registry = nullptr;
    Rc<TimelineManager> m_timelines;
};

}  // namespace engine
