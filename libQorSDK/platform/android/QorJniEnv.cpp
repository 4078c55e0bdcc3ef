/*
 * Answers the calling thread's environment by asking the VM first and attaching only a detached
 * thread, with a pthread key whose destructor detaches it again at thread exit. The string array
 * builder works on an environment obtained beforehand.
 */
#include "QorJniEnv.h"

#include <pthread.h>

#include <mutex>

#include "QorJNIObjectRAII.h"
#include "QorJniHelper.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

pthread_key_t g_attachKey;
std::once_flag g_attachKeyOnce;

void DetachThread(void*) {
    if (JavaVM* vm = QorJniHelper::getJavaVM()) {
        vm->DetachCurrentThread();
    }
}

}  // namespace

bool getEnv(JNIEnv** env) {
    JavaVM* vm = QorJniHelper::getJavaVM();
    if (!vm) {
        QorLog(0, "Failed to get the environment using GetEnv()");
        return false;
    }
    const jint state = vm->GetEnv(reinterpret_cast<void**>(env), JNI_VERSION_1_4);
    if (state == JNI_OK) {
        return true;
    }
    if (state != JNI_EDETACHED) {
        QorLog(0, "Failed to get the environment using GetEnv()");
        return false;
    }
    // Threads may attach at the same moment; call_once lets one of them create the key, and the
    // others wait until it is usable.
    std::call_once(g_attachKeyOnce, [] { pthread_key_create(&g_attachKey, DetachThread); });
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr) != JNI_OK) {
        QorLog(0, "Failed to get the environment using AttachCurrentThread()");
        return false;
    }
    // pthread runs the key's destructor only for threads holding a non-null value, so the value is
    // a mark and DetachThread ignores it. A thread attached elsewhere returns at JNI_OK above and
    // never sets the mark, so its attachment is left alone.
    if (!pthread_getspecific(g_attachKey)) {
        pthread_setspecific(g_attachKey, *env);
    }
    return true;
}

jobjectArray getJniStringArray(JNIEnv* env, const std::vector<std::string>& texts) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (QorJniHelper::clearException(env, "getJniStringArray") || !stringClass) {
        return nullptr;
    }
    QorJNIObjectRAII classGuard(env, stringClass);
    jobjectArray array =
        env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    if (QorJniHelper::clearException(env, "getJniStringArray") || !array) {
        return nullptr;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        jstring text = QorJniHelper::newString(env, texts[i]);
        if (!text) {
            env->DeleteLocalRef(array);
            return nullptr;
        }
        // Released in each pass, since the array itself keeps the string; otherwise a long list
        // would fill the local reference table.
        QorJNIObjectRAII textGuard(env, text);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), text);
        if (QorJniHelper::clearException(env, "getJniStringArray")) {
            env->DeleteLocalRef(array);
            return nullptr;
        }
    }
    return array;
}
