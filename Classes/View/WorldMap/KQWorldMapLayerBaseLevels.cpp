// KQWorldMapLayerBaseImpl: the level nodes, the avatars, the entry sequence and the bonus
// rewards.
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/Intro/KQIntroManagerImpl.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQFriendGameData.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/BillboardNodeRoot.h"
#include "Classes/View/Level/KQCustomActions.h"
#include "Classes/View/Level/KQProjectNode.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/Scenes/GameScene.h"
#include "Classes/View/WorldMap/KQLineProgressAction.h"
#include "Classes/View/WorldMap/KQTextureLine.h"
#include "Classes/View/WorldMap/KQWorldMapLayerBaseImpl.h"
#include "engine/BoxedString.h"
#include "engine/FileUtils.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/RenderTexture.h"
#include "engine/widgets/ImageMenuItem.h"
#include "engine/widgets/Menu.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Wait before the walk after a win. It outlasts the 0.5 s after which the won level's
// "NewComplete" animation starts.
constexpr float kWonDelay = 2.0f;
constexpr float kAdvanceDelay = 0.5f;
constexpr float kWalkSeconds = 1.0f;
// Time from the avatar's arrival to the automatic start. After a win the whole sequence takes 2 +
// 1 + 2.5 = 5.5 s, otherwise 4 s.
constexpr float kArrivalWait = 2.5f;
// World distance up to which a friend's avatar counts as covering the current level.
constexpr float kCoverDistance = 20;
// Offset in x and y between neighbours in a folded pile, so those behind still show.
constexpr float kAvatarStep = 4;

std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

// GetAvatarsAt returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<KQCCBAnimNode*> kNoAvatars;

// A scene file without the named member is left as it is, so callers can use one set of names for
// differing node files.
void ShowMember(KQCCBAnimNode* node, const char* name, bool shown) {
    if (engine::Node* member = node->GetNodeHelper().TryGetVar(name)) {
        member->setVisible(shown);
    }
}

}  // namespace

// Items are found by tag among the menu's children, so the tag set in SetupLevelNode is what ties
// an item to its level.
engine::ImageMenuItem* KQWorldMapLayerBaseImpl::GetLevelNode(int32_t levelId) const {
    return m_pMenu ? dynamic_cast<engine::ImageMenuItem*>(m_pMenu->childByTag(levelId)) : nullptr;
}

KQCCBAnimNode* KQWorldMapLayerBaseImpl::GetLevelAnimNode(int32_t levelId) const {
    const auto found = m_kLevelNodes.find(levelId);
    return found == m_kLevelNodes.end() ? nullptr : found->second;
}

// The reference is good only until UpdateAvatars rebuilds the lists; don't keep it across that
// call.
const std::vector<KQCCBAnimNode*>& KQWorldMapLayerBaseImpl::GetAvatarsAt(int32_t levelId) const {
    const auto found = m_kLevelAvatars.find(levelId);
    return found == m_kLevelAvatars.end() ? kNoAvatars : found->second;
}

// Needs the billboard root and the levels node. The avatar gets no place here; callers position it
// through SetIconNodePosition.
KQCCBAnimNode* KQWorldMapLayerBaseImpl::CreateAvatar() {
    KQCCBAnimNode* avatar = KQCCBAnimNode::CreateWithCache(kAvatarFile, false);
    avatar->setScale(1);
    m_pBillboardRoot->AddChild(avatar, m_pLevelsNode, nullptr);
    avatar->setZOrder(kFriendAvatarZ);
    return avatar;
}

// Works on the avatar's billboard record, not the node itself, so the target is a map place such
// as GetAvatarPos returns.
engine::Action* KQWorldMapLayerBaseImpl::CreateMoveAvatarAction(float duration,
                                                                engine::Point target) {
    return KQMoveBillboard::create(duration, m_pBillboardRoot->GetNode(m_pAvatar), target);
}

void KQWorldMapLayerBaseImpl::SetIconNodePosition(engine::Node* node, engine::Point point) {
    if (m_pBillboardRoot) {
        m_pBillboardRoot->SetNodePos(node, point);
    }
}

// The table needs at least six rows, since row 5 is the fallback. With eight rows, type 3 gives
// row 3, while types -1 and 8 are logged and give row 5.
LEVEL_NODE_SHOW_META KQWorldMapLayerBaseImpl::ShowMetaOfType(
    std::span<const LEVEL_NODE_SHOW_META> metas, const LEVEL_TABLE_ENTRY& entry,
    const char* layer) {
    constexpr std::size_t kNoLook = 5;
    const int32_t type = entry.m_iLevelType;
    if (type < 0 || static_cast<std::size_t>(type) >= metas.size()) {
        QorLog(2, "%s::GetLevelNodeShowMeta, level %d has the unknown type %d", layer, entry.m_ID,
               type);
        return metas[kNoLook];
    }
    return metas[static_cast<std::size_t>(type)];
}

// Falls back to the nearest lower level that has an item: if 57 has none and 56 does, 56's place
// is used. Index 2 adds (8, 8) to it. When no level down to 0 has an item, the point lies far to
// the left, at x -1000.
engine::Point KQWorldMapLayerBaseImpl::GetAvatarPos(int32_t levelId, int index) {
    const engine::Point spread{kAvatarStep * index, kAvatarStep * index};
    for (int32_t level = levelId; level >= 0; --level) {
        if (engine::ImageMenuItem* item = GetLevelNode(level)) {
            const BillboardNode* record = m_pBillboardRoot->GetNode(item);
            return (record ? record->basePoint : item->position()) + spread;
        }
    }
    return engine::Point{-1000, 0} + spread;
}

// Builds up to two things per level: a menu item that takes the press and, if the look names a
// file, an animated node that shows number, stars and bonus parts. Without level logic both
// visible and open are false, so the item is hidden and disabled until UpdateLevelNodes finds
// otherwise.
void KQWorldMapLayerBaseImpl::SetupLevelNode(const LEVEL_TABLE_ENTRY& entry) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQLevelLogic> logic = runtime ? runtime->GetLevelLogic() : nullptr;
    // The table's offsets are halved to get map places: 240 becomes 120.
    const engine::Point place{static_cast<float>(entry.m_iOffsetX / 2),
                              static_cast<float>(entry.m_iOffsetY / 2)};
    const bool visible = logic && logic->IsLevelVisible(&entry);
    const bool open = logic && logic->IsLevelOpen(&entry);
    const LEVEL_NODE_SHOW_META meta = GetLevelNodeShowMeta(entry);

    engine::ImageMenuItem* item = engine::ImageMenuItem::create();
    if (!meta.m_strNormalImage.empty()) {
        item->setNormalImage(meta.m_strNormalImage);
        item->setSelectedImage(meta.m_strNormalImage);
    }
    if (!meta.m_strDisabledImage.empty()) {
        item->setDisabledImage(meta.m_strDisabledImage);
    }
    // The callback holds a bare this, so the item must not outlive the layer.
    item->setCallback([this](engine::Node* sender) { onSelectLevel(sender); });
    item->setPosition(place);
    item->setEnabled(open);
    item->setScale(meta.m_fScale);
    item->setVisible(visible);
    // The item goes into the menu, where GetLevelNode and UpdateLevelNodes look for it, but is
    // placed relative to the levels node.
    m_pBillboardRoot->AddChild(item, m_pLevelsNode, m_pMenu);
    // The tag must be the level id: GetLevelNode, onSelectLevel and UpdateLevelNodes all read the
    // level from it.
    item->setTag(entry.m_ID);

    // A look without a node file leaves the level with its item alone; GetLevelAnimNode then
    // returns null for it.
    if (meta.m_strNodeFile.empty()) {
        return;
    }
    KQCCBAnimNode* node = KQCCBAnimNode::CreateWithCache(meta.m_strNodeFile, false);
    node->setPosition(place);
    node->setScale(meta.m_fScale);
    node->setVisible(meta.m_bVisible);
    // An obstacle already cleared through helpers or a quest shows its mark from the start;
    // showObstacleLevelReady sets the same mark later, while the map exists.
    if (entry.m_iLevelType == KQLEVEL_TYPE_OBSTACLE) {
        const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
        if (user && (user->IsObstacleLevelClearedByAskingHelper() ||
                     user->IsObstacleLevelClearedByCompletingQuest())) {
            ShowMember(node, "Ready", true);
        }
    }
    if (!meta.m_strNormalImage.empty()) {
        if (auto* guan =
                dynamic_cast<engine::Sprite*>(node->GetNodeHelper().TryGetVar("m_pGuan"))) {
            SetSpriteTexture(guan, TryLoadPngOrJpg(meta.m_strNormalImage));
        }
    }
    if (engine::Node* number = node->GetNodeHelper().TryGetVar("m_pLevelID")) {
        number->setVisible(meta.m_bShowNumber);
        if (meta.m_bShowNumber) {
            // The number is written as text, never through a format of the table's making.
            node->TrySetLabelText("m_pLevelID", std::to_string(entry.m_iShowId));
        }
    }
    UpdateBonusLevelNodes(entry, node);
    m_pBillboardRoot->AddChild(node, m_pLevelsNode, nullptr);
    // From here on UpdateLevelNodes and the animations in EnterWorldMap reach the node by level
    // id.
    m_kLevelNodes[entry.m_ID] = node;
}

// Called when the node is built and again on each UpdateLevelNodes, so the reward box goes away
// once its level is passed. A bonus level without a reward id gets its background but no change to
// box or glow.
void KQWorldMapLayerBaseImpl::UpdateBonusLevelNodes(const LEVEL_TABLE_ENTRY& entry,
                                                    KQCCBAnimNode* node) {
    KQCCBNodeHelper& helper = node->GetNodeHelper();
    engine::Node* background = helper.TryGetVar("m_pBonusLevelBackground");
    engine::Node* box = helper.TryGetVar("m_pRewardBox");
    engine::Node* glow = helper.TryGetVar("guang");
    const bool bonus = entry.m_iLevelType == KQLEVEL_TYPE_BONUS;
    if (background) {
        background->setVisible(bonus);
    }
    if (!bonus && box) {
        box->setVisible(false);
    }
    if (!bonus || entry.m_iRewardId <= 0) {
        return;
    }
    if (glow) {
        glow->setVisible(true);
    }
    if (auto* item = dynamic_cast<engine::ImageMenuItem*>(box)) {
        // The current level still counts as ahead: with current level 40, the box shows on 40 and
        // 45 but not on 39.
        const bool ahead = entry.m_ID >= GetCurLevelID();
        item->setVisible(ahead);
        if (ahead) {
            // onBonusReward looks up the entry by this tag to preview the right reward.
            item->setTag(entry.m_ID);
            item->setCallback([this](engine::Node* sender) { onBonusReward(sender); });
        }
    }
}

// Brings items, nodes and the path line in step with the player's progress. It goes through the
// menu's children and skips those whose tag has no level entry.
void KQWorldMapLayerBaseImpl::UpdateLevelNodes() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQLevelLogic> logic = runtime ? runtime->GetLevelLogic() : nullptr;
    const int32_t current = GetCurLevelID();
    for (engine::Node* child : m_pMenu->children()) {
        auto* item = dynamic_cast<engine::ImageMenuItem*>(child);
        const LEVEL_TABLE_ENTRY* entry = item ? GetLevelEntry(item->tag()) : nullptr;
        if (!entry) {
            continue;
        }
        const bool open = logic && logic->IsLevelOpen(entry);
        const bool visible = logic && logic->IsLevelVisible(entry);
        item->setEnabled(open);
        item->setVisible(visible);
        KQCCBAnimNode* node = GetLevelAnimNode(entry->m_ID);
        if (!node) {
            QorLog(2, "%s, Failed to find Anim Node by ID: %d", "UpdateLevelNodes", entry->m_ID);
            continue;
        }
        // Stricter than the item: a level that is visible but not open shows its item without the
        // animated node.
        node->setVisible(visible && open);
        UpdateBonusLevelNodes(*entry, node);
        // Obstacles and the end of the map have neither stars nor the Flash and Appear animations.
        if (entry->m_iLevelType == KQLEVEL_TYPE_OBSTACLE ||
            entry->m_iLevelType == KQLEVEL_TYPE_END_OF_MAP) {
            continue;
        }
        const int32_t stars = logic ? logic->GetLevelStar(entry) : 0;
        // The stars fill from the first: a result of 2 shows m_pStar1 and m_pStar2 and hides
        // m_pStar3.
        ShowMember(node, "m_pStar1", stars > 0);
        ShowMember(node, "m_pStar2", stars > 1);
        ShowMember(node, "m_pStar3", stars > 2);
        // Asked first because not each node file has these animations.
        if (HasCCBAnimation(node, entry->m_ID == current ? "Flash" : "Appear")) {
            PlayCCBAnimation(node, entry->m_ID == current ? "Flash" : "Appear", 0);
        }
    }
    if (m_pTextureLine) {
        // Progress counts in level indexes along the path, so the line reaches the current level.
        // EnterWorldMap sets it back by one when the avatar is to walk.
        m_pTextureLine->SetProgress(static_cast<float>(GetLevelIndexByID(current)));
    }
}

void KQWorldMapLayerBaseImpl::showObstacleLevelReady() {
    const LEVEL_TABLE_ENTRY* entry = GetLevelEntry(GetCurLevelID());
    if (!entry || entry->m_iLevelType != KQLEVEL_TYPE_OBSTACLE) {
        return;
    }
    if (KQCCBAnimNode* node = GetLevelAnimNode(entry->m_ID)) {
        ShowMember(node, "Ready", true);
    }
}

// Rebuilds the groups from nothing: the player first, then friends in the order of the score list,
// reusing the avatars made earlier. Groups hold pointers into that pool, so they are cleared
// before the pool changes.
void KQWorldMapLayerBaseImpl::UpdateAvatars() {
    m_kLevelAvatars.clear();
    // Reset directly, not through UnExpandLevel, because the lists it would fold are already
    // empty.
    m_iExpandedLevel = -1;
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    if (!runtime) {
        return;
    }
    const int sceneId = GetSceneId();
    const int32_t start = runtime->GetStartLevel(sceneId);
    const int32_t end = runtime->GetEndLevel(sceneId);
    const int32_t current = GetCurLevelID();
    const std::shared_ptr<KQSocialManager> social = runtime->GetSocialManager();
    auto* photo = dynamic_cast<engine::Sprite*>(m_pAvatar->GetNodeHelper().TryGetVar("Photo"));
    // The player joins a group only when the current level belongs to this scene, or when the
    // scene id is 0.
    if ((current >= start && current <= end) || sceneId == 0) {
        const std::shared_ptr<KQSocialUser> me = social ? social->GetCurrentUser() : nullptr;
        if (me && photo) {
            SetUserPhoto(me, photo);
            photo->setUserObject(engine::BoxedString::create(me->GetUserID()));
            // Being first, the player's avatar is the one FindTouchedGroup tests, and it takes one
            // of the kMaxAvatarsAtLevel places: at most three friends fit beside it.
            m_kLevelAvatars[current].push_back(m_pAvatar);
        }
    }
    TrySetMyAvatarFrame(m_pAvatar);

    KQPendingFrames unknownFrames;
    std::size_t used = 0;
    for (const KQFRIEND_GAME_DATA* record : GetUserScoreDataList()) {
        const std::shared_ptr<KQSocialUser> user =
            social ? social->FindFriendById(record->m_strSocialId) : nullptr;
        const int32_t level = record->m_iCurrentLevel;
        const bool inScene =
            sceneId == GameScene::getInvalidLevelId() || (level >= start && level <= end);
        std::vector<KQCCBAnimNode*>& list = m_kLevelAvatars[level];
        // A friend needs a known social user, a level in this scene and a free place. Earlier
        // records win the places; a fifth avatar at one level is dropped.
        if (!user || !inScene || list.size() >= kMaxAvatarsAtLevel) {
            continue;
        }
        // The pool grows only when used up: with three avatars in it and five needed, two are
        // created.
        if (used == m_kFriendAvatars.size()) {
            m_kFriendAvatars.push_back(CreateAvatar());
        }
        KQCCBAnimNode* avatar = m_kFriendAvatars[used++];
        if (!GetLevelNode(level)) {
            continue;
        }
        // Taken before the push, so the first avatar gets index 0 and stands at the base of the
        // pile.
        const int index = static_cast<int>(list.size());
        list.push_back(avatar);
        SetIconNodePosition(avatar, GetAvatarPos(level, index));
        // Later avatars draw behind earlier ones: 1000, 999, 998, 997.
        avatar->setZOrder(kFriendAvatarZ - index);
        if (auto* friendPhoto =
                dynamic_cast<engine::Sprite*>(avatar->GetNodeHelper().TryGetVar("Photo"))) {
            // HandleTap reads this id to open the right profile.
            friendPhoto->setUserObject(engine::BoxedString::create(record->m_strSocialId));
            SetUserPhoto(user, friendPhoto);
        }
        TrySetFriendFrame(record->m_strSocialId, avatar, unknownFrames);
    }
    // Friends whose frame wasn't known were collected in the loop and are handed over together
    // here.
    TrySetStrangersFrame(unknownFrames);
    // Surplus avatars leave the billboard root before resize drops the pointers to them. With five
    // in the pool and three used, those at 3 and 4 go.
    for (std::size_t k = used; k < m_kFriendAvatars.size(); ++k) {
        m_pBillboardRoot->RemoveChild(m_kFriendAvatars[k]);
    }
    m_kFriendAvatars.resize(used);
    // Lists that a rejected friend opened stay empty; drop them so taps see only groups.
    std::erase_if(m_kLevelAvatars, [](const auto& group) { return group.second.empty(); });
}

// Compares world positions, because nodes and photos hang under different parents. It acts on the
// lists UpdateAvatars built, and avatars standing at the current level itself stay visible.
void KQWorldMapLayerBaseImpl::UpdateFriendAvatarsImplementation(const KQUserDataBase& userData) {
    const int32_t current = userData.GetCurrentLevel();
    KQCCBAnimNode* node = GetLevelAnimNode(current);
    if (!node || !node->parent()) {
        return;
    }
    const engine::Point world = node->parent()->toWorld(node->position());
    for (const auto& [level, avatars] : m_kLevelAvatars) {
        for (KQCCBAnimNode* avatar : avatars) {
            if (level == current) {
                avatar->setVisible(true);
                continue;
            }
            // The distance is taken from the photo when there is one, since that is what would
            // cover the level node.
            engine::Node* photo = avatar->GetNodeHelper().TryGetVar("Photo");
            engine::Node* at = photo ? photo : avatar;
            const engine::Point shown =
                at->parent() ? at->parent()->toWorld(at->position()) : at->position();
            // Exactly 20 still hides: a photo 12 across and 16 up from the node is at distance 20
            // and disappears.
            avatar->setVisible(std::hypot(shown.x - world.x, shown.y - world.y) > kCoverDistance);
        }
    }
}

// Runs in a fixed order: show the map, pay a pending bonus, refresh levels and avatars, scroll,
// then decide on the walk. Intro, version update, waiting callbacks or the unlock popup each clear
// advance, so the avatar doesn't walk beneath them. The level refresh comes before the walk, which
// then sets avatar and path back by one level.
void KQWorldMapLayerBaseImpl::EnterWorldMap(int32_t levelId, bool advance, bool won) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQLevelLogic> logic = runtime ? runtime->GetLevelLogic() : nullptr;
    const int32_t current = GetCurLevelID();
    if (logic && logic->IsBalloonLevel(levelId)) {
        // A balloon level isn't a step on the path. With levelId equal to the current level, the
        // test for the preceding level further down fails and no walk starts.
        levelId = current;
    }
    Show();
    // Disarms an automatic start left from an earlier entry: OnAvatarArrived does nothing while
    // this is false.
    m_bAutoStartPending = false;

    const std::shared_ptr<KQLevelRuntime> played = runtime ? runtime->GetCurrentLevel() : nullptr;
    if (played && played->GetShowBonusLevelReward() && played->GetLevelEntry()) {
        // Cleared before the reward is paid, so entering the map again doesn't pay it twice.
        played->ResetShowBonusLevelReward();
        const int32_t reward = played->GetLevelEntry()->m_iRewardId;
        if (const std::shared_ptr<KQRewardLogic> rewards = runtime->GetRewardLogic()) {
            rewards->ExecuteReward(reward, static_cast<REWARD_TABLE_ENTRY*>(nullptr));
        }
        ShowBonusLevelReward(reward, true);
    }

    UpdateLevelNodes();
    // A touch begun before the map was entered must not go on dragging it.
    ClearTouches();
    if (runtime) {
        if (const std::shared_ptr<KQSocialManager> social = runtime->GetSocialManager()) {
            social->CheckNewRequests();
        }
        runtime->CheckServerTime();
    }
    UpdateAvatars();

    const int32_t start = runtime ? runtime->GetStartLevel(GetSceneId()) : 0;
    const int32_t end = runtime ? runtime->GetEndLevel(GetSceneId()) : 0;
    // How the player came here decides what is centred: the given level after a login or a picked
    // scene, the scene's first level when coming from the scene before, its last when coming back
    // from the one after.
    switch (GetLoadingSceneType()) {
        case LOADING_SOCIAL_LOGIN:
        case LOADING_GUEST_LOGIN:
        case LOADING_PICKED_SCENE:
            // A level of another scene would resolve to some other item's place, or to none, so
            // the map then keeps its scroll position.
            if (levelId >= start && levelId <= end) {
                SetCenterY(GetAvatarPos(levelId, 0).y - 10);
            }
            break;
        case LOADING_NEXT_SCENE:
            if (engine::ImageMenuItem* item = GetLevelNode(start)) {
                SetCenterY(item->position().y);
            }
            break;
        case LOADING_PREVIOUS_SCENE:
            if (engine::ImageMenuItem* item = GetLevelNode(end)) {
                SetCenterY(item->position().y);
            }
            break;
        default:
            if (GetLoadingSceneType() <= 0) {
                QorLog(2, "%s:%d, %s", "EnterWorldMap", 834,
                       "incorrect loading scene type. check it out.");
            } else {
                QorLog(2, "%s:%d, %s", "EnterWorldMap", 839, "the logic should never get here.");
            }
            break;
    }

    const std::shared_ptr<KQIntroManager> intro = runtime ? runtime->GetIntroManager() : nullptr;
    if (intro && intro->HasEnterWorldMap()) {
        // Queued so that Update runs it once the map is operable and no animation plays. The
        // captured shared pointer keeps the intro manager alive until then.
        m_kDelayCallbacks.push_back([intro] {
            if (auto* manager = dynamic_cast<KQIntroManagerImpl*>(intro.get())) {
                manager->OnEnterWorldMap();
            }
        });
        advance = false;
    } else {
        if ((runtime && runtime->HandleVersionUpdate()) || !m_kDelayCallbacks.empty()) {
            advance = false;
        } else if (m_bObstacleCleared) {
            const std::shared_ptr<KQSocialManager> social = runtime->GetSocialManager();
            if (social && social->GetLoginState() == 1) {
                if (GameBaseScene* scene = CurrentScene()) {
                    scene->tryPopup("UnlockLevel.ccbi");
                }
                advance = false;
            }
        }
        // Cleared only on this branch; when an intro is waiting, the flag survives to the next
        // entry.
        m_bObstacleCleared = false;
    }

    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    if (won && user && user->CanRateInAppStore()) {
        if (GameBaseScene* scene = CurrentScene()) {
            scene->pushDialog("Havingfun.ccbi");
        }
    }
    const int32_t maxLevel = GetMaxLevelID();
    if (won) {
        if (KQCCBAnimNode* node = GetLevelAnimNode(levelId)) {
            // Stops what the node was doing, so an earlier sequence can't start its animation over
            // this one. The captured pointer is good because the action runs on that same node.
            node->stopAllActions();
            node->runAction(engine::Sequence::create(
                {engine::Delay::create(0.5f),
                 engine::Call::create([node] { PlayCCBAnimation(node, "NewComplete", 0); })}));
        }
    }
    if (advance) {
        // The level before the maximum is the last one to play, so there is nowhere to walk: with
        // a maximum of 100, finishing 99 shows the message instead.
        if (levelId == maxLevel - 1) {
            KQMessageBox::Show(STR("Coming soon..."), STR("OK"), nullptr, nullptr);
        } else {
            const LEVEL_TABLE_ENTRY* next = GetLevelEntry(current);
            engine::ImageMenuItem* item = GetLevelNode(current);
            // The avatar walks only one step, from the level just left to the current one: with
            // current level 41, levelId must be 40. The target needs an item in this scene, and
            // obstacles and the end of the map aren't started automatically.
            if (levelId + 1 == current && item && next &&
                next->m_iLevelType != KQLEVEL_TYPE_OBSTACLE &&
                next->m_iLevelType != KQLEVEL_TYPE_END_OF_MAP) {
                // Puts the avatar back on the level just left, so that the walk has its starting
                // point.
                SetIconNodePosition(m_pAvatar, GetAvatarPos(levelId, 0));
                m_pAutoStartItem = item;
                m_bAutoStartPending = true;
                // Blocks taps and scrolling until OnAvatarArrived. It also keeps the last lines of
                // this method from moving the avatar straight to the current level.
                SetCanOperate(false);
                m_pAvatar->stopAllActions();
                KQCCBAnimNode* node = GetLevelAnimNode(current);
                if (node) {
                    PlayCCBAnimation(node, "BeforeNewLevel", 0);
                }
                const float delay = won ? kWonDelay : kAdvanceDelay;
                const char* arrival =
                    next->m_iLevelType == KQLEVEL_TYPE_BONUS ? "RewardLevel" : "NewLevel";
                // Wait, walk, arrival animation, wait, start the level. The node may be null,
                // hence the check inside the call.
                m_pAvatar->runAction(engine::Sequence::create(
                    {engine::Delay::create(delay),
                     CreateMoveAvatarAction(kWalkSeconds, GetAvatarPos(levelId + 1, 0)),
                     engine::Call::create([node, arrival] {
                         if (node) {
                             PlayCCBAnimation(node, arrival, 0);
                         }
                     }),
                     engine::Delay::create(kArrivalWait),
                     engine::Call::create([this] { OnAvatarArrived(); })}));
                if (m_pTextureLine) {
                    const float from = static_cast<float>(GetLevelIndexByID(levelId));
                    // UpdateLevelNodes already drew the line to the current level; it goes back
                    // one index and then grows with the same delay and duration as the walk, so
                    // both arrive together.
                    m_pTextureLine->SetProgress(from);
                    m_pTextureLine->runAction(engine::Sequence::create(
                        {engine::Delay::create(delay),
                         KQLineProgressAction::create(kWalkSeconds, m_pTextureLine, from,
                                                      from + 1)}));
                }
                if (m_pUILayer) {
                    m_pUILayer->SetCanOperate(false);
                }
            }
        }
    }
    setPosition({0, position().y});
    if (m_pUILayer) {
        m_pUILayer->PlayDefaultAnimation();
    }
    // Without a walk the map is still operable, and the avatar is placed directly at the current
    // level if this scene contains it.
    if (m_bCanOperate && current >= start && current <= end) {
        SetIconNodePosition(m_pAvatar, GetAvatarPos(current, 0));
    }
}

// Last step of the walk. Both guards make a late call harmless after EnterWorldMap has disarmed
// the start.
void KQWorldMapLayerBaseImpl::OnAvatarArrived() {
    if (!m_bAutoStartPending || !m_pAutoStartItem) {
        return;
    }
    m_iSelectedLevel = m_pAutoStartItem->tag();
    m_bAutoStartPending = false;
    m_pAutoStartItem = nullptr;
    // Must come before the CanOperate check below, which would otherwise refuse the start that the
    // walk was leading to.
    SetCanOperate(true);
    if (m_pUILayer) {
        m_pUILayer->SetCanOperate(true);
    }
    if (CanPlayLevel(m_iSelectedLevel) && CanOperate(false)) {
        KQViewManagerImpl::GetInstance()->TryStartLevel(m_iSelectedLevel);
    }
}

// Only shows the reward; EnterWorldMap pays it beforehand. With cleared false the same box serves
// as a preview: other text, no effect and no reward events.
void KQWorldMapLayerBaseImpl::ShowBonusLevelReward(int32_t rewardId, bool cleared) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQRewardLogic> rewards = runtime ? runtime->GetRewardLogic() : nullptr;
    if (!rewards) {
        return;
    }
    // One reward id can stand for several entries; the events and the icons below work on the
    // resulting list.
    const std::vector<int32_t> ids = rewards->FlattenEntryId(rewardId);
    KQMessageBox* box = KQMessageBox::ShowCustom("BonusLevelRewards.ccbi", nullptr, nullptr);
    if (!box) {
        return;
    }
    KQCCBNodeHelper& helper = box->GetNodeHelper();
    const std::shared_ptr<KQRewardTable> table = rewards->GetTable();
    if (helper.VarExists("Desc")) {
        helper.SetLabelText("Desc", cleared ? STR("Cleared this level successfully!")
                                            : STR("When you clear this level\nyou will receive:"));
    }
    if (cleared && table) {
        for (int32_t id : ids) {
            if (const REWARD_TABLE_ENTRY* entry = table->GetRewardById(id)) {
                QorEventManager::GetInstance()->DispatchEvent(KQPopUpRewardEvent(entry));
            }
        }
    }
    if (engine::Node* effect = helper.TryGetVar("Effect")) {
        effect->setVisible(cleared);
    }
    // The box has places for two rewards, so icons and amounts are filled only when there are
    // exactly two.
    if (ids.size() != 2 || !table) {
        return;
    }
    const char* icons[] = {"RewardIcon", "RewardIcon2"};
    const char* counts[] = {"RewardNum", "RewardNum2"};
    for (int i = 0; i < 2; ++i) {
        const REWARD_TABLE_ENTRY* entry = table->GetRewardById(ids[i]);
        engine::Node* holder = helper.TryGetVar(icons[i]);
        // Either half can be left out on its own: an unknown reward or a missing holder doesn't
        // stop the other.
        if (!entry || !holder) {
            continue;
        }
        AddRewardIcon(*entry, holder);
        if (helper.VarExists(counts[i])) {
            helper.SetLabelText(counts[i], NumberWithThousandSep(entry->m_iTargetCount));
        }
    }
}

void KQWorldMapLayerBaseImpl::onBonusReward(engine::Node* sender) {
    if (!sender || !CanOperate(false)) {
        return;
    }
    OnButtonClick(sender);
    // The box's tag is the level id given in UpdateBonusLevelNodes; a tag without an entry shows
    // nothing.
    if (const LEVEL_TABLE_ENTRY* entry = GetLevelEntry(sender->tag())) {
        ShowBonusLevelReward(entry->m_iRewardId, false);
    }
}

// Photographs the whole map as a series of pages at twice the screen size, scrolling the back
// layer by one visible height per page and saving each to the writable folder.
void KQWorldMapLayerBaseImpl::OutputMapImage() {
    engine::Director& director = engine::Director::shared();
    engine::Scene* scene = director.runningScene();
    const engine::Size visible = director.visibleSize();
    engine::Rc<engine::RenderTexture> page(engine::RenderTexture::create(
        static_cast<int>(visible.width * 2), static_cast<int>(visible.height * 2)));
    if (!scene || !page) {
        QorLog(2, "KQWorldMapLayerBase::OutputMapImage: no running scene or page to draw into");
        return;
    }
    // Leaves only the scenery: interface, items, path line, avatars and level nodes are hidden
    // first. Parts that were never bound are skipped.
    for (engine::Node* part :
         std::initializer_list<engine::Node*>{m_pUILayer, m_pMenu, m_pLineNode, m_pBillboardRoot}) {
        if (part) {
            part->setVisible(false);
        }
    }
    for (const auto& [id, node] : m_kLevelNodes) {
        node->setVisible(false);
    }
    // With angle 0 the map is drawn flat, so neighbouring pages meet at their edges; the dirty
    // flag makes the projector take up the change.
    m_pProjNode->GetProjector().m_fAngle = 0;
    m_pProjNode->GetProjector().m_bDirty = true;

    // The scene is scaled about its centre, so this offset puts its corner at the page's.
    const engine::Point position = scene->position();
    page->setPosition({visible.width, visible.height});
    scene->setScale(2);
    scene->setPosition({visible.width / 2, visible.height / 2});
    const float height = m_pBackLayer->contentSize().height;
    const std::string folder = engine::FileUtils::shared().writablePath();
    int index = 0;
    // A map 1000 high on a screen 480 high gives y of 0, 480 and 960, saved as map00.png to
    // map02.png. The last page reaches past the map's top.
    for (float y = 0; y < height; y += visible.height, ++index) {
        m_pBackLayer->setPosition({m_pBackLayer->position().x, -y});
        scene->visit(page->begin({0, 0, 0, 0}));
        page->end();
        char name[32];
        std::snprintf(name, sizeof name, "map%02d.png", index);
        page->saveToFile(folder + name);
    }
    scene->setPosition(position);
    scene->setScale(1);
}
