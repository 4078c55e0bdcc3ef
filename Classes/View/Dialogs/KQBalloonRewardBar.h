#pragma once
// The balloon event's reward bar, shared by its welcome dialog and its level end: the progress
// bar ("m_pStarProgressSprite") of the player's balloons against the event's reward tiers, a
// marker, tick, threshold label and bar mark per tier ("m_pRewardItem1".."3",
// "m_pRewardItemChecked1".."3", "m_pRewardLabel1".."3", "m_pRewardBars1".."3") and four
// reward icon slots ("m_pRewardIcons1".."4" with "m_pRewardNum1".."4").
//
// The tiers are the description's reward scores, at most three: only the tiers it holds are
// used. The bar spans 1.1 times the last threshold over 320 units; without a tier, or with a
// last threshold of 0 or below, the bar and the markers are hidden. Render thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class NinePatch;
class Node;
class Sprite;
}  // namespace engine

class KQLabel;
struct REWARD_TABLE_ENTRY;

class KQBalloonRewardBar {
public:
    static constexpr int kTiers = 3;
    static constexpr int kIconSlots = 4;
    static constexpr float kBarWidth = 320;

    // Takes the member when it is one of the bar's; false otherwise.
    bool Bind(engine::Node* owner, const std::string& name, engine::Node* node);
    // Fatal "Miss control!" (the member named) when one of the bar's members is missing.
    void RequireMembers() const;

    // The tiers of the thresholds that are used (0 to 3), 0 when the bar cannot be drawn.
    static int UsableTiers(const std::vector<int32_t>& thresholds);
    // The bar's fraction of a score, clamped to 0.05..1.
    static float Fraction(int32_t score, int32_t lastThreshold);

    // The ticks of the tiers granted and the bar's width; the bar shows for a score above 0.
    void UpdateScore(int32_t score, int32_t rewarded, const std::vector<int32_t>& thresholds);
    // Markers, threshold labels and the reward icons of the tiers.
    void UpdateRewardItems(const std::vector<int32_t>& thresholds,
                           const std::vector<int32_t>& rewards);

    engine::NinePatch* GetBar() const { return m_pBar; }
    engine::Node* GetMarker(int tier) const { return m_aItems[tier]; }
    KQLabel* GetThresholdLabel(int tier) const { return m_aLabels[tier]; }
    engine::Sprite* GetTick(int tier) const { return m_aChecked[tier]; }
    engine::Sprite* GetIcon(int slot) const { return m_aIcons[slot]; }
    KQLabel* GetIconNumber(int slot) const { return m_aNums[slot]; }

private:
    bool SetupRewardUIByRewardEntry(int slot, const REWARD_TABLE_ENTRY* entry);
    void ShowMarkers(bool visible);

    engine::NinePatch* m_pBar = nullptr;
    engine::Node* m_aItems[kTiers] = {};
    engine::Sprite* m_aChecked[kTiers] = {};
    KQLabel* m_aLabels[kTiers] = {};
    KQLabel* m_aBars[kTiers] = {};
    KQLabel* m_aNums[kIconSlots] = {};
    engine::Sprite* m_aIcons[kIconSlots] = {};
};
