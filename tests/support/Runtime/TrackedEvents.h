#pragma once
// Records the named analytics events and the purchases sent to the SDK's tracking while it
// lives, in place of the platform utility (put back at the end of the scope).
//
//   TrackedEvents tracked;
//   KQPlatformUtil::FlurryLogEvent("unlock_obstacle", {{"level", "4"}});
//   EXPECT_EQ(tracked.events.front().name, "unlock_obstacle");

#include <map>
#include <memory>
#include <string>
#include <vector>

class QorPlatformUtil;

namespace testing_support {

struct TrackedEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
    bool operator==(const TrackedEvent&) const = default;
};

// A purchase tracked: user id, product, transaction id and price.
struct TrackedPurchase {
    std::string userId;
    std::string productId;
    std::string orderId;
    float price;
    bool operator==(const TrackedPurchase&) const = default;
};

class TrackedEvents {
public:
    TrackedEvents();
    ~TrackedEvents();
    TrackedEvents(const TrackedEvents&) = delete;
    TrackedEvents& operator=(const TrackedEvents&) = delete;

    std::vector<TrackedEvent> events;
    std::vector<TrackedPurchase> purchases;

private:
    std::unique_ptr<QorPlatformUtil> m_pPrevious;
};

}  // namespace testing_support
