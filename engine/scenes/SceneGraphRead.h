#pragma once
// One read of a scene file with its sub-files, in two steps: first every entry is checked
// while its node is made, given its properties and children and its tracks; only when all
// of it (sub-files included) passed are handlers resolved, members bound and loaded
// listeners told, so that a refused file leaves nothing in the owner. The reader's own part;
// SceneReader is the interface. Bounded on any input: nesting, node count and sub-file reads have
// limits.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Rc.h"
#include "engine/math/Geometry.h"
#include "engine/scenes/PropertyValue.h"
#include "engine/scenes/Timeline.h"

namespace Json {
class Value;
}

namespace engine {

class Loader;
class LoaderRegistry;
class Node;
class Object;
class TimelineManager;

class SceneGraphRead {
public:
    SceneGraphRead(LoaderRegistry& registry, Object* owner);
    ~SceneGraphRead();

    // The root, or null after one log line. identity tells the file among sub-files.
    Rc<Node> read(const std::string& bytes, const std::string& name, const std::string& identity,
                  Size parentSize);
    TimelineManager* rootTimelines() const { return m_rootTimelines; }

    // The bytes of a scene file through FileUtils, or nothing with the reason; logs nothing.
    static std::optional<std::string> fileBytes(const std::string& name, std::string& reason);
    // Where the entry is whose node a MemberBinder is being handed; "" at other times.
    static const std::string& memberEntryBeingBound();

private:
    struct Member {
        std::string name;
        BindingTarget target = BindingTarget::Root;
    };
    // A made node and what the second step does with it.
    struct Built {
        Rc<Node> node;
        Loader* loader = nullptr;
        Node* fileRoot = nullptr;
        std::string where;
        std::optional<Member> member;
        // Handler properties, applied with the read's targets in the second step.
        std::vector<std::pair<std::string, std::unique_ptr<Json::Value>>> handlers;
        Size parentSize;
        // A sub-file's own graph, bound before the entry that included it.
        std::unique_ptr<Built> inner;
        std::vector<std::unique_ptr<Built>> children;
        bool tellLoaded = false;
    };
    // The file being read: its name in log lines, its root and timelines.
    struct File {
        std::string where;
        Node* root = nullptr;
        TimelineManager* timelines = nullptr;
        // Read before the root is made, then handed to its timeline manager.
        std::vector<Timeline> pending;
    };

    std::unique_ptr<Built> readFile(const std::string& bytes, const std::string& where,
                                    const std::string& identity, Size parentSize, int depth);
    std::unique_ptr<Built> readEntry(const Json::Value& entry, File& file, const std::string& path,
                                     Size parentSize, int depth);
    std::unique_ptr<Built> readSubFile(const Json::Value& entry, File& file,
                                       const std::string& path, Size parentSize, int depth);
    bool readProperties(const Json::Value& entry, Built& built, const File& file,
                        const std::string& path, Size parentSize);
    bool readCustom(const Json::Value& entry, Node* node, const File& file,
                    const std::string& path);
    bool readMember(const Json::Value& entry, Built& built, const File& file,
                    const std::string& path);
    bool readChildren(const Json::Value& entry, Built& built, File& file, const std::string& path,
                      int depth);
    bool readTracks(const Json::Value& entry, Node* node, const File& file,
                    const std::string& path);
    std::optional<std::vector<Timeline>> readTimelines(const Json::Value& document,
                                                       const File& file);
    // enclosing: the nearest node above built, in its file, that binds members.
    void bind(Built& built, Object* enclosing);
    void bindHandlers(const Built& built, Object* enclosing);
    void bindMember(const Built& built, Object* enclosing);
    // Logs the failure (once per read) and answers null.
    std::nullptr_t failAt(const File& file, const std::string& path, const std::string& reason);
    // failAt, answering false.
    bool refuse(const File& file, const std::string& path, const std::string& reason);

    LoaderRegistry& m_registry;
    Object* m_owner;
    TimelineManager* m_rootTimelines = nullptr;
    std::vector<std::string> m_openFiles;
    int m_nodes = 0;
    int m_subFileReads = 0;
    bool m_failed = false;
};

}  // namespace engine
