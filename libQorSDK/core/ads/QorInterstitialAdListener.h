#pragma once
// The game's interstitial-ad listener: the facade tells it when an ad could not be shown
// ("channel_invalid" when there was no channel); the Java ad networks report their shows and
// loads, which reach it on the render thread.

#include <string>
#include <vector>

class QorInterstitialAdListener {
public:
    virtual ~QorInterstitialAdListener() = default;
    virtual void OnInterstitialAdShowSucceeded(const std::string& channel, int placement,
                                               const std::string& unitId,
                                               const std::vector<int>& states) = 0;
    virtual void OnInterstitialAdShowFailed(const char* channel, int placement) = 0;
    virtual void OnInterstitialAdTryLoad(const std::string& channel, const std::string& unitId) = 0;
    virtual void OnInterstitialAdLoadSucceeded(const std::string& channel,
                                               const std::string& unitId, int count) = 0;
    virtual void OnInterstitialAdLoadFailed(const std::string& channel, const std::string& unitId,
                                            const std::string& reason) = 0;
};
