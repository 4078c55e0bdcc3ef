/*
 * Turns scene-file JSON into a node graph in two passes. The first, from readFile through
 * readEntry, checks the file, makes the nodes, applies their properties and joins them, recursing
 * into children and sub-files; beside the graph it grows a tree of Built records that set handlers
 * and members aside. Only when the whole graph stands does bind walk those records, resolve the
 * names and tell the listeners. A failure in the first pass is logged once by failAt and handed up
 * as null or false until read gives null. The node count, sub-file count and failure flag span the
 * whole read, sub-files included.
 */
#include "SceneGraphRead.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/nodes/ClipNode.h"
#include "engine/nodes/Colored.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/CustomPropertyReceiver.h"
#include "engine/scenes/LoadedListener.h"
#include "engine/scenes/Loader.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/MemberBinder.h"
#include "engine/scenes/PropertyValue.h"
#include "engine/scenes/TimelineManager.h"

namespace engine {

namespace {

constexpr const char* kFormat = "scene/1";
// Nodes nested in one another, across sub-files; each level is two JSON levels.
constexpr int kMaxDepth = 64;
// Gives 144. The root entry sits at JSON level 2 and each child level adds two, so a node at depth
// 64 opens at level 130; the values of its track keyframes reach 135 and still parse.
constexpr int kJsonDepth = 2 * kMaxDepth + 16;
constexpr int kMaxNodes = 20000;

// Set while a binder runs; a binder may read another file, so each sets and restores it.
std::string g_memberEntry;
// Counts readings, not different files: a sub-file used three times costs three.
constexpr int kMaxSubFileReads = 256;
// Slack for times rounded on export: with a duration of 1, a keyframe at 1.0000005 passes and one
// at 1.00001 does not.
constexpr double kTolerance = 1e-6;

// Properties naming handlers: {"name", "target"}, or a list of those with an "event".
const char* const kHandlerProperties[] = {"onClick", "events"};

// Other keys are logged by readEntry and skipped. "file" on an entry that is not a sub-file is a
// known key and passes without a word.
const char* const kEntryKeys[] = {"class",  "kind",     "member", "props",
                                  "custom", "children", "tracks", "file"};

std::optional<Json::Value> parse(const std::string& bytes, std::string& errors) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["stackLimit"] = kJsonDepth;
    // Without this JsonCpp lets the last of two equal keys win, and a doubled entry key would
    // silently drop the first one's content.
    builder["rejectDupKeys"] = true;
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value document;
    // The reader throws when the nesting passes its limit.
    try {
        if (!reader->parse(bytes.data(), bytes.data() + bytes.size(), &document, &errors)) {
            // Keeps the first line, so the log message stays on one line; with no line break find
            // gives npos and the whole text remains.
            errors = errors.substr(0, errors.find('\n'));
            return std::nullopt;
        }
    } catch (const Json::Exception& error) {
        errors = error.what();
        return std::nullopt;
    }
    return document;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Builds the path shown in log lines: ("root", "children", 2) gives root.children[2], and the next
// level appends to that.
std::string indexed(const std::string& path, const char* key, Json::ArrayIndex index) {
    return path + "." + key + "[" + std::to_string(index) + "]";
}

// A "time" within 0..duration, else nothing.
std::optional<double> timeOf(const Json::Value& value, double duration) {
    if (!value.isNumeric() || value.isBool()) {
        return std::nullopt;
    }
    const double time = value.asDouble();
    // Written as a negated range so that a NaN, which fails every comparison, is refused. The time
    // is returned as read, so it may exceed the duration by up to the tolerance.
    if (!(time >= 0 && time <= duration + kTolerance)) {
        return std::nullopt;
    }
    return time;
}

// Returns a reference to one map, which readTracks needs: it compares the result of find with the
// end of a second call, and both must belong to the same map.
const std::map<std::string, TrackProperty>& trackProperties() {
    static const std::map<std::string, TrackProperty> properties = {
        {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
        {"rotation", TrackProperty::Rotation}, {"skew", TrackProperty::Skew},
        {"opacity", TrackProperty::Opacity},   {"color", TrackProperty::Color},
        {"visible", TrackProperty::Visible},   {"frame", TrackProperty::Frame}};
    return properties;
}

std::optional<Ease> easeNamed(const std::string& name) {
    static const std::map<std::string, Ease> eases = {
        {"linear", Ease::Linear}, {"in", Ease::In}, {"out", Ease::Out}, {"inOut", Ease::InOut}};
    const auto found = eases.find(name);
    if (found == eases.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The keyframe's value as the property's numbers, else nothing.
std::optional<std::array<float, 3>> trackValue(TrackProperty property, const PropertyValue& value) {
    // The result has three slots for every property, unused ones zero: position [10, 20] gives
    // {10, 20, 0}, scale 2 gives {2, 2, 0}, rotation 90 gives {90, 0, 0}, visible true gives {1,
    // 0, 0}.
    std::optional<Point> pair;
    switch (property) {
        case TrackProperty::Position:
        case TrackProperty::Skew:
            pair = value.point();
            break;
        case TrackProperty::Scale:
            pair = value.scale();
            break;
        case TrackProperty::Rotation:
            if (const std::optional<float> degrees = value.number()) {
                return std::array<float, 3>{*degrees, 0, 0};
            }
            return std::nullopt;
        case TrackProperty::Opacity:
            if (const std::optional<std::uint8_t> opacity = value.opacity()) {
                return std::array<float, 3>{static_cast<float>(*opacity), 0, 0};
            }
            return std::nullopt;
        case TrackProperty::Color:
            if (const std::optional<Color3B> c = value.color()) {
                return std::array<float, 3>{static_cast<float>(c->r), static_cast<float>(c->g),
                                            static_cast<float>(c->b)};
            }
            return std::nullopt;
        case TrackProperty::Visible:
            if (const std::optional<bool> visible = value.boolean()) {
                return std::array<float, 3>{*visible ? 1.0f : 0.0f, 0, 0};
            }
            return std::nullopt;
        case TrackProperty::Frame:
            // A frame name does not fit into numbers, so this only confirms that the value is
            // text; readTracks stores the name in the keyframe itself.
            if (value.text()) {
                return std::array<float, 3>{};
            }
            return std::nullopt;
    }
    if (!pair) {
        return std::nullopt;
    }
    return std::array<float, 3>{pair->x, pair->y, 0};
}

// "root" or "owner": whether the target is the owner; nothing for anything else.
std::optional<bool> targetsOwner(const Json::Value& target) {
    if (target == "owner") {
        return true;
    }
    if (target == "root") {
        return false;
    }
    return std::nullopt;
}

// What a member or a handler names: "root", "owner" or "enclosing".
std::optional<BindingTarget> bindingTarget(const Json::Value& target) {
    if (target == "enclosing") {
        return BindingTarget::Enclosing;
    }
    const std::optional<bool> owner = targetsOwner(target);
    if (!owner) {
        return std::nullopt;
    }
    // owner holds a value here, and that value may be false, which means the root. Testing the
    // optional instead of its content would send root references to the owner.
    return *owner ? BindingTarget::Owner : BindingTarget::Root;
}

TimelineTarget timelineTargetOf(BindingTarget target) {
    switch (target) {
        case BindingTarget::Owner:
            return TimelineTarget::Owner;
        case BindingTarget::Enclosing:
            return TimelineTarget::Enclosing;
        case BindingTarget::Root:
            break;
    }
    return TimelineTarget::Root;
}

// Checks the shape alone. Whether the target exists and knows the name is found out during bind,
// where it is not an error of the file.
bool isHandlerReference(const Json::Value& value) {
    return value.isObject() && value["name"].isString() && bindingTarget(value["target"]);
}

// Whether a handler property has its shape.
bool isHandlerProperty(const std::string& name, const Json::Value& value) {
    if (name == "onClick") {
        return isHandlerReference(value);
    }
    // An empty list passes, since all_of is true for no items: an entry may have "events" without
    // any event.
    return value.isArray() && std::ranges::all_of(value, [](const Json::Value& event) {
               return isHandlerReference(event) && event["event"].isString();
           });
}

}  // namespace

SceneGraphRead::SceneGraphRead(LoaderRegistry& registry, Object* owner)
    : m_registry(registry), m_owner(owner) {}

SceneGraphRead::~SceneGraphRead() = default;

// Gives the bytes, or nothing with reason filled in. The reason leaves the file name out, because
// the caller puts it in front: readSubFile logs the quoted name followed by this text.
std::optional<std::string> SceneGraphRead::fileBytes(const std::string& name, std::string& reason) {
    FileUtils& files = FileUtils::shared();
    if (const std::string refusal = files.refusalOf(name); !refusal.empty()) {
        reason = "cannot be read: " + refusal;
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    if (files.exists(name)) {
        bytes = files.readAll(name);
    }
    if (!bytes) {
        reason = "cannot be read";
    }
    return bytes;
}

// Runs both passes. bind is reached only after the whole file, sub-files included, has been read,
// so a refused file never leaves a binder or listener holding a node of a half-made graph. The
// records die on return; the node is handed out in its own Rc.
Rc<Node> SceneGraphRead::read(const std::string& bytes, const std::string& name,
                              const std::string& identity, Size parentSize) {
    std::unique_ptr<Built> root =
        readFile(bytes, "scene file " + quoted(name), identity, parentSize, 0);
    if (!root) {
        return nullptr;
    }
    // Taken before bind, so it is already set while binders and listeners run. The user object is
    // the manager that readEntry put on the file's root.
    m_rootTimelines = dynamic_cast<TimelineManager*>(root->node->userObject());
    bind(*root, nullptr);
    return root->node;
}

// Reads one file, the top one or a sub-file, each with its own File state. The timelines come
// before the entries because the root entry hands them to its manager and the tracks of all
// entries look them up by name.
std::unique_ptr<SceneGraphRead::Built> SceneGraphRead::readFile(const std::string& bytes,
                                                                const std::string& where,
                                                                const std::string& identity,
                                                                Size parentSize, int depth) {
    File file;
    file.where = where;
    std::string errors;
    const std::optional<Json::Value> document = parse(bytes, errors);
    if (!document) {
        return failAt(file, "", "not JSON: " + errors);
    }
    if (!document->isObject() || !document->isMember("format")) {
        return failAt(file, "", "has no \"format\"");
    }
    if ((*document)["format"] != kFormat) {
        return failAt(file, "", "has a \"format\" other than " + quoted(kFormat));
    }
    if (!(*document)["root"].isObject()) {
        return failAt(file, "", "has no \"root\" entry");
    }
    std::optional<std::vector<Timeline>> timelines = readTimelines(*document, file);
    if (!timelines) {
        return nullptr;
    }
    file.pending = std::move(*timelines);
    const Json::Value& autoPlay = (*document)["autoPlay"];
    // Checked while the names are still in file.pending: reading the root entry moves the
    // timelines out of it. A null or absent "autoPlay" means none.
    if (!autoPlay.isNull() &&
        (!autoPlay.isString() || std::ranges::none_of(file.pending, [&](const Timeline& t) {
            return t.name == autoPlay.asString();
        }))) {
        return failAt(file, "autoPlay", "names no declared timeline");
    }
    // The stack of files being read at this moment, which readSubFile searches for cycles. The
    // entry is popped on failure as well as success, so the same sub-file may appear again beside
    // this one.
    m_openFiles.push_back(identity);
    std::unique_ptr<Built> root = readEntry((*document)["root"], file, "root", parentSize, depth);
    m_openFiles.pop_back();
    if (root && autoPlay.isString()) {
        // Has to wait until here, since file.timelines is set only when readEntry makes the root
        // node.
        file.timelines->setAutoPlayName(autoPlay.asString());
    }
    return root;
}

// Makes the node of one entry and everything below it. Steps run in a fixed order: limits, class
// and kind, node, timeline manager if this is the file's root, then the entry's parts. The result
// owns the records of the whole subtree; null means the failure is already logged.
std::unique_ptr<SceneGraphRead::Built> SceneGraphRead::readEntry(const Json::Value& entry,
                                                                 File& file,
                                                                 const std::string& path,
                                                                 Size parentSize, int depth) {
    if (depth > kMaxDepth) {
        return failAt(file, path, "nests nodes deeper than " + std::to_string(kMaxDepth));
    }
    // One count for all files of the read. A sub-file entry counts once for itself and once more
    // for the root entry of its file, though both stand for the same node.
    if (++m_nodes > kMaxNodes) {
        return failAt(file, path, "makes more than " + std::to_string(kMaxNodes) + " nodes");
    }
    if (!entry.isObject() || !entry["class"].isString()) {
        return failAt(file, path, "is not an entry with a \"class\"");
    }
    const std::string className = entry["class"].asString();
    Loader* loader = m_registry.find(className);
    if (!loader) {
        return failAt(file, path, "unknown class " + quoted(className));
    }
    // The kind in the file must agree with the loader registered for the class. A missing "kind"
    // is null, differs from any text and is refused too.
    if (entry["kind"] != loader->kind()) {
        return failAt(file, path,
                      "class " + quoted(className) + " is of kind " + quoted(loader->kind()) +
                          ", not of the entry's \"kind\"");
    }
    for (const std::string& key : entry.getMemberNames()) {
        if (std::ranges::find(kEntryKeys, key) == std::end(kEntryKeys)) {
            log(kLogWarning,
                file.where + " entry " + path + ": unknown key " + quoted(key) + " ignored");
        }
    }
    std::unique_ptr<Built> built;
    // A sub-file entry makes no node of its own: its node is the root of the other file, already
    // prepared and filled in by that file's entries.
    if (loader->kind() == "subFile") {
        built = readSubFile(entry, file, path, parentSize, depth);
        if (!built) {
            return nullptr;
        }
    } else {
        built = std::make_unique<Built>();
        built->node = Rc<Node>(loader->createNode());
        if (!built->node) {
            return failAt(file, path, "class " + quoted(className) + " made no node");
        }
        // Set only for nodes made here. A sub-file entry leaves it off, because the inner record
        // of the same node already tells the listener, which would otherwise hear twice.
        built->tellLoaded = true;
        // Comes before the properties, so the values in the file can still change what the loader
        // prepared.
        loader->prepareNode(built->node.get(), parentSize);
    }
    built->loader = loader;
    built->where = file.where + " entry " + path;
    // True only for the first entry of a file, since reading goes from parent to child. The
    // manager must exist before the children are read, as their tracks go into its timelines.
    // file.timelines is a bare pointer used after the local Rc is gone, so it relies on the root
    // keeping its user object until the file is read.
    if (!file.root) {
        file.root = built->node.get();
        Rc<TimelineManager> timelines(TimelineManager::create(file.root, m_owner));
        for (Timeline& timeline : file.pending) {
            timelines->addTimeline(std::move(timeline));
        }
        file.timelines = timelines.get();
        file.root->setUserObject(timelines.get());
    }
    // For a sub-file entry this is the root of the including file, so a "root" target written on
    // that entry does not mean the sub-file's root.
    built->fileRoot = file.root;
    // The order counts: properties come before children because percent values of a child use this
    // node's content size. The first step that fails stops the rest.
    if (!readProperties(entry, *built, file, path, parentSize) ||
        !readCustom(entry, built->node.get(), file, path) ||
        !readMember(entry, *built, file, path) || !readChildren(entry, *built, file, path, depth) ||
        !readTracks(entry, built->node.get(), file, path)) {
        return nullptr;
    }
    return built;
}

std::unique_ptr<SceneGraphRead::Built> SceneGraphRead::readSubFile(const Json::Value& entry,
                                                                   File& file,
                                                                   const std::string& path,
                                                                   Size parentSize, int depth) {
    // With file.root unset this entry is the file's root. Accepting it would put this file's
    // manager on the node as user object, in place of the one the sub-file's own root had set.
    if (!file.root) {
        return failAt(file, path, "a file's root cannot be a sub-file");
    }
    if (!entry["file"].isString()) {
        return failAt(file, path, "has no \"file\"");
    }
    const std::string name = entry["file"].asString();
    if (++m_subFileReads > kMaxSubFileReads) {
        return failAt(file, path,
                      "reads more than " + std::to_string(kMaxSubFileReads) + " sub-files");
    }
    std::string reason;
    const std::optional<std::string> bytes = fileBytes(name, reason);
    if (!bytes) {
        return failAt(file, path, "sub-file " + quoted(name) + " " + reason);
    }
    const std::string identity = FileUtils::shared().fullPathFor(name);
    // Compares full paths of the files still open. If A includes B and B includes A, the second A
    // is refused; A including B twice in a row is fine, as B was popped in between.
    if (std::ranges::find(m_openFiles, identity) != m_openFiles.end()) {
        return failAt(file, path, "sub-file " + quoted(name) + " includes itself");
    }
    // The place grows with each file, as in: scene file "A" entry root.children[0] > "B". The
    // depth goes on counting too, so nesting across files shares one limit.
    std::unique_ptr<Built> inner =
        readFile(*bytes, file.where + " entry " + path + " > " + quoted(name), identity, parentSize,
                 depth + 1);
    if (!inner) {
        return nullptr;
    }
    auto built = std::make_unique<Built>();
    // Two records now share one node: inner holds what the sub-file says of it, the outer one what
    // the including entry says. The including entry's properties are applied later and so win over
    // the sub-file's.
    built->node = inner->node;
    built->inner = std::move(inner);
    return built;
}

bool SceneGraphRead::readProperties(const Json::Value& entry, Built& built, const File& file,
                                    const std::string& path, Size parentSize) {
    const Json::Value& props = entry["props"];
    if (props.isNull()) {
        return true;
    }
    if (!props.isObject()) {
        return refuse(file, path, "has \"props\" that are not an object");
    }
    // Kept for bindHandlers, which makes its values after this call is over.
    built.parentSize = parentSize;
    // JsonCpp lists members sorted by name, not in file order, so "position" is applied before
    // "positionPercent" and the latter wins when an entry has both.
    for (const std::string& name : props.getMemberNames()) {
        if (std::ranges::find(kHandlerProperties, name) != std::end(kHandlerProperties)) {
            if (!isHandlerProperty(name, props[name])) {
                return refuse(file, path, "property " + quoted(name) + " has the wrong type");
            }
            // The handler's target may not exist yet, so only the shape is checked now. The JSON
            // is copied because the document belongs to readFile and is gone by the time bind
            // runs.
            built.handlers.emplace_back(name, std::make_unique<Json::Value>(props[name]));
            continue;
        }
        const PropertyValue value(props[name], built.where, parentSize);
        if (!built.loader->applyProperty(built.node.get(), name, value)) {
            return refuse(file, path, "property " + quoted(name) + " has the wrong type");
        }
    }
    return true;
}

// Two severities: a property whose value does not match its declared type fails the read, while
// one the node's class does not take is only logged, so a file may carry more than the class
// knows.
bool SceneGraphRead::readCustom(const Json::Value& entry, Node* node, const File& file,
                                const std::string& path) {
    const Json::Value& custom = entry["custom"];
    if (custom.isNull()) {
        return true;
    }
    if (!custom.isObject()) {
        return refuse(file, path, "has \"custom\" that is not an object");
    }
    auto* receiver = dynamic_cast<CustomPropertyReceiver*>(node);
    for (const std::string& name : custom.getMemberNames()) {
        const Json::Value& property = custom[name];
        // A property that is not an object gets null for both parts, matches no type below and
        // ends in the refusal.
        const Json::Value& type =
            property.isObject() ? property["type"] : Json::Value::nullSingleton();
        const Json::Value& held =
            property.isObject() ? property["value"] : Json::Value::nullSingleton();
        std::optional<Value> value;
        // A number too large for a float turns infinite in asFloat, so the finite test is made on
        // the float and not on the double.
        if (type == "float" && held.isNumeric() && !held.isBool() &&
            std::isfinite(held.asFloat())) {
            value.emplace(held.asFloat());
        } else if (type == "int" && held.isInt() && !held.isBool()) {
            value.emplace(held.asInt());
        } else if (type == "bool" && held.isBool()) {
            value.emplace(held.asBool());
        } else if (type == "string" && held.isString()) {
            value.emplace(held.asString());
        }
        if (!value) {
            return refuse(file, path, "custom property " + quoted(name) + " has the wrong type");
        }
        if (!receiver || !receiver->setCustomProperty(name, *value)) {
            log(kLogWarning, file.where + " entry " + path + ": custom property " + quoted(name) +
                                 " not taken by class " + quoted(entry["class"].asString()));
        }
    }
    return true;
}

bool SceneGraphRead::readMember(const Json::Value& entry, Built& built, const File& file,
                                const std::string& path) {
    const Json::Value& member = entry["member"];
    if (member.isNull()) {
        return true;
    }
    const std::optional<BindingTarget> target =
        member.isObject() ? bindingTarget(member["target"]) : std::nullopt;
    if (!target || !member["name"].isString()) {
        return refuse(file, path,
                      "has a \"member\" without a \"name\" and a \"target\" root, owner or "
                      "enclosing");
    }
    // Only noted here. bindMember hands the node over once the graph is complete, so a binder sees
    // the node with its parent and children in place.
    built.member = Member{member["name"].asString(), *target};
    return true;
}

bool SceneGraphRead::readChildren(const Json::Value& entry, Built& built, File& file,
                                  const std::string& path, int depth) {
    const Json::Value& children = entry["children"];
    if (children.isNull()) {
        return true;
    }
    if (!children.isArray()) {
        return refuse(file, path, "has \"children\" that are not a list");
    }
    Node* parent = built.node.get();
    for (Json::ArrayIndex i = 0; i < children.size(); ++i) {
        // The size is asked for after the parent's own properties were applied: under a parent of
        // size [400, 200], a child with "positionPercent" [50, 50] lands at (200, 100).
        std::unique_ptr<Built> child = readEntry(children[i], file, indexed(path, "children", i),
                                                 parent->contentSize(), depth + 1);
        if (!child) {
            return false;
        }
        Node* node = child->node.get();
        // A loader may return a node that already hangs somewhere; a node can have one parent, so
        // it is refused instead of added again.
        if (node->parent()) {
            return refuse(file, indexed(path, "children", i), "is already in the graph");
        }
        auto* clip = dynamic_cast<ClipNode*>(parent);
        // Under a clip node, the child whose member is named "stencil" becomes the stencil and is
        // not added as a child, whatever the member's target is. The member stays recorded and is
        // still bound later.
        if (clip && child->member && child->member->name == "stencil") {
            clip->setStencil(node);
        } else {
            // The child's properties are applied by now, so its "z" and "tag" are passed on as
            // they stand.
            parent->addChild(node, node->zOrder(), node->tag());
        }
        // Records keep the order of the file, whatever the z order, so bind visits siblings as
        // they were written.
        built.children.push_back(std::move(child));
    }
    return true;
}

bool SceneGraphRead::readTracks(const Json::Value& entry, Node* node, const File& file,
                                const std::string& path) {
    const Json::Value& tracks = entry["tracks"];
    if (tracks.isNull()) {
        return true;
    }
    if (!tracks.isObject()) {
        return refuse(file, path, "has \"tracks\" that are not an object");
    }
    for (const std::string& name : tracks.getMemberNames()) {
        // Finds timelines of this file alone; a sub-file's tracks cannot extend those of the file
        // that includes it. An undeclared timeline fails the read, while an unknown property name
        // below is logged and skipped.
        Timeline* timeline = file.timelines->timeline(name);
        if (!timeline) {
            return refuse(file, path, "has tracks of the undeclared timeline " + quoted(name));
        }
        if (!tracks[name].isObject()) {
            return refuse(file, path, "has tracks of " + quoted(name) + " that are not an object");
        }
        for (const std::string& propertyName : tracks[name].getMemberNames()) {
            const std::string at = "track " + quoted(propertyName) + " of " + quoted(name);
            const auto property = trackProperties().find(propertyName);
            if (property == trackProperties().end()) {
                log(kLogWarning, file.where + " entry " + path + ": unknown " + at + " ignored");
                continue;
            }
            // Checked at reading time, so that a track never reaches a node without the interface
            // it would animate.
            const bool colour = property->second == TrackProperty::Opacity ||
                                property->second == TrackProperty::Color;
            if (colour && !dynamic_cast<Colored*>(node)) {
                return refuse(file, path, at + " on a node without colour");
            }
            if (property->second == TrackProperty::Frame && !dynamic_cast<Sprite*>(node)) {
                return refuse(file, path, at + " on a node that is not a sprite");
            }
            const Json::Value& keyframes = tracks[name][propertyName];
            if (!keyframes.isArray() || keyframes.empty()) {
                return refuse(file, path, at + " has no keyframes");
            }
            std::vector<TrackKeyframe> read;
            for (const Json::Value& keyframe : keyframes) {
                const bool shaped =
                    keyframe.isArray() && (keyframe.size() == 2 || keyframe.size() == 3);
                if (!shaped) {
                    return refuse(file, path,
                                  at + " has a keyframe that is not [time, value, ease]");
                }
                const std::optional<double> time = timeOf(keyframe[0], timeline->duration);
                if (!time) {
                    return refuse(file, path, at + " has a keyframe outside 0..duration");
                }
                const auto value = trackValue(property->second, PropertyValue(keyframe[1], "", {}));
                // Two items mean a linear ease: [0.5, [10, 20]] on "position" gives time 0.5,
                // value {10, 20, 0}, Linear. A third item must be a known ease name; anything else
                // leaves the optional empty and the keyframe is refused.
                const std::optional<Ease> ease =
                    keyframe.size() == 3
                        ? (keyframe[2].isString() ? easeNamed(keyframe[2].asString())
                                                  : std::nullopt)
                        : Ease::Linear;
                if (!value || !ease) {
                    return refuse(file, path, at + " has a keyframe of the wrong type");
                }
                // The text is filled only for frame tracks, the one property whose values may be
                // strings; for the others trackValue has already refused a string.
                read.push_back(
                    {*time, *value, *ease, keyframe[1].isString() ? keyframe[1].asString() : ""});
            }
            // Keyframes may be listed in any order. Those at the same time keep the order of the
            // file: times 1, 0, 1 become 0, the first 1, the second 1.
            std::ranges::stable_sort(read, {}, &TrackKeyframe::time);
            // The flag marks tracks on the file's own root node. In an including file the
            // sub-file's root is an ordinary node, so the flag is false there.
            timeline->tracks.emplace_back(node, node == file.root, property->second,
                                          std::move(read));
        }
    }
    return true;
}

// An absent list gives an empty vector, a faulty one gives nothing after logging. Every timeline
// is complete with its sounds and callbacks on return, but has no tracks yet; readTracks adds them
// entry by entry.
std::optional<std::vector<Timeline>> SceneGraphRead::readTimelines(const Json::Value& document,
                                                                   const File& file) {
    const Json::Value& declared = document["timelines"];
    if (declared.isNull()) {
        return std::vector<Timeline>{};
    }
    if (!declared.isArray()) {
        failAt(file, "timelines", "is not a list");
        return std::nullopt;
    }
    std::vector<Timeline> timelines;
    for (Json::ArrayIndex i = 0; i < declared.size(); ++i) {
        const std::string at = "timelines[" + std::to_string(i) + "]";
        const Json::Value& entry = declared[i];
        if (!entry.isObject()) {
            failAt(file, at, "is not an object");
            return std::nullopt;
        }
        const Json::Value& duration = entry["duration"];
        // A duration of 0 is allowed and then takes keyframes at time 0 only, give or take the
        // tolerance. The negated comparison also refuses a NaN.
        if (!entry["name"].isString() || entry["name"].asString().empty() ||
            !duration.isNumeric() || duration.isBool() || !(duration.asDouble() >= 0) ||
            duration.asDouble() > 1e7) {
            failAt(file, at, "is not a timeline with a \"name\" and a \"duration\"");
            return std::nullopt;
        }
        Timeline timeline;
        timeline.name = entry["name"].asString();
        timeline.duration = duration.asDouble();
        // Names must differ within a file, because "autoPlay" and the entries' tracks find a
        // timeline by name alone.
        if (std::ranges::any_of(timelines,
                                [&](const Timeline& t) { return t.name == timeline.name; })) {
            failAt(file, at, "declares the timeline " + quoted(timeline.name) + " again");
            return std::nullopt;
        }
        for (const char* list : {"sounds", "callbacks"}) {
            const Json::Value& keyframes = entry[list];
            if (!keyframes.isNull() && !keyframes.isArray()) {
                failAt(file, at, std::string("has \"") + list + "\" that are not a list");
                return std::nullopt;
            }
            const bool sound = std::string(list) == "sounds";
            // An absent list is null, has size 0 and skips the loop.
            for (Json::ArrayIndex k = 0; k < keyframes.size(); ++k) {
                const Json::Value& keyframe = keyframes[k];
                const std::string where = indexed(at, list, k);
                if (!keyframe.isObject()) {
                    failAt(file, where, "is not an object");
                    return std::nullopt;
                }
                const Json::Value& text = keyframe[sound ? "file" : "name"];
                // Sounds name no target in the file. Root is filled in so that the check below and
                // the event record work alike for both lists.
                const std::optional<BindingTarget> target =
                    sound ? std::optional<BindingTarget>(BindingTarget::Root)
                          : bindingTarget(keyframe["target"]);
                if (!text.isString() || !target) {
                    failAt(file, where,
                           sound ? "is not a sound with a \"file\""
                                 : "is not a callback with a \"name\" and a \"target\" root, "
                                   "owner or enclosing");
                    return std::nullopt;
                }
                const std::optional<double> time = timeOf(keyframe["time"], timeline.duration);
                if (!time) {
                    failAt(file, where, "is a keyframe outside 0..duration");
                    return std::nullopt;
                }
                timeline.events.push_back(
                    {*time, sound, text.asString(), timelineTargetOf(*target)});
            }
        }
        // Sounds were listed first, so a stable sort by time leaves them first on ties.
        std::ranges::stable_sort(timeline.events, {}, &TimelineEvent::time);
        timelines.push_back(std::move(timeline));
    }
    return timelines;
}

// Second pass, for a node and all below it. The entry's handlers come first, then its member, then
// the children in file order, and the node's own onNodeLoaded last, when everything under it is
// bound. For parent A with children B and C, B is told first, then C, then A.
void SceneGraphRead::bind(Built& built, Object* enclosing) {
    if (built.inner) {
        // The sub-file is bound completely first, its root's onNodeLoaded included, before the
        // including entry's handlers, member and children. It starts with no enclosing object, so
        // its "enclosing" handlers and members cannot reach into the including file.
        bind(*built.inner, nullptr);
        if (auto* timelines = dynamic_cast<TimelineManager*>(built.node->userObject())) {
            // Timeline callbacks differ from handlers and members here: the sub-file's manager is
            // told the nearest member binder above the entry in the including file.
            timelines->setEnclosing(enclosing);
        }
    }
    bindHandlers(built, enclosing);
    bindMember(built, enclosing);
    // A node that binds members becomes the enclosing object for its children; any other node
    // passes on the one it was given. The node's own member and handlers used the outer one.
    Object* childrenEnclosing =
        dynamic_cast<MemberBinder*>(built.node.get()) ? built.node.get() : enclosing;
    for (const std::unique_ptr<Built>& child : built.children) {
        bind(*child, childrenEnclosing);
    }
    if (built.tellLoaded) {
        if (auto* listener = dynamic_cast<LoadedListener*>(built.node.get())) {
            listener->onNodeLoaded(built.node.get(), built.loader);
        }
    }
}

void SceneGraphRead::bindHandlers(const Built& built, Object* enclosing) {
    // Lives for this call only, and the values below point at it.
    const HandlerTargets targets{built.fileRoot, m_owner, enclosing};
    for (const auto& [name, value] : built.handlers) {
        // The property reaches the loader for the first time here, now with targets. The nodes
        // already exist and are partly bound, so a refusal is logged and does not undo the read.
        if (!built.loader->applyProperty(
                built.node.get(), name,
                PropertyValue(*value, built.where, built.parentSize, &targets))) {
            log(kLogWarning, built.where + ": handler property " + quoted(name) + " not applied");
        }
    }
}

void SceneGraphRead::bindMember(const Built& built, Object* enclosing) {
    if (!built.member) {
        return;
    }
    Object* target = nullptr;
    switch (built.member->target) {
        case BindingTarget::Root:
            target = built.fileRoot;
            break;
        case BindingTarget::Owner:
            target = m_owner;
            break;
        case BindingTarget::Enclosing:
            target = enclosing;
            if (!target) {
                log(kLogWarning, built.where + ": member " + quoted(built.member->name) +
                                     " not bound: no node above it binds members");
            }
            break;
    }
    // A read without an owner ends here without a log line: members aimed at the owner simply stay
    // unbound.
    if (!target) {
        return;
    }
    auto* binder = dynamic_cast<MemberBinder*>(target);
    if (!binder) {
        log(kLogWarning, built.where + ": member " + quoted(built.member->name) +
                             " not bound: its target binds no members");
        return;
    }
    // The place is visible through memberEntryBeingBound while the binder runs. If the binder
    // reads another file, that read's bindings set their own places and put this one back before
    // returning.
    std::string outer = std::exchange(g_memberEntry, built.where);
    // The answer is dropped, since a binder may decline a name without anything being wrong.
    binder->bindMember(target, built.member->name, built.node.get());
    g_memberEntry = std::move(outer);
}

// Refers to the shared string itself, whose content changes with each binding; a binder that needs
// the place later must copy it.
const std::string& SceneGraphRead::memberEntryBeingBound() {
    return g_memberEntry;
}

// failAt for the steps that answer with bool.
bool SceneGraphRead::refuse(const File& file, const std::string& path, const std::string& reason) {
    failAt(file, path, reason);
    return false;
}

// Logs the first failure of the read and stays quiet for later ones, so the log shows the cause
// and not its consequences. The null pointer it returns converts to the empty record its callers
// return. An empty path leaves out the " entry " part, for faults of the file as a whole.
std::nullptr_t SceneGraphRead::failAt(const File& file, const std::string& path,
                                      const std::string& reason) {
    if (!m_failed) {
        m_failed = true;
        log(kLogError, file.where + (path.empty() ? "" : " entry " + path) + ": " + reason);
    }
    return nullptr;
}

}  // namespace engine
