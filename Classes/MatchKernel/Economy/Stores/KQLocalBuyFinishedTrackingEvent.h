#pragma once
// Tracking event 10045: a store purchase was granted (transaction id, product identifier,
// crystals granted and the row's base crystals).

#include <cstdint>
#include <string>

#include "libQorSDK/core/internal/QorEvent.h"

class KQLocalBuyFinishedTrackingEvent : public QorEvent {
public:
    static constexpr int kEventId = 10045;

    KQLocalBuyFinishedTrackingEvent(std::string orderId, std::string productId, int32_t crystals,
                                    int32_t baseCrystals);

    const std::string& GetOrderId() const { return m_strOrderId; }
    const std::string& GetProductId() const { return m_strProductId; }
    int32_t GetCrystals() const { return m_iCrystals; }
    int32_t GetBaseCrystals() const { return m_iBaseCrystals; }

private:
    std::string m_strOrderId;
    std::string m_strProductId;
    int32_t m_iCrystals;
    int32_t m_iBaseCrystals;
};
