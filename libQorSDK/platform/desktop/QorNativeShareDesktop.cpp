/*
 * Refuses each share request with a log line and false.
 */
#include "libQorSDK/core/internal/QorNativeShare.h"

#include "libQorSDK/core/internal/QorLog.h"

bool QorNativeShare::share(const QorNativeShareInfo&) {
    QorLog(2, "QorNativeShare::share, the desktop has no share sheet");
    return false;
}
