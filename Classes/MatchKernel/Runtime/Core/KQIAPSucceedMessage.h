#pragma once
// A store purchase that succeeded, handled once a user is bound: merchandise takes it first;
// otherwise the crystal store grants it as the offer being bought, if any.

#include <string>

#include "Classes/MatchKernel/Runtime/Core/KQMessageUserShouldInited.h"

class KQIAPSucceedMessage : public KQMessageUserShouldInited {
public:
    // The order id, the product id and the store's third text (the receipt).
    KQIAPSucceedMessage(std::string orderId, std::string productId, std::string text);
    void Handle() override;

private:
    std::string m_strOrderId;
    std::string m_strProductId;
    std::string m_strText;
};
