#pragma once
// Helpers shared by the screens for nodes made from scene files (a node carrying its
// timeline manager as user object), for switching the input of a node tree, for where nodes
// lie on the screen, and for the pictures of sprites, items, boosters and rewards. Render
// thread only.

#include <cstdint>
#include <string>

#include "engine/math/Geometry.h"

namespace engine {
class NinePatch;
class Node;
class Sprite;
class Texture;
class TimelineManager;
}  // namespace engine

class KQItemTable;
struct REWARD_TABLE_ENTRY;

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
// Whether the node is the root of a scene file (its user object is a timeline manager).
bool IsCCBNode(engine::Node* node);
// Whether the node's scene file has a timeline of that name.
bool HasCCBAnimation(engine::Node* node, const std::string& name);
// Runs the node's timeline with the tween; a null node or one of no scene file is logged.
void PlayCCBAnimation(engine::Node* node, const std::string& name, float tween);
// The name of the timeline running; null when none runs or the node is of no scene file.
const char* GetRunningCCBAnimation(engine::Node* node);
// The timeline's length in seconds, 0 when the file has no such timeline; a node of no scene
// file is fatal.
float GetCCBAnimationLength(engine::Node* node, const std::string& name);
// Enables or disables every button and menu below the node and switches the touch of every
// scroll view below it.
void EnableInput(engine::Node* node, bool enable);
// Translates every label text of the tree and copies a button's label text to its titles of
// the four states; then hands each translated label's node to `fit`, when given.
void LocalizeNode(engine::Node* node, void (*fit)(engine::Node* labelNode) = nullptr);
// Where the node must go (in its parent's space) for the point p of its own space to come
// to its origin's place moved by the offset: origin + offset - p, all in world space.
engine::Point GetDestPos(engine::Node* node, engine::Point p, engine::Point offset);
// Whether the node's box meets the visible area grown by 150 at the top; false without a
// parent.
bool IsNodeVisible(engine::Node* node);
// The smallest rectangle holding both.
engine::Rect KQUnionRect(const engine::Rect& a, const engine::Rect& b);

// Puts the whole texture on the sprite, stretched over the sprite's current box (its
// displayed size stays); a missing sprite or texture is logged and changes nothing.
void SetSpriteTexture(engine::Sprite* sprite, engine::Texture* texture);
// Shows the whole texture on the nine-patch at the texture's size in pixels.
void SetScale9SpriteTexture(engine::NinePatch* patch, engine::Texture* texture);
// The picture of the file; when it cannot be decoded but the file is there, the picture of
// the same name with the other extension (".jpg" for ".png", ".png" for any other or none):
// the file is copied there first unless a file of that name exists already, which is then
// loaded as it is. Null when neither loads.
engine::Texture* TryLoadPngOrJpg(const std::string& path);
// The picture of the table's row of the item type; null when there is none (logged).
engine::Texture* GetItemImageByType(const KQItemTable& table, int32_t type);
// The picture of an in-level item (KQITEM_TYPES) from the runtime's item table; null outside
// 0..4, and without a table (logged).
engine::Texture* GetItemImage(int32_t type);
// The same from the balloon event's item table.
engine::Texture* GetBalloonItemImage(int32_t type);
// The goal picture of an object type from the view configuration.
engine::Texture* GetObjectTargetTexture(int32_t type);
// The picture of a pre-level booster (BOOST_ITEM_IMAGES); null outside 0..4.
engine::Texture* GetBoostItemImage(int32_t type);
// Empties the holder and adds the icon of the reward's kind: the crystal or fruit animation,
// the item, balloon item or moongrass picture; null (nothing added) for other kinds and for
// an item without a picture.
engine::Node* AddRewardIcon(const REWARD_TABLE_ENTRY& entry, engine::Node* holder);
