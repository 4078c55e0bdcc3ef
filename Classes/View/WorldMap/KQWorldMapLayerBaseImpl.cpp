/*
 * Scrolls the level map vertically and turns touches into drags, flings, avatar taps and level
 * starts. Nodes arrive through bindMember, and AfterCreate checks and rearranges them; it has to
 * finish before Update or the touch handlers run, because those use the nodes without testing
 * them. A drag is followed by touch id: each move shifts the back layer through MoveContent and
 * leaves a velocity, which Update spends once the finger is up before springing the content back
 * from past an end. CanOperate(false) gates the frame step, the start of a touch and the buttons,
 * so a blocked map neither scrolls nor starts levels.
 */
#include "Classes/View/WorldMap/KQWorldMapLayerBaseImpl.h"

#include <cmath>
#include <utility>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQLevelIdTrackingEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Runtime/Core/KQAutoTest.h"
#include "Classes/View/Dialogs/KQProfileLayer.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/BillboardNodeRoot.h"
#include "Classes/View/Level/KQCustomActions.h"
#include "Classes/View/Level/KQProjectNode.h"
#include "Classes/View/Scenes/GameScene.h"
#include "Classes/View/WorldMap/KQSwitchSceneHintLayer.h"
#include "engine/BoxedString.h"
#include "engine/Rc.h"
#include "engine/app/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/ImageMenuItem.h"
#include "engine/widgets/Menu.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Share of the speed lost per second of fling. A step of 0.02 s takes 3 percent, so 600 units per
// second becomes 582.
constexpr float kFlingDecay = 1.5f;
constexpr float kRestVelocity = 0.001f;
// World units per second at which content past an end returns, so a frame of 0.02 s brings it back
// by up to 20 units.
constexpr float kSpringSpeed = 1000;
constexpr float kRubberBand = 0.9f;
constexpr float kReleaseBoost = 1.5f;
// Shortest clock span that yields a velocity. m_fClock advances once per Update, so two moves
// within one frame are zero seconds apart and would divide by zero.
constexpr float kMinMoveTime = 1e-6f;
constexpr int kLevelChosenTracking = 10015;

float VisibleBottom() {
    return engine::Director::shared().visibleOrigin().y;
}

float VisibleTop() {
    return VisibleBottom() + engine::Director::shared().visibleSize().height;
}

float Distance(engine::Point a, engine::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// The overscroll starts unscaled here; AfterCreate replaces it with the scaled value unless map
// scaling is switched off. The selector names have to match those used in the scene file.
KQWorldMapLayerBaseImpl::KQWorldMapLayerBaseImpl()
    : m_fOverscroll(KQVersionConfig::Config().m_fMapOverscroll) {
    SetMenuSelector("onSelectLevel", &KQWorldMapLayerBaseImpl::onSelectLevel);
    SetControlSelector("onBonusReward", &KQWorldMapLayerBaseImpl::onBonusReward);
    SetControlSelector("onPreviousScene", &KQWorldMapLayerBaseImpl::onPreviousScene);
    SetControlSelector("onNextScene", &KQWorldMapLayerBaseImpl::onNextScene);
}

bool KQWorldMapLayerBaseImpl::init() {
    return KQCCBDialog::init();
}

// The base class sees each binding first, and its answer is ignored. The result tells whether this
// class took the name, so a subclass can try its own members after a false.
bool KQWorldMapLayerBaseImpl::bindMember(engine::Object* target, const std::string& name,
                                         engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this || name.empty()) {
        return false;
    }
    std::string member = name;
    // A leading '#' marks a node that is to stand upright as a billboard. It is only queued here,
    // since the billboard root doesn't exist until AfterCreate, and the rest of the name is still
    // matched: "#m_pLineNode" both queues the node and fills m_pLineNode.
    if (member.front() == '#') {
        m_kBillboardNodes.push_back(node);
        member.erase(0, 1);
    }
    const std::pair<const char*, engine::Node**> slots[] = {
        {"m_pBackLayer", &m_pBackLayer},
        {"m_pImageNode", &m_pImageNode},
        {"m_pLineNode", &m_pLineNode},
        {"m_pBackgroundNode", &m_pBackgroundNode},
        {"m_pForegroundNode1", &m_pForegroundNode1},
        {"m_pForegroundNode2", &m_pForegroundNode2},
        {"m_pForegroundNode3", &m_pForegroundNode3},
        {"m_pMidgroundNode", &m_pMidgroundNode},
        {"m_pLevelsNode", &m_pLevelsNode},
    };
    for (const auto& [slotName, slot] : slots) {
        if (member == slotName) {
            *slot = node;
            return true;
        }
    }
    // The next two members need a concrete type. A node of another type leaves the pointer null
    // though the name counts as taken, and AfterCreate then reports it.
    if (member == "m_pProjNode") {
        m_pProjNode = dynamic_cast<KQProjectNode*>(node);
        return true;
    }
    if (member == "m_pMenu") {
        m_pMenu = dynamic_cast<engine::Menu*>(node);
        return true;
    }
    return false;
}

// The order matters: members are checked before use, the billboard root is made before anything
// moves into it, and the avatar comes after both because CreateAvatar needs the root and the
// levels node.
void KQWorldMapLayerBaseImpl::AfterCreate() {
    if (!m_pBackLayer || !m_pImageNode || !m_pMenu || !m_pProjNode || !m_pLevelsNode) {
        QOR_FATAL("miss control");
    }
    setTouchEnabled(true);
    const KQVersionConfig& config = KQVersionConfig::Config();
    // The map is laid out for a width of 320. On a visible width of 640 the scale is 2, a picture
    // of 320 by 1000 gives a back layer of 640 by 2000, and an overscroll of 70 becomes 140. The
    // back layer gets the multiplied size because contentSize doesn't include the picture's scale,
    // and the scroll limits are taken from the back layer.
    if (!config.m_bNoMapScaling) {
        const float scale = engine::Director::shared().visibleSize().width / 320;
        m_pImageNode->setScale(scale);
        const engine::Size size = m_pImageNode->contentSize();
        m_pBackLayer->setContentSize({size.width * scale, size.height * scale});
        m_fOverscroll = config.m_fMapOverscroll * scale;
    }
    m_pBillboardRoot = BillboardNodeRoot::create();
    addChild(m_pBillboardRoot);
    m_pProjNode->GetProjector().m_fAngle = config.m_fProjectionFactor;
    m_pProjNode->GetProjector().m_bDirty = true;

    // The reference keeps the menu alive between leaving its old parent and joining the billboard
    // root; the loop below does the same for each queued node.
    const engine::Rc<engine::Node> menu(m_pMenu);
    m_pMenu->removeFromParent(false);
    m_pBillboardRoot->addChild(m_pMenu);
    for (engine::Node* node : m_kBillboardNodes) {
        const engine::Rc<engine::Node> held(node);
        // The former parent is read before removal, as the billboard root needs it to place the
        // node. A node without a parent stays out of the root.
        engine::Node* former = node->parent();
        if (!former) {
            continue;
        }
        node->removeFromParent(false);
        m_pBillboardRoot->AddChild(node, former, nullptr);
    }

    m_pAvatar = CreateAvatar();
    // CreateAvatar gives the friends' z order, so the player's own avatar is raised here to draw
    // above them.
    m_pAvatar->setZOrder(kAvatarZ);
    if (auto* photo =
            dynamic_cast<engine::Sprite*>(m_pAvatar->GetNodeHelper().TryGetVar("Photo"))) {
        photo->setVisible(true);
        SetSpriteTexture(photo, TryLoadPngOrJpg(kDefaultPhoto));
    }
    if (m_pForegroundNode1) {
        m_pForegroundNode1->setZOrder(3000);
    }
    if (m_pForegroundNode2) {
        m_pForegroundNode2->setZOrder(3001);
    }
    if (m_pForegroundNode3) {
        m_pForegroundNode3->setZOrder(2999);
    }
}

void KQWorldMapLayerBaseImpl::registerTouch() {
    addTouchHandler(kTouchPriority, false);
}

// Billboards are refreshed right before drawing, so they match the scroll and projection of this
// very frame.
void KQWorldMapLayerBaseImpl::visit(engine::Renderer& renderer) {
    if (m_pBillboardRoot && m_pProjNode) {
        m_pBillboardRoot->Update(m_pProjNode);
    }
    KQCCBDialog::visit(renderer);
}

// Plays the map by itself: passes the current level if the test allows it, then presses the item
// of the resulting level. The bound is checked before the increase, so with a maximum of 100 a
// current level of 98 can still become 99, while 99 stops here.
void KQWorldMapLayerBaseImpl::AutoTest() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQAutoTest> autoTest = runtime ? runtime->GetAutoTest() : nullptr;
    if (!CanOperate(false) || !autoTest || !autoTest->CanStartLevel()) {
        return;
    }
    int32_t level = GetCurLevelID();
    if (level < GetMaxLevelID() - 1) {
        if (autoTest->CanPassCurrentLevel()) {
            level = IncreaseCurLevelID();
        }
        if (engine::ImageMenuItem* item = GetLevelNode(level)) {
            onSelectLevel(item);
            autoTest->StartLevel();
        }
    }
}

void KQWorldMapLayerBaseImpl::Hide() {
    setVisible(false);
    SetCanOperate(false);
}

void KQWorldMapLayerBaseImpl::Show() {
    setVisible(true);
    SetCanOperate(true);
    UpdateFriendAvatars();
}

// Callbacks run in the order they were added, at most one per Update, and only while the map is
// operable and no scene-file animation runs on it.
void KQWorldMapLayerBaseImpl::AddDelayCallback(std::function<void()> callback) {
    m_kDelayCallbacks.push_back(std::move(callback));
}

float KQWorldMapLayerBaseImpl::ContentBottom() const {
    return m_pBackLayer->toWorld({0, 0}).y;
}

float KQWorldMapLayerBaseImpl::ContentTop() const {
    const engine::Size size = m_pBackLayer->contentSize();
    return m_pBackLayer->toWorld({size.width, size.height}).y;
}

// The delta is converted as the difference of two points, so the parent's offset cancels and only
// its scale and rotation count. Under a parent scaled by 2, a world delta of 10 changes the
// position by 5.
void KQWorldMapLayerBaseImpl::MoveContent(engine::Point worldDelta) {
    engine::Node* parent = m_pBackLayer->parent();
    const engine::Point world = m_pBackLayer->toWorld({0, 0});
    const engine::Point from = parent ? parent->toLocal(world) : world;
    const engine::Point to = parent ? parent->toLocal(world + worldDelta) : world + worldDelta;
    m_pBackLayer->setPosition(m_pBackLayer->position() + (to - from));
}

// The id alone isn't enough: onTouchEnded can leave it set when the map is blocked, and then the
// dispatcher no longer knows the touch.
bool KQWorldMapLayerBaseImpl::IsDragging() const {
    return m_iTouchId >= 0 && engine::TouchDispatcher::shared().touchFor(m_iTouchId) != nullptr;
}

void KQWorldMapLayerBaseImpl::Update(float dt) {
    // The clock runs before the early returns, so the times that onTouchMoved measures stay right
    // while an animation plays or the map is blocked.
    m_fClock += dt;
    if (GetRunningCCBAnimation(this) != nullptr) {
        return;
    }
    const bool canOperate = CanOperate(false);
    m_pMenu->setEnabled(canOperate);
    if (!canOperate) {
        return;
    }
    if (!m_kDelayCallbacks.empty()) {
        // Taken off first: the callback may queue another.
        std::function<void()> callback = std::move(m_kDelayCallbacks.front());
        m_kDelayCallbacks.pop_front();
        callback();
    }
    if (!IsDragging()) {
        if (std::fabs(m_kVelocity.x) > kRestVelocity || std::fabs(m_kVelocity.y) > kRestVelocity) {
            MoveContent(m_kVelocity * dt);
            const float speed = std::hypot(m_kVelocity.x, m_kVelocity.y);
            const engine::Point unit = speed > 0 ? m_kVelocity * (1 / speed) : engine::Point{1, 0};
            engine::Point next = m_kVelocity - unit * (dt * speed * kFlingDecay);
            // A step longer than two thirds of a second would take more than the whole speed; the
            // component is then stopped instead of turned round.
            if (next.x * m_kVelocity.x < 0) {
                next.x = 0;
            }
            if (next.y * m_kVelocity.y < 0) {
                next.y = 0;
            }
            m_kVelocity = next;
        }
        // The hard limit comes before the spring, so a fast fling can't leave the overscroll range
        // even for one frame.
        ClipPosition(m_fOverscroll);
        const float bottom = ContentBottom();
        const float top = ContentTop();
        float step = dt * kSpringSpeed;
        // The last step is cut to the remaining gap: 12 units away with a step of 20, the content
        // moves 12, lands exactly on the edge and loses its vertical speed.
        if (bottom > VisibleBottom()) {
            if (step > bottom - VisibleBottom()) {
                step = bottom - VisibleBottom();
                m_kVelocity.y = 0;
            }
            MoveContent({0, -step});
        }
        if (top < VisibleTop()) {
            if (step > VisibleTop() - top) {
                step = VisibleTop() - top;
                m_kVelocity.y = 0;
            }
            MoveContent({0, step});
        }
        UpdateLayerPos();
    }
    UpdateFriendAvatars();
}

// With the visible bottom at 0 and a limit of 70, a content bottom at 100 is moved down by 30. The
// top is read after that move, so its correction has the last word. A correction also ends the
// vertical fling.
void KQWorldMapLayerBaseImpl::ClipPosition(float limit) {
    const float bottom = ContentBottom();
    if (bottom > VisibleBottom() + limit) {
        MoveContent({0, VisibleBottom() + limit - bottom});
        m_kVelocity.y = 0;
    }
    const float top = ContentTop();
    if (top < VisibleTop() - limit) {
        MoveContent({0, (VisibleTop() - top) - limit});
        m_kVelocity.y = 0;
    }
    UpdateLayerPos();
}

void KQWorldMapLayerBaseImpl::SetCenterY(float y) {
    const engine::Size visible = engine::Director::shared().visibleSize();
    const engine::Point origin = engine::Director::shared().visibleOrigin();
    const engine::Point centre{origin.x + visible.width / 2, origin.y + visible.height / 2};
    const float shown = m_pImageNode->toLocal(centre).y;
    // The gap is in picture units and the picture's scale turns it into a move. At scale 2, with
    // 300 at the centre and 200 wanted, the content rises by 200. Near an end the clip wins, and y
    // stays off centre.
    MoveContent({0, (shown - y) * m_pImageNode->scaleY()});
    ClipPosition(0);
}

void KQWorldMapLayerBaseImpl::ClearTouches() {
    m_iTouchId = -1;
}

bool KQWorldMapLayerBaseImpl::onTouchBegan(engine::Touch* touch) {
    if (!CanOperate(false) || !isVisible()) {
        return false;
    }
    // The newest touch takes over the drag; moves of an earlier finger are ignored from here on
    // because their id differs.
    m_iTouchId = touch->id();
    m_fLastMoveTime = m_fClock;
    return true;
}

// Cancelling takes the touch from menus and buttons, so a drag doesn't press a level. This layer
// is cancelled too, and m_bStealingTouch makes onTouchCancelled keep the id meanwhile. Claiming
// the touch again lets further moves arrive here.
void KQWorldMapLayerBaseImpl::CancelAndStoleTouch(engine::Touch* touch) {
    engine::TouchDispatcher& dispatcher = engine::TouchDispatcher::shared();
    const engine::Rc<engine::Touch> held(touch);
    m_bStealingTouch = true;
    dispatcher.cancel({touch});
    m_bStealingTouch = false;
    if (engine::TouchEntry* entry = dispatcher.entryFor(this)) {
        entry->claim(touch);
    }
}

void KQWorldMapLayerBaseImpl::onTouchMoved(engine::Touch* touch) {
    if (!CanOperate(false) || touch->id() != m_iTouchId) {
        return;
    }
    if (Distance(touch->location(), touch->startLocation()) > kDragDistance) {
        CancelAndStoleTouch(touch);
    }
    engine::Point delta =
        m_pBackLayer->toLocal(touch->location()) - m_pBackLayer->toLocal(touch->previousLocation());
    // The map scrolls only vertically.
    delta.x = 0;
    const float bottom = ContentBottom();
    const float top = ContentTop();
    // Past an end the finger pulls against growing resistance. With an overscroll of 70 and the
    // content 35 past, a move counts (1 - 0.5) * 0.9 = 0.45 of its length; at the limit it counts
    // nothing. Moves back towards the map keep their full length.
    if (bottom > VisibleBottom() && delta.y > 0) {
        delta.y *= (1 - (bottom - VisibleBottom()) / m_fOverscroll) * kRubberBand;
    }
    if (top < VisibleTop() && delta.y < 0) {
        delta.y *= (1 - (VisibleTop() - top) / m_fOverscroll) * kRubberBand;
    }
    // 12 units in 0.02 s give 600 per second. Without a measurable time span the velocity of the
    // previous move stays.
    if (m_fClock - m_fLastMoveTime >= kMinMoveTime) {
        m_kVelocity = delta * (1 / (m_fClock - m_fLastMoveTime));
    }
    MoveContent(m_pBackLayer->toWorld(delta) - m_pBackLayer->toWorld({0, 0}));
    ClipPosition(m_fOverscroll);
    m_fLastMoveTime = m_fClock;
}

void KQWorldMapLayerBaseImpl::onTouchCancelled(engine::Touch* touch) {
    if (!m_bStealingTouch && touch->id() == m_iTouchId) {
        m_iTouchId = -1;
    }
}

void KQWorldMapLayerBaseImpl::StopSwitchSceneHint() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQAnimation> animation = runtime ? runtime->GetAnimation() : nullptr;
    if (KQSwitchSceneHintLayer* hint = animation ? animation->GetSwitchSceneHintLayer() : nullptr) {
        hint->stopAnimation();
    }
}

void KQWorldMapLayerBaseImpl::onTouchEnded(engine::Touch* touch) {
    if (touch->id() != m_iTouchId) {
        return;
    }
    StopSwitchSceneHint();
    if (m_bStealingTouch) {
        return;
    }
    // Less than kDragDistance from the start counts as a tap; the check uses the end point, not
    // the path travelled.
    if (Distance(touch->location(), touch->startLocation()) < kDragDistance) {
        if (!CanOperate(false)) {
            // The id stays until the next touch; the touch itself is gone after this call.
            return;
        }
        HandleTap(touch->location());
    }
    m_iTouchId = -1;
    m_kVelocity.y *= kReleaseBoost;
}

namespace {

// The avatar's photo sprite when the world point lies strictly inside it.
engine::Sprite* TouchedPhoto(KQCCBAnimNode* avatar, engine::Point world) {
    auto* photo = dynamic_cast<engine::Sprite*>(avatar->GetNodeHelper().TryGetVar("Photo"));
    if (!photo) {
        return nullptr;
    }
    const engine::Point local = photo->toLocal(world);
    const engine::Size size = photo->contentSize();
    const bool inside = local.x > 0 && local.y > 0 && local.x < size.width && local.y < size.height;
    return inside ? photo : nullptr;
}

}  // namespace

// Tests just the front avatar of each list, which stands for its group while folded, and goes
// through the levels in ascending order.
int32_t KQWorldMapLayerBaseImpl::FindTouchedGroup(engine::Point world) const {
    for (const auto& [level, avatars] : m_kLevelAvatars) {
        if (!avatars.empty() && TouchedPhoto(avatars.front(), world)) {
            return level;
        }
    }
    return 0;
}

void KQWorldMapLayerBaseImpl::HandleTap(engine::Point world) {
    const int32_t group = FindTouchedGroup(world);
    // A folded group of two or more opens first; on an open group the tap falls through to the
    // single photos below.
    if (group != 0 && group != m_iExpandedLevel && m_kLevelAvatars[group].size() >= 2) {
        ExpandLevel(group);
        return;
    }
    for (const auto& [level, avatars] : m_kLevelAvatars) {
        for (KQCCBAnimNode* avatar : avatars) {
            // Avatars hidden by UpdateFriendAvatarsImplementation can't be tapped. The user id was
            // put on the photo by UpdateAvatars, and the player's own avatar is left to the check
            // after the loop.
            engine::Sprite* photo = avatar->isVisible() ? TouchedPhoto(avatar, world) : nullptr;
            auto* user = photo ? dynamic_cast<engine::BoxedString*>(photo->userObject()) : nullptr;
            if (user && avatar != m_pAvatar) {
                KQProfileLayer::Show(user->text(), parent());
                return;
            }
        }
    }
    if (TouchedPhoto(m_pAvatar, world)) {
        KQProfileLayer::Show("", parent());
        return;
    }
    UnExpandLevel();
}

// Any open group folds first. Avatars then stand in two columns around the group's base: four of
// them go to (-20, 0), (20, 0), (-20, 40) and (20, 40).
void KQWorldMapLayerBaseImpl::ExpandLevel(int32_t levelId) {
    UnExpandLevel();
    m_iExpandedLevel = levelId;
    const std::vector<KQCCBAnimNode*>& avatars = GetAvatarsAt(levelId);
    if (avatars.size() < 2) {
        UnExpandLevel();
        return;
    }
    const engine::Point base = GetAvatarPos(levelId, 0);
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        const float column = i % 2 == 0 ? -20.0f : 20.0f;
        const float row = static_cast<float>(i / 2) * 40;
        // The fold just started may still be moving these same avatars, and both moves would pull
        // at once.
        avatars[i]->stopAllActions();
        avatars[i]->runAction(KQMoveBillboard::create(0.1f, m_pBillboardRoot->GetNode(avatars[i]),
                                                      base + engine::Point{column, row}));
    }
}

// Sends each avatar back to its step in the folded pile. With no group open it only sets the index
// to -1 again.
void KQWorldMapLayerBaseImpl::UnExpandLevel() {
    if (m_iExpandedLevel != -1) {
        const std::vector<KQCCBAnimNode*>& avatars = GetAvatarsAt(m_iExpandedLevel);
        for (std::size_t i = 0; i < avatars.size(); ++i) {
            avatars[i]->runAction(
                KQMoveBillboard::create(0.1f, m_pBillboardRoot->GetNode(avatars[i]),
                                        GetAvatarPos(m_iExpandedLevel, static_cast<int>(i))));
        }
    }
    m_iExpandedLevel = -1;
}

void KQWorldMapLayerBaseImpl::onSelectLevel(engine::Node* sender) {
    // The sender's tag is the level id, set by SetupLevelNode.
    if (!sender || !CanOperate(false) || !CanPlayLevel(sender->tag())) {
        return;
    }
    // Recorded before the runtime is asked, so GetSelectedLevel also reports a level that was
    // refused.
    m_iSelectedLevel = sender->tag();
    OnButtonClick(sender);
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    if (runtime && runtime->CanPlayLevel(m_iSelectedLevel)) {
        StopSwitchSceneHint();
        KQViewManagerImpl::GetInstance()->TryStartLevel(m_iSelectedLevel);
        QorEventManager::GetInstance()->DispatchEvent(
            KQLevelIdTrackingEvent(kLevelChosenTracking, m_iSelectedLevel));
    }
}

void KQWorldMapLayerBaseImpl::onNextScene(engine::Node* sender) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    if (!CanOperate(false) || !runtime) {
        return;
    }
    OnButtonClick(sender);
    int32_t next = GameScene::getInvalidLevelId();
    // The switch happens only when the runtime finds a following scene and fills in its id;
    // otherwise the click has no further effect.
    if (runtime->GetNextSceneId(GetSceneId(), next)) {
        KQViewManagerImpl::GetInstance()->SwitchLoadingScene(LOADING_NEXT_SCENE, next);
    }
}

void KQWorldMapLayerBaseImpl::onPreviousScene(engine::Node* sender) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    if (!CanOperate(false) || !runtime) {
        return;
    }
    OnButtonClick(sender);
    int32_t previous = 0;
    if (runtime->GetPreviousSceneId(GetSceneId(), previous)) {
        KQViewManagerImpl::GetInstance()->SwitchLoadingScene(LOADING_PREVIOUS_SCENE, previous);
    }
}
