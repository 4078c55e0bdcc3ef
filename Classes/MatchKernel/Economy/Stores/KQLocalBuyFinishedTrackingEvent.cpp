/*
 * Builds the event for one granted purchase: both texts are taken by value and moved into members
 * without setters, so each listener reads the values given at construction.
 */
#include "KQLocalBuyFinishedTrackingEvent.h"

#include <utility>

KQLocalBuyFinishedTrackingEvent::KQLocalBuyFinishedTrackingEvent(std::string orderId,
                                                                 std::string productId,
                                                                 int32_t crystals,
                                                                 int32_t baseCrystals)
    : QorEvent(kEventId),
      m_strOrderId(std::move(orderId)),
      m_strProductId(std::move(productId)),
      m_iCrystals(crystals),
      m_iBaseCrystals(baseCrystals) {}
