// The library's load hook: hands the VM over and caches the SDK bridge class with the three
// push-value methods, which the push worker thread calls.

#include <jni.h>

#include <string>

#include "QorJniCaches.h"
#include "QorJniHelper.h"
#include "QorPlatformUtilAndroid.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

struct CachedMethod {
    const char* name;
    const char* signature;
};

constexpr CachedMethod kCachedMethods[] = {
    {"SetPnValue", "(Ljava/lang/String;Ljava/lang/Object;Z)V"},
    {"SetPnUserValueIsPaid", "(Ljava/lang/String;ZZ)V"},
    {"SetPnUserValueCurrentLevel", "(Ljava/lang/String;IZ)V"},
};

void CacheBridge(JNIEnv* env) {
    const std::string& path = QorPlatformUtilAndroid::m_className;
    jclass localClass = env->FindClass(path.c_str());
    if (QorJniHelper::dropException(env) || !localClass) {
        // Without the class there is nothing to cache; the cached calls log their miss.
        QorLog(2, "JNI_OnLoad: the class %s is not found; no method is cached.", path.c_str());
        return;
    }
    auto globalClass = static_cast<jclass>(env->NewGlobalRef(localClass));
    env->DeleteLocalRef(localClass);
    if (QorJniHelper::clearException(env, "JNI_OnLoad") || !globalClass) {
        return;
    }
    QorJniCaches::getInstance()->insertClass(path, globalClass);
    QorLog("the class %s is inserted into the caches.", path.c_str());
    for (const CachedMethod& method : kCachedMethods) {
        jmethodID id = env->GetStaticMethodID(globalClass, method.name, method.signature);
        if (QorJniHelper::dropException(env) || !id) {
            continue;
        }
        const std::string key = path + "." + method.name;
        QorJniCaches::getInstance()->insertMethod(key, id);
        QorLog("the method %s is inserted into the caches.", key.c_str());
    }
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    QorLog("JNI_OnLoad: we are coming.");
    QorJniHelper::setJavaVM(vm);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        QorLog("JNI_OnLoad: can not get the jni environment.");
        return JNI_VERSION_1_4;
    }
    CacheBridge(env);
    return JNI_VERSION_1_4;
}
