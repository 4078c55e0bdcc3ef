// The phone's rewarded-video providers by name.

#include "QorRewardedVideoApplovinImplementor.h"
#include "QorRewardedVideoFyberImplementor.h"
#include "QorRewardedVideoSupersonicImplementor.h"

// Picks the provider by an exact, case-sensitive name and hands the caller a new object it owns.
// An unknown name gives null, which the caller must check. Choosing "fyber" already calls Java.
std::unique_ptr<QorRewardedVideoImplementor> QorRewardedVideoImplementor::Create(
    const std::string& provider) {
    if (provider == "applovin") {
        return std::make_unique<QorRewardedVideoApplovinImplementor>();
    }
    if (provider == "fyber") {
        return std::make_unique<QorRewardedVideoFyberImplementor>();
    }
    if (provider == "supersonic") {
        return std::make_unique<QorRewardedVideoSupersonicImplementor>();
    }
    return nullptr;
}
