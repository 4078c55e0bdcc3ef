#pragma once
// The pictures of social users on the screens: photos, and avatar frames on the member
// "Frame" of a scene-file node (KQCCBAnimNode). Pictures that come later are applied only if
// still wanted: the node is kept alive and tagged with a fresh random number before the
// request, and the answer is applied only while the node still carries that tag, so a newer
// request on the same node makes every older answer a no-op. A request whose answer never
// comes lets its nodes go with it. Render thread only.
//
//   SetUserPhoto(friendUser, m_pPhoto);
//   std::vector<std::pair<std::string, KQCCBAnimNode*>> pending;
//   for (row : rows) TrySetFriendFrame(row.id, row.node, pending);
//   TrySetStrangersFrame(pending);   // one request for every frame not known yet

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class KQCCBAnimNode;
class KQSocialBand;
class KQSocialUser;

// Pairs of a user id and the node to frame, for one request of the frames.
using KQPendingFrames = std::vector<std::pair<std::string, KQCCBAnimNode*>>;

// Hides the sprite and shows it with the user's (the band's) photo once it arrives; nothing
// when either is missing.
void SetUserPhoto(const std::shared_ptr<KQSocialUser>& user, engine::Sprite* sprite);
void SetBandPhoto(const std::shared_ptr<KQSocialBand>& band, engine::Sprite* sprite);

// The picture on a sprite (stretched over its box) or a nine-patch; other nodes are left as
// they are. A picture that cannot be had is logged ("No img: <path>!").
void SetFrameTexture(engine::Node* node, const std::string& path);
// "ui/avatar/avatar_list.png", the frame of no frame.
void SetDefaultFrame(engine::Node* node);
void TrySetDefaultFrame(KQCCBAnimNode* node);
// The picture of the avatar-frame store's entry of the id, "avatar_list.png" without one;
// nothing for a negative id or no node.
void SetAvatarFrame(int32_t frameId, engine::Node* node);
// The same on the node's "Frame", when it has one (and, for the first, the id is not
// negative); the player's own frame from the progress record.
void TrySetAvatarFrame(int32_t frameId, KQCCBAnimNode* node);
void TrySetMyAvatarFrame(KQCCBAnimNode* node);
// The default frame now; the frame of the user's server record once it arrives.
void SetStrangerFrame(const std::string& userId, engine::Node* node);
void TrySetStrangerFrame(const std::string& userId, KQCCBAnimNode* node);
// The frame the friends' data knows for the user, else the stranger's frame.
void SetFriendFrame(const std::string& userId, engine::Node* node);
void TrySetFriendFrame(const std::string& userId, KQCCBAnimNode* node);
// A known frame is set at once; else the user and node join the pending list.
void TrySetFriendFrame(const std::string& userId, KQCCBAnimNode* node, KQPendingFrames& pending);
// Every listed node with a "Frame" gets the default frame now and, all in one request, the
// frame of its user's server record once it arrives; a user listed with several nodes
// frames each of them. Nothing for an empty list.
void TrySetStrangersFrame(const KQPendingFrames& pending);
