#pragma once
// The rewarded-video facade for one provider ("applovin", "fyber" or "supersonic", compared
// exactly); any other name is logged and leaves no provider, so no video is ever ready.
// Render thread.

#include <map>
#include <memory>
#include <string>

#include "QorRewardedVideoImplementor.h"

class QorRewardedVideoAbstraction {
public:
    explicit QorRewardedVideoAbstraction(std::string provider);
    const std::string& GetProviderName() const { return m_strProvider; }
    // Hands the provider its configuration (its application key among it); kept, never
    // logged.
    void init(std::map<std::string, std::string> config);
    const std::map<std::string, std::string>& GetConfig() const { return m_mapConfig; }

    // False without a provider.
    bool isRewardedVideoReady();
    void showRewardedVideo();
    // Replaces the provider (tests, other front ends); returns the previous one.
    std::unique_ptr<QorRewardedVideoImplementor> SetImplementor(
        std::unique_ptr<QorRewardedVideoImplementor> implementor);

private:
    std::string m_strProvider;
    std::map<std::string, std::string> m_mapConfig;
    std::unique_ptr<QorRewardedVideoImplementor> m_pImplementor;
};
