/*
 * Holds what the goal groups share: conversion between the goal back layer and the board, the
 * clamp counter, member binding, and small label and particle effects. A subclass binds its clamp
 * members by name and calls ResetClamps to start over; from then on SetClampCount refuses a
 * smaller number. The clamp members may stay unbound, in which case the helpers that use them do
 * nothing or return a default point.
 */
#include "Classes/View/Level/KQTargetLayer.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Level/KQActionComposer.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/particles/ParticleSystem.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kClampCountZOrder = 2000;
constexpr float kBumpUp = 0.05f;
constexpr float kBumpDown = 0.1f;

const engine::Point kDefaultLabelOffset{45, -35};
constexpr const char* kDefaultCountFont = "ui/number/redcount.fnt";
constexpr const char* kDefaultDoneFont = "ui/number/greencount.fnt";
const engine::Color3B kWhite{255, 255, 255};

}  // namespace

// Static, so the groups share one style: a value set for one of them holds for the others too,
// until ResetSharedStyle restores the defaults.
engine::Point KQTargetLayer::TargetGroupBase::s_kLabelOffset = kDefaultLabelOffset;
std::string KQTargetLayer::TargetGroupBase::s_strCountFont = kDefaultCountFont;
engine::Color3B KQTargetLayer::TargetGroupBase::s_kCountColor = kWhite;
std::string KQTargetLayer::TargetGroupBase::s_strDoneFont = kDefaultDoneFont;
engine::Color3B KQTargetLayer::TargetGroupBase::s_kDoneColor = kWhite;

void KQTargetLayer::TargetGroupBase::ResetSharedStyle() {
    s_kLabelOffset = kDefaultLabelOffset;
    s_strCountFont = kDefaultCountFont;
    s_kCountColor = kWhite;
    s_strDoneFont = kDefaultDoneFont;
    s_kDoneColor = kWhite;
}

engine::Point KQTargetLayer::TargetGroupBase::ConvertToMapSpace(engine::Point point) {
    KQMapLayer* map = KQTargetLayer::GetMapLayer();
    // A missing map or board is fatal, while a missing back layer only gives a default point.
    QOR_REQUIRE(map && map->GetBoardNode(), "map layer is null!");
    engine::Node* back = GetBackLayer();
    return back ? map->GetBoardNode()->toLocal(back->toWorld(point)) : engine::Point{};
}

engine::Point KQTargetLayer::TargetGroupBase::ConvertFromMapSpace(engine::Point point) {
    KQMapLayer* map = KQTargetLayer::GetMapLayer();
    QOR_REQUIRE(map && map->GetBoardNode(), "map layer is null!");
    engine::Node* back = GetBackLayer();
    // The reverse path of ConvertToMapSpace: board to world, then world to back layer.
    return back ? back->toLocal(map->GetBoardNode()->toWorld(point)) : engine::Point{};
}

bool KQTargetLayer::TargetGroupBase::onAssignCCBMemberVariable(engine::Object*, const std::string&,
                                                               engine::Node*) {
    return false;
}

engine::TimelineCallback KQTargetLayer::TargetGroupBase::onResolveCCBCCCallFuncSelector(
    engine::Object*, const std::string&) {
    return {};
}

void KQTargetLayer::TargetGroupBase::ShowClampTop(bool visible) {
    if (m_pClampTop) {
        m_pClampTop->setVisible(visible);
    }
}

engine::Point KQTargetLayer::TargetGroupBase::GetClampTopPoint() const {
    return m_pClampTop ? m_pClampTop->position() : engine::Point{};
}

void KQTargetLayer::TargetGroupBase::SetClampCount(int count) {
    if (!m_pClampCount) {
        return;
    }
    // The label's text is the only store of the count, and atoi reads an empty text as 0. With "5"
    // shown, 3 is logged and dropped, while 5 and 7 are both written and bumped.
    if (count < std::atoi(m_pClampCount->getString().c_str())) {
        QorLog(1, "%s:%d, %s", "SetClampCount", __LINE__, "decrease clamp count!");
        return;
    }
    m_pClampCount->setString(std::to_string(count));
    // A bump still running is stopped first, so that two sequences do not drive the scale at once.
    // The new one ends at the fixed scale 1, wherever the old one was cut off.
    m_pClampCount->stopAllActions();
    m_pClampCount->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kBumpUp, KQVersionConfig::Config().m_fCountBumpScale),
         engine::ScaleTo::create(kBumpDown, 1)}));
}

void KQTargetLayer::TargetGroupBase::ResetClampCount() {
    if (m_pClampCount) {
        // Writes the text directly, because SetClampCount would refuse the drop to 0.
        m_pClampCount->setString("0");
    }
}

bool KQTargetLayer::TargetGroupBase::FromDisplay(engine::Object* target) const {
    return target == m_pDisplay;
}

KQLabel* KQTargetLayer::TargetGroupBase::BindLabel(const std::string& name, engine::Node* node) {
    return KQLabel::CreateMember(m_pDisplay, node, name);
}

bool KQTargetLayer::TargetGroupBase::BindClampMembers(const std::string& name, engine::Node* node,
                                                      const char* top, const char* count,
                                                      const char* hit) {
    // The caller passes the three names, so each group can use its own prefix. False means the
    // name is none of them and no member was changed.
    if (name == top) {
        m_pClampTop = engine::Rc<engine::Node>(node);
    } else if (name == count) {
        m_pClampCount = BindLabel(name, node);
    } else if (name == hit) {
        m_pHit = engine::Rc<engine::Node>(node);
    } else {
        return false;
    }
    return true;
}

void KQTargetLayer::TargetGroupBase::ResetClamps() {
    ShowClampTop(false);
    ResetClampCount();
    if (m_pClampCount) {
        m_pClampCount->setZOrder(kClampCountZOrder);
    }
}

void KQTargetLayer::TargetGroupBase::BumpCountLabel(engine::Node* label, engine::Size restScale,
                                                    engine::Size labelScale) {
    if (!label) {
        return;
    }
    const engine::Point at = label->position();
    KQActionComposer composer;
    composer.SetOriginScale(restScale.width, restScale.height);
    // Each factor multiplies the label scale: at 0.5 the steps aim at 0.3, 0.9 and finally 0.5, so
    // the last one ends on the label scale itself.
    for (const auto& [seconds, factor] : {std::pair{0.01f, 0.6f}, {0.02f, 1.8f}, {0.1f, 1.0f}}) {
        composer.AddScaleAtAction(seconds, at, at, factor * labelScale.width,
                                  factor * labelScale.height);
    }
    composer.Apply(label, true);
}

void KQTargetLayer::TargetGroupBase::AddParticle(const char* file, engine::Node* parent,
                                                 engine::Point point, int z) {
    // Tested before loading, so no particle is made that would have nowhere to go.
    if (!parent) {
        return;
    }
    if (engine::ParticleSystem* particle =
            KQParticleMan::LoadParticle(file, nullptr, point, true)) {
        parent->addChild(particle, z);
    }
}
