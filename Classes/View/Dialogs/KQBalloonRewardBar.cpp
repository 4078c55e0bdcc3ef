/*
 * Draws a score against up to three reward tiers and puts the tiers' rewards into four icon slots.
 * The owner passes its scene members through Bind and then calls RequireMembers, because the
 * update methods use most of the pointers unchecked. UpdateScore sets the ticks and the bar's
 * width, while UpdateRewardItems places the markers and fills the icons. Both take the tier count
 * from UsableTiers and scale by the last usable threshold, which keeps the bar's end and the
 * markers in step.
 */
#include "Classes/View/Dialogs/KQBalloonRewardBar.h"

#include <algorithm>
#include <memory>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQEventDialogSteps.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "engine/nodes/NinePatch.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"

namespace {

// The full width stands for 1.1 times the last threshold, so the last marker sits at 320 / 1.1,
// about 291 units, and leaves some bar beyond it.
constexpr float kBarSpan = 1.1f;
// A tiny score still draws 0.05 * 320 = 16 units of bar.
constexpr float kSmallestFraction = 0.05f;

// The member's number 1..count after the prefix, else 0.
int MemberNumber(const std::string& name, const std::string& prefix, int count) {
    // Exactly one character may follow the prefix. This keeps "m_pRewardItemChecked1" from
    // matching the prefix "m_pRewardItem", and it limits the numbers to a single digit.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    const int number = name.back() - '0';
    // A last character that is no digit falls outside the range too: 'A' gives 17 and so 0. With a
    // count of 3, "m_pRewardItem4" is refused as well.
    return number >= 1 && number <= count ? number : 0;
}

// Null for a target that has no picture here; the caller then leaves the icon slot unfilled.
engine::Texture* GetRewardIcon(const REWARD_TABLE_ENTRY& entry) {
    if (entry.m_strTarget == "user_crystal") {
        return engine::TextureCache::shared().load("ui/crystal.png");
    }
    if (entry.m_strTarget == "user_item") {
        return GetItemImage(REWARD_TABLE_ENTRY::GetTargetTypeByTargetName(entry.m_strTargetName));
    }
    if (entry.m_strTarget == "user_balloon_item") {
        return GetBalloonItemImage(
            REWARD_TABLE_ENTRY::GetTargetTypeByTargetName(entry.m_strTargetName));
    }
    return nullptr;
}

std::shared_ptr<KQRewardLogic> Rewards() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetRewardLogic() : nullptr;
}

}  // namespace

// A known name counts as taken even when the node has the wrong type. The cast then stores null,
// which is left for RequireMembers to report.
bool KQBalloonRewardBar::Bind(engine::Node* owner, const std::string& name, engine::Node* node) {
    if (name == "m_pStarProgressSprite") {
        m_pBar = dynamic_cast<engine::NinePatch*>(node);
        return true;
    }
    if (const int tick = MemberNumber(name, "m_pRewardItemChecked", kTiers)) {
        m_aChecked[tick - 1] = dynamic_cast<engine::Sprite*>(node);
    } else if (const int item = MemberNumber(name, "m_pRewardItem", kTiers)) {
        m_aItems[item - 1] = node;
    } else if (const int label = MemberNumber(name, "m_pRewardLabel", kTiers)) {
        m_aLabels[label - 1] = KQLabel::CreateMember(owner, node, name);
    } else if (const int bar = MemberNumber(name, "m_pRewardBars", kTiers)) {
        m_aBars[bar - 1] = KQLabel::CreateMember(owner, node, name);
    } else if (const int number = MemberNumber(name, "m_pRewardNum", kIconSlots)) {
        m_aNums[number - 1] = KQLabel::CreateMember(owner, node, name);
    } else if (const int icon = MemberNumber(name, "m_pRewardIcons", kIconSlots)) {
        m_aIcons[icon - 1] = dynamic_cast<engine::Sprite*>(node);
    } else {
        return false;
    }
    return true;
}

// Must pass before the first update: UpdateScore and UpdateRewardItems dereference the bar, and
// the latter also the labels, marks and markers, without a test.
void KQBalloonRewardBar::RequireMembers() const {
    KQRequireMember(m_pBar, "m_pStarProgressSprite");
    for (int tier = 0; tier < kTiers; ++tier) {
        const std::string n = ConvertToStr(tier + 1);
        KQRequireMember(m_aItems[tier], "m_pRewardItem" + n);
        KQRequireMember(m_aChecked[tier], "m_pRewardItemChecked" + n);
        KQRequireMember(m_aLabels[tier], "m_pRewardLabel" + n);
        KQRequireMember(m_aBars[tier], "m_pRewardBars" + n);
    }
    for (int slot = 0; slot < kIconSlots; ++slot) {
        const std::string n = ConvertToStr(slot + 1);
        KQRequireMember(m_aIcons[slot], "m_pRewardIcons" + n);
        KQRequireMember(m_aNums[slot], "m_pRewardNum" + n);
    }
}

// Only the last usable threshold is tested, since it is the divisor of the scale. Thresholds of
// 10, 20, 30 and 40 give 3 tiers with 30 as the last; 10 and 0 give none.
int KQBalloonRewardBar::UsableTiers(const std::vector<int32_t>& thresholds) {
    const int tiers = std::min(kTiers, static_cast<int>(thresholds.size()));
    return tiers > 0 && thresholds[static_cast<std::size_t>(tiers - 1)] > 0 ? tiers : 0;
}

// Needs a last threshold above 0, which UsableTiers ensures for the calls here. With a last
// threshold of 300, a score of 150 gives 150 / 330 = 0.45, the score 300 gives 0.91, and the bar
// is full from 330 on.
float KQBalloonRewardBar::Fraction(int32_t score, int32_t lastThreshold) {
    const float fraction =
        static_cast<float>(score) / (static_cast<float>(lastThreshold) * kBarSpan);
    return std::clamp(fraction, kSmallestFraction, 1.0f);
}

void KQBalloonRewardBar::UpdateScore(int32_t score, int32_t rewarded,
                                     const std::vector<int32_t>& thresholds) {
    // The ticks depend on the granted count alone, so they are set before the tier check and stay
    // right when the bar is hidden.
    for (int tier = 0; tier < kTiers; ++tier) {
        KQSetVisible(m_aChecked[tier], tier < rewarded);
    }
    const int tiers = UsableTiers(thresholds);
    if (tiers == 0) {
        KQSetVisible(m_pBar, false);
        return;
    }
    const float fraction = Fraction(score, thresholds[static_cast<std::size_t>(tiers - 1)]);
    m_pBar->setPreferredSize({fraction * kBarWidth, m_pBar->preferredSize().height});
    // The width is at least 16 units even for a score of 0, so an empty bar has to be hidden
    // instead.
    m_pBar->setVisible(score > 0);
}

// Leaves the ticks alone; they belong to UpdateScore.
void KQBalloonRewardBar::ShowMarkers(bool visible) {
    for (int tier = 0; tier < kTiers; ++tier) {
        KQSetVisible(m_aItems[tier], visible);
        KQSetVisible(m_aLabels[tier], visible);
        KQSetVisible(m_aBars[tier], visible);
    }
}

void KQBalloonRewardBar::UpdateRewardItems(const std::vector<int32_t>& thresholds,
                                           const std::vector<int32_t>& rewards) {
    const int tiers = UsableTiers(thresholds);
    // Hiding all the markers first clears those of an earlier, longer list; the loop below shows
    // just the tiers in use.
    ShowMarkers(false);
    if (tiers == 0) {
        KQSetVisible(m_pBar, false);
        return;
    }
    const float x0 = m_pBar->position().x;
    const float last = static_cast<float>(thresholds[static_cast<std::size_t>(tiers - 1)]);
    for (int tier = 0; tier < tiers; ++tier) {
        const int32_t threshold = thresholds[static_cast<std::size_t>(tier)];
        // The same scale as Fraction, measured from the bar's own x. Thresholds of 100, 200 and
        // 300 land about 97, 194 and 291 units from it, where the bar ends at those scores.
        const float x = x0 + static_cast<float>(threshold) * kBarWidth / (last * kBarSpan);
        engine::Node* marker = m_aItems[tier];
        // The marker is moved left by half its width to centre it on x, while the label and the
        // bar mark are put at x itself.
        marker->setPosition({x - marker->contentSize().width / 2, marker->position().y});
        m_aLabels[tier]->setPosition({x, m_aLabels[tier]->position().y});
        m_aBars[tier]->setPosition({x, m_aBars[tier]->position().y});
        m_aLabels[tier]->setString(ConvertToStr(threshold));
        KQSetVisible(marker, true);
        m_aLabels[tier]->setVisible(true);
        m_aBars[tier]->setVisible(true);
    }
    const std::shared_ptr<KQRewardLogic> logic = Rewards();
    const std::shared_ptr<KQRewardTable> table = logic ? logic->GetTable() : nullptr;
    // Without the reward table the markers still stand; the icons keep what they showed before.
    if (!table) {
        return;
    }
    // Counts filled slots, not tiers: an entry that cannot be shown leaves its slot to the next
    // one. Full use is one slot for each of the first two tiers and two for the third.
    int slot = 0;
    const int rewardTiers = std::min(tiers, static_cast<int>(rewards.size()));
    for (int tier = 0; tier < rewardTiers && slot < kIconSlots; ++tier) {
        const std::vector<int32_t> ids = logic->FlattenEntryId(rewards[tier]);
        // The first two tiers show an icon just when their reward flattens to a single entry with
        // an id above 0; a bundle is passed over.
        if (tier < kTiers - 1) {
            if (ids.size() == 1 && ids[0] > 0 &&
                SetupRewardUIByRewardEntry(slot, table->GetRewardById(ids[0]))) {
                ++slot;
            }
            continue;
        }
        // The third tier needs two entries or more and shows the first two. With a single entry it
        // shows nothing.
        for (std::size_t at = 0; ids.size() >= 2 && at < 2 && slot < kIconSlots; ++at) {
            if (SetupRewardUIByRewardEntry(slot, table->GetRewardById(ids[at]))) {
                ++slot;
            }
        }
    }
}

// False means that the slot was not touched, so the caller can offer it to the next entry.
bool KQBalloonRewardBar::SetupRewardUIByRewardEntry(int slot, const REWARD_TABLE_ENTRY* entry) {
    if (slot < 0 || slot >= kIconSlots || !entry) {
        return false;
    }
    engine::Texture* icon = GetRewardIcon(*entry);
    if (!icon) {
        return false;
    }
    SetSpriteTexture(m_aIcons[slot], icon);
    m_aNums[slot]->setString(NumberWithThousandSep(entry->m_iTargetCount));
    return true;
}
