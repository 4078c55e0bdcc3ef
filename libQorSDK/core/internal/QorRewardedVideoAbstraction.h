#pragma once
// The rewarded-video facade for one provider ("applovin", "fyber" or "supersonic"). The
// provider itself runs on the Java side; here it is its name.

#include <string>

class QorRewardedVideoAbstraction {
public:
    explicit QorRewardedVideoAbstraction(std::string provider);
    const std::string& GetProviderName() const { return m_strProvider; }

private:
    std::string m_strProvider;
};
