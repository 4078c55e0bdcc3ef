/*
 * Adds to the boss gauge a second one for the moves left, and shows the boss's strength as a count
 * instead of a percentage. Boss progress runs through the inherited update, whose label text is
 * then overwritten. Moves arrive by two routes: one update reads the current level, the other
 * shows the count it is given. Both set the hero's timer first and bump the label only when its
 * text changes.
 */
#include "ProgressGroupBossFight.h"

#include <algorithm>
#include <functional>
#include <string>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "engine/actions/Call.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/ProgressNode.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr float kHeroBump = 1.5f;

// The hero label scales up, shows the text the function gives then, and scales back.
void BumpHeroLabel(KQLabel* label, std::function<std::string()> text) {
    // The text function is called when the first scaling ends, 0.05 s after the start, so the swap
    // falls at the peak and can pick up a newer value than the one that set off the bump.
    label->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.05f, kHeroBump),
         engine::Call::create([label, text = std::move(text)] { label->setString(text()); }),
         engine::ScaleTo::create(0.3f, 1)}));
}

}  // namespace

ProgressGroupBossFight::~ProgressGroupBossFight() = default;

bool ProgressGroupBossFight::onAssignCCBMemberVariable(engine::Object* target,
                                                       const std::string& name,
                                                       engine::Node* node) {
    if (ProgressGroupBossBar::onAssignCCBMemberVariable(target, name, node)) {
        return true;
    }
    if (!FromDisplay(target)) {
        return false;
    }
    if (name == "m_pHeroMoveLabel") {
        m_pHeroMoveLabel = BindLabel(name, node);
    } else if (name == "m_pStarProgressSpriteHero") {
        m_pStarProgressSpriteHero = engine::Rc<engine::Sprite>(dynamic_cast<engine::Sprite*>(node));
    } else {
        return false;
    }
    return true;
}

void ProgressGroupBossFight::AfterCreate() {
    // Must come first, because it creates the boss timer that is reversed below.
    ProgressGroupBossBar::AfterCreate();
    QOR_REQUIRE(m_pHeroMoveLabel, "miss control");
    QOR_REQUIRE(m_pStarProgressSpriteHero, "miss control");
    if (m_pBossTimer) {
        m_pBossTimer->setReverse(true);
        m_pBossTimer->setPercentage(100);
    }
    m_pHeroTimer =
        engine::Rc<engine::ProgressNode>(ReplaceByTimer(m_pStarProgressSpriteHero.get()));
}

void ProgressGroupBossFight::SetVisible(bool visible) {
    // The inherited move node is left as it is, unlike in the boss bar.
    SetVisibleExceptMoveNode(visible);
}

float ProgressGroupBossFight::GetStarPercentage(float percent) const {
    // 30 percent collected set the timer to 30, where the boss bar would set 70; this timer was
    // reversed in AfterCreate.
    return percent;
}

void ProgressGroupBossFight::UpdateStarPercentage() {
    ProgressGroupBossBar::UpdateStarPercentage();
    const std::shared_ptr<KQLevelRuntime> level = KQTargetLayer::GetCurrentLevel();
    const int total = level ? level->GetTotalTargetCount() : 0;
    const int got = m_pDisplay->m_pTargetGroup ? m_pDisplay->m_pTargetGroup->TargetGotCount() : 0;
    // Has to follow the inherited update, which writes a percentage into this same label. With a
    // total of 50 and 20 collected it reads 30.
    m_pPercentageLabelBoss->setString(std::to_string(std::max(total - got, 0)));
}

void ProgressGroupBossFight::ShowHeroMoves(int moves) {
    const std::shared_ptr<KQLevelRuntime> level = KQTargetLayer::GetCurrentLevel();
    const int initial = level ? level->GetInitMoveCount() : 0;
    // A level without a move limit has no share of moves to show.
    const float percent =
        initial > 0 ? static_cast<float>(moves) / static_cast<float>(initial) * 100 : 0;
    if (m_pHeroTimer) {
        // 12 moves of 30 give 40. Moves above the initial count, such as 35 of 30, would pass 100
        // and are held there.
        m_pHeroTimer->setPercentage(std::clamp(percent, 0.0f, 100.0f));
    }
}

void ProgressGroupBossFight::UpdateMove() {
    const std::shared_ptr<KQLevelRuntime> level = KQTargetLayer::GetCurrentLevel();
    if (!level) {
        return;
    }
    ShowHeroMoves(level->GetLeftMoves());
    // An unchanged number starts neither the bump nor the "wound" timeline, though the timer above
    // has been set already.
    if (std::to_string(level->GetLeftMoves()) == m_pHeroMoveLabel->getString()) {
        return;
    }
    BumpHeroLabel(m_pHeroMoveLabel, [] {
        const std::shared_ptr<KQLevelRuntime> now = KQTargetLayer::GetCurrentLevel();
        return std::to_string(now ? now->GetLeftMoves() : 0);
    });
    PlayCCBAnimation(m_pDisplay->GetNodeHelper().TryGetVar("m_pHeroNode"), "wound", 0);
}

void ProgressGroupBossFight::UpdateMove(float, int moves) {
    if (!KQTargetLayer::GetCurrentLevel()) {
        return;
    }
    ShowHeroMoves(moves);
    const std::string text = std::to_string(moves);
    // ShowMoves is evaluated first because it also updates the inherited move label; when that
    // already shows the text, the hero label is not bumped.
    if (ShowMoves(text) && text != m_pHeroMoveLabel->getString()) {
        BumpHeroLabel(m_pHeroMoveLabel, [text] { return text; });
    }
}
