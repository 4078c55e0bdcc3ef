/*
 * Connects the background scene to a drawing strategy that is chosen once, when the layer is
 * constructed. Member binding, level starts and frame steps are forwarded to that strategy, while
 * the layer itself handles the boss decoration, the dimming mask and the tilt reading. AfterCreate
 * must run before the mask can be used.
 */
#include "KQBackgroundLayer.h"

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Level/KQReplacableImageBG.h"
#include "Classes/View/Level/KQSkyAndTreeBG.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/app/Director.h"
#include "engine/nodes/ColorLayer.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr int kBossGameType = 2;
constexpr float kMaskFade = 0.2f;
constexpr std::uint8_t kMaskOpacity = 150;

// One reading shared by all layers, so it outlives any single background and is a default point
// until the first tilt arrives.
engine::Point& Tilt() {
    static engine::Point reading;
    return reading;
}

std::unique_ptr<KQBGLayerBase> MakeStrategy(KQBackgroundLayer* owner) {
    if (KQVersionConfig::Config().m_bPerLevelBackground) {
        return std::make_unique<KQReplacableImageBG>(owner);
    }
    return std::make_unique<KQSkyAndTreeBG>(owner);
}

}  // namespace

// The strategy receives a layer that is still under construction, so its constructor should do no
// more than keep the pointer.
KQBackgroundLayer::KQBackgroundLayer() : m_pStrategy(MakeStrategy(this)) {}

bool KQBackgroundLayer::bindMember(engine::Object* target, const std::string& name,
                                   engine::Node* node) {
    // The base class sees every member and its answer is ignored; the strategy then has priority
    // over the boss node.
    KQCCBDialog::bindMember(target, name, node);
    if (m_pStrategy && m_pStrategy->onAssignCCBMemberVariable(target, name, node)) {
        return true;
    }
    if (target == this && name == "m_pBossNode") {
        m_pBossNode = node;
        return true;
    }
    return false;
}

void KQBackgroundLayer::AfterCreate() {
    QOR_REQUIRE(m_pStrategy != nullptr, "BGLayer must be valid here!");
    const engine::Size screen = engine::Director::shared().windowSize();
    m_pMask = engine::ColorLayer::create({0, 0, 50}, 0, screen.width, screen.height);
    m_pMask->setVisible(false);
    addChild(m_pMask, 1);
    setAccelerometerEnabled(true);
    enableUpdate(1);
}

void KQBackgroundLayer::OnLoad() {
    setVisible(true);
}

void KQBackgroundLayer::onAcceleration(float x, float y, float) {
    Tilt() = {x, y};
}

engine::Point KQBackgroundLayer::GetAcceleration() {
    return Tilt();
}

void KQBackgroundLayer::update(float seconds) {
    m_pStrategy->update(seconds);
}

bool KQBackgroundLayer::OnStartLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    m_pLevel = level;
    // The strategy's result is not passed on, so a background that cannot be shown does not stop
    // the level.
    m_pStrategy->OnStartLevel(level);
    if (m_pBossNode) {
        m_pBossNode->setVisible(level && level->GetLevelData().m_iGameType == kBossGameType);
    }
    return true;
}

void KQBackgroundLayer::MaskBackground(bool on) {
    if (!m_pMask) {
        return;
    }
    // Without this, a fade-out still running would reach its Hide and make a mask that was just
    // switched on vanish.
    m_pMask->stopAllActions();
    if (on) {
        m_pMask->setVisible(true);
        m_pMask->runAction(engine::FadeTo::create(kMaskFade, kMaskOpacity));
    } else {
        m_pMask->runAction(engine::Sequence::create(
            {engine::FadeTo::create(kMaskFade, 0), engine::Hide::create()}));
    }
}
