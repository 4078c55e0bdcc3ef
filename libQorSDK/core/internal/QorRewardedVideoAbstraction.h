#pragma once
// The rewarded-video facade for one provider ("applovin", "fyber" or "supersonic"). The
// provider itself runs on the Java side; here it is its name.

#include <map>
#include <string>
#include <utility>

class QorRewardedVideoAbstraction {
public:
    explicit QorRewardedVideoAbstraction(std::string provider);
    const std::string& GetProviderName() const { return m_strProvider; }
    // Hands the provider its configuration (its application key among it); kept, never
    // logged.
    void init(std::map<std::string, std::string> config) { m_mapConfig = std::move(config); }
    const std::map<std::string, std::string>& GetConfig() const { return m_mapConfig; }

private:
    std::string m_strProvider;
    std::map<std::string, std::string> m_mapConfig;
};
