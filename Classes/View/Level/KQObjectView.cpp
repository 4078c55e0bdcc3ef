/*
 * Builds the node tree for one board object and plays its timelines by composed names. Initialize
 * must come first, because the other methods use the object and nodes it stores without checking
 * them. A name is composed from the object's state at the moment of the call, so a delayed
 * timeline keeps the name it was scheduled with.
 */
#include "KQObjectView.h"

#include <cstdio>

#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQCustomActions.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/TimelineManager.h"
#include "engine/text/BitmapFontLabel.h"
#include "libQorSDK/core/internal/QorAssert.h"

// Indexed directly by KQAnimType, so the order must follow the enum's values.
const std::array<const char*, 7> KQANIM_TYPE_NAME = {
    "enter", "idle", "disappear", "disappear_left", "zhayan", "turn", "beichi"};

namespace {

constexpr engine::Color3B kPlainTint = {127, 127, 127};
constexpr float kHolderSide = 128;
// The anchor lies 0.1 x 128 = 12.8 above the holder's bottom and the centre 64 above it, a gap of
// 51.2. Setting the anchor at y = -51.2 therefore puts the centre at 0; change side, anchor and
// position together.
constexpr engine::Point kHolderAnchor = {0.5f, 0.1f};
// Centres the holder on the root while it scales about a point near its bottom.
constexpr engine::Point kHolderPosition = {0, -51.2f};
// Below this a delay starts the timeline at once.
constexpr float kImmediate = 0.001f;

}  // namespace

std::shared_ptr<KQObjectView> KQObjectView::Create() {
    return std::shared_ptr<KQObjectView>(new KQObjectView());
}

KQObjectView::~KQObjectView() {
    // The root is null when the view is destroyed without having been initialised.
    if (m_pRoot) {
        m_pRoot->release();
    }
}

bool KQObjectView::Initialize(KQMapLayer* mapLayer, std::shared_ptr<KQObject> object) {
    m_pMapLayer = mapLayer;
    m_pObject = std::move(object);
    m_pRoot = engine::ColorNode::create(kPlainTint, 255, 0, 0);
    m_pRoot->setAnchor({0.5f, 0.5f});
    // This reference keeps the root alive while it has no parent or is moved between parents.
    m_pRoot->retain();

    m_pAnimNode = CreateCCB(m_pObject->GetType());

    const KQGameConfig& config = kq_GetViewConfig();
    m_pBonusNode = engine::Node::create();
    m_pBonusNode->setPosition({config.GetBonusOffset().x, config.GetBonusOffset().y});
    // The picture and the label are both optional, but the bonus node itself is always made, so
    // SetBonusNodeVisible needs no check.
    if (engine::Sprite* back = engine::Sprite::create("yellow_back.png")) {
        m_pBonusNode->addChild(back, 0);
    }
    m_pBonusLabel = engine::BitmapFontLabel::create("", config.GetBonusFont());
    if (m_pBonusLabel) {
        m_pBonusLabel->setScale(config.GetBonusLabelScale(), config.GetBonusLabelScale());
        m_pBonusLabel->setAnchor({0.5f, 0.5f});
        m_pBonusLabel->setPosition({0, 0});
        m_pBonusNode->addChild(m_pBonusLabel, 1);
    }
    m_pBonusNode->setVisible(false);

    // A delay of 0 takes the direct branch of PlayAnimation, so no action is queued on a node that
    // has no parent yet.
    PlayAnimation(KQANIM_TYPE_ENTER, 0);

    m_pHolder = engine::Node::create();
    m_pHolder->setContentSize({kHolderSide, kHolderSide});
    m_pHolder->setAnchor(kHolderAnchor);
    m_pHolder->setPosition(kHolderPosition);
    engine::Node* inner = engine::Node::create();
    // At (64, 64), the holder's centre, the inner node lets the scene file and the bonus node use
    // the middle of the object as their origin.
    inner->setPosition({kHolderSide / 2, kHolderSide / 2});
    inner->addChild(m_pAnimNode);
    inner->addChild(m_pBonusNode);
    m_pHolder->addChild(inner);
    m_pRoot->addChild(m_pHolder);
    m_pRoot->setScale(CELL_OBJECT_SCALE, CELL_OBJECT_SCALE);
    return true;
}

engine::Node* KQObjectView::CreateCCB(KQOBJECT_TYPE type) {
    return KQCCBCache::LoadCCB(kq_GetViewConfig().GetObjectCcbFile(type));
}

std::string KQObjectView::GetAnimationName(KQAnimType type) const {
    // Angry wins when the object is also a climber: an angry climber in state 2 idles with
    // "angry_idle2".
    const char* prefix = m_pObject->IsAngry() ? "angry_" : m_pObject->IsClimber() ? "climber_" : "";
    return prefix + std::string(KQANIM_TYPE_NAME[type]) + std::to_string(m_pObject->GetState());
}

float KQObjectView::PlayAnimation(KQAnimType type, float delay) {
    const std::string name = GetAnimationName(type);
    const float length = GetCCBAnimationLength(m_pAnimNode, name);
    if (delay < kImmediate) {
        PlayCCBAnimation(m_pAnimNode, name, 0);
    } else {
        // Drops an earlier delayed start, which would otherwise cut into this timeline. With a
        // delay of 0.2 and a length of 0.5 the method returns 0.7.
        m_pAnimNode->stopAllActions();
        m_pAnimNode->runAction(engine::Sequence::create(
            {engine::Delay::create(delay), KQPlayCCBAnimation::create(m_pAnimNode, name)}));
    }
    return delay + length;
}

bool KQObjectView::hasCCBAnimation(const std::string& name) const {
    engine::TimelineManager* timelines = GetTimelineManager(m_pAnimNode);
    QOR_REQUIRE(timelines != nullptr, "Not ccb node!");
    return timelines->has(name);
}

void KQObjectView::SetBonusNodeVisible(bool visible) {
    m_pBonusNode->setVisible(visible);
}
