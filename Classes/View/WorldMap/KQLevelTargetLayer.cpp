/*
 * Fills a row of up to four goal slots and spreads the visible ones evenly between two marker
 * nodes. AfterCreate must run first, since it binds the nodes and keeps the marker positions that
 * later placement reads. InitByLevel gathers the goals in local arrays and hands them to ShowSlots
 * only once they have passed its checks, so a refused level leaves the display untouched.
 */
#include "Classes/View/WorldMap/KQLevelTargetLayer.h"

#include <string>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int32_t kBossLevel = 2;
constexpr int32_t kClimberLevel = 5;

// Slots count from 0 but node names from 1, so slot 0 with the stem "m_pTargetNode" gives
// "m_pTargetNode1".
std::string Member(const char* stem, int32_t slot) {
    return stem + std::to_string(slot + 1);
}

// The caller passes its own __LINE__, so the log tells which check refused the level.
bool RefuseLevel(int line, const char* message) {
    QorLog(2, "%s:%d, %s", "InitByLevel", line, message);
    return false;
}

}  // namespace

void KQLevelTargetLayer::AfterCreate() {
    KQCCBNodeHelper& members = GetNodeHelper();
    m_pTargetNodeParent = members.TryGetVar("m_pTargetNodeParent");
    engine::Node* left = members.TryGetVar("m_pTargetNodeLeft");
    engine::Node* right = members.TryGetVar("m_pTargetNodeRight");
    bool complete = m_pTargetNodeParent && left && right;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        m_aTargetNodes[slot] = members.TryGetVar(Member("m_pTargetNode", slot));
        m_aSprites[slot] =
            dynamic_cast<engine::Sprite*>(members.TryGetVar(Member("m_pSpriteTarget", slot)));
        m_aLabels[slot] = members.TryGetVar(Member("m_pLabelTarget", slot));
        // A picture node that is not a Sprite is null after the cast and so counts as missing too.
        complete = complete && m_aTargetNodes[slot] && m_aSprites[slot] && m_aLabels[slot];
    }
    // Must come before the marker positions are read, as left and right may be null until here.
    QOR_REQUIRE(complete, "Miss control!");
    m_kLeft = left->position();
    m_kRight = right->position();
}

void KQLevelTargetLayer::OnLoad() {
    setVisible(false);
}

bool KQLevelTargetLayer::InitByLevel(const KQLevelData& level) {
    std::array<int32_t, kSlots> types{};
    std::array<int32_t, kSlots> counts{};
    const int32_t gameType = level.GetLevelType();
    if (gameType == kClimberLevel) {
        return true;
    }
    if (gameType == kBossLevel) {
        const std::shared_ptr<KQBossTargetData>& boss = level.m_LevelTargets.m_pBossTarget;
        // A missing boss target counts as zero weapons and is refused like an empty set. The upper
        // bound keeps slot++ below inside the array.
        const size_t n = boss ? boss->m_setWeapons.size() : 0;
        if (n < 1 || n > kSlots) {
            return RefuseLevel(__LINE__, "Target count must be [0, 4]");
        }
        int32_t slot = 0;
        for (const KQOBJECT_TYPE type : boss->m_setWeapons) {  // a set: ascending
            types[slot++] = type;
        }
        ShowSlots(types, nullptr, static_cast<int32_t>(n));
        return true;
    }
    const auto& targets = level.m_LevelTargets.m_aTargets;
    if (targets.empty() || targets.size() > kSlots) {
        return RefuseLevel(__LINE__, "Target count must be [0, 4]");
    }
    for (size_t slot = 0; slot < targets.size(); ++slot) {
        // The type is tested before the conversion, and a null goal ends as a null collect, so one
        // check covers both cases.
        const std::shared_ptr<KQCollectTargetData> collect =
            targets[slot] && targets[slot]->m_iTargetType == KQTARGET_TYPE_COLLECT
                ? targets[slot]->GetAsCollectTarget()
                : nullptr;
        if (!collect) {
            return RefuseLevel(__LINE__, "Should be Collect target");
        }
        types[slot] = collect->m_iObjType;
        counts[slot] = collect->m_iCount;
    }
    ShowSlots(types, &counts, static_cast<int32_t>(targets.size()));
    return true;
}

void KQLevelTargetLayer::ShowSlots(const std::array<int32_t, kSlots>& types,
                                   const std::array<int32_t, kSlots>* counts, int32_t count) {
    m_pTargetNodeParent->setVisible(true);
    // Set before the loop because GetTargetPos divides the span by this count.
    m_iTargetCount = count;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        m_aTargetNodes[slot]->setVisible(slot < count);
        if (slot >= count) {
            continue;
        }
        SetSpriteTexture(m_aSprites[slot], GetObjectTargetTexture(types[slot]));
        m_aLabels[slot]->setVisible(counts != nullptr);
        if (counts) {
            GetNodeHelper().SetLabelText(Member("m_pLabelTarget", slot),
                                         std::to_string((*counts)[slot]));
        }
        m_aTargetNodes[slot]->setPosition(GetTargetPos(slot));
    }
}

// With two goals each share is 0.5, so the slots sit at 0.25 and 0.75 of the way from left to
// right; a single goal sits at 0.5. A count of 0 is treated as 1 to avoid dividing by zero.
engine::Point KQLevelTargetLayer::GetTargetPos(int32_t index) const {
    const float share = 1.0f / static_cast<float>(m_iTargetCount > 0 ? m_iTargetCount : 1);
    const float at = share * (static_cast<float>(index) + 0.5f);
    return m_kLeft + (m_kRight - m_kLeft) * at;
}
