/*
 * Shows up to four collect goals as a row of pictures with count labels and ticks. The scene's own
 * pictures and labels serve as hidden patterns: AfterCreate reads their positions, scales, fonts
 * and colours, and CreateByLevel, which must come later, builds the visible nodes from them.
 * m_kGoals, m_kGoalSprites, m_kGoalLabels and m_kShownCounts run in parallel, so one index
 * addresses the same goal in them and in the ticks. TargetCallback feeds hits through
 * SetTargetNum, which changes the shown count and plays the tick when a goal is met.
 */
#include "TargetGroupNormal.h"

#include <string>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQActionComposer.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/BitmapFontLabel.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kTickZOrder = 110;
constexpr int kBackLayerZOrder = 2000;
constexpr int kGoalSpriteZOrder = 100;
constexpr int kGoalLabelZOrder = 500;
constexpr int kTickParticleZOrder = 10000;
constexpr int kSparkZOrder = 10;
constexpr float kGoalPictureSize = 128;
constexpr float kSoundInterval = 0.02f;

std::string CountText(int collected, int needed) {
    // With 7 of 10 collected the text is "3" in the left-count mode and "7/10" otherwise; with 12
    // of 10 the first stays at "0" while the second shows "12/10".
    if (KQVersionConfig::Config().m_bShowTargetLeftCount) {
        return std::to_string(std::max(needed - collected, 0));
    }
    return std::to_string(collected) + "/" + std::to_string(needed);
}

}  // namespace

TargetGroupNormal::~TargetGroupNormal() = default;

bool TargetGroupNormal::onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                                  engine::Node* node) {
    if (!FromDisplay(target)) {
        return false;
    }
    auto sprite = [node] {
        return engine::Rc<engine::Sprite>(dynamic_cast<engine::Sprite*>(node));
    };
    auto label = [node] {
        return engine::Rc<engine::BitmapFontLabel>(dynamic_cast<engine::BitmapFontLabel*>(node));
    };
    if (name == "m_pTargetSprite1") {
        m_pTargetSprite1 = sprite();
    } else if (name == "m_pTargetSprite2") {
        m_pTargetSprite2 = sprite();
    } else if (name == "m_pBackLayer") {
        m_pBackLayer = engine::Rc<engine::Node>(node);
    } else if (name == "m_pTargetLabel1") {
        m_pTargetLabel1 = label();
    } else if (name == "m_pTargetLabel2") {
        m_pTargetLabel2 = label();
    } else if (const int tick = KQTargetLayer::NumberedMember(name, "m_pTickSprite", kMaxGoals);
               tick >= 0) {
        m_pTickSprites[tick] = sprite();
    } else {
        return BindClampMembers(name, node, "m_pClampTop", "m_pClampCount", "m_pHit");
    }
    return true;
}

void TargetGroupNormal::AfterCreate() {
    QOR_REQUIRE(m_pTargetSprite1, "miss control");
    QOR_REQUIRE(m_pTargetSprite2, "miss control");
    QOR_REQUIRE(m_pBackLayer, "miss control");
    QOR_REQUIRE(m_pTickSprites[0], "miss control");
    QOR_REQUIRE(m_pTickSprites[1], "miss control");
    QOR_REQUIRE(m_pTickSprites[2], "miss control");
    QOR_REQUIRE(m_pTickSprites[3], "miss control");
    QOR_REQUIRE(m_pTargetLabel1, "miss control");
    m_pTargetSprite1->setVisible(false);
    m_pTargetSprite2->setVisible(false);
    for (const auto& tick : m_pTickSprites) {
        tick->setVisible(false);
        tick->setZOrder(kTickZOrder);
    }
    m_kFirstPos = m_pTargetSprite1->position();
    m_kLastPos = m_pTargetSprite2->position();
    m_kScaleOnObject = {
        MAP_VIEW_WIDTH / 1024 / m_pBackLayer->scaleX() * m_pTargetSprite1->scaleX(),
        MAP_VIEW_HEIGHT / 1024 / m_pBackLayer->scaleY() * m_pTargetSprite1->scaleY()};
    // Measured while tick and picture still stand as designed, because CreateByLevel moves the
    // ticks.
    s_kLabelOffset = m_pTickSprites[0]->position() - m_kFirstPos;
    m_pBackLayer->setZOrder(kBackLayerZOrder);
    m_pTargetLabel1->setVisible(false);
    s_strCountFont = m_pTargetLabel1->fontFile();
    s_kCountColor = m_pTargetLabel1->color();
    // The second label is optional; only with it are the font and colour of a finished goal read
    // from the scene.
    if (m_pTargetLabel2) {
        m_pTargetLabel2->setVisible(false);
        s_strDoneFont = m_pTargetLabel2->fontFile();
        s_kDoneColor = m_pTargetLabel2->color();
    }
}

void TargetGroupNormal::SetVisible(bool visible) {
    if (m_pBackLayer) {
        m_pBackLayer->setVisible(visible);
    }
}

int TargetGroupNormal::GetSpanCount() const {
    return static_cast<int>(m_kGoals.size());
}

engine::Point TargetGroupNormal::GetTargetPos(int index) {
    const int span = GetSpanCount();
    if (span <= 0) {
        return m_kFirstPos;
    }
    // The row is cut into equal slots and a goal sits in the middle of its slot: from x 100 to
    // 500, two goals land at 200 and 400, and a single one at 300. The index is not checked here.
    return m_kFirstPos + (m_kLastPos - m_kFirstPos) *
                             ((static_cast<float>(index) + 0.5f) / static_cast<float>(span));
}

void TargetGroupNormal::CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    for (const auto& tick : m_pTickSprites) {
        tick->setVisible(false);
    }
    // The old nodes leave the back layer before the lists are cleared, since afterwards nothing
    // here could find them to remove.
    for (const auto& sprite : m_kGoalSprites) {
        sprite->removeFromParent();
    }
    for (const auto& label : m_kGoalLabels) {
        if (label) {
            label->removeFromParent();
        }
    }
    m_kGoalSprites.clear();
    m_kGoalLabels.clear();
    m_kGoals.clear();
    m_kShownCounts.clear();

    m_kScaleOnObject = {MAP_VIEW_WIDTH / 1024 / m_pBackLayer->scaleX(),
                        MAP_VIEW_HEIGHT / 1024 / m_pBackLayer->scaleY()};
    // The goals have to be set before the loop, because GetTargetPos takes the number of slots
    // from them.
    m_kGoals = level->GetCollectTargets();
    m_pBackLayer->setVisible(true);
    const int nTarget = static_cast<int>(m_kGoals.size());
    // A fifth goal would have no tick to go with it, so a larger number ends in a fatal error.
    if (nTarget > kMaxGoals) {
        QOR_CONTEXT().print_current_val(nTarget, "nTarget");
        AbortWithError("target number must no more than 4!");
    }
    for (int i = 0; i < nTarget; ++i) {
        const COLLECT_TARGET_INFO& goal = m_kGoals[static_cast<size_t>(i)];
        const engine::Point at = GetTargetPos(i);

        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setContentSize({kGoalPictureSize, kGoalPictureSize});
        SetSpriteTexture(sprite, GetObjectTargetTexture(goal.iCollectType));
        sprite->setPosition(at);
        sprite->setScale(m_pTargetSprite1->scaleX(), m_pTargetSprite1->scaleY());
        m_pBackLayer->addChild(sprite, kGoalSpriteZOrder);
        m_kGoalSprites.emplace_back(sprite);

        engine::BitmapFontLabel* label = engine::BitmapFontLabel::create("", s_strCountFont);
        if (label) {
            label->setColor(s_kCountColor);
            // Only x follows the goal, keeping the pattern label's offset to its picture; y is the
            // same for the whole row. With the label at 110, the picture at 100 and the goal at
            // 200, x is 210.
            label->setPosition(
                {m_pTargetLabel1->position().x - m_pTargetSprite1->position().x + at.x,
                 m_pTargetLabel1->position().y});
            label->setScale(m_pTargetLabel1->scaleX(), m_pTargetLabel1->scaleY());
            label->setAnchor({0.5f, 0.5f});
            // A goal met from the start gets an empty label, and its tick is shown instead.
            if (goal.iCurCount < goal.iTotalCount) {
                label->setString(CountText(goal.iCurCount, goal.iTotalCount));
            }
            m_pBackLayer->addChild(label, kGoalLabelZOrder);
        } else {
            QorLog(2, "%s:%d, %s", "CreateByLevel", __LINE__, "Count font not readable");
        }
        // A label that could not be created is stored as null so that the indexes stay in step
        // with the other lists; users of m_kGoalLabels have to allow for that.
        m_kGoalLabels.emplace_back(label);
        m_kShownCounts.push_back(goal.iCurCount);

        if (i < kMaxGoals) {
            m_pTickSprites[i]->setPosition(at + s_kLabelOffset);
            m_pTickSprites[i]->setVisible(goal.iCurCount >= goal.iTotalCount);
        }
    }
    UpdateTargetData();
    ResetClamps();
}

int TargetGroupNormal::GetTargetIndex(KQOBJECT_TYPE type, bool climber) {
    for (size_t i = 0; i < m_kGoals.size(); ++i) {
        const KQOBJECT_TYPE goal = m_kGoals[i].iCollectType;
        // Climber hits go through IsClimberTarget instead of plain equality; of several matching
        // goals the first wins.
        if (climber ? IsClimberTarget(goal, type) : goal == type) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool TargetGroupNormal::ValidIndex(int index, const char* operation) const {
    if (index < 0 || index >= GetTargetNum()) {
        QorLog(2, "%s:%d, %s", operation, __LINE__, "No such goal");
        return false;
    }
    return true;
}

// The count is the new total, not an increment. The result is true only when the shown number
// changed; a bad index or an equal count gives false and starts nothing.
bool TargetGroupNormal::SetTargetNum(int index, int count) {
    if (!ValidIndex(index, "SetTargetNum")) {
        return false;
    }
    const auto i = static_cast<size_t>(index);
    const int old = m_kShownCounts[i];
    if (count == old) {
        return false;
    }
    const int needed = m_kGoals[i].iTotalCount;
    m_kShownCounts[i] = count;
    const int remaining = needed - count;
    const bool leftCount = KQVersionConfig::Config().m_bShowTargetLeftCount;
    engine::BitmapFontLabel* label = m_kGoalLabels[i].get();
    if (label) {
        label->setString(CountText(count, needed));
        if (leftCount && remaining <= 0) {
            label->setVisible(false);
        }
    }
    // Comparing the old and the new count makes the celebration run on the crossing alone: with 10
    // needed, 8 to 11 starts it, 11 to 12 does not.
    if (old < needed && remaining <= 0) {
        if (label && !leftCount) {
            label->setFontFile(s_strDoneFont);
            label->setColor(s_kDoneColor);
        }
        engine::Sprite* tick = m_pTickSprites[index].get();
        tick->setVisible(true);
        tick->setScale(0, 2.5f);
        // The particle is loaded now without a parent and kept alive by the reference in the
        // lambda until the sequence adds it 0.5 s later.
        engine::Rc<engine::ParticleSystem> particle(
            KQParticleMan::LoadParticle("tick.plist", nullptr, tick->position(), true));
        KQAudioManager::PlaySoundFile("achieve_target", kSoundInterval);
        const float tickScale = kq_GetViewConfig().GetTargetTickScale();
        // The tick starts with zero width, widens to 4 in 0.15 s, holds, and goes to its
        // configured scale, ending 0.05 + 0.15 + 0.3 + 0.1 = 0.6 s after the start.
        tick->runAction(engine::Sequence::create(
            {engine::Delay::create(0.05f), engine::ScaleTo::create(0.15f, 4, 2.5f),
             engine::Delay::create(0.3f),
             engine::CallWithNode::create([particle](engine::Node* node) {
                 if (particle && node->parent()) {
                     node->parent()->addChild(particle.get(), kTickParticleZOrder);
                 }
             }),
             engine::ScaleTo::create(0.1f, tickScale)}));
    }
    return true;
}

void TargetGroupNormal::TargetCallback(engine::Object* hitInfo) {
    const auto* hit = dynamic_cast<const TARGET_HIT_INFO*>(hitInfo);
    if (!hit) {
        QorLog(2, "%s:%d, %s", "TargetCallback", __LINE__, "Not a target hit");
        return;
    }
    if (!ValidIndex(hit->m_iTargetIndex, "TargetCallback")) {
        return;
    }
    const int index = hit->m_iTargetIndex;
    const auto i = static_cast<size_t>(index);
    // The shown count goes up before the progress group is told, so TargetGotCount already
    // includes this hit.
    SetTargetNum(index, m_kShownCounts[i] + hit->m_iCount);
    // The pattern picture is not animated here, so its scale is the resting one even while the
    // goal's own picture is in mid-bump.
    const engine::Size restScale{m_pTargetSprite1->scaleX(), m_pTargetSprite1->scaleY()};
    BumpCountLabel(m_kGoalLabels[i].get(), restScale,
                   {m_pTargetLabel1->scaleX(), m_pTargetLabel1->scaleY()});
    KQAudioManager::PlaySoundFile("fly_target", kSoundInterval);
    if (m_pDisplay->m_pProgressGroup) {
        m_pDisplay->m_pProgressGroup->UpdateStarPercentage();
    }
    const engine::Point at = GetTargetPos(index);
    KQActionComposer composer;
    composer.SetOriginScale(restScale.width, restScale.height);
    composer.AddTargetHitAction(at, at);
    composer.Apply(m_kGoalSprites[i].get(), true);
    AddParticle("starspark.plist", m_pBackLayer.get(), at, kSparkZOrder);
}

float TargetGroupNormal::UpdateTargetData() {
    for (int i = 0; i < GetTargetNum(); ++i) {
        m_kGoalSprites[static_cast<size_t>(i)]->setPosition(GetTargetPos(i));
    }
    return 0;
}

// Counts of different goals are added without a cap: 12 of 10 and 3 of 5 give 15.
int TargetGroupNormal::TargetGotCount() {
    int sum = 0;
    for (int count : m_kShownCounts) {
        sum += count;
    }
    return sum;
}

engine::Sprite* TargetGroupNormal::GetTargetSprite(int index) const {
    return index >= 0 && index < GetTargetNum() ? m_kGoalSprites[static_cast<size_t>(index)].get()
                                                : nullptr;
}

int TargetGroupNormal::GetShownCount(int index) const {
    return index >= 0 && index < GetTargetNum() ? m_kShownCounts[static_cast<size_t>(index)] : 0;
}

// Null has two meanings here: the index is out of range, or the goal's label could not be created.
engine::BitmapFontLabel* TargetGroupNormal::GetTargetLabel(int index) const {
    return index >= 0 && index < GetTargetNum() ? m_kGoalLabels[static_cast<size_t>(index)].get()
                                                : nullptr;
}
