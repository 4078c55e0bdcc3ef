#pragma once
// Helpers shared by the screens for nodes made from scene files (a node carrying its
// timeline manager as user object), for switching the input of a node tree, and for the
// pictures of sprites, items and boosters.

#include <cstdint>
#include <string>

namespace engine {
class Node;
class Sprite;
class Texture;
class TimelineManager;
}  // namespace engine

class KQItemTable;

// The pictures of the pre-level boosters, by booster type (KQBOOST_ITEM_TYPES).
inline constexpr const char* BOOST_ITEM_IMAGES[] = {
    "ui/boost_item_5move.png",  // five more moves
    "ui/item1.png",
    "ui/boost_item_boom.png",   // bomb
    "ui/boost_item_15s.png",    // fifteen more seconds
    "ui/boost_item_2move.png",  // two more moves
};

// The timelines a scene file gave the node; null for none or no node.
engine::TimelineManager* GetTimelineManager(engine::Node* node);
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
// Puts the whole texture on the sprite, stretched over the sprite's current box (its
// displayed size stays); a missing sprite or texture is logged and changes nothing.
void SetSpriteTexture(engine::Sprite* sprite, engine::Texture* texture);
// The picture of the table's row of the item type; null when there is none (logged).
engine::Texture* GetItemImageByType(const KQItemTable& table, int32_t type);
// The picture of an in-level item (KQITEM_TYPES) from the runtime's item table; null outside
// 0..4, and without a table (logged).
engine::Texture* GetItemImage(int32_t type);
// The picture of a pre-level booster (BOOST_ITEM_IMAGES); null outside 0..4.
engine::Texture* GetBoostItemImage(int32_t type);
