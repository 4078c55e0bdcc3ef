#pragma once
// The registered ad channels and the switches for interstitials and cross-promotion (both on
// at construction). RandomPickAdChannel picks a channel with a chance proportional to its
// weight and keeps it as the current channel; the draw goes through a replaceable source so
// that tests can fix it. Used on the render thread.

#include <cstddef>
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

    // Registration, in order; false (logged) for a null, empty or taken name or a negative
    // weight.
    bool RegisterAdChannel(const char* name, int weight, bool crossPromote);
    void ClearAdChannels();
    const std::vector<QorAdChannel>& GetAdChannels() const { return m_kChannels; }
    std::int64_t GetTotalWeight() const { return m_iTotalWeight; }
    // The first channel of exactly that name, or null; valid until the next registration.
    const QorAdChannel* FindAdChannel(const char* name) const;

    // Forgets the current channel, then picks one by weight and keeps it as the current one;
    // null when no channel has weight.
    const QorAdChannel* RandomPickAdChannel();
    // The picked channel's name, logged; null when none.
    const char* RandomSelectAdChannel();
    // The name of the last pick, or null.
    const char* GetCurrentAdChannel() const;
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
    // Position of the last pick in m_kChannels, or -1.
    std::ptrdiff_t m_iCurrentChannel = -1;
    RandomSource m_kRandom;
};
