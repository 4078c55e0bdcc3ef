#pragma once
// Helpers shared by the screens for nodes made from scene files (a node carrying its
// timeline manager as user object) and for switching the input of a node tree.

#include <string>

namespace engine {
class Node;
}

// Whether the node's scene file has a timeline of that name.
bool HasCCBAnimation(engine::Node* node, const std::string& name);
// Runs the node's timeline with the tween; a null node or one of no scene file is logged.
void PlayCCBAnimation(engine::Node* node, const std::string& name, float tween);
// Enables or disables every button and menu below the node and switches the touch of every
// scroll view below it.
void EnableInput(engine::Node* node, bool enable);
// Translates every label text of the tree and copies a button's label text to its titles of
// the four states; then hands each translated label's node to `fit`, when given.
void LocalizeNode(engine::Node* node, void (*fit)(engine::Node* labelNode) = nullptr);
