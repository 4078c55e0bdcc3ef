/*
 * Sends the share info to the bridge class as one JSON text; true means only that the Java method
 * returned without raising.
 */
#include "libQorSDK/core/internal/QorNativeShare.h"

#include "QorJniStaticCall.h"
#include "QorPlatformUtilAndroid.h"
#include "libQorSDK/core/internal/QorJsonText.h"

bool QorNativeShare::share(const QorNativeShareInfo& info) {
    QorJniStaticCall call(QorPlatformUtilAndroid::m_className.c_str(), "share",
                          "(Ljava/lang/String;)V");
    return call.callVoid(call.text(CompactJsonLine(info.toJSON())));
}
