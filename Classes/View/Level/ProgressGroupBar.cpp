/*
 * Runs the move counter, the star percentage and the star bar of one kind of level. Binding
 * collects the scene's nodes, then AfterCreate checks them and swaps the bar's sprite for a
 * progress timer, which must happen before the group is shown, hidden or filled. CreateByLevel
 * reads the level's score thresholds, places the stars along the bar and resets the count of stars
 * reached. From then on UpdateStarPercentage moves the bar and lights stars as thresholds are
 * passed, while the two UpdateMove forms change the counter and bump it.
 */
#include "ProgressGroupBar.h"

#include <algorithm>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/ProgressNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// A lit star sits exactly on its grey one, so it needs the higher order to cover it.
constexpr int kStarZOrder = 21;
constexpr int kGrayStarZOrder = 20;
constexpr int kPercentageZOrder = 1000;
constexpr int kSparkZOrder = 1000;
constexpr float kMoveBump = 1.5f;
constexpr float kRadialStart = 64;
// Indexed by star, first to third, so it needs an entry for each of the kStarCount stars.
constexpr const char* kStarSounds[] = {"achieve_star1", "achieve_star2", "achieve_star3"};

}  // namespace

ProgressGroupBar::~ProgressGroupBar() = default;

bool ProgressGroupBar::onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                                 engine::Node* node) {
    if (!FromDisplay(target)) {
        return false;
    }
    if (name == "m_pMoveLabel") {
        m_pMoveLabel = BindLabel(name, node);
    } else if (name == "m_pPercentageLabel") {
        m_pPercentageLabel = BindLabel(name, node);
        m_pActivePercentageLabel = m_pPercentageLabel;
    } else if (name == "m_pLevelNo") {
        m_pLevelNo = BindLabel(name, node);
    } else if (name == "m_pStarProgressSprite") {
        // A node of another class becomes null here and is then caught by CheckMembers.
        m_pStarProgressSprite = engine::Rc<engine::Sprite>(dynamic_cast<engine::Sprite*>(node));
    } else if (const int star = KQTargetLayer::NumberedMember(name, "m_pStar", kStarCount);
               star >= 0) {
        m_pStars[star] = engine::Rc<engine::Node>(node);
    } else if (const int grey = KQTargetLayer::NumberedMember(name, "m_pStarGray", kStarCount);
               grey >= 0) {
        m_pGrayStars[grey] = engine::Rc<engine::Node>(node);
    } else if (name == "m_pTimeSprite") {
        m_pTimeSprite = engine::Rc<engine::Node>(node);
    } else if (name == "m_pProgressNode") {
        m_pProgressNode = engine::Rc<engine::Node>(node);
    } else if (name == "m_pMoveEffect") {
        m_pMoveEffect = engine::Rc<engine::Node>(node);
    } else if (name == "m_pMoveNode") {
        m_pMoveNode = engine::Rc<engine::Node>(node);
    } else {
        return false;
    }
    return true;
}

engine::TimelineCallback ProgressGroupBar::onResolveCCBCCCallFuncSelector(engine::Object*,
                                                                          const std::string& name) {
    const int star = KQTargetLayer::NumberedMember(name, "onEffectStar", kStarCount);
    if (star < 0) {
        return {};
    }
    // The callback holds a counted reference to the group, so the captured this stays valid for as
    // long as the callback exists.
    return {engine::Rc<engine::Object>(this), [this, star](engine::Node*) { SparkAtStar(star); }};
}

void ProgressGroupBar::SparkAtStar(int k) {
    engine::Node* star = m_pStars[k].get();
    engine::Node* parent = star ? star->parent() : nullptr;
    if (!parent) {
        return;
    }
    // The spark is added to the star's own parent, so the star's position can be used unconverted.
    if (engine::ParticleSystem* spark = KQParticleMan::LoadParticle(
            "starpercentspark.plist", nullptr, star->position(), true)) {
        parent->addChild(spark, kSparkZOrder);
    }
}

// The level number, the time sprite and the move effect are not checked, so code that uses them
// has to allow for null. The nodes checked here are used without a test elsewhere.
void ProgressGroupBar::CheckMembers() {
    QOR_REQUIRE(m_pStarProgressSprite, "miss control");
    QOR_REQUIRE(m_pMoveLabel, "miss control");
    QOR_REQUIRE(m_pPercentageLabel, "miss control");
    QOR_REQUIRE(m_pStars[0], "miss control");
    QOR_REQUIRE(m_pStars[1], "miss control");
    QOR_REQUIRE(m_pStars[2], "miss control");
    QOR_REQUIRE(m_pGrayStars[0], "miss control");
    QOR_REQUIRE(m_pGrayStars[1], "miss control");
    QOR_REQUIRE(m_pGrayStars[2], "miss control");
    QOR_REQUIRE(m_pProgressNode, "miss control");
    QOR_REQUIRE(m_pMoveNode, "miss control");
    for (int k = 0; k < kStarCount; ++k) {
        m_pStars[k]->setVisible(false);
        m_pStars[k]->setZOrder(kStarZOrder);
        m_pGrayStars[k]->setVisible(false);
        m_pGrayStars[k]->setZOrder(kGrayStarZOrder);
    }
    m_pPercentageLabel->setZOrder(kPercentageZOrder);
    m_pMoveLabel->setString("");
    m_kProgressNodePos = m_pProgressNode->position();
    // The rest scale, read before any bump has run. Every bump of the move label is computed from
    // it and returns to it, so repeated bumps don't add up.
    m_fMoveScale = m_pMoveLabel->scaleX();
}

// Puts a horizontal progress bar in the sprite's place, with the same position, scale, anchor and
// z-order, and starts it at 0. Returns null when there is no sprite or it has no parent.
engine::ProgressNode* ProgressGroupBar::ReplaceByTimer(engine::Sprite* sprite) {
    engine::Node* parent = sprite ? sprite->parent() : nullptr;
    if (!parent) {
        return nullptr;
    }
    engine::ProgressNode* timer = engine::ProgressNode::create(sprite);
    timer->setPosition(sprite->position());
    timer->setScale(sprite->scaleX(), sprite->scaleY());
    timer->setAnchor(sprite->anchor());
    timer->setType(engine::ProgressNode::Type::Bar);
    timer->setReverse(false);
    timer->setPercentage(0);
    // The midpoint on the left edge and a change rate along x only make the bar grow from left to
    // right at full height.
    timer->setMidpoint({0, 0.5f});
    timer->setBarChangeRate({1, 0});
    const int z = sprite->zOrder();
    // Holds the sprite through its removal, since the parent's reference is dropped there.
    engine::Rc<engine::Sprite> keep(sprite);
    sprite->removeFromParent();
    parent->addChild(timer, z);
    return timer;
}

// Turns a bar made by ReplaceByTimer into a radial one. Null is accepted because ReplaceByTimer
// can return it.
void ProgressGroupBar::MakeRadial(engine::ProgressNode* timer, engine::Point midpoint) {
    if (!timer) {
        return;
    }
    timer->setType(engine::ProgressNode::Type::Radial);
    timer->setReverse(true);
    timer->setPercentage(kRadialStart);
    timer->setMidpoint(midpoint);
}

void ProgressGroupBar::AfterCreate() {
    CheckMembers();
    m_pProgressTimer =
        engine::Rc<engine::ProgressNode>(ReplaceByTimer(m_pStarProgressSprite.get()));
    // Not owned: m_pProgressTimer keeps the timer alive. It is null when the sprite had no parent,
    // hence the tests before each use.
    m_pActiveTimer = m_pProgressTimer.get();
}

void ProgressGroupBar::SetVisible(bool visible) {
    if (m_pActiveTimer) {
        m_pActiveTimer->setVisible(visible);
    }
    m_pActivePercentageLabel->setVisible(visible);
    m_pProgressNode->setVisible(visible);
    m_pMoveNode->setVisible(visible);
    SetGrayStarsVisible(visible);
    // Lit stars are only ever hidden here. Showing the group must not light them;
    // UpdateStarPercentage does that when a threshold is reached.
    if (!visible) {
        SetStarsVisible(false);
    }
}

void ProgressGroupBar::SetGrayStarsVisible(bool visible) {
    for (const auto& grey : m_pGrayStars) {
        if (grey) {
            grey->setVisible(visible);
        }
    }
}

void ProgressGroupBar::SetStarsVisible(bool visible) {
    for (const auto& star : m_pStars) {
        if (star) {
            star->setVisible(visible);
        }
    }
}

// Converts a star percent into a share of the bar, whose full length stands for the fourth score.
// With a fourth score of 120, a percent of 60 fills 50. Without four scores or with a fourth score
// of 0 the result is 0, which also avoids dividing by zero.
float ProgressGroupBar::GetStarPercentage(float percent) const {
    const float full = m_aStarScores.size() == 4 ? static_cast<float>(m_aStarScores[3]) : 0;
    return full > 0 ? percent / full * 100 : 0;
}

void ProgressGroupBar::CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    m_pMoveLabel->setString("");
    if (m_pLevelNo) {
        m_pLevelNo->setString(level->GetLevelShowIDStr());
    }
    m_aStarScores = level->GetScoreValueArray();
    // The first three entries are the star thresholds and the fourth is the value of a full bar,
    // so any other length is fatal.
    if (m_aStarScores.size() != 4) {
        QOR_CONTEXT().print_current_val(m_aStarScores.size(), "m_aStarScores.size()");
        AbortWithError("array must have length of 4!");
    }
    // The sprite left the scene in AfterCreate but is still held, and its size and position remain
    // the reference for placing the stars.
    const engine::Sprite* bar = m_pStarProgressSprite.get();
    for (int k = 0; k < kStarCount; ++k) {
        engine::Node* star = m_pStars[k].get();
        engine::Node* grey = m_pGrayStars[k].get();
        star->setVisible(false);
        grey->setVisible(true);
        // Offset from the bar's position, taken as its middle. With a width of 200 and a fourth
        // score of 120, a threshold of 30 gives (0.25 - 0.5) * 200 = -50 and one of 60 gives 0.
        const float x =
            (GetStarPercentage(static_cast<float>(m_aStarScores[static_cast<size_t>(k)])) / 100 -
             0.5f) *
            bar->contentSize().width;
        // Adding the bar's position back restores the grey star's own height, so only x changes,
        // however many levels are started.
        const float y = grey->position().y - bar->position().y;
        grey->setPosition(bar->position() + engine::Point{x, y});
        grey->setRotation(0);
        star->setPosition(grey->position());
        star->setRotation(grey->rotation());
    }
    if (m_pMoveEffect) {
        m_pMoveEffect->setVisible(false);
    }
    // Both values must be set before the refresh below: it lights stars by comparing with the
    // count and bumps the label around the stored scale.
    m_iStarsReached = 0;
    m_fPercentageScale = m_pActivePercentageLabel->scaleX();
    UpdateStarPercentage();
}

// The label shows the raw percent, while the bar shows it relative to the fourth score, so the two
// usually differ.
void ProgressGroupBar::UpdateStarPercentage() {
    const int percent = CurrentStarPercent();
    if (m_pActiveTimer) {
        m_pActiveTimer->setPercentage(GetStarPercentage(static_cast<float>(percent)));
    }
    m_pActivePercentageLabel->setString(std::to_string(percent) + "%");
    BumpLabel(m_pActivePercentageLabel, m_fPercentageScale,
              KQVersionConfig::Config().m_fCountBumpScale, 0.1f);
    // Walks the thresholds upwards and stops at the first one not met. With 30, 60 and 90, a
    // percent of 65 passes two stars; if none was reached before, both appear in this one call.
    // The count then keeps them from playing again at 70.
    for (int k = 1; k <= kStarCount && k <= static_cast<int>(m_aStarScores.size()) &&
                    percent >= m_aStarScores[static_cast<size_t>(k - 1)];
         ++k) {
        if (k > m_iStarsReached) {
            KQAudioManager::PlaySoundFile(kStarSounds[k - 1], 0.02f);
            engine::Node* star = m_pStars[k - 1].get();
            star->setVisible(true);
            PlayCCBAnimation(star, "Appear", 0);
            ++m_iStarsReached;
        }
    }
}

void ProgressGroupBar::UpdateMove() {
    const std::shared_ptr<KQLevelRuntime> level = KQTargetLayer::GetCurrentLevel();
    if (!level || GetLeftMoveStr(level) == m_pMoveLabel->getString()) {
        return;
    }
    KQLabel* label = m_pMoveLabel;
    label->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.05f, kMoveBump * m_fMoveScale), engine::Call::create([label] {
             label->setString(GetLeftMoveStr(KQTargetLayer::GetCurrentLevel()));
         }),
         engine::ScaleTo::create(0.3f, m_fMoveScale)}));
}

// Shows the text at once and returns whether it changed. Stopping the label's actions also drops a
// text change still waiting in the other UpdateMove, which could otherwise overwrite this text;
// the scale is then reset because the stopped bump may have left it enlarged.
bool ProgressGroupBar::ShowMoves(const std::string& text) {
    if (text == m_pMoveLabel->getString()) {
        return false;
    }
    m_pMoveLabel->setString(text);
    m_pMoveLabel->stopAllActions();
    m_pMoveLabel->setScale(m_fMoveScale);
    return true;
}

// The number itself changes immediately and the delay holds back only the bump. An unchanged
// number leaves the label and any running bump alone.
void ProgressGroupBar::UpdateMove(float delay, int moves) {
    if (!ShowMoves(std::to_string(moves))) {
        return;
    }
    m_pMoveLabel->runAction(engine::Sequence::create(
        {engine::Delay::create(delay), engine::ScaleTo::create(0.05f, kMoveBump * m_fMoveScale),
         engine::ScaleTo::create(0.3f, m_fMoveScale)}));
}

engine::Point ProgressGroupBar::GetMoveLabelPos() {
    return InGoalBackLayer(m_pMoveLabel);
}
