/*
 * Runs the map of the tournament on top of the common world map layer, feeding it levels, player
 * data and friends' records of the event in place of the main game's. The level nodes are not
 * built at creation: update waits until the event is open and logged in, then creates the path,
 * the nodes and the reward boxes. After that each update refreshes the event's UI layer and the
 * count-downs while the map is visible. A tap on a box and an executed level reward both lead to
 * ShowBoxBonus, the first as a preview, the second as the real receipt.
 */
#include "Classes/View/Dialogs/KQEventMapLayer.h"

#include <iterator>
#include <memory>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQEventDialogSteps.h"
#include "Classes/View/Dialogs/KQEventMapUILayer.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/BillboardNodeRoot.h"
#include "Classes/View/Level/KQCustomActions.h"
#include "Classes/View/Level/KQProjectNode.h"
#include "Classes/View/Scenes/GameScene.h"
#include "Classes/View/WorldMap/KQTextureLine.h"
#include "engine/actions/Eased.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageMenuItem.h"
#include "engine/widgets/Menu.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr float kMusicFade = 1;
constexpr float kRotateSeconds = 0.7f;
constexpr float kRotateAngle = 0.3f;
// Friends' records beyond this level are not placed.
constexpr int32_t kFriendLevelLimit = 1000000;
// An m_iExtraScore of 3,000 is shown as 3,000,000. The 64-bit type matters from 2,147,484 on,
// where the product would no longer fit in 32 bits.
constexpr int64_t kScoreUnit = 1000;
constexpr int kRewardMissingLine = 378;

// Rows by level type 0 to 6.
const LEVEL_NODE_SHOW_META kShowMetas[] = {
    {"ui/Weekend/guan0.png", "ui/Weekend/guan4.png", "ccbanim/EventLevelIcon.ccbi", 0.5f, true,
     true},
    {"ui/Weekend/guan1.png", "ui/Weekend/guan4.png", "ccbanim/EventLevelIcon.ccbi", 0.5f, true,
     true},
    {"ui/Weekend/guan2.png", "ui/Weekend/guan4.png", "ccbanim/EventLevelIcon.ccbi", 0.5f, true,
     true},
    {"ui/zhangai.png", "ui/zhangai.png", "ccbanim/ObstacleLevel.ccbi", 0.5f, true, false},
    {"", "", "ccbanim/Tobecontinue.ccbi", 0.5f, true, false},
    {"", "", "", 0, false, false},
    {"ui/zhangai.png", "ui/zhangai.png", "ccbanim/EventLevelIcon.ccbi", 0.5f, true, false},
};

std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

std::shared_ptr<KQLevelLogic> LevelLogic() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    return runtime ? runtime->GetLevelLogic() : nullptr;
}

std::shared_ptr<KQEventUserData> EventPlayer() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    return runtime ? runtime->GetEventUserData() : nullptr;
}

// Null when the runtime, its reward logic or the table is absent, or when the table gives no row
// for the id; ShowBoxBonus treats these cases alike.
const REWARD_TABLE_ENTRY* RewardRow(int32_t rewardId) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQRewardLogic> rewards = runtime ? runtime->GetRewardLogic() : nullptr;
    const std::shared_ptr<KQRewardTable> table = rewards ? rewards->GetTable() : nullptr;
    return table ? table->GetRewardById(rewardId) : nullptr;
}

// Posts the level's box reward to the player's page under the waiting layer.
void ShareBox(int32_t levelId) {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const std::shared_ptr<KQLevelLogic> logic = LevelLogic();
    // Checked before the waiting layer is raised: a return after the raise would leave it up with
    // no answer to lower it.
    if (!social || !logic) {
        return;
    }
    KQViewManagerImpl::GetInstance()->TransactionRaiseOn();
    social->PostGameMessage(
        STR("Reward of Weekend Event"),
        FillPlaceholders(
            STR("!NAME received Level Rewards from %s of Weekly Event! Get your Rewards now!"),
            {logic->GetLevelShowIdDescription(levelId)}),
        KQRuntimeConfigText("FB_WEEKEVENT_3LEVEL_REWARD_SHARE_ICON_URL"),
        [](bool) { KQViewManagerImpl::GetInstance()->TransactionRaiseOff(); });
}

}  // namespace

KQEventMapLayer::KQEventMapLayer() {
    m_bRemoveOnDisappear = true;
}

// The same layer is kept under two names: m_pEventUILayer for the calls made in this class and
// m_pUILayer for the base class. Both have to change together, also when null is passed.
void KQEventMapLayer::SetUILayer(KQEventMapUILayer* layer) {
    m_pEventUILayer = layer;
    m_pUILayer = layer;
}

// Answers the callback names of the scene file's timelines; names not handled here go on to the
// base class. Each result carries a counted reference to this layer, since the rotation's function
// uses the bare this pointer.
engine::TimelineCallback KQEventMapLayer::resolveTimelineCallback(engine::Object* target,
                                                                  const std::string& name) {
    const engine::Rc<engine::Object> self(this);
    // Hides the runtime's world map, not this layer. The map is looked up when the timeline
    // reaches the call, as it may be gone by then.
    if (name == "onHideMap") {
        return {
            self, [](engine::Node*) {
                const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
                if (KQWorldMapLayerBase* map = runtime ? runtime->GetWorldMapLayer() : nullptr) {
                    map->Hide();
                }
            }};
    }
    if (name == "onRotate") {
        return {self, [this](engine::Node*) {
                    if (m_pProjNode) {
                        // The action is given the address of the projector of the very node it
                        // runs on. BackOut overshoots the angle a little before it settles.
                        m_pProjNode->runAction(engine::Eased::create(
                            KQProjectRotate::create(kRotateSeconds, &m_pProjNode->GetProjector(),
                                                    kRotateAngle),
                            engine::Ease::BackOut));
                    }
                }};
    }
    // Answered with an empty function, so the name is taken and does not reach the base class.
    if (name == "onRotateDisappear") {
        return {self, [](engine::Node*) {}};
    }
    return KQWorldMapLayerBaseImpl::resolveTimelineCallback(target, name);
}

// The update is enabled here because the level nodes depend on it: they are created in update, not
// in this method.
void KQEventMapLayer::AfterCreate() {
    KQWorldMapLayerBaseImpl::AfterCreate();
    enableUpdate(0);
    ListenOnEvent(KQ_GAME_EVENT_EVENT_LEVEL_REWARD_EXECUTED, [this](const QorEvent& event) {
        // The cast relies on the subscription: events of this id carry a
        // KQEventLevelRewardExecutedEvent. Only the level's id is passed on, not the entry
        // pointer.
        const LEVEL_EVENT_TABLE_ENTRY* entry =
            static_cast<const KQEventLevelRewardExecutedEvent&>(event).GetEventLevelEntry();
        if (entry) {
            OnRewardExecuted(entry->m_ID);
        }
    });
}

void KQEventMapLayer::OnRewardExecuted(int32_t levelId) {
    // The queued box looks its row up when it runs: a new event table may have come meanwhile.
    AddDelayCallback([this, levelId] {
        const std::shared_ptr<KQLevelLogic> logic = LevelLogic();
        // A level that is no longer in the table by then shows no box.
        if (const LEVEL_EVENT_TABLE_ENTRY* entry =
                logic ? logic->GetLevelEventEntry(levelId) : nullptr) {
            ShowBoxBonus(*entry, STR("You Received:"), true);
        }
    });
}

// An empty menu is the sign that the nodes have not been built. While the event is closed, not
// logged in or without level entries, the test is simply made again on the next update, so the map
// fills itself as soon as the data is there.
void KQEventMapLayer::update(float dt) {
    // The boxes hang on the billboard root rather than in the levels node, so their visibility has
    // to follow it explicitly.
    m_pBillboardRoot->setVisible(m_pLevelsNode->isVisible());
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQWeekEventLogic> week = runtime ? runtime->GetWeekEventLogic() : nullptr;
    if (week && week->IsEventOpen() && week->GetState() >= KQWeekEventLogic::kStateLoggedIn &&
        m_pMenu->children().empty()) {
        CreateLevelNodes();
        // The order matters: the nodes and boxes must exist before their state is set, and the
        // player's avatar is placed last, on the current level's position.
        UpdateLevelNodes();
        UpdateAvatars();
        SetIconNodePosition(m_pAvatar, GetAvatarPos(GetCurLevelID(), 0));
    }
    Update(dt);
    // A hidden map skips this work; the creation above does not depend on visibility.
    if (isVisible() && m_pEventUILayer) {
        m_pEventUILayer->UpdateData();
        UpdateCountDowns();
    }
}

// Goes through the level nodes, not the player's records, and passes over levels without a record,
// levels not opened yet and nodes without a "CountDown" label.
void KQEventMapLayer::UpdateCountDowns() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQEventUserData> player = EventPlayer();
    if (!runtime || !player) {
        return;
    }
    // Read once, so all nodes are measured against the same server time.
    const auto now = static_cast<int32_t>(runtime->TryGetServerTime());
    for (const auto& [levelId, node] : m_kLevelNodes) {
        const KQUserDataBase::LEVEL_DATA* record = player->GetLevelData(levelId);
        KQCCBNodeHelper& helper = node->GetNodeHelper();
        if (!record || !record->m_bIsOpened || !helper.VarExists("CountDown")) {
            continue;
        }
        const int32_t left = player->GetLevelLeftSecondById(levelId, now);
        // "Timer" and "Ready" exclude each other: 1 second left still shows the timer, 0 or less
        // shows ready. The "CountDown" text is then left as it was, since it is not rewritten.
        KQSetVisible(helper.TryGetVar("Timer"), left > 0);
        KQSetVisible(helper.TryGetVar("Ready"), left <= 0);
        if (left > 0) {
            node->TrySetLabelText("CountDown", SecondsToLocalString(left));
        }
    }
}

// The UI layer is a separate node, so it has to be hidden and locked along with the map; otherwise
// its buttons would still answer above whatever is shown next.
void KQEventMapLayer::Hide() {
    KQWorldMapLayerBaseImpl::Hide();
    if (m_pEventUILayer) {
        m_pEventUILayer->setVisible(false);
        m_pEventUILayer->SetCanOperate(false);
    }
}

// Undoes both steps of Hide, so the UI layer can be operated again even if SetCanOperate had
// locked it before.
void KQEventMapLayer::Show() {
    KQWorldMapLayerBaseImpl::Show();
    if (m_pEventUILayer) {
        m_pEventUILayer->setVisible(true);
        m_pEventUILayer->SetCanOperate(true);
    }
}

// Keeps the map and its UI layer in the same state; setting just one of them would leave the other
// answering presses.
void KQEventMapLayer::SetCanOperate(bool canOperate) {
    KQWorldMapLayerBaseImpl::SetCanOperate(canOperate);
    if (m_pEventUILayer) {
        m_pEventUILayer->SetCanOperate(canOperate);
    }
}

// The level is noted and the music started before the event's state is looked at, so both happen
// even when the event turns out to be over.
void KQEventMapLayer::EnterWorldMap(int32_t levelId, bool advance, bool won) {
    m_iEnteredLevel = levelId;
    KQAudioManager::PlayMusic(KQBGM_EVENTMAP, kMusicFade);
    const std::shared_ptr<KQWeekEventLogicImpl> week = KQRuntimeWeekEvent();
    // An ended event is handed to the view manager, and the base class's entry with its parameters
    // is skipped.
    if (week && week->IsEventEnd()) {
        KQViewManagerImpl::GetInstance()->EndWeekEvent();
        return;
    }
    if (m_pEventUILayer) {
        m_pEventUILayer->UpdateMail();
    }
    KQWorldMapLayerBaseImpl::EnterWorldMap(levelId, advance, won);
}

// The event map belongs to no level, so it reports the scene's invalid level id.
int KQEventMapLayer::GetSceneId() const {
    return GameScene::getInvalidLevelId();
}

// Returns without touching anything when there are no entries, which leaves the attempt to a later
// update.
void KQEventMapLayer::CreateLevelNodes() {
    const std::shared_ptr<KQLevelLogic> logic = LevelLogic();
    const int32_t count = logic ? logic->GetLevelEventEntryCount() : 0;
    if (count == 0) {
        return;
    }
    const int offset = KQVersionConfig::Config().m_iPathOffsetY;
    std::vector<engine::Point> points;
    for (int32_t index = 0; index < count; ++index) {
        const LEVEL_EVENT_TABLE_ENTRY* entry = logic->GetLevelEventEntryByIndex(index);
        SetupLevelNode(*entry);
        // The table's offsets are halved for the view: 300 and 500 with a path offset of 20 give
        // the point (150, 230). The points follow the table's order, and the path runs through
        // them in that order.
        points.push_back({static_cast<float>(entry->m_iOffsetX / 2),
                          static_cast<float>(entry->m_iOffsetY / 2 - offset)});
    }
    if (m_pLineNode) {
        // A line that could not be created leaves the map without a path but with its levels.
        if (KQTextureLine* line = KQTextureLine::create(points, kPathTexture, kPathWidth,
                                                        kPathTextureLength, kPathStep)) {
            m_pLineNode->addChild(line);
            m_pTextureLine = line;
        }
    }
    // Scrolls to the player's current level; without a node for it the view stays where it is.
    if (engine::ImageMenuItem* item = GetLevelNode(GetCurLevelID())) {
        SetCenterY(item->position().y);
    }
}

// Adds a reward box to the base class's level node when the entry is an event entry with an extra
// reward or an extra score; one of the two is enough. With both at 0 or below there is no box.
void KQEventMapLayer::SetupLevelNode(const LEVEL_TABLE_ENTRY& entry) {
    KQWorldMapLayerBaseImpl::SetupLevelNode(entry);
    const auto* event = dynamic_cast<const LEVEL_EVENT_TABLE_ENTRY*>(&entry);
    if (!event || (event->m_iExtraReward <= 0 && event->m_iExtraScore <= 0)) {
        return;
    }
    KQCCBAnimNode* box = KQCCBAnimNode::CreateWithCache(kBoxFile, false);
    // The offset comes from the view configuration and shifts the box away from its level, whose
    // position is halved as in CreateLevelNodes.
    const KQPoint offset = kq_GetViewConfig().GetEventBoxOffset();
    box->setPosition({static_cast<float>(entry.m_iOffsetX / 2) + offset.x,
                      static_cast<float>(entry.m_iOffsetY / 2) + offset.y});
    box->setScale(kBoxScale);
    box->setVisible(true);
    if (auto* button = dynamic_cast<engine::Button*>(box->GetNodeHelper().TryGetVar("Button"))) {
        // Earlier targets go first, so that one tap leads to one call of onBoxBonus.
        button->removeTargets(engine::Button::Event::TouchUpInside);
        // The tag carries the level's id to onBoxBonus, which has nothing else to tell the boxes
        // apart.
        button->setTag(entry.m_ID);
        button->addTarget(
            engine::Button::Event::TouchUpInside, this,
            [this](engine::Node* sender, engine::Button::Event) { onBoxBonus(sender); });
    }
    // When a level is set up again, its former box has to leave the billboard root before the map
    // entry is overwritten; after that UpdateLevelNodes could no longer reach it to hide it.
    if (const auto old = m_kBoxes.find(entry.m_ID); old != m_kBoxes.end()) {
        m_pBillboardRoot->RemoveChild(old->second);
    }
    m_pBillboardRoot->AddChild(box, m_pLevelsNode, nullptr);
    m_kBoxes[entry.m_ID] = box;
}

void KQEventMapLayer::UpdateLevelNodes() {
    KQWorldMapLayerBaseImpl::UpdateLevelNodes();
    const int32_t current = GetCurLevelID();
    for (const auto& [levelId, box] : m_kBoxes) {
        // With current level 5, the box of level 4 is hidden and those of levels 5 and above stay
        // visible.
        box->setVisible(levelId >= current);
    }
}

// Lifts the base position by a fixed rise; the player's avatar in update is placed through this
// method too.
engine::Point KQEventMapLayer::GetAvatarPos(int32_t levelId, int index) {
    return KQWorldMapLayerBaseImpl::GetAvatarPos(levelId, index) + engine::Point{0, kAvatarRise};
}

int32_t KQEventMapLayer::GetMaxLevelID() const {
    const std::shared_ptr<KQLevelLogic> logic = LevelLogic();
    return logic ? logic->GetMaxLevelEventID() : 0;
}

// Gives 0 without event data. CreateLevelNodes, UpdateLevelNodes and update take the current level
// from here, so they agree on it.
int32_t KQEventMapLayer::GetCurLevelID() const {
    const std::shared_ptr<KQEventUserData> player = EventPlayer();
    return player ? player->GetCurrentLevel() : 0;
}

// Moves the player from level 4 to 5, say, and returns 5. Without event data nothing is stored and
// the result is 0.
int32_t KQEventMapLayer::IncreaseCurLevelID() {
    const std::shared_ptr<KQEventUserData> player = EventPlayer();
    if (!player) {
        return 0;
    }
    const int32_t next = player->GetCurrentLevel() + 1;
    player->SetCurrentLevel(next, false);
    return next;
}

// kShowMetas is ordered by level type, so a new type needs its row at the matching place.
LEVEL_NODE_SHOW_META KQEventMapLayer::GetLevelNodeShowMeta(const LEVEL_TABLE_ENTRY& entry) const {
    return ShowMetaOfType(kShowMetas, entry, "KQEventMapLayer");
}

int32_t KQEventMapLayer::GetLevelCount() const {
    const std::shared_ptr<KQLevelLogic> logic = LevelLogic();
    return logic ? logic->GetLevelEventEntryCount() : 0;
}

// Also null when the id is not in the event table, so a caller has to check the result.
const LEVEL_TABLE_ENTRY* KQEventMapLayer::GetLevelEntry(int32_t levelId) const {
    const std::shared_ptr<KQLevelLogic> logic = LevelLogic();
    return logic ? logic->GetLevelEventEntry(levelId) : nullptr;
}

// The list holds pointers to the friends' records, not copies, so it is meant for immediate use
// rather than for keeping.
std::vector<const KQFRIEND_GAME_DATA*> KQEventMapLayer::GetUserScoreDataList() const {
    const std::shared_ptr<KQWeekEventLogicImpl> week = KQRuntimeWeekEvent();
    if (!week) {
        return {};
    }
    const KQWeekEventUserRecords::View records =
        week->GetFriendRecords().GetDataUnderLevel(kFriendLevelLimit);
    return {records.begin(), records.end()};
}

// The level plays no part here: the UI layer decides for all levels at once, and without one no
// level can be played. The check of a single level follows in onSelectLevel.
bool KQEventMapLayer::CanPlayLevel(int32_t) const {
    return m_pEventUILayer && m_pEventUILayer->CanPlayLevel();
}

void KQEventMapLayer::UpdateFriendAvatars() {
    if (const std::shared_ptr<KQEventUserData> player = EventPlayer()) {
        UpdateFriendAvatarsImplementation(*player);
    }
}

// Three gates stand before the click: a sender, a map that may act, and the UI layer's consent.
// The sender's tag is the level id.
void KQEventMapLayer::onSelectLevel(engine::Node* sender) {
    if (!sender || !CanOperate(false) || !CanPlayLevel(sender->tag())) {
        return;
    }
    m_iSelectedLevel = sender->tag();
    OnButtonClick(sender);
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    // The runtime's own check comes after the click and the stored selection, so a level it
    // refuses still reacts to the tap but does not start.
    if (runtime && runtime->CanPlayLevel(m_iSelectedLevel)) {
        KQViewManagerImpl::GetInstance()->TryStartLevel(m_iSelectedLevel);
    }
}

// Previews a box: the false at the end gives the box an OK button in place of sharing and sends no
// reward event.
void KQEventMapLayer::onBoxBonus(engine::Node* sender) {
    if (!sender || !CanOperate(false)) {
        return;
    }
    OnButtonClick(sender);
    const std::shared_ptr<KQLevelLogic> logic = LevelLogic();
    if (const LEVEL_EVENT_TABLE_ENTRY* entry =
            logic ? logic->GetLevelEventEntry(sender->tag()) : nullptr) {
        ShowBoxBonus(*entry, STR("You will Receive:"), false);
    }
}

// Shows the reward box for a level, either as a preview or as a receipt. False means that no box
// appeared, because the reward id has no row or the file gave no box. Parts of the box that the
// file lacks are passed over.
bool KQEventMapLayer::ShowBoxBonus(const LEVEL_EVENT_TABLE_ENTRY& entry,
                                   const std::string& description, bool received) {
    // A box of the score alone (no reward id) still shows what earns it.
    const REWARD_TABLE_ENTRY* reward =
        entry.m_iExtraReward > 0 ? RewardRow(entry.m_iExtraReward) : nullptr;
    // A positive id without a row is an error in the data; an id of 0 or below is not, and goes on
    // with a null reward.
    if (entry.m_iExtraReward > 0 && !reward) {
        QorLog(2, "%s:%d, %s", "ShowBoxBonus", kRewardMissingLine,
               ("reward does not exist " + std::to_string(entry.m_iExtraReward)).c_str());
        return false;
    }
    // Sharing is offered only for a reward really received, and not to a Google Play player on
    // iOS.
    const bool okOnly = KQIsGooglePlayOnIos() || !received;
    // The button's function runs after this method has returned, when the entry may have been
    // replaced by a new table. It therefore captures the id instead of the entry.
    const int32_t levelId = entry.m_ID;
    KQMessageBox* box = KQMessageBox::ShowCustomWithButtonText(
        kBoxRewardsFile, okOnly ? STR("OK") : STR("Share"),
        [okOnly, levelId] {
            if (!okOnly) {
                ShareBox(levelId);
            }
        },
        nullptr);
    if (!box) {
        QorLog(2, "KQEventMapLayer::ShowBoxBonus, no box from %s", kBoxRewardsFile);
        return false;
    }
    KQCCBNodeHelper& helper = box->GetNodeHelper();
    engine::Node* icon = helper.TryGetVar("RewardIcon");
    if (reward && icon) {
        AddRewardIcon(*reward, icon);
    }
    if (helper.VarExists("RewardNum")) {
        // A box that grants only a score gets an empty number rather than whatever text the file
        // holds.
        helper.SetLabelText("RewardNum",
                            reward ? NumberWithThousandSep(reward->m_iTargetCount) : std::string());
    }
    if (helper.VarExists("Score")) {
        // The table is downloaded: the product is taken in 64 bits.
        helper.SetLabelText("Score", NumberStringWithThousandSep(std::to_string(
                                         static_cast<int64_t>(entry.m_iExtraScore) * kScoreUnit)));
    }
    if (helper.VarExists("Desc")) {
        helper.SetLabelText("Desc", description);
    }
    KQSetVisible(helper.TryGetVar("Effect"), false);
    // The event goes out only once the box is there, and only for a receipt with a real reward; a
    // preview or a box of the score alone announces nothing.
    if (received && reward) {
        QorEventManager::GetInstance()->DispatchEvent(KQPopUpRewardEvent(reward));
    }
    return true;
}
