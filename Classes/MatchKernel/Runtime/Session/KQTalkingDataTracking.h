#pragma once
// The tracking listener on the event bus. Purchase flows mark it with the place a purchase came
// from (0 none; the weekend sale marks 4) and a failed purchase clears the mark. The mark may be
// set from the purchase listener's threads.
//
//   KQTalkingDataTracking::GetInstance()->SetPurchasePlace(0);

#include <atomic>
#include <cstdint>

#include "libQorSDK/core/internal/QorEventListener.h"

class KQTalkingDataTracking : public QorEventListener {
public:
    // The one listener, made on first use.
    static KQTalkingDataTracking* GetInstance();

    int32_t GetPurchasePlace() const { return m_iPurchasePlace; }
    void SetPurchasePlace(int32_t place) { m_iPurchasePlace = place; }

private:
    KQTalkingDataTracking() = default;

    std::atomic<int32_t> m_iPurchasePlace = 0;
};
