#pragma once
// One rewarded-video provider as the native side reaches it. The platform makes them by
// provider name ("applovin", "fyber", "supersonic"); where a platform has no providers it
// makes none.

#include <map>
#include <memory>
#include <string>

class QorRewardedVideoImplementor {
public:
    virtual ~QorRewardedVideoImplementor() = default;
    // The providers read nothing of the configuration.
    virtual void init(const std::map<std::string, std::string>&) {}
    virtual bool isRewardedVideoReady() = 0;
    virtual void showRewardedVideo() = 0;

    // The provider of that name on this platform, or null.
    static std::unique_ptr<QorRewardedVideoImplementor> Create(const std::string& provider);
};
