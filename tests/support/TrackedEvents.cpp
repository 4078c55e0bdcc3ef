/*
 * Installs a platform utility that appends tracked events to a list while a TrackedEvents lives,
 * then hands the former utility back.
 */
#include "support/TrackedEvents.h"

#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/desktop/QorPlatformUtilDesktop.h"

namespace testing_support {

namespace {

class TrackingPlatformUtil : public QorPlatformUtilDesktop {
public:
    explicit TrackingPlatformUtil(std::vector<TrackedEvent>* events) : m_pEvents(events) {}
    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& parameters) override {
        // Does not call the base class, so the event goes to the list alone.
        m_pEvents->push_back({name, parameters});
    }

private:
    // Not owned: it points at the events member of the TrackedEvents that installed this utility,
    // so the utility must not be used after that object goes.
    std::vector<TrackedEvent>* m_pEvents;
};

}  // namespace

TrackedEvents::TrackedEvents()
    : m_pPrevious(QorSDKUtil::getInstance()->SetPlatformUtil(
          std::make_unique<TrackingPlatformUtil>(&events))) {}

TrackedEvents::~TrackedEvents() {
    QorSDKUtil::getInstance()->SetPlatformUtil(std::move(m_pPrevious));
}

}  // namespace testing_support
