/*
 * Makes plain nodes and turns the node properties into setter calls, each value first read in the
 * type its setter needs. Derived loaders try their own names and then fall back on applyProperty
 * here, which passes names it does not know to Loader.
 */
#include "NodeKindLoader.h"

#include "engine/nodes/Node.h"
#include "engine/scenes/AppliedReading.h"
#include "engine/scenes/PropertyValue.h"

namespace engine {

NodeKindLoader* NodeKindLoader::loader() {
    return autoreleased(new NodeKindLoader);
}

Node* NodeKindLoader::createNode() {
    return Node::create();
}

bool NodeKindLoader::applyProperty(Node* node, const std::string& name,
                                   const PropertyValue& value) {
    const Size parent = value.parentSize();
    if (name == "position") {
        return applied(value.point(), [node](Point p) { node->setPosition(p); });
    }
    if (name == "positionPercent") {
        // Percent of the parent's size as it was when the value was made: [50, 25] under a 400 x
        // 200 parent gives (200, 50). A later change of the parent's size does not move the node.
        return applied(value.point(), [node, parent](Point p) {
            node->setPosition({p.x / 100 * parent.width, p.y / 100 * parent.height});
        });
    }
    if (name == "size") {
        return applied(value.size(), [node](Size s) { node->setContentSize(s); });
    }
    if (name == "sizePercent") {
        // Negative percentages are refused by size(), but those above 100 pass: [150, 50] under a
        // 400 x 200 parent gives 600 x 100.
        return applied(value.size(), [node, parent](Size s) {
            node->setContentSize({s.width / 100 * parent.width, s.height / 100 * parent.height});
        });
    }
    if (name == "anchor") {
        return applied(value.point(), [node](Point p) { node->setAnchor(p); });
    }
    if (name == "scale") {
        return applied(value.scale(), [node](Point s) { node->setScale(s.x, s.y); });
    }
    if (name == "rotation") {
        return applied(value.number(), [node](float degrees) { node->setRotation(degrees); });
    }
    if (name == "skew") {
        return applied(value.point(), [node](Point s) { node->setSkew(s.x, s.y); });
    }
    if (name == "visible") {
        return applied(value.boolean(), [node](bool visible) { node->setVisible(visible); });
    }
    if (name == "tag") {
        return applied(value.integer(), [node](int tag) { node->setTag(tag); });
    }
    if (name == "z") {
        return applied(value.integer(), [node](int z) { node->setZOrder(z); });
    }
    if (name == "anchored") {
        return applied(value.boolean(), [node](bool on) { node->setAnchoredPositioning(on); });
    }
    return Loader::applyProperty(node, name, value);
}

}  // namespace engine
