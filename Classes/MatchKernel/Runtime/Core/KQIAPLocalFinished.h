#pragma once
// A store purchase completed on the device, handled once a user is bound: merchandise takes it
// first; otherwise the crystal store finishes it as the offer being bought, if any.

#include <string>

#include "Classes/MatchKernel/Runtime/Core/KQMessageUserShouldInited.h"

class KQIAPLocalFinished : public KQMessageUserShouldInited {
public:
    KQIAPLocalFinished(std::string orderId, std::string productId);
    void Handle() override;

private:
    std::string m_strOrderId;
    std::string m_strProductId;
};
