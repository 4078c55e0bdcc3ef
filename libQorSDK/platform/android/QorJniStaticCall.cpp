/*
 * The constructor does the lookup once; on a miss m_kInfo keeps its null members, and found()
 * turns that into null arguments and skipped calls. References made or returned for the call pass
 * through keep(), whose guards need the same environment, so an object must stay on the thread
 * that built it.
 */
#include "QorJniStaticCall.h"

#include "QorJniEnv.h"
#include "libQorSDK/core/internal/QorLog.h"

QorJniStaticCall::QorJniStaticCall(const char* className, const char* methodName,
                                   const char* signature, MissLog missLog)
    : m_kClass(className), m_kMethod(methodName) {
    if (!QorJniHelper::getStaticMethodInfo(m_kInfo, className, methodName, signature) &&
        missLog == MissLog::Default) {
        QorLog(2, "Can not find method %s.%s", className, methodName);
    }
}

jstring QorJniStaticCall::text(const std::string& value) {
    if (!found()) {
        return nullptr;
    }
    return static_cast<jstring>(keep(QorJniHelper::newString(m_kInfo.env, value)));
}

jobjectArray QorJniStaticCall::texts(const std::vector<std::string>& values) {
    if (!found()) {
        return nullptr;
    }
    return static_cast<jobjectArray>(keep(getJniStringArray(m_kInfo.env, values)));
}

jobject QorJniStaticCall::keep(jobject local) {
    if (local) {
        // The guard sits behind a pointer so that a growing vector moves the pointer only; a
        // copied guard would release its reference twice.
        m_kObjects.push_back(std::make_unique<QorJNIObjectRAII>(m_kInfo.env, local));
    }
    return local;
}

bool QorJniStaticCall::raised() {
    const std::string where = m_kClass + "." + m_kMethod;
    return QorJniHelper::clearException(m_kInfo.env, where.c_str());
}
