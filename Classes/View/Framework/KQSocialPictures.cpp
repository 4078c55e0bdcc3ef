/*
 * Puts photos and avatar frames of social users on nodes, at once when the frame id is known
 * locally and through a callback when a social request has to answer first. Whichever route finds
 * the id, the frame picture is loaded and set in SetFrameTexture. A waiting callback holds its
 * node by reference count and compares the tag set before the request with the one the node
 * carries on arrival, so a node retagged in between is left alone.
 */
#include "Classes/View/Framework/KQSocialPictures.h"

#include <json/value.h>

#include <map>
#include <optional>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEventStoreTable.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialBand.h"
#include "Classes/Social/KQSocialGameData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/Social/KQSocialUserInfo.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "engine/Rc.h"
#include "engine/nodes/NinePatch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kFrameMember = "Frame";
constexpr const char* kAvatarFolder = "ui/avatar/";
constexpr const char* kNoFrameImage = "avatar_list.png";

// Null without a runtime; callers then send no request and leave the default frame standing.
std::shared_ptr<KQSocialManager> socialManager() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    return runtime ? runtime->GetSocialManager() : nullptr;
}

// The frame the friends' data knows for the user; -1 when it knows none.
int32_t knownFriendFrame(const std::string& userId) {
    // Frame ids start at 0, so a missing runtime or missing friends' data gives the same -1 as an
    // unknown user and callers need only one test.
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQSocialGameData> friends =
        runtime ? runtime->GetSocialGameData() : nullptr;
    return friends ? friends->GetFriendAvatarFrame(userId) : -1;
}

// A fresh tag marks the node as waiting for this request alone.
int freshTag(engine::Node* node) {
    // Overwrites whatever tag the node had, so nodes passed to the requests here cannot also be
    // looked up by a tag of their own.
    const int tag = static_cast<int>(KQRandomNext());
    node->setTag(tag);
    return tag;
}

// Accepts null and returns null, which lets the callers test only the result.
engine::Node* frameOf(KQCCBAnimNode* node) {
    return node ? node->GetNodeHelper().TryGetVar(kFrameMember) : nullptr;
}

// The record's "frame" when it is an integer that fits an int; the server's record is outside
// input.
std::optional<int32_t> recordFrame(const KQSocialUserInfo& record) {
    // The object test comes first because indexing a JSON array or string by a name is an error in
    // jsoncpp. On a const object a missing key reads as null and adds nothing.
    const Json::Value& frame = record.m_kInGameProps.isObject() ? record.m_kInGameProps["frame"]
                                                                : Json::Value::nullSingleton();
    // isInt alone is also true for a real such as 3.0, so the stored type is checked too. An
    // unsigned 3000000000 passes the type test and fails isInt.
    const bool integer = frame.type() == Json::intValue || frame.type() == Json::uintValue;
    if (!integer || !frame.isInt()) {
        // An absent or null frame is an ordinary record without a frame and is not logged.
        if (!frame.isNull()) {
            QorLog(2, "the avatar frame of user %s is no int: %s", record.m_strId.c_str(),
                   frame.toStyledString().c_str());
        }
        return std::nullopt;
    }
    return frame.asInt();
}

// Shared by users and bands, since all it needs from the owner is FetchPhoto. The sprite is hidden
// before the request, so a reused row does not show the previous photo, and it stays hidden when
// no texture arrives.
template <class Owner>
void setPhoto(const std::shared_ptr<Owner>& owner, engine::Sprite* sprite) {
    if (!owner || !sprite) {
        return;
    }
    sprite->setVisible(false);
    // Tagged before the request goes out, so the tag is already in place whenever the callback
    // runs.
    const int tag = freshTag(sprite);
    owner->FetchPhoto([kept = engine::Rc<engine::Sprite>(sprite), tag](engine::Texture* texture) {
        if (texture && kept->tag() == tag) {
            SetSpriteTexture(kept.get(), texture);
            kept->setVisible(true);
        }
    });
}

}  // namespace

void SetUserPhoto(const std::shared_ptr<KQSocialUser>& user, engine::Sprite* sprite) {
    setPhoto(user, sprite);
}

void SetBandPhoto(const std::shared_ptr<KQSocialBand>& band, engine::Sprite* sprite) {
    setPhoto(band, sprite);
}

void SetFrameTexture(engine::Node* node, const std::string& path) {
    engine::Texture* texture = engine::TextureCache::shared().load(path);
    if (!texture) {
        QorLog(2, "No img: %s!", path.c_str());
        return;
    }
    // The casts give null for a null node as well as for other node types, so neither branch runs
    // then.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        SetSpriteTexture(sprite, texture);
    } else if (auto* patch = dynamic_cast<engine::NinePatch*>(node)) {
        SetScale9SpriteTexture(patch, texture);
    }
}

void SetDefaultFrame(engine::Node* node) {
    SetFrameTexture(node, std::string(kAvatarFolder) + kNoFrameImage);
}

void TrySetDefaultFrame(KQCCBAnimNode* node) {
    if (engine::Node* frame = frameOf(node)) {
        SetDefaultFrame(frame);
    }
}

void SetAvatarFrame(int32_t frameId, engine::Node* node) {
    if (frameId < 0 || !node) {
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQEventStoreTable> store =
        runtime ? runtime->GetEventStoreTable() : nullptr;
    // A missing runtime, store or entry ends in the same fallback picture, so an id this client's
    // table does not have still shows a frame.
    const KQEVENTSTORETABLE_ENTRY* entry = store ? store->GetEntryByID(frameId) : nullptr;
    SetFrameTexture(node, kAvatarFolder + (entry ? entry->m_strFrameImage : kNoFrameImage));
}

void TrySetAvatarFrame(int32_t frameId, KQCCBAnimNode* node) {
    // The id is tested first, so a negative one costs no member lookup.
    if (engine::Node* frame = frameId >= 0 ? frameOf(node) : nullptr) {
        SetAvatarFrame(frameId, frame);
    }
}

void TrySetMyAvatarFrame(KQCCBAnimNode* node) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQUserData> userData = runtime ? runtime->GetUserData() : nullptr;
    // Without the user's data the frame keeps its present picture; it is not reset to the default.
    if (engine::Node* frame = userData ? frameOf(node) : nullptr) {
        SetAvatarFrame(userData->GetCurAvatarFrame(), frame);
    }
}

void SetStrangerFrame(const std::string& userId, engine::Node* node) {
    if (!node) {
        return;
    }
    // Set before the manager is looked up and the request is sent, so the node has a picture when
    // there is no manager, when the request fails or when the record has no usable frame.
    SetDefaultFrame(node);
    const std::shared_ptr<KQSocialManager> social = socialManager();
    if (!social) {
        return;
    }
    const int tag = freshTag(node);
    social->FetchStranger(userId, [kept = engine::Rc<engine::Node>(node), tag](
                                      bool ok, std::shared_ptr<KQSocialUserInfo> record) {
        if (!ok || !record || kept->tag() != tag) {
            return;
        }
        // A negative id in the record passes recordFrame but is ignored by SetAvatarFrame, which
        // leaves the default frame.
        if (const std::optional<int32_t> frame = recordFrame(*record)) {
            SetAvatarFrame(*frame, kept.get());
        }
    });
}

void TrySetStrangerFrame(const std::string& userId, KQCCBAnimNode* node) {
    if (engine::Node* frame = frameOf(node)) {
        SetStrangerFrame(userId, frame);
    }
}

// Frame 0 counts as known; only a negative result leads to a server request.
void SetFriendFrame(const std::string& userId, engine::Node* node) {
    const int32_t frame = knownFriendFrame(userId);
    if (frame < 0) {
        SetStrangerFrame(userId, node);
    } else {
        SetAvatarFrame(frame, node);
    }
}

void TrySetFriendFrame(const std::string& userId, KQCCBAnimNode* node) {
    if (engine::Node* frame = frameOf(node)) {
        SetFriendFrame(userId, frame);
    }
}

// The list holds plain pointers, so each node must stay alive until TrySetStrangersFrame has run.
// Until then a node with an unknown frame keeps the picture it has.
void TrySetFriendFrame(const std::string& userId, KQCCBAnimNode* node, KQPendingFrames& pending) {
    const int32_t frame = knownFriendFrame(userId);
    if (frame >= 0) {
        TrySetAvatarFrame(frame, node);
    } else {
        pending.emplace_back(userId, node);
    }
}

void TrySetStrangersFrame(const KQPendingFrames& pending) {
    if (pending.empty()) {
        return;
    }
    // One tag serves the whole batch, because the map already tells which nodes belong to which
    // user.
    const int tag = static_cast<int>(KQRandomNext());
    // Every node of a user, each framed when the answer comes.
    std::map<std::string, std::vector<engine::Rc<engine::Node>>> waiting;
    std::vector<std::string> ids;
    for (const auto& [userId, node] : pending) {
        engine::Node* frame = frameOf(node);
        if (!frame) {
            continue;
        }
        SetDefaultFrame(frame);
        frame->setTag(tag);
        std::vector<engine::Rc<engine::Node>>& nodes = waiting[userId];
        // An empty list means the user is met for the first time, so each id is requested once.
        // Pending (a, n1), (b, n2), (a, n3) gives the ids a, b and the nodes n1, n3 under a.
        if (nodes.empty()) {
            ids.push_back(userId);
        }
        nodes.emplace_back(frame);
    }
    const std::shared_ptr<KQSocialManager> social = socialManager();
    // The default frames are already set here, so returning leaves the nodes presentable.
    if (!social || ids.empty()) {
        return;
    }
    social->FetchStrangers(
        ids, [waiting = std::move(waiting), tag](const std::vector<KQSocialUserInfo>& records) {
            for (const KQSocialUserInfo& record : records) {
                // Records are matched by id, not by position, so the answer may be in another
                // order, leave users out or name users nobody asked for.
                const auto found = waiting.find(record.m_strId);
                const std::optional<int32_t> frame =
                    found == waiting.end() ? std::nullopt : recordFrame(record);
                if (!frame) {
                    continue;
                }
                for (const engine::Rc<engine::Node>& node : found->second) {
                    // Checked for each node, since one row may have been reused for another
                    // request while its neighbours still wait.
                    if (node->tag() == tag) {
                        SetAvatarFrame(*frame, node.get());
                    }
                }
            }
        });
}
