/*
 * Stands in for a store: CreateIapHandler hands out a handler whose Init result comes from one
 * process-wide flag and whose requests end in the log.
 */
#include "QorIapHandlerV1Desktop.h"

#include <atomic>

#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Atomic, so one thread may set it while another runs Init.
std::atomic<bool> g_initResult{true};

}  // namespace

std::unique_ptr<qorsdk::QorIapHandlerV1> qorsdk::QorIapHandlerV1::CreateIapHandler() {
    return std::make_unique<QorIapHandlerV1Desktop>();
}

bool QorIapHandlerV1Desktop::Init(qorsdk::QorDBHandler* database) {
    // A null database fails Init even while the flag holds true.
    if (!database) {
        QorLog(2, "QorIapHandlerV1::Init, no SDK database");
        return false;
    }
    return g_initResult.load();
}

void QorIapHandlerV1Desktop::RequestProducts(const std::vector<std::string>& skus) {
    QorLog("%s, RequestProducts: %zu products", "RequestProducts", skus.size());
}

void QorIapHandlerV1Desktop::BuyProduct(const std::string& sku) {
    QorLog("%s, BuyProduct %s", "BuyProduct", sku.c_str());
}

void QorIapHandlerV1Desktop::SetInitResult(bool result) {
    g_initResult.store(result);
}
