/*
 * Swaps the SDK's platform utility for one that writes into a TrackedEvents object, from its
 * constructor to its destructor.
 */
#include "support/Runtime/TrackedEvents.h"

#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/desktop/QorPlatformUtilDesktop.h"

namespace testing_support {

namespace {

class TrackingPlatformUtil : public QorPlatformUtilDesktop {
public:
    explicit TrackingPlatformUtil(TrackedEvents* tracked) : m_pTracked(tracked) {}
    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& parameters) override {
        m_pTracked->events.push_back({name, parameters});
    }
    void TrackEventPurchase(const std::string& userId, const std::string& productId,
                            const std::string& orderId, float price, const std::string&) override {
        m_pTracked->purchases.push_back({userId, productId, orderId, price});
    }

private:
    TrackedEvents* m_pTracked;
};

}  // namespace

// The vectors are declared before m_pPrevious, so they exist by the time the new utility can write
// to them.
TrackedEvents::TrackedEvents()
    : m_pPrevious(QorSDKUtil::getInstance()->SetPlatformUtil(
          std::make_unique<TrackingPlatformUtil>(this))) {}

TrackedEvents::~TrackedEvents() {
    // Ends the utility that points at this object before the vectors go. Nested scopes must end in
    // reverse order.
    QorSDKUtil::getInstance()->SetPlatformUtil(std::move(m_pPrevious));
}

}  // namespace testing_support
