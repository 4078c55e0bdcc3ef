#pragma once
// The v1 purchase handler on the desktop: there is no store, so Init only checks that it got
// a database and answers the process-wide result that tests set (true by default), and no
// request is answered.

#include "libQorSDK/core/purchase/QorIapHandlerV1.h"

class QorIapHandlerV1Desktop : public qorsdk::QorIapHandlerV1 {
public:
    bool Init(qorsdk::QorDBHandler* database) override;
    // No store answers: the requests are logged ("RequestProducts: <n> products",
    // "BuyProduct <sku>").
    void RequestProducts(const std::vector<std::string>& skus) override;
    void BuyProduct(const std::string& sku) override;

    // What Init answers from now on, for every desktop handler.
    static void SetInitResult(bool result);
};
