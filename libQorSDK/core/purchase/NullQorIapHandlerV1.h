#pragma once
// The v1 purchase handler of a build without purchases: every product request is answered
// at once with no products and every purchase fails, so the game's store shows nothing to
// buy and a started transaction ends.

#include "QorIapHandlerV1.h"

namespace qorsdk {

class NullQorIapHandlerV1 : public QorIapHandlerV1 {
public:
    bool Init(QorDBHandler* database) override;
    void RequestProducts(const std::vector<std::string>& skus) override;
    void BuyProduct(const std::string& sku) override;
};

}  // namespace qorsdk
