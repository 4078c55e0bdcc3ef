/*
 * Makes the desktop handler, whose Init logs and refuses an empty key and accepts any other
 * without examining it.
 */
#include "QorDBHandlerDesktop.h"

#include "libQorSDK/core/internal/QorLog.h"

std::unique_ptr<qorsdk::QorDBHandler> qorsdk::QorDBHandler::CreateDBHandler() {
    return std::make_unique<QorDBHandlerDesktop>();
}

bool QorDBHandlerDesktop::Init(const std::string& key) {
    if (key.empty()) {
        QorLog(2, "QorDBHandler::Init, refused an empty key for data_qorsdk.db");
        return false;
    }
    return true;
}
