#pragma once
// What widgets ask before they claim a touch.

namespace engine {

class Node;
class Touch;

// The node and every ancestor are visible.
bool isShownUpTree(const Node& node);
// The touch lies in the node's box (0, 0, w, h), edges included.
bool touchHits(const Node& node, const Touch& touch);

}  // namespace engine
