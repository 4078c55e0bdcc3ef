/*
 * Carries the providers' argument-free calls into Java. Both functions look the method up, report
 * a miss under the operation's name, and then make the call.
 */
#include "QorRewardedVideoJniCall.h"

#include "QorJniStaticCall.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

void LogMissing(const QorJniStaticCall& call, const char* method, const char* operation) {
    if (!call.found()) {
        QorLog(2, "Can not find the function \"%s\" in %s", method, operation);
    }
}

}  // namespace

bool CallRewardedVideoReady(const std::string& className, const char* method,
                            const char* operation) {
    QorJniStaticCall call(className.c_str(), method, "()Z", QorJniStaticCall::MissLog::Caller);
    // Only logs and does not stop the function; with the method missing, callBoolean answers the
    // false passed to it.
    LogMissing(call, method, operation);
    return call.callBoolean(false);
}

void CallRewardedVideoVoid(const std::string& className, const char* method,
                           const char* operation) {
    QorJniStaticCall call(className.c_str(), method, "()V", QorJniStaticCall::MissLog::Caller);
    LogMissing(call, method, operation);
    call.callVoid();
}
