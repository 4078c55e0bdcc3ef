#pragma once
// The registered ad channels and the switches for interstitials and cross-promotion (both on
// at construction). RandomSelectAdChannel picks a channel with a chance proportional to its
// weight; the draw goes through a replaceable source so that tests can fix it.
// Used on the render thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QorAdChannel.h"

class QorAdController {
public:
    // Answers a number in [0, bound), bound > 0. 64-bit: weights up to INT_MAX add up.
    using RandomSource = std::function<std::int64_t(std::int64_t bound)>;

    QorAdController();

    bool IsInterstitialEnabled() const { return m_bInterstitialEnabled; }
    void SetInterstitialEnabled(bool enabled) { m_bInterstitialEnabled = enabled; }
    bool IsCrossPromoteEnabled() const { return m_bCrossPromoteEnabled; }
    void SetCrossPromoteEnabled(bool enabled) { m_bCrossPromoteEnabled = enabled; }

    // Registration, in order; false (logged) for an empty or taken name or a negative weight.
    bool AddAdChannel(const QorAdChannel& channel);
    void ClearAdChannels();
    const std::vector<QorAdChannel>& GetAdChannels() const { return m_kChannels; }
    std::int64_t GetTotalWeight() const { return m_iTotalWeight; }

    // A registered channel's name, by weight; null when no channel has weight.
    const char* RandomSelectAdChannel() const;
    // The first registered channel that supports cross-promotion, or null.
    const char* GetAdChannelWithCrossPromoteSupported() const;
    // False (logged) for an unknown or null channel or a negative weight.
    bool SetAdChannelWeight(const char* channel, int weight);

    void SetRandomSource(RandomSource source);

private:
    void RecomputeTotalWeight();

    bool m_bInterstitialEnabled = true;
    bool m_bCrossPromoteEnabled = true;
    std::vector<QorAdChannel> m_kChannels;
    std::int64_t m_iTotalWeight = 0;
    RandomSource m_kRandom;
};
