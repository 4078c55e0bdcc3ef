/*
 * Runs one scene of the world map on top of the shared base implementation. Binding collects the
 * layout's nodes, InitUi then places the level nodes, the path and the markers from the level
 * tables, and each update moves the markers and refreshes the UI layer while the map is visible.
 * Player and level data are not kept here but fetched from the runtime at each use, and without a
 * runtime the getters answer zero, null or an empty list. Node pointers that the layout may leave
 * unset are tested before use.
 */
#include "Classes/View/WorldMap/KQWorldMapLayer.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/BillboardNodeRoot.h"
#include "Classes/View/Level/KQProjectNode.h"
#include "Classes/View/WorldMap/KQTextureLine.h"
#include "Classes/View/WorldMap/KQWorldMapUILayer.h"
#include "engine/Rc.h"
#include "engine/widgets/ImageMenuItem.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kCloudPrefix = "m_pCloud";
constexpr int kMarkerZ = 10;
constexpr int kBoxRewardId = 102;
constexpr float kMapMusicFade = 1;

std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

// The runtime may be absent, so callers must test the result for null; the same holds for
// UserData.
std::shared_ptr<KQLevelLogic> LevelLogic() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    return runtime ? runtime->GetLevelLogic() : nullptr;
}

std::shared_ptr<KQUserData> UserData() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    return runtime ? runtime->GetUserData() : nullptr;
}

// The cloud id of a member named "m_pCloud<n>", n above 0; 0 for any other name.
int32_t CloudId(const std::string& name) {
    // The prefix is eight characters long, so a name of that length has no number after it.
    if (name.rfind(kCloudPrefix, 0) != 0 || name.size() == 8) {
        return 0;
    }
    const std::string digits = name.substr(8);
    // "m_pCloudsNode" also starts with the prefix and is turned away here because its rest is not
    // a number, which leaves it to its own branch in bindMember. Nine digits at most keep the
    // value within int32_t.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) {
        return 0;
    }
    return static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10));
}

// Rows by level type 0 to 6.
const LEVEL_NODE_SHOW_META kShowMetas[] = {
    {"ui/guan0.png", "ui/guan4.png", "ccbanim/LevelIcon.ccbi", 0.5f, true, true},
    {"ui/guan1.png", "ui/guan4.png", "ccbanim/LevelIcon.ccbi", 0.5f, true, true},
    {"ui/guan2.png", "ui/guan4.png", "ccbanim/LevelIcon.ccbi", 0.5f, true, true},
    {"ui/zhangai.png", "ui/zhangai2.png", "ccbanim/ObstacleLevel.ccbi", 0.5f, true, false},
    {"", "", "ccbanim/Tobecontinue.ccbi", 0.5f, true, false},
    {"", "", "", 0, false, false},
    {"ui/zhangai.png", "ui/zhangai2.png", "ccbanim/LevelIcon.ccbi", 0.5f, true, false},
};

void MoveIntoBillboards(BillboardNodeRoot* root, engine::Node* node) {
    engine::Node* former = node ? node->parent() : nullptr;
    if (!former) {
        return;
    }
    // The parent may hold the last reference, so this one keeps the node alive between leaving the
    // old parent and joining the billboard root. The old parent is read beforehand, because it is
    // gone after the removal and AddChild still needs it.
    const engine::Rc<engine::Node> held(node);
    node->removeFromParent(false);
    root->AddChild(node, former, nullptr);
}

}  // namespace

KQWorldMapLayer* KQWorldMapLayer::create() {
    return initialised(new KQWorldMapLayer);
}

KQWorldMapLayer::KQWorldMapLayer() {
    SetControlSelector("onDailyBonus", &KQWorldMapLayer::onDailyBonus);
    SetControlSelector("onPnLoginReward", &KQWorldMapLayer::onPnLoginReward);
    SetControlSelector("onBoxBonus", &KQWorldMapLayer::onBoxBonus);
}

// Claims the names this class keeps pointers for and hands the others to the base implementation.
// A claimed name goes straight to KQCCBDialog::bindMember, past the base implementation, so a name
// that the base must see as well cannot simply be added here.
bool KQWorldMapLayer::bindMember(engine::Object* target, const std::string& name,
                                 engine::Node* node) {
    if (target == this) {
        if (const int32_t cloud = CloudId(name); cloud > 0) {
            KQCCBDialog::bindMember(target, name, node);
            m_kClouds[cloud] = node;
            return true;
        }
        // A node of another class under one of these names leaves the pointer null, which the
        // later code treats like a missing marker.
        const std::pair<const char*, KQCCBAnimNode**> markers[] = {
            {"m_pDailyMissionNode", &m_pDailyMissionNode},
            {"m_pPnLoginRewardNode", &m_pPnLoginRewardNode},
            {"m_pNextSceneIcon", &m_pNextSceneIcon},
            {"m_pPreviousSceneIcon", &m_pPreviousSceneIcon},
        };
        for (const auto& [slotName, slot] : markers) {
            if (name == slotName) {
                KQCCBDialog::bindMember(target, name, node);
                *slot = dynamic_cast<KQCCBAnimNode*>(node);
                return true;
            }
        }
        if (name == "m_pCloudsNode") {
            KQCCBDialog::bindMember(target, name, node);
            m_pCloudsNode = node;
            return true;
        }
        if (name == "m_pProjNodeFore") {
            KQCCBDialog::bindMember(target, name, node);
            m_pProjNodeFore = dynamic_cast<KQProjectNode*>(node);
            return true;
        }
    }
    return KQWorldMapLayerBaseImpl::bindMember(target, name, node);
}

// The same layer is kept twice: under its own type for calls such as UpdateMail and UpdateData,
// and in m_pUILayer. Set both together, or the two would refer to different layers.
void KQWorldMapLayer::SetUILayer(KQWorldMapUILayer* layer) {
    m_pWorldMapUILayer = layer;
    m_pUILayer = layer;
}

void KQWorldMapLayer::InitUi() {
    enableUpdate(0);
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQLevelLogic> logic = LevelLogic();
    if (!runtime || !logic) {
        QorLog(2, "KQWorldMapLayer::InitUi, no runtime");
        return;
    }
    const int32_t start = runtime->GetStartLevel(m_iSceneId);
    const int32_t end = runtime->GetEndLevel(m_iSceneId);
    const int offset = KQVersionConfig::Config().m_iPathOffsetY;
    // One point per level of the scene, indexed by level - start, so levels 21 to 40 give 20
    // points. The loop runs from the highest level down, yet the path still follows ascending
    // levels. An end below the start gives no points.
    std::vector<engine::Point> points(end >= start ? end - start + 1 : 0);
    for (int32_t level = end; level >= start; --level) {
        const LEVEL_WORLD_TABLE_ENTRY* entry = logic->GetLevelWorldEntry(level);
        if (!entry) {
            QorLog(2, "KQWorldMapLayer::InitUi, no level-world entry of level %d", level);
            continue;
        }
        SetupLevelNode(*entry);
        // Table offsets are halved before the configured path offset comes off y: a y of 500 with
        // an offset of 20 gives 230.
        points[level - start] = {static_cast<float>(entry->m_iOffsetX / 2),
                                 static_cast<float>(entry->m_iOffsetY / 2 - offset)};
    }
    const int32_t current = GetCurLevelID();
    // The avatar shows only in the scene that contains the player's current level, both ends
    // included.
    m_pAvatar->setVisible(current >= start && current <= end);
    if (m_pLineNode) {
        // A texture that cannot be loaded gives null, and the map then goes without a path; setup
        // carries on.
        if (KQTextureLine* line = KQTextureLine::create(points, kPathTexture, kPathWidth,
                                                        kPathTextureLength, kPathStep)) {
            m_pLineNode->addChild(line);
            m_pTextureLine = line;
        }
    }
    // The callback captures a bare this, so the registration must not outlast the layer.
    ListenOnEvent(KQ_GAME_EVENT_OBSTACLE_LEVEL_CLEARED,
                  [this](const QorEvent&) { m_bObstacleCleared = true; });
    // These two stay hidden until UpdateMarkers finds their level. They join the billboard root
    // because UpdateMarkers later places them by the base points of its records.
    for (KQCCBAnimNode* marker : {m_pDailyMissionNode, m_pPnLoginRewardNode}) {
        if (marker) {
            marker->setVisible(false);
            MoveIntoBillboards(m_pBillboardRoot, marker);
        }
    }
    for (KQCCBAnimNode* icon : {m_pNextSceneIcon, m_pPreviousSceneIcon}) {
        MoveIntoBillboards(m_pBillboardRoot, icon);
    }
    // The clouds and the projected foreground take the map image's scale so that they keep
    // matching it.
    if (m_pCloudsNode) {
        m_pCloudsNode->setScale(m_pImageNode->scaleX(), m_pImageNode->scaleY());
    }
    if (m_pProjNodeFore) {
        m_pProjNodeFore->GetProjector().m_fAngle = 0.4f;
        m_pProjNodeFore->GetProjector().m_bDirty = true;
        m_pProjNodeFore->setScale(m_pImageNode->scaleX(), m_pImageNode->scaleY());
        m_pProjNodeFore->setZOrder(kMarkerZ);
    }
}

int32_t KQWorldMapLayer::GetMaxLevelID() const {
    const std::shared_ptr<KQLevelLogic> logic = LevelLogic();
    return logic ? logic->GetMaxLevelWorldID() : 0;
}

int32_t KQWorldMapLayer::GetCurLevelID() const {
    const std::shared_ptr<KQUserData> user = UserData();
    return user ? user->GetCurrentLevel() : 0;
}

int32_t KQWorldMapLayer::IncreaseCurLevelID() {
    const std::shared_ptr<KQUserData> user = UserData();
    if (!user) {
        return 0;
    }
    // The level after the current one becomes current, and the user data is told whether it is an
    // obstacle level. A level without a table row counts as no obstacle.
    const int32_t next = user->GetCurrentLevel() + 1;
    const LEVEL_TABLE_ENTRY* entry = GetLevelEntry(next);
    user->SetCurrentLevel(next, entry && entry->m_iLevelType == KQLEVEL_TYPE_OBSTACLE);
    return next;
}

int32_t KQWorldMapLayer::GetLevelIndexByID(int32_t levelId) const {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    // Zero-based within the scene: with a start level of 21, level 25 has index 4. The result is
    // not checked against the scene's range, so a level of an earlier scene gives a negative
    // index.
    return levelId - (runtime ? runtime->GetStartLevel(m_iSceneId) : 0);
}

LEVEL_NODE_SHOW_META KQWorldMapLayer::GetLevelNodeShowMeta(const LEVEL_TABLE_ENTRY& entry) const {
    return ShowMetaOfType(kShowMetas, entry, "KQWorldMapLayer");
}

int32_t KQWorldMapLayer::GetLevelCount() const {
    const std::shared_ptr<KQLevelLogic> logic = LevelLogic();
    return logic ? logic->GetLevelWorldEntryCount() : 0;
}

const LEVEL_TABLE_ENTRY* KQWorldMapLayer::GetLevelEntry(int32_t levelId) const {
    const std::shared_ptr<KQLevelLogic> logic = LevelLogic();
    return logic ? logic->GetLevelEntry(levelId) : nullptr;
}

std::vector<const KQFRIEND_GAME_DATA*> KQWorldMapLayer::GetUserScoreDataList() const {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQLevelLogic> logic = LevelLogic();
    // The cast gives null for social data of another class as well as for none, and both end in an
    // empty list.
    auto data = runtime
                    ? std::dynamic_pointer_cast<KQSocialGameDataImpl>(runtime->GetSocialGameData())
                    : nullptr;
    if (!data || !logic) {
        return {};
    }
    return data->GetSocialUserDataUnderLevel(logic->GetMaxPlayableLevelID());
}

void KQWorldMapLayer::UpdateFriendAvatars() {
    if (const std::shared_ptr<KQUserData> user = UserData()) {
        UpdateFriendAvatarsImplementation(*user);
    }
}

// Moves the layers at different rates as the map scrolls, which gives the impression of depth.
// With the back layer at y = -100 the background goes to 50, the first foreground to -130, the
// second to -180 and the clouds to -40. Only y changes; x stays as laid out.
void KQWorldMapLayer::UpdateLayerPos() {
    const float y = m_pBackLayer->position().y;
    const std::pair<engine::Node*, float> layers[] = {
        {m_pBackgroundNode, -0.5f * y}, {m_pForegroundNode1, 1.3f * y},
        {m_pForegroundNode2, 1.8f * y}, {m_pForegroundNode3, 0.5f * y},
        {m_pMidgroundNode, -0.2f * y},  {m_pCloudsNode, y + 60},
    };
    for (const auto& [node, layerY] : layers) {
        if (node) {
            node->setPosition({node->position().x, layerY});
        }
    }
}

void KQWorldMapLayer::UpdateLevelNodes() {
    KQWorldMapLayerBaseImpl::UpdateLevelNodes();
    const std::shared_ptr<KQLevelLogic> logic = LevelLogic();
    const int32_t highest = logic ? logic->GetCurrentMaxCloudID() : 0;
    for (const auto& [id, cloud] : m_kClouds) {
        // A cloud shows while its id is above the highest one reached: with 2 reached, clouds 1
        // and 2 are hidden and 3 is shown.
        cloud->setVisible(highest < id);
    }
    engine::ImageMenuItem* item = GetLevelNode(GetCurLevelID());
    const BillboardNode* record = item ? m_pBillboardRoot->GetNode(item) : nullptr;
    // The current level may have no node in this scene; the cloud ids alone then decide.
    if (!record) {
        return;
    }
    // Clouds lying lower than the current level's node are hidden whatever their id, so none
    // remains over the stretch already passed. This has to follow the loop above, which sets every
    // cloud's visibility anew.
    for (const auto& [id, cloud] : m_kClouds) {
        if (cloud->position().y < record->basePoint.y) {
            cloud->setVisible(false);
        }
    }
}

void KQWorldMapLayer::OutputMapImage() {
    // The clouds and the foreground would cover the map in the picture, so they are hidden before
    // the base writes it. The next UpdateLevelNodes decides the clouds' visibility again.
    for (const auto& [id, cloud] : m_kClouds) {
        cloud->setVisible(false);
    }
    if (m_pProjNodeFore) {
        m_pProjNodeFore->setVisible(false);
    }
    KQWorldMapLayerBaseImpl::OutputMapImage();
}

void KQWorldMapLayer::Hide() {
    KQWorldMapLayerBaseImpl::Hide();
    // The UI layer is switched explicitly along with the map, here and in Show and SetCanOperate;
    // a map without one works too.
    if (m_pWorldMapUILayer) {
        m_pWorldMapUILayer->setVisible(false);
    }
}

void KQWorldMapLayer::Show() {
    KQWorldMapLayerBaseImpl::Show();
    if (m_pWorldMapUILayer) {
        m_pWorldMapUILayer->setVisible(true);
    }
}

void KQWorldMapLayer::SetCanOperate(bool canOperate) {
    KQWorldMapLayerBaseImpl::SetCanOperate(canOperate);
    if (m_pWorldMapUILayer) {
        m_pWorldMapUILayer->SetCanOperate(canOperate);
    }
}

void KQWorldMapLayer::EnterWorldMap(int32_t levelId, bool advance, bool won) {
    // Set before the base call, so code reached from there already sees the new level.
    m_iEnteredLevel = levelId;
    KQWorldMapLayerBaseImpl::EnterWorldMap(levelId, advance, won);
    if (m_pWorldMapUILayer) {
        m_pWorldMapUILayer->UpdateMail();
    }
    KQAudioManager::PlayMusic(KQBGM_MAP, kMapMusicFade);
}

void KQWorldMapLayer::update(float dt) {
    // Runs even while the map is hidden; the UI data and the markers are refreshed only when it is
    // visible. Visibility is read after this call, so a change made in it counts in the same
    // frame.
    Update(dt);
    if (isVisible() && m_pWorldMapUILayer) {
        m_pWorldMapUILayer->UpdateData();
    }
    if (isVisible()) {
        UpdateMarkers();
    }
}

// Works out both markers afresh on each call: first hidden, then shown only if the offer is
// enabled and its level has a node with a billboard record here. An offer that has ended therefore
// disappears at the next visible update without any further call.
void KQWorldMapLayer::UpdateMarkers() {
    const std::shared_ptr<KQUserData> user = UserData();
    if (!user) {
        return;
    }
    if (m_pDailyMissionNode) {
        m_pDailyMissionNode->setVisible(false);
        engine::ImageMenuItem* item =
            user->GetDailyMissionEnabled() ? GetLevelNode(user->GetDailyMissionLevelId()) : nullptr;
        const BillboardNode* record = item ? m_pBillboardRoot->GetNode(item) : nullptr;
        if (record) {
            // The login reward below uses a different offset, (40, 10), so the two markers do not
            // coincide when both belong to the same level.
            SetIconNodePosition(m_pDailyMissionNode, record->basePoint + engine::Point{30, 20});
            m_pDailyMissionNode->setVisible(true);
            m_pDailyMissionNode->setZOrder(kMarkerZ);
            // Minutes are not split into hours: 3725 seconds show as "62:05".
            const int32_t seconds = user->GetDailyMissionSecondToEnd();
            char timer[32];
            std::snprintf(timer, sizeof timer, "%02d:%02d", seconds / 60, seconds % 60);
            m_pDailyMissionNode->TrySetLabelText("Timer", timer);
        }
    }
    if (m_pPnLoginRewardNode) {
        m_pPnLoginRewardNode->setVisible(false);
        engine::ImageMenuItem* item = user->GetPnLoginRewardEnabled()
                                          ? GetLevelNode(user->GetPnLoginRewardLevelId())
                                          : nullptr;
        const BillboardNode* record = item ? m_pBillboardRoot->GetNode(item) : nullptr;
        if (record) {
            SetIconNodePosition(m_pPnLoginRewardNode, record->basePoint + engine::Point{40, 10});
            m_pPnLoginRewardNode->setVisible(true);
            m_pPnLoginRewardNode->setZOrder(kMarkerZ);
            m_pPnLoginRewardNode->TrySetLabelText("Timer",
                                                  user->GetPnLoginRewardSecondToEndDescription());
        }
    }
}

void KQWorldMapLayer::onPnLoginReward(engine::Node* sender) {
    // A tap is dropped before OnButtonClick while the map may not be operated; the two handlers
    // below keep the same order.
    if (!CanOperate(false)) {
        return;
    }
    OnButtonClick(sender);
    KQViewManagerImpl::GetInstance()->ShowLevelBonusLayer(false);
}

void KQWorldMapLayer::onBoxBonus(engine::Node* sender) {
    if (CanOperate(false)) {
        OnButtonClick(sender);
        ShowRewardHint(true);
    }
}

void KQWorldMapLayer::onDailyBonus(engine::Node* sender) {
    if (CanOperate(false)) {
        OnButtonClick(sender);
        ShowRewardHint(false);
    }
}

// Explains a marker's reward in a message box: the treasure box when box is true, otherwise the
// crystals. Nothing is granted here.
void KQWorldMapLayer::ShowRewardHint(bool box) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQRewardLogic> rewards = runtime ? runtime->GetRewardLogic() : nullptr;
    const std::shared_ptr<KQRewardTable> table = rewards ? rewards->GetTable() : nullptr;
    // Each link of this chain may be missing, and then no message appears. The box text needs the
    // row too, although it shows no number from it.
    const REWARD_TABLE_ENTRY* reward = table ? table->GetRewardById(kBoxRewardId) : nullptr;
    if (!reward) {
        return;
    }
    std::string text;
    if (box) {
        text = STR("You can get secret treasure box when you passed this level.");
    } else {
        // The translated sentence carries one number; it is filled by replacing "%d", so a
        // translation can never act as a format.
        text = STR("Pass this level and you can get %d crystals!");
        // Only the first "%d" is replaced, so a count of 30 reads "get 30 crystals!". A
        // translation without it is shown as it stands.
        if (const std::size_t at = text.find("%d"); at != std::string::npos) {
            text.replace(at, 2, std::to_string(reward->m_iTargetCount));
        }
    }
    KQMessageBox::Show(text, STR("OK"), nullptr, nullptr);
}
