#pragma once
// The game's interstitial-ad listener; the facade tells it when an ad could not be shown
// ("channel_invalid" when there was no channel).

class QorInterstitialAdListener {
public:
    virtual ~QorInterstitialAdListener() = default;
    virtual void OnInterstitialAdShowFailed(const char* channel, int placement) = 0;
};
